/*
 * Counts pump ticks while a connect is pending, compares clock readings once it stands, and turns
 * received bytes into listener calls. BeginConnect must come first: it arms the tick limit that
 * PumpTick counts towards and TakeConnection ends. KeepAliveDue and SecondDue then measure from
 * the clock values TakeConnection set. Dispatch doesn't look at the connect stage; it reads only
 * records.lobbyKind to choose between calls.
 */
#include "LobbySession.h"

#include <utility>

LobbySession::LobbySession(LobbyListener& listener, TickSource now, DebugSink debug)
    : listener_(listener), now_(std::move(now)), debug_(std::move(debug)) {}

// tickMs must not be zero. The division comes first, so 50 gives 20 * 10 = 200 ticks, while 300
// gives 3 * 10 = 30 ticks, or nine seconds.
void LobbySession::BeginConnect(uint32_t tickMs) {
    link_.stage = LinkState::Stage::Connecting;
    link_.tickCount = 0;
    link_.tickLimit = int(1000 / tickMs) * 10;
}

LobbySession::Tick LobbySession::PumpTick() {
    if (Connected()) return Tick::Connected;
    // The count goes up before the comparison, so with a limit of 200 the 200th call gives up.
    return ++link_.tickCount >= link_.tickLimit ? Tick::GiveUp : Tick::Connecting;
}

bool LobbySession::TakeConnection(uint32_t tickMs) {
    if (!Connecting()) return false;
    records.flags |= kFlagConnected;
    link_.tickCount = 0;
    link_.tickLimit = int(1000 / tickMs);
    link_.keepAliveInterval = 8000;
    // Zero rather than the current time makes the first keep-alive due at once when the clock
    // reads 8000 or more.
    link_.lastKeepAlive = 0;
    link_.secondPeriod = 1000;
    link_.lastSecond = now_();
    link_.stage = LinkState::Stage::Connected;
    return true;
}

bool LobbySession::KeepAliveDue() {
    const uint32_t now = now_();
    // Unsigned subtraction survives the clock's wrap: from 0xFFFFF000 to 0x00000F40 is 0x1F40,
    // which is 8000 ms.
    if (now - link_.lastKeepAlive < link_.keepAliveInterval) return false;
    link_.lastKeepAlive = now;
    return true;
}

bool LobbySession::SecondDue() {
    const uint32_t now = now_();
    if (now - link_.lastSecond < link_.secondPeriod) return false;
    // Restarting from now means a long gap yields one due second, not one for each second missed.
    link_.lastSecond = now;
    return true;
}

void LobbySession::Drop(uint32_t id, size_t size, const char* why) const {
    if (debug_)
        debug_("lobby: message " + std::to_string(id) + " of " + std::to_string(size) +
               " bytes dropped: " + why);
}

void LobbySession::Dispatch(PayloadView message) {
    if (message.size() < kMessageHeaderSize) return;
    // A copy of the message: a handler may drop the connection that holds it.
    const Payload payload(message.begin(), message.end());
    const PayloadView p(payload);
    const uint32_t id = MessageId(p);
    // This check has to precede the switch, because most cases dereference their reader's result
    // untested.
    const size_t needed = MinimumLobbyMessageSize(id);
    if (needed == 0) return;  // not a message the lobby takes
    if (p.size() < needed) return Drop(id, p.size(), "too short");

    LobbyListener& to = listener_;
    switch (id) {
        case kMsgLoginReply:
            return to.OnLoginReply(*ReadLoginReply(p));
        case kMsgServerStatus:
            return to.OnServerStatus(*ReadIntMessage(p));
        case kMsgOnlineCount:
            return to.ShowOnlineCount(*ReadIntMessage(p));
        case kMsgPlayerList: {
            const auto list = ReadPlayerList(p);
            if (!list) return Drop(id, p.size(), "player count does not fit");
            to.ShowOnlineCount(list->online);
            if (records.lobbyKind == LobbyKind::Standard) to.OnPlayerList(*list);
            return;
        }
        case kMsgUserMessage:
            return to.OnUserMessage(*ReadTextMessage(p));
        case kMsgServerText:
            return to.OnServerText(*ReadTextMessage(p));
        case kMsgPrivateTalkLine:
            return to.OnPrivateTalk(*ReadPrivateTalkLine(p));
        case kMsgServiceWindow:
            return to.OnServiceWindow(*ReadTextMessage(p));
        case kMsgChatLine:
        case kMsgChatLine2:
            return to.OnChatLine(*ReadChatLine(p));
        case kMsgPlayerStateChange:
            return to.OnPlayerState(*ReadPlayerState(p));
        case kMsgTableList: {
            const auto list = ReadTableList(p);
            to.OnTableList(*list);
            // The view is asked about last, and only after the listener has handled the list.
            if (records.lobbyKind == LobbyKind::Vip && list->game == kVipGameNumber &&
                to.VipBackgroundVisible())
                to.RequestVipTables(kVipGameNumber);
            return;
        }
        case kMsgGameStart:
            return to.OnStartGame(*ReadGameStart(p));
        case kMsgMoney:
            return to.OnMoney(*ReadIntMessage(p));
        case kMsgExchangeResult:
            return to.OnExchangeResult(*ReadExchangeResult(p));
        case kMsgQuit:
            return to.OnQuit();
        case kMsgFatalText:
            return to.OnFatalText(*ReadTextMessage(p));
        case kMsgVipTableList:
            return to.OnVipTables(p);
        default:
            return;
    }
}
