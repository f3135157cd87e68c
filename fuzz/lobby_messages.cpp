// Every message to the lobby, decoded as the dispatcher decodes it. The
// dispatcher drops what is shorter than MinimumLobbyMessageSize and then
// takes the decoder's value unchecked, so a decoder must give one for every
// payload of that size. A decoded message written back and read again must
// come out the same bytes.
#include "wire/Messages.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr uint32_t kIds[] = {
    kMsgLoginReply, kMsgServerStatus, kMsgOnlineCount, kMsgPlayerList, kMsgUserMessage,
    kMsgServerText, kMsgPrivateTalkLine, kMsgServiceWindow, kMsgChatLine, kMsgChatLine2,
    kMsgPlayerStateChange, kMsgTableList, kMsgGameStart, kMsgMoney, kMsgExchangeResult,
    kMsgQuit, kMsgFatalText, kMsgVipTableList,
};

template <class T>
const T& Must(const std::optional<T>& v) {
    if (!v) std::abort();
    return *v;
}

template <class Bytes>
Payload AsPayload(const Bytes& b) {
    return Payload(b.begin(), b.end());
}

// Writes the value back and checks that reading the result gives the same.
template <class Read, class Build>
void Stable(PayloadView p, Read read, Build build) {
    const Payload once = AsPayload(build(Must(read(p))));
    const Payload twice = AsPayload(build(Must(read(PayloadView(once)))));
    if (once != twice) std::abort();
}

void Check(uint32_t id, PayloadView p) {
    const size_t needed = MinimumLobbyMessageSize(id);
    if (needed == 0 || p.size() < needed) return;
    switch (id) {
    case kMsgLoginReply: {
        const auto r = Must(ReadLoginReply(p));
        if (r.vipName.size() > p.size() - kLoginReplyHeadSize) std::abort();
        return;
    }
    case kMsgServerStatus:
    case kMsgOnlineCount:
    case kMsgMoney:
        return Stable(p, ReadIntMessage, [id](int32_t v) { return BuildIntMessage(id, v); });
    case kMsgPlayerList: {
        const auto list = ReadPlayerList(p);
        if (!list) return;  // the dispatcher checks this one
        if (list->entries.size() > (p.size() - kPlayerListHeadSize) / sPlayerEntry::kSize) std::abort();
        return Stable(p, ReadPlayerList, [](const PlayerList& l) { return BuildPlayerList(l.online, l.entries); });
    }
    case kMsgUserMessage:
    case kMsgServerText:
    case kMsgServiceWindow:
    case kMsgFatalText:
    case kMsgQuit:
        return Stable(p, ReadTextMessage, [id](const std::string& s) { return BuildTextMessage(id, s); });
    case kMsgPrivateTalkLine: {
        const auto t = Must(ReadPrivateTalkLine(p));
        if (t.from.size() > kNameWidth || t.to.size() > kNameWidth) std::abort();
        return Stable(p, ReadPrivateTalkLine, BuildPrivateTalkLine);
    }
    case kMsgChatLine:
    case kMsgChatLine2:
        return Stable(p, ReadChatLine, [id](const std::string& s) { return BuildChatLine(id, s); });
    case kMsgPlayerStateChange:
        return Stable(p, ReadPlayerState, BuildPlayerState);
    case kMsgTableList:
    case kMsgVipTableList:
        return Stable(p, ReadTableList, [id](const TableList& l) { return BuildTableList(id, l); });
    case kMsgGameStart: {
        if (Must(ReadGameStart(p)).host.size() > kGameHostFieldWidth) std::abort();
        return Stable(p, ReadGameStart, BuildGameStart);
    }
    case kMsgExchangeResult:
        return Stable(p, ReadExchangeResult, BuildExchangeResult);
    default:
        std::abort();  // an id with a minimum size that this target does not know
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // As received: the first word is the id.
    Check(MessageId(PayloadView(data, size)), PayloadView(data, size));
    // Steered: the first byte picks a known id for the rest.
    if (size < 1) return 0;
    Payload p(data + 1, data + size);
    if (p.size() < 4) p.resize(4);
    const uint32_t id = kIds[data[0] % std::size(kIds)];
    PutU32(p.data(), id);
    Check(id, PayloadView(p));
    return 0;
}
