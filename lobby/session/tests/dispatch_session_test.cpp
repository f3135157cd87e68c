// The session's dispatcher without a window or a server: each message goes to
// its one listener call with its fields; short and malformed ones call
// nothing; the lobby kind chooses the player list and the VIP re-request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbySession.h"
#include "support/PlayerEntry.h"
#include "wire/Login.h"

namespace {

using support::MakePlayerEntry;

using Calls = std::vector<std::string>;

// Writes each call as one line: its name and the fields that identify it.
class RecordingListener : public LobbyListener {
public:
    // Grows in call order until SessionRig::Dispatch clears it, so one message that leads to two
    // calls shows up as two lines.
    Calls calls;
    // The answer VipBackgroundVisible gives; a test sets it before dispatching.
    bool vipShown = false;

    void OnLoginReply(const LoginReply& r) override {
        Add("login " + r.user.nickname + " " + std::to_string(r.divisor) + " " +
            std::to_string(ToWire(r.lobbyKind)) + " " + std::to_string(r.levelLimit) + " " +
            r.vipName);
    }
    void OnServerStatus(int32_t code) override { Add("status " + std::to_string(code)); }
    void ShowOnlineCount(int32_t n) override { Add("online " + std::to_string(n)); }
    void OnPlayerList(const PlayerList& list) override {
        // Each name brings its own leading space, so entries a and b give "players a b" and an
        // empty list gives just "players".
        std::string names;
        for (const auto& e : list.entries) names += " " + e.name;
        Add("players" + names);
    }
    void OnUserMessage(const std::string& text) override { Add("user message " + text); }
    void OnServerText(const std::string& text) override { Add("server text " + text); }
    void OnPrivateTalk(const PrivateTalk& t) override {
        Add("talk " + std::to_string(t.kind) + " " + t.from + " " + t.to + " " + t.text);
    }
    void OnServiceWindow(const std::string& name) override { Add("service " + name); }
    void OnChatLine(const std::string& line) override { Add("chat " + line); }
    void OnPlayerState(const sPlayerEntry& e) override {
        Add("state " + e.name + " " + std::to_string(e.state));
    }
    void OnTableList(const TableList& list) override {
        // Only the table at index 1 is written out, the one that Tables fills with three players.
        Add("tables " + std::to_string(list.game) + " " + std::to_string(list.tables[1].players));
    }
    void OnStartGame(const GameStart& g) override {
        Add("start " + std::to_string(g.game) + " " + g.host + " " + std::to_string(g.port) + " " +
            std::to_string(g.credit));
    }
    void OnMoney(int32_t credit) override { Add("money " + std::to_string(credit)); }
    void OnExchangeResult(const ExchangeResult& r) override {
        Add("exchange " + std::to_string(r.amount) + " " + std::to_string(r.credit));
    }
    void OnQuit() override { Add("quit"); }
    void OnFatalText(const std::string& text) override { Add("fatal " + text); }
    void OnVipTables(PayloadView message) override {
        // The message arrives here unparsed, so its size is what shows that the whole of it was
        // passed on.
        Add("vip tables " + std::to_string(message.size()));
    }
    // Answers without adding a line, so the dispatcher's question never appears among the expected
    // calls.
    bool VipBackgroundVisible() override { return vipShown; }
    void RequestVipTables(int game) override { Add("request vip " + std::to_string(game)); }

private:
    void Add(std::string line) { calls.push_back(std::move(line)); }
};

// The session keeps a reference to listener and its debug sink captures this, so both members are
// declared before the session and a rig must stay where it was built. The clock stands at zero
// because dispatching never reads it.
struct SessionRig {
    RecordingListener listener;
    std::vector<std::string> debug;
    LobbySession session{listener, [] { return 0u; },
                         [this](const std::string& line) { debug.push_back(line); }};

