// The dispatcher: hands each received message to its handler. A message
// shorter than the fields its handler reads is dropped with a debug line.
#include "Handlers.h"

#include "LaunchForm.h"

#include "win/Debug.h"

#include <vector>

namespace {

void Drop(uint32_t id, size_t size, const char* why) {
    win::OutputDebugString("lobby: message " + std::to_string(id) + " of " + std::to_string(size) +
                           " bytes dropped: " + why);
}

}  // namespace

void TForm1::DispatchServerMessage(const sNetRecord& record) {
    if (record.length < int32_t(kMessageHeaderSize) || size_t(record.length) > record.payload.size()) return;
    // A copy of exactly the message: a handler may drop the connection that
    // holds the record.
    const Payload payload(record.payload.begin(), record.payload.begin() + record.length);
    const PayloadView p(payload);
    const uint32_t id = MessageId(p);
    const size_t needed = MinimumLobbyMessageSize(id);
    if (needed == 0) return;  // not a message the lobby takes
    if (p.size() < needed) return Drop(id, p.size(), "too short");

    switch (id) {
    case kMsgLoginReply: return OnLoginReply(*ReadLoginReply(p));
    case kMsgServerStatus: return OnServerStatus(*ReadIntMessage(p));
    case kMsgOnlineCount: return ShowOnlineCount(*ReadIntMessage(p));
    case kMsgPlayerList: {
        const auto list = ReadPlayerList(p);
        if (!list) return Drop(id, p.size(), "player count does not fit");
        ShowOnlineCount(list->online);
        if (records.lobbyKind == LobbyKind::Standard) OnPlayerList(*list);
        return;
    }
    case kMsgUserMessage: return OnUserMessage(*ReadTextMessage(p));
    case kMsgServerText: return OnServerText(*ReadTextMessage(p));
    case kMsgPrivateTalkLine: return OnPrivateTalk(*ReadPrivateTalkLine(p));
    case kMsgServiceWindow: return OnServiceWindow(*ReadTextMessage(p));
    case kMsgChatLine:
    case kMsgChatLine2: return OnChatLine(*ReadChatLine(p));
    case kMsgPlayerStateChange: return OnPlayerState(*ReadPlayerState(p));
    case kMsgTableList: {
        const auto list = ReadTableList(p);
        OnTableList(*list);
        if (records.lobbyKind == LobbyKind::Vip && VipBackgroundVisible() &&
            list->game == kVipGameNumber)
            RequestVipTables(kVipGameNumber);
        return;
    }
    case kMsgGameStart: return OnStartGame(*this, p);
    case kMsgMoney: return OnMoney(*ReadIntMessage(p));
    case kMsgExchangeResult: return OnExchangeResult(*ReadExchangeResult(p));
    case kMsgQuit: return OnQuit();
    case kMsgFatalText: return OnFatalText(*ReadTextMessage(p));
    case kMsgVipTableList: return OnVipTables(p);
    default: return;
    }
}
