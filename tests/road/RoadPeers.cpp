#include "RoadPeers.h"

#include <fstream>
#include <sstream>

#include "Messages.h"
#include "SlotMessages.h"
#include "wire/Login.h"

namespace road {

std::string FillSlotPort(std::string_view text, uint16_t port) {
    std::string out;
    const std::string number = std::to_string(port);
    for (size_t at = 0;;) {
        const size_t mark = text.find(kSlotPortMark, at);
        out.append(
            text.substr(at, mark == std::string_view::npos ? std::string_view::npos : mark - at));
        if (mark == std::string_view::npos) return out;
        out += number;
        at = mark + kSlotPortMark.size();
    }
}

// Passes every message to the slot table and tells the road when the
// player has left it.
class RoadPeers::Watch : public gameserver::GameHandler {
public:
    explicit Watch(RoadPeers& road) : road_(road) {}
    void OnLogin(gameserver::Session& s, const gameserver::LoginInfo& login) override {
        road_.table_->OnLogin(s, login);
    }
    void OnMessage(gameserver::Session& s, std::span<const uint8_t> msg) override {
        road_.table_->OnMessage(s, msg);
        const auto h = slot::ReadHeader(msg);
        if (h && h->id == slot::kLeaveRequest) road_.PlayerLeft();
    }

private:
    RoadPeers& road_;
};

RoadPeers::RoadPeers(RoadOptions options) : options_(options) {}

RoadPeers::~RoadPeers() {
    Stop();
}

bool RoadPeers::Start(std::string_view scenarioText, std::string* error) {
    // The credit the lobby logs in with is the credit the table starts with.
    auto probe = peer::ParseScenario(FillSlotPort(scenarioText, 1), error);
    if (!probe) return false;
    if (probe->login) {
        settings_.startCredits = probe->login->user.credit;
        nickname_ = probe->login->user.nickname;
    }
    table_ = std::make_unique<slotserver::SlotHandler>(settings_, options_.seed);

    watch_ = std::make_unique<Watch>(*this);
    slot_ = std::make_unique<gameserver::GameServerPeer>(
        *watch_, slotserver::SlotRoom(settings_, options_.mediaSet, options_.roomMode, 1));
    if (!slot_->Start(options_.slotPort)) {
        if (error)
            *error = "the slot server cannot listen on port " + std::to_string(options_.slotPort);
        return false;
    }
    auto scenario = peer::ParseScenario(FillSlotPort(scenarioText, slot_->Port()), error);
    if (!scenario) return false;
    peer::InstallScenario(lobby_, std::move(*scenario));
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
    // The slot server first: a leave it handles still reaches a running lobby server.
    if (slot_) slot_->Stop();
    lobby_.Stop();
}

int RoadPeers::TableCredits() {
    int credits = 0;
    table_->With([&](slotserver::SlotTable& t) { credits = t.Credits(); });
    return credits;
}

// What the real game server tells the lobby server when a player goes: the
// player is back in the lobby, with the credit the table ends on.
void RoadPeers::PlayerLeft() {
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
    lobby_.Send(BuildIntMessage(kMsgMoney, TableCredits()));
    ++returns_;
}

}  // namespace road
