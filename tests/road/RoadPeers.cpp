#include "RoadPeers.h"

#include <charconv>
#include <fstream>
#include <mutex>
#include <sstream>

#include "wire/Messages.h"
#include "wire/Login.h"

namespace road {

namespace {

std::string_view Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// The game of a "start GAME ..." line; nullopt for any other line.
std::optional<int> StartLineGame(std::string_view line) {
    line = Trim(line);
    constexpr std::string_view kVerb = "start";
    if (line.substr(0, kVerb.size()) != kVerb || line.size() == kVerb.size() ||
        (line[kVerb.size()] != ' ' && line[kVerb.size()] != '\t'))
        return std::nullopt;
    const std::string_view rest = Trim(line.substr(kVerb.size()));
    const std::string_view word = rest.substr(0, rest.find_first_of(" \t"));
    int game = 0;
    const auto r = std::from_chars(word.data(), word.data() + word.size(), game);
    if (word.empty() || r.ec != std::errc() || r.ptr != word.data() + word.size())
        return std::nullopt;
    return game;
}

}  // namespace

std::optional<std::string> FillGamePorts(
    std::string_view text, const std::function<std::optional<uint16_t>(int game)>& port,
    std::string* error) {
    std::string out;
    int number = 0;
    for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        ++number;
        const size_t mark = line.find(kGamePortMark);
        const auto game = StartLineGame(line);
        if (mark != std::string_view::npos && game) {
            const auto p = port(*game);
            if (!p) {
                if (error && error->empty())
                    *error = "line " + std::to_string(number) + ": no game server for game " +
                             std::to_string(*game);
                return std::nullopt;
            }
            out.append(line.substr(0, mark));
            out += std::to_string(*p);
            out.append(line.substr(mark + kGamePortMark.size()));
        } else {
            out.append(line);
        }
        if (end < text.size()) out += '\n';
        at = end + 1;
    }
    return out;
}

// One game server the road hosts.
struct RoadPeers::Hosted {
    gameserver::HostFactory make = nullptr;
    gameserver::HostOptions options;  // of the table now; a visit seats a fresh one
    int visits = 0;
    std::mutex mutex;  // the swap of game against a reader off the peer's threads
    std::unique_ptr<gameserver::HostedGame> game;
    std::unique_ptr<Watch> watch;
    std::unique_ptr<gameserver::GameServerPeer> server;
    bool reported = false;  // the player's leave is told for this login
};

// Passes every call to the hosted game's handler and tells the road when
// the player has left: by the game's leave message, or when its client goes.
class RoadPeers::Watch : public gameserver::GameHandler {
public:
    Watch(RoadPeers& road, Hosted& hosted) : road_(road), hosted_(hosted) {}
    void OnLoginAsked(const gameserver::LoginInfo&, gameserver::RoomSetup& room) override {
        road_.Seat(hosted_, room);
    }
    void OnLogin(gameserver::Session& s, const gameserver::LoginInfo& login) override {
        hosted_.reported = false;
        Inner().OnLogin(s, login);
    }
    void OnMessage(gameserver::Session& s, std::span<const uint8_t> msg) override {
        Inner().OnMessage(s, msg);
        if (hosted_.game->Leaves(msg)) road_.PlayerLeft(hosted_);
    }
    void OnTick(gameserver::Session& s, uint32_t now) override { Inner().OnTick(s, now); }
    void OnClientGone(gameserver::Session& s) override {
        Inner().OnClientGone(s);
        road_.PlayerLeft(hosted_);
    }

private:
    gameserver::GameHandler& Inner() { return hosted_.game->Handler(); }
    RoadPeers& road_;
    Hosted& hosted_;
};

RoadPeers::RoadPeers(RoadOptions options) : options_(options) {}

RoadPeers::~RoadPeers() {
    Stop();
}

std::optional<uint16_t> RoadPeers::Host(int game, std::string* error) {
    if (const auto it = hosted_.find(game); it != hosted_.end()) return it->second->server->Port();
    const gameserver::GameServerEntry* entry = gameserver::FindGameServer(game);
    if (!entry) return std::nullopt;
    gameserver::HostOptions o;
    o.game = game;
    o.seed = options_.seed;
    o.startCredit = startCredit_;
    o.nickname = nickname_;
    o.roomLevel = options_.roomLevel;
    o.roomMode = options_.roomMode;
    o.betSeconds = options_.betSeconds;
    auto h = std::make_unique<Hosted>();
    h->make = entry->make;
    h->options = o;
    h->game = entry->make(o);
    h->watch = std::make_unique<Watch>(*this, *h);
    h->server = std::make_unique<gameserver::GameServerPeer>(*h->watch, h->game->Room());
    if (!h->server->Start()) {
        if (error) *error = std::string("the ") + entry->name + " server cannot listen";
        return std::nullopt;
    }
    const uint16_t port = h->server->Port();
    hosted_.emplace(game, std::move(h));
    return port;
}