    // Takes whatever has data() and size(), since the message builders don't all return a Payload.
    template <class Bytes>
    Calls Dispatch(const Bytes& bytes) {
        // Clearing first makes the result the calls of this message alone. The debug lines are not
        // cleared and add up over the life of the rig.
        listener.calls.clear();
        session.Dispatch(PayloadView(bytes.data(), bytes.size()));
        return listener.calls;
    }
};

// Builds the same table list under either id, kMsgTableList or kMsgVipTableList. The three players
// at index 1 are the 3 in an expected line such as "tables 13 3".
Payload Tables(uint32_t id, int game) {
    TableList list;
    list.game = game;
    list.tables[1].players = 3;
    return BuildTableList(id, list);
}

// Turns a builder's result into a Payload so that it fits the message field of a test case.
template <class Bytes>
Payload Copy(const Bytes& b) {
    return Payload(b.begin(), b.end());
}

TEST(SessionDispatch, EachMessageGoesToItsCallWithItsFields) {
    sUserRecord user;
    user.nickname = "Demo";
    PrivateTalk talk{1, "staff", "Demo", "hello"};
    const GameStart start{16, "10.0.0.2", 4716, 900};
    // An empty expected list means the dispatcher must ignore the message, as in the last two
    // rows.
    struct Case {
        const char* name;
        Payload message;
        Calls expected;
    } const cases[] = {
        {"login reply",
         BuildLoginReply(user, 100, LobbyKind::Vip, 500, "VIP"),
         {"login Demo 100 2 500 VIP"}},
        {"status", Copy(BuildIntMessage(kMsgServerStatus, 11)), {"status 11"}},
        {"online count", Copy(BuildIntMessage(kMsgOnlineCount, 42)), {"online 42"}},
        {"player list",
         BuildPlayerList(7, {MakePlayerEntry("a", 1), MakePlayerEntry("b", 2)}),
         {"online 7", "players a b"}},
        {"user message", BuildTextMessage(kMsgUserMessage, "note"), {"user message note"}},
        {"server text", BuildTextMessage(kMsgServerText, "text"), {"server text text"}},
        {"talk line", BuildPrivateTalkLine(talk), {"talk 1 staff Demo hello"}},
        {"service window", BuildTextMessage(kMsgServiceWindow, "desk"), {"service desk"}},
        {"chat line", BuildChatLine(kMsgChatLine, "a:hi"), {"chat a:hi"}},
        {"second chat line", BuildChatLine(kMsgChatLine2, "b:yo"), {"chat b:yo"}},
        {"player state", Copy(BuildPlayerState(MakePlayerEntry("c", 3))), {"state c 3"}},
        {"table list", Tables(kMsgTableList, 13), {"tables 13 3"}},
        {"game start", Copy(BuildGameStart(start)), {"start 16 10.0.0.2 4716 900"}},
        {"money", Copy(BuildIntMessage(kMsgMoney, 4200)), {"money 4200"}},
        {"exchange result", Copy(BuildExchangeResult({300, 1200})), {"exchange 300 1200"}},
        {"quit", MakeMessage(kMsgQuit, 0), {"quit"}},
        {"fatal text", BuildTextMessage(kMsgFatalText, "bye"), {"fatal bye"}},
        {"VIP tables, whole", Tables(kMsgVipTableList, 24), {"vip tables 876"}},
        {"not a message the lobby takes", Copy(BuildIntMessage(kMsgVipRequest, 24)), {}},
        {"an id of nothing", MakeMessage(35000, 40), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each row keeps the default Standard lobby kind, which is why the player
        // list row expects both the count and the names.
        SessionRig rig;
        EXPECT_EQ(rig.Dispatch(c.message), c.expected);
    }
}

TEST(SessionDispatch, ShortAndMalformedMessagesCallNothing) {
    SessionRig rig;
    for (uint32_t id = 15000; id <= 15045; ++id) {
        const size_t needed = MinimumLobbyMessageSize(id);
        // A minimum of zero marks an id the dispatcher ignores without a debug line, so there is
        // no short form of it to try.
        if (needed == 0) continue;
        for (size_t size : {size_t(8), needed / 2, needed - 1}) {
            // Half the minimum can fall below the 8-byte header, where size - 8 would wrap to a
            // huge number. A minimum of 12, for example, gives 8, 6 and 11, and the 6 is skipped.
            // A minimum of 8 leaves nothing to test.
            if (size < 8 || size >= needed) continue;
            // Two fills show that the drop depends on the length alone, whether the fields would
            // read as zeros or as all ones.
            for (uint8_t fill : {uint8_t(0x00), uint8_t(0xFF)}) {
                Payload m = MakeMessage(id, size - 8);
                std::fill(m.begin() + 8, m.end(), fill);
                ASSERT_EQ(rig.Dispatch(m), Calls{}) << id << " of " << size;
            }
        }
    }
    EXPECT_FALSE(rig.debug.empty());  // each drop says so
    // Shorter than the header: no id to read.
    for (size_t size : {0u, 3u, 4u, 7u}) {
        // Dispatch returns before it reads an id here, so these sizes leave no debug line either.
        const Payload m(size, 0xFF);
        ASSERT_EQ(rig.Dispatch(m), Calls{}) << size;
    }
    // Player counts that do not fit the entries the message carries.
    struct Count {
        // n is the count written into the message and carried is the number of entries really in
        // it. The rows cover a count one too high, negative counts and both ends of the int32_t
        // range.
        int32_t n;
        size_t carried;
    } const counts[] = {{1, 0}, {3, 2}, {-1, 0}, {-1, 1}, {INT32_MIN, 0}, {INT32_MAX, 1}, {37, 36}};
    for (const Count& c : counts) {
        Payload m =
            BuildPlayerList(9, std::vector<sPlayerEntry>(c.carried, MakePlayerEntry("x", 1)));
        // The message is built well formed and then only its count is overwritten, at offset 12,
        // behind the 8-byte header and the 4-byte online number.
        PutI32(m.data() + 12, c.n);
        // Not even "online 9" may appear: the dispatcher has to reject the list before it shows
        // the count that came with it.
        ASSERT_EQ(rig.Dispatch(m), Calls{}) << c.n << " of " << c.carried;
    }
    // The dispatcher still works afterwards.
    EXPECT_EQ(rig.Dispatch(BuildIntMessage(kMsgMoney, 1)), Calls{"money 1"});
}

// The VIP request needs three things at once: the Vip kind, game 24 and a visible view. Each of
// the last three rows takes one of them away and expects the table list call alone.
TEST(SessionDispatch, LobbyKindChoosesThePlayerListAndTheVipRequest) {
    struct Case {
        const char* name;
        LobbyKind kind;
        bool vipShown;
        Payload message;
        Calls expected;
    } const cases[] = {
        {"kind 0 lists the players",
         LobbyKind::Standard,
         false,
         BuildPlayerList(5, {MakePlayerEntry("a", 1)}),
         {"online 5", "players a"}},
        {"kind 1 only counts them",
         LobbyKind::NoHints,
         false,
         BuildPlayerList(5, {MakePlayerEntry("a", 1)}),
         {"online 5"}},
        {"kind 2 only counts them",
         LobbyKind::Vip,
         true,
         BuildPlayerList(5, {MakePlayerEntry("a", 1)}),
         {"online 5"}},
        {"VIP view shown: game 24 asks again",
         LobbyKind::Vip,
         true,
         Tables(kMsgTableList, 24),
         {"tables 24 3", "request vip 24"}},
        {"VIP view hidden", LobbyKind::Vip, false, Tables(kMsgTableList, 24), {"tables 24 3"}},
        {"another game", LobbyKind::Vip, true, Tables(kMsgTableList, 23), {"tables 23 3"}},
        {"another kind", LobbyKind::Standard, true, Tables(kMsgTableList, 24), {"tables 24 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionRig rig;
        // The kind is read during the dispatch, so it has to be set before the message goes in.
        rig.session.records.lobbyKind = c.kind;
        rig.listener.vipShown = c.vipShown;
        EXPECT_EQ(rig.Dispatch(c.message), c.expected);
    }
}

// A handler that drops the connection frees what the message came in; the
// handlers read the session's own copy.
TEST(SessionDispatch, HandlersReadACopyOfTheMessage) {
    // Stands in for a handler that frees the connection's buffer. Zeroing the bytes instead of
    // freeing them keeps a stray read well defined and lets it show up as wrong values.
    struct Overwriting : RecordingListener {
        Payload* source = nullptr;
        void OnTableList(const TableList& list) override {
            // The overwrite comes before the base class writes its line, so a list that still
            // pointed into the source would be recorded with zeros.
            std::fill(source->begin(), source->end(), uint8_t(0));
            RecordingListener::OnTableList(list);
        }
        // True here makes the dispatcher go on to use the list after the handler has wiped the
        // source.
        bool VipBackgroundVisible() override { return true; }
    } listener;
    // No debug sink is passed; Drop tests for that before it builds a line.
    LobbySession session(listener, [] { return 0u; });
    session.records.lobbyKind = LobbyKind::Vip;
    Payload m = Tables(kMsgTableList, 24);
    listener.source = &m;
    session.Dispatch(m);
    // The first line proves the handler's fields survived the overwrite, the second that the
    // dispatcher's own later read of the game number did.
    EXPECT_EQ(listener.calls, (Calls{"tables 24 3", "request vip 24"}));
}

}  // namespace
