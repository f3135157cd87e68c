/*
 * Turns scenario text into ready payloads and plays them when the lobby's messages arrive.
 * LoadScenario reads the file, ParseScenario sorts its lines into login settings and sections, and
 * MessageLine builds each payload while parsing, so a bad value is reported before anything is
 * installed. InstallScenario then gives the server a handler that picks the section for each
 * arriving message. Error texts travel back through a string that gains the line number and then
 * the file name on its way up.
 */
#include "peer/Scenario.h"

#include "wire/Messages.h"
#include "bytes/Bytes.h"
#include "text/Big5.h"

#include <charconv>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

namespace peer {

namespace {

using Bytes = std::vector<uint8_t>;

template <class C>
Bytes ToBytes(const C& c) {
    return Bytes(c.begin(), c.end());
}

std::string_view Trim(std::string_view s) {
    // The \r is trimmed too because lines are split at \n alone, so files with CRLF ends read the
    // same.
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Splits off the first blank-separated word of s.
std::string_view Word(std::string_view& s) {
    // Takes the word out of s and leaves the rest trimmed: "talk  1 A" returns "talk" and leaves
    // "1 A". A blank s returns an empty word, which is what ends the callers' word loops.
    s = Trim(s);
    const size_t end = s.find_first_of(" \t");
    const std::string_view w = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view{} : Trim(s.substr(end));
    return w;
}

// Keeps empty parts, so "A::1" gives three and an empty s gives one. The field counts in Player
// and Table depend on that.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// Takes a number only if it fills all of s: "-5" passes, while "+5", "5x" and an empty s fail. On
// "5x" out is already 5 when false comes back, so callers must not use it after a failure.
bool Int(std::string_view s, int32_t& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool Byte(std::string_view s, uint8_t& out) {
    int32_t v = 0;
    if (!Int(s, v) || v < 0 || v > 255) return false;
    out = uint8_t(v);
    return true;
}

std::string Big5(std::string_view utf8) { return text::Utf8ToBig5(utf8); }

// Exactly four fields, so a name cannot contain a colon.
bool Player(std::string_view s, sPlayerEntry& e) {
    const auto f = Split(s, ':');
    if (f.size() != 4) return false;
    e.name = Big5(f[0]);
    return Byte(f[1], e.state) && Byte(f[2], e.member) && Byte(f[3], e.sex);
}

// Reads INDEX, PLAYERS and STAKE and then as many optional fields as are given; those left out
// keep their defaults. "3:2:1:A:7:1" sets table 3 to 2 players, stake level 1, name A, room 7 and
// locked 1. Fields are written as they are read, so after a failure the list is half filled and
// the caller drops it.
bool Table(std::string_view s, TableList& list) {
    const auto f = Split(s, ':');
    int32_t index = 0;
    if (f.size() < 3 || f.size() > 11 || !Int(f[0], index) || index < 0 || index >= kTableCount) return false;
    sTableState& t = list.tables[size_t(index)];
    if (!Byte(f[1], t.players) || !Byte(f[2], t.stakeLevel)) return false;
    if (f.size() > 3) t.name = Big5(f[3]);
    if (f.size() > 4 && !Int(f[4], t.roomId)) return false;
    // Fields 5 to 10 map to these six in order; the limit of 11 fields above keeps i - 5 within
    // the array.
    uint8_t* bytes[] = {&t.locked, &t.type, &t.optionIndex, &t.flags, &t.extra1, &t.extra2};
    for (size_t i = 5; i < f.size(); ++i)
        if (!Byte(f[i], *bytes[i - 5])) return false;
    return true;
}

// Blanks may stand anywhere, so "0a 1B" and "0a1B" both give bytes 0x0a and 0x1b. An odd number of
// digits or none at all is refused.
bool Hex(std::string_view s, Bytes& out) {
    std::string digits;
    for (char c : s)
        if (c != ' ' && c != '\t') digits += c;
    if (digits.size() % 2 != 0) return false;
    for (size_t i = 0; i < digits.size(); i += 2) {
        uint8_t b = 0;
        const auto r = std::from_chars(digits.data() + i, digits.data() + i + 2, b, 16);
        // from_chars stops at the first character that is not a hex digit, so "1g" reads as 1 with
        // the pointer short of the end.
        if (r.ec != std::errc() || r.ptr != digits.data() + i + 2) return false;
        out.push_back(b);
    }
    return !out.empty();
}

std::optional<uint32_t> TriggerId(std::string_view s) {
    if (s == "login") return kMsgLogin;
    if (s == "keepalive") return kMsgKeepAlive;
    if (s == "logout") return kMsgLogout;
    int32_t id = 0;
    if (!Int(s, id) || id < 0) return std::nullopt;
    return uint32_t(id);
}

// Changes only the keys it is given, so the other fields keep what reply already holds. The error
// returns use the comma operator: they set why and yield false.
bool LoginSettings(std::string_view rest, LobbyServer::LoginReply& reply, std::string& why) {
    if (Trim(rest) == "off") {
        reply.enabled = false;
        return true;
    }
    for (std::string_view w; !(w = Word(rest)).empty();) {
        const size_t eq = w.find('=');
        if (eq == std::string_view::npos) return why = "expected key=value: " + std::string(w), false;
        // Splits at the first '=', so a value may contain more of them.
        const std::string_view key = w.substr(0, eq), value = w.substr(eq + 1);
        int32_t* number = key == "credit"    ? &reply.user.credit
                          : key == "sex"     ? &reply.user.sex
                          : key == "divisor" ? &reply.divisor
                          : key == "kind"    ? &reply.lobbyKind
                          : key == "limit"   ? &reply.levelLimit
                                             : nullptr;
        if (number) {
            if (!Int(value, *number)) return why = "not a number: " + std::string(w), false;
        } else if (key == "nickname") {
            reply.user.nickname = Big5(value);
        } else if (key == "vip") {
            reply.vipName = Big5(value);
        } else {
            return why = "unknown login key: " + std::string(key), false;
        }
    }
    return true;
}

// Takes the verb off the line and builds the payload from what is left, by the rules of that verb.
// Lines with a fixed number of values also check that nothing is left over. On failure why names
// what was expected and quotes the whole line.
std::optional<Bytes> MessageLine(std::string_view line, std::string& why) {
    std::string_view rest = line;
    const std::string_view verb = Word(rest);
    // Converted before the branches below take words off rest, so it holds the full text after the
    // verb.
    const std::string textBig5 = Big5(rest);
    auto bad = [&](const char* what) {
        why = std::string(what) + ": " + std::string(line);
        return std::nullopt;
    };
    // All of rest has to be the number, so "credit 5 6" is refused.
    const auto single = [&](uint32_t id) -> std::optional<Bytes> {
        int32_t v = 0;
        if (!Int(rest, v)) return bad("expected one number");
        return ToBytes(BuildIntMessage(id, v));
    };

    if (verb == "status") return single(kMsgServerStatus);
    if (verb == "online") return single(kMsgOnlineCount);
    if (verb == "credit") return single(kMsgMoney);
    if (verb == "usermessage") return BuildTextMessage(kMsgUserMessage, textBig5);
    if (verb == "servertext") return BuildTextMessage(kMsgServerText, textBig5);
    if (verb == "service") return BuildTextMessage(kMsgServiceWindow, textBig5);
    if (verb == "fatal") return BuildTextMessage(kMsgFatalText, textBig5);
    if (verb == "chat") return BuildChatLine(kMsgChatLine, textBig5);
    if (verb == "chat2") return BuildChatLine(kMsgChatLine2, textBig5);
    if (verb == "quit") {
        if (!rest.empty()) return bad("quit takes nothing");
        return ToBytes(ShortMessage(kMsgQuit));
    }
    if (verb == "players") {
        int32_t online = 0;
        if (!Int(Word(rest), online)) return bad("expected the online count");
        std::vector<sPlayerEntry> players;
        for (std::string_view w; !(w = Word(rest)).empty();) {
            // The entry is added first and filled in place; a bad one makes the whole line fail,
            // and the list goes with it.
            if (!Player(w, players.emplace_back())) return bad("expected NAME:STATE:MEMBER:SEX");
        }
        return BuildPlayerList(online, players);
    }
    if (verb == "state") {
        sPlayerEntry e;
        if (!Player(rest, e)) return bad("expected NAME:STATE:MEMBER:SEX");
        return ToBytes(BuildPlayerState(e));
    }
    if (verb == "talk") {
        PrivateTalk t;
        // The declarators are evaluated from left to right, so the words come off in the order
        // KIND, FROM, TO. An empty TO therefore covers a missing FROM as well; the text itself may
        // be empty.
        const std::string_view kind = Word(rest), from = Word(rest), to = Word(rest);
        if (!Int(kind, t.kind) || to.empty()) return bad("expected KIND FROM TO TEXT");
        t.from = Big5(from);
        t.to = Big5(to);
        t.text = Big5(rest);
        return BuildPrivateTalkLine(t);
    }
    if (verb == "tables" || verb == "viptables") {
        TableList list;
        if (!Int(Word(rest), list.game)) return bad("expected the game number");
        for (std::string_view w; !(w = Word(rest)).empty();) {
            if (!Table(w, list)) return bad("expected INDEX:PLAYERS:STAKE[:NAME:...]");
        }
        return BuildTableList(verb == "tables" ? kMsgTableList : kMsgVipTableList, list);
    }
    if (verb == "start") {
        GameStart g;
        const std::string_view game = Word(rest), host = Word(rest), port = Word(rest), credit = Word(rest);
        if (!Int(game, g.game) || host.empty() || !Int(port, g.port) || !Int(credit, g.credit) || !rest.empty())
            return bad("expected GAME HOST PORT CREDIT");
        g.host = std::string(host);
        return ToBytes(BuildGameStart(g));
    }
    if (verb == "exchange") {
        ExchangeResult r;
        // || evaluates from left to right and stops at the first failure, which keeps the Word
        // calls in the order of the line.
        if (!Int(Word(rest), r.amount) || !Int(Word(rest), r.credit) || !rest.empty())
            return bad("expected AMOUNT CREDIT");
        return ToBytes(BuildExchangeResult(r));
    }
    if (verb == "loginreply") {
        sUserRecord u;
        int32_t divisor = 1, kind = 0;
        u.nickname = Big5(Word(rest));
        if (!Int(Word(rest), u.credit) || !Int(Word(rest), divisor) || !Int(Word(rest), kind) || !rest.empty())
            return bad("expected NICK CREDIT DIVISOR KIND");
        return BuildLoginReply(u, divisor, LobbyKindFromWire(kind), 0, "");
    }
    if (verb == "raw") {
        Bytes b;
        if (!Hex(rest, b)) return bad("expected hex bytes");
        return b;
    }
    return bad("unknown line");
}

}  // namespace

// error may be null, and it is written only on failure.
std::optional<std::vector<uint8_t>> ParseMessageLine(std::string_view line, std::string* error) {
    std::string why;
    auto m = MessageLine(line, why);
    if (!m && error) *error = why;
    return m;
}

// Each branch that handles its line ends in continue; whatever falls through reaches the error
// return at the bottom of the loop with why set. One bad line rejects the whole text.
std::optional<Scenario> ParseScenario(std::string_view text, std::string* error) {
    Scenario s;
    int number = 0;
    for (std::string_view raw : Split(text, '\n')) {
        // Blank and comment lines count too, so the number in an error matches the file.
        ++number;
        std::string_view line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::string why;
        std::string_view rest = line;
        const std::string_view verb = Word(rest);
        if (verb == "login") {
            // Several login lines add up: later ones change the same reply.
            if (!s.login) s.login.emplace();
            if (LoginSettings(rest, *s.login, why)) continue;
        } else if (verb == "on") {
            const auto id = TriggerId(Word(rest));
            std::optional<int> game;
            bool ok = id.has_value();
            if (const std::string_view w = Word(rest); !w.empty()) {
                int32_t n = 0;
                // For "game=23" n becomes 23. Negative numbers are refused, which keeps -1 free as
                // the any-game key in InstallScenario.
                ok = ok && w.substr(0, 5) == "game=" && Int(w.substr(5), n) && n >= 0;
                game = n;
            }
            if (ok && rest.empty()) {
                s.sections.push_back({*id, game, {}});
                continue;
            }
            why = "expected a message id and at most game=N: " + std::string(line);
        } else if (s.sections.empty()) {
            why = "a message before the first \"on\" line";
        } else if (auto m = MessageLine(line, why)) {
            s.sections.back().messages.push_back(std::move(*m));
            continue;
        }
        if (error) *error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    }
    return s;
}

void InstallScenario(LobbyServer& server, Scenario scenario, OutgoingFn before) {
    // Without a login line the server keeps the reply it already has.
    if (scenario.login) server.SetLoginReply(*scenario.login);
    // Sections by id and game (-1: any game), in file order.
    using Key = std::pair<uint32_t, int>;
    struct Playback {
        std::mutex mutex;
        std::map<Key, std::vector<std::vector<Bytes>>> pending;
        std::map<Key, size_t> played;
    };
    // OnMessage copies the handler for every message, so the counters sit behind a shared pointer;
    // otherwise each copy would count its own arrivals and always play the first section.
    auto playback = std::make_shared<Playback>();
    // Two "on 15011" sections and one "on 15011 game=23" become two entries under {15011, -1} and
    // one under {15011, 23}.
    for (auto& section : scenario.sections)
        playback->pending[{section.id, section.game.value_or(-1)}].push_back(std::move(section.messages));
    server.SetHandler([playback, before = std::move(before)](LobbyServer& s, const LobbyMessage& m) {
        std::vector<Bytes> out;
        {
            std::lock_guard lock(playback->mutex);
            constexpr size_t kBody = 8;
            // The game is the word after the 8 bytes of id and length. A payload shorter than 12
            // bytes has none and counts as -1.
            const int game = m.payload.size() >= kBody + 4 ? bytes::Reader(m.payload).I32(kBody) : -1;
            // The game >= 0 test keeps a message without a game away from the any-game sections
            // here, where they would repeat; they belong to the next branch.
            if (const auto it = playback->pending.find({m.id, game}); game >= 0 && it != playback->pending.end()) {
                size_t& next = playback->played[it->first];
                // With two sections the arrivals play 0, 1, 1, 1 and so on. A key exists only once
                // a section was added, so size() - 1 cannot go below zero.
                out = it->second[std::min(next++, it->second.size() - 1)];
            } else if (const auto any = playback->pending.find({m.id, -1}); any != playback->pending.end()) {
                size_t& next = playback->played[any->first];
                // Any-game sections play once each: with two of them the third arrival gets no
                // answer.
                if (next >= any->second.size()) return;
                out = any->second[next++];
            } else {
                return;
            }
        }
        // out is a copy, so before may rewrite a payload without changing the stored section that
        // a later arrival plays again. Sending happens after the playback lock is released.
        for (Bytes& b : out) {
            if (before) before(b);
            s.Send(b);
        }
    });
}

bool LoadScenario(LobbyServer& server, const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read scenario " + file.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    auto scenario = ParseScenario(text.str(), &why);
    if (!scenario) {
        if (error) *error = file.string() + ": " + why;
        return false;
    }
    // Reached only after the whole file has parsed, so a failed load leaves the server's reply and
    // handler as they were.
    InstallScenario(server, std::move(*scenario));
    return true;
}

}  // namespace peer