bool RoadPeers::Start(std::string_view scenarioText, std::string* error) {
    // The credit the lobby logs in with is the credit the tables start with.
    const auto probeText = FillGamePorts(
        scenarioText, [](int) { return uint16_t(1); }, error);
    auto probe = peer::ParseScenario(probeText ? *probeText : std::string(scenarioText), error);
    if (!probe) return false;
    if (probe->login) {
        startCredit_ = probe->login->user.credit;
        nickname_ = probe->login->user.nickname;
    }
    credit_ = startCredit_;
    std::string why;
    const auto text = FillGamePorts(
        scenarioText, [&](int game) { return Host(game, &why); }, &why);
    if (!text) {
        if (error) *error = why;
        return false;
    }
    auto scenario = peer::ParseScenario(*text, error);
    if (!scenario) return false;
    // A start carries the wallet, as the lobby takes its credit from it.
    peer::InstallScenario(lobby_, std::move(*scenario), [this](std::vector<uint8_t>& payload) {
        if (MessageId(payload) != kMsgGameStart) return;
        const auto start = ReadGameStart(payload);
        if (!start) return;
        GameStart g = *start;
        g.credit = credit_.load();
        const auto built = BuildGameStart(g);
        payload.assign(built.begin(), built.end());
    });
    if (!lobby_.Start(options_.lobbyPort)) {
        if (error)
            *error = "the lobby server cannot listen on port " + std::to_string(options_.lobbyPort);
        return false;
    }
    return true;
}

bool RoadPeers::StartFromFile(const std::filesystem::path& scenario, std::string* error) {
    std::ifstream in(scenario, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read scenario " + scenario.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (Start(text.str(), error)) return true;
    if (error) *error = scenario.string() + ": " + *error;
    return false;
}

void RoadPeers::Stop() {
    // The game servers first: a leave they handle still reaches a running lobby server.
    for (auto& [game, h] : hosted_) h->server->Stop();
    lobby_.Stop();
}

std::vector<int> RoadPeers::Games() const {
    std::vector<int> games;
    for (const auto& [game, h] : hosted_) games.push_back(game);
    return games;
}

gameserver::GameServerPeer* RoadPeers::Server(int game) {
    const auto it = hosted_.find(game);
    return it == hosted_.end() ? nullptr : it->second->server.get();
}

int32_t RoadPeers::Credit(int game) {
    const auto it = hosted_.find(game);
    if (it == hosted_.end()) return 0;
    std::lock_guard lock(it->second->mutex);
    return it->second->game->Credit();
}

// A login at a table: the table seats the player with the wallet. The first
// visit keeps the table made at the start when the wallet is still what it
// was made with; any other gets a fresh table, as a real server seats a
// player anew at each login.
void RoadPeers::Seat(Hosted& hosted, gameserver::RoomSetup& room) {
    const int32_t credit = credit_.load();
    if (hosted.visits > 0 || hosted.options.startCredit != credit) {
        gameserver::HostOptions o = hosted.options;
        o.startCredit = credit;
        o.seed = options_.seed + uint32_t(hosted.visits);
        auto fresh = hosted.make(o);
        std::lock_guard lock(hosted.mutex);
        hosted.game.swap(fresh);
        hosted.options = o;
    }
    ++hosted.visits;
    room = hosted.game->Room();
}

// What the real game server tells the lobby server when a player goes: the
// player is back in the lobby, with the credit the table ends on. Once per
// login: a leave message and the client's going that follows are one leave.
void RoadPeers::PlayerLeft(Hosted& hosted) {
    if (hosted.reported) return;
    hosted.reported = true;
    sPlayerEntry own;
    own.name = nickname_;
    if (own.name.empty()) {
        // The login reply then names the player by the login's id.
        LoginFields login;
        for (const auto& m : lobby_.Messages())
            if (m.id == kMsgLogin && ParseLogin(m.payload, login)) own.name = login.userId;
    }
    own.state = 0;
    own.sex = 1;
    lobby_.Send(BuildPlayerState(own));
    const int32_t credit = hosted.game->Credit();
    credit_ = credit;
    lobby_.Send(BuildIntMessage(kMsgMoney, credit));
    ++returns_;
}

}  // namespace road
