/*
 * Turns lobby messages into byte payloads and back, in Build and Read pairs that share fixed
 * offsets. Builders start from Fixed for arrays or MakeMessage for vectors, then fill in the
 * fields; an open-ended text is added last, by WithText. Readers check the size once, which covers
 * the fixed offsets they use, and accept a longer payload. They do not test the id, so the caller
 * has to pick the reader by id and direction.
 */
#include "Messages.h"

#include <algorithm>
#include <cstring>

#include "text/Big5.h"
#include "wire/NetFrame.h"

namespace {

// N is both the array's size and the length word, so the two cannot disagree.
template <size_t N>
std::array<uint8_t, N> Fixed(uint32_t id) {
    std::array<uint8_t, N> m{};
    bytes::Writer(m).U32(0, id);
    bytes::Writer(m).U32(4, uint32_t(N));
    return m;
}

// Texts the server reads as C strings keep their zero inside the field.
void PutField(uint8_t* p, size_t width, std::string_view s) {
    text::WriteFixed(p, width, s, true);
}

std::string Field(PayloadView p, size_t offset, size_t width) {
    return text::ReadFixed(p, offset, width);
}

// id, length, head bytes already placed, then the text and its zero. The
// text is cut so that the message fits one frame.
Payload WithText(Payload head, std::string_view s) {
    // One byte is set aside for the closing zero: after an 8-byte head, 1012 - 8 - 1 = 1003 bytes
    // of text fit. The head must be shorter than 1012 bytes or the subtraction wraps; the callers
    // here pass 8, 16 or 60.
    const size_t room = wire::kMaxSendPayload - head.size() - 1;
    const std::string t = text::CutBig5(s, room);
    head.insert(head.end(), t.begin(), t.end());
    head.push_back(0);
    // The length word counted only the head until now, so it is written again with the text in.
    bytes::Writer(head).U32(4, uint32_t(head.size()));
    return head;
}

}  // namespace

// Only the direction to the lobby counts: 15003 is the login reply here, not the find-player
// request with the same number. Where a message ends in a text, the size covers just the part
// before it.
size_t MinimumLobbyMessageSize(uint32_t id) {
    switch (id) {
        case kMsgLoginReply:
            return kLoginReplyHeadSize;
        case kMsgServerStatus:
        case kMsgOnlineCount:
        case kMsgMoney:
            return kIntMessageSize;
        case kMsgPlayerList:
            return kPlayerListHeadSize;
        case kMsgUserMessage:
        case kMsgServerText:
        case kMsgServiceWindow:
        case kMsgFatalText:
        case kMsgQuit:
            return kMessageHeaderSize;
        case kMsgPrivateTalkLine:
            return kTalkLineHeadSize;
        case kMsgChatLine:
        case kMsgChatLine2:
            return kChatLineHeadSize;
        case kMsgPlayerStateChange:
            return kPlayerStateSize;
        case kMsgTableList:
        case kMsgVipTableList:
            return kTableListSize;
        case kMsgGameStart:
            return kGameStartSize;
        case kMsgExchangeResult:
            return kExchangeResultSize;
        default:
            return 0;
    }
}

// No message uses id 0, so a payload too short for an id ends in the default case of
// MinimumLobbyMessageSize.
uint32_t MessageId(PayloadView payload) {
    return payload.size() >= 4 ? bytes::Reader(payload).U32(0) : 0;
}

Payload MakeMessage(uint32_t id, size_t size) {
    // A size below 8 is raised so that both header words fit, and the length word gives the raised
    // size.
    Payload m(std::max(size, kMessageHeaderSize), 0);
    bytes::Writer(m).U32(0, id);
    bytes::Writer(m).U32(4, uint32_t(m.size()));
    return m;
}

std::string ReadTrailingText(PayloadView payload, size_t offset) {
    // Without this test an offset past the end would wrap the subtraction below to a huge width.
    if (offset >= payload.size()) return {};
    return text::ReadFixed(payload, offset, payload.size() - offset);
}

std::array<uint8_t, kIntMessageSize> BuildIntMessage(uint32_t id, int32_t value) {
    auto m = Fixed<kIntMessageSize>(id);
    bytes::Writer(m).I32(8, value);
    return m;
}

std::optional<int32_t> ReadIntMessage(PayloadView p) {
    if (p.size() < kIntMessageSize) return std::nullopt;
    return bytes::Reader(p).I32(8);
}

std::array<uint8_t, kFindPlayerSize> BuildFindPlayer(std::string_view name) {
    auto m = Fixed<kFindPlayerSize>(kMsgFindPlayer);
    PutField(m.data() + 8, kNameWidth, name);
    return m;
}

std::optional<std::string> ReadFindPlayer(PayloadView p) {
    if (p.size() < kFindPlayerSize) return std::nullopt;
    return Field(p, 8, kNameWidth);
}

// Kind is at 8, the names at 12 and 36, the text at 60. With its zero kept in the field, the text
// has 159 bytes at most.
std::array<uint8_t, kPrivateTalkSize> BuildPrivateTalk(const PrivateTalk& t) {
    auto m = Fixed<kPrivateTalkSize>(kMsgPrivateTalk);
    bytes::Writer(m).I32(8, t.kind);
    PutField(m.data() + 12, kNameWidth, t.from);
    PutField(m.data() + 36, kNameWidth, t.to);
    PutField(m.data() + 60, kTalkTextWidth, t.text);
    return m;
}

std::optional<PrivateTalk> ReadPrivateTalk(PayloadView p) {
    if (p.size() < kPrivateTalkSize) return std::nullopt;
    return PrivateTalk{bytes::Reader(p).I32(8), Field(p, 12, kNameWidth), Field(p, 36, kNameWidth),
                       Field(p, 60, kTalkTextWidth)};
}

std::array<uint8_t, kPublicChatSize> BuildPublicChat(std::string_view line) {
    auto m = Fixed<kPublicChatSize>(kMsgPublicChat);
    // These two words are the same for every line, and ReadPublicChat skips them.
    bytes::Writer(m).I32(8, 0);
    bytes::Writer(m).I32(12, 8);
    PutField(m.data() + 16, kTalkTextWidth, line);
    return m;
}

std::optional<std::string> ReadPublicChat(PayloadView p) {
    if (p.size() < kPublicChatSize) return std::nullopt;
    return Field(p, 16, kTalkTextWidth);
}

std::array<uint8_t, kJoinSize> BuildJoinGame(const sTableRequest& request) {
    auto m = Fixed<kJoinSize>(kMsgJoinGame);
    request.Write(std::span<uint8_t, sTableRequest::kSize>(m.data() + 8, sTableRequest::kSize));
    return m;
}

std::optional<sTableRequest> ReadJoinGame(PayloadView p) {
    if (p.size() < kJoinSize) return std::nullopt;
    return sTableRequest::Read(p.subspan(8).first<sTableRequest::kSize>());
}

std::optional<LoginReply> ReadLoginReply(PayloadView p) {
    if (p.size() < kLoginReplyHeadSize) return std::nullopt;
    LoginReply r;
    // The record takes bytes 8 to 123, which puts the divisor at 124. The word at 136 belongs to
    // the head but is not read. A reply of exactly 140 bytes gives an empty VIP name.
    r.user = sUserRecord::Read(p.subspan(8).first<sUserRecord::kSize>());
    r.divisor = bytes::Reader(p).I32(124);
    r.lobbyKind = LobbyKindFromWire(bytes::Reader(p).I32(128));
    r.levelLimit = bytes::Reader(p).I32(132);
    r.vipName = ReadTrailingText(p, kLoginReplyHeadSize);
    return r;
}

Payload BuildPlayerList(int32_t online, const std::vector<sPlayerEntry>& entries) {
    // With 28-byte entries, (1012 - 16) / 28 gives 35. Entries after the 35th are dropped and the
    // count word says how many are carried, while online goes out as given.
    const size_t fit = (wire::kMaxSendPayload - kPlayerListHeadSize) / sPlayerEntry::kSize;
    const size_t n = std::min(entries.size(), fit);
    Payload m = MakeMessage(kMsgPlayerList, kPlayerListHeadSize + n * sPlayerEntry::kSize);
    bytes::Writer(m).I32(8, online);
    bytes::Writer(m).I32(12, int32_t(n));
    for (size_t i = 0; i < n; ++i)
        entries[i].Write(std::span<uint8_t, sPlayerEntry::kSize>(
            m.data() + kPlayerListHeadSize + i * sPlayerEntry::kSize, sPlayerEntry::kSize));
    return m;
}

std::optional<PlayerList> ReadPlayerList(PayloadView p) {
    if (p.size() < kPlayerListHeadSize) return std::nullopt;
    const int32_t n = bytes::Reader(p).I32(12);
    // A negative count is ruled out before the cast, which would make it huge. Dividing the bytes
    // present cannot overflow as multiplying the count might: 72 bytes hold (72 - 16) / 28 = 2
    // entries, so a count of 3 is refused.
    if (n < 0 || size_t(n) > (p.size() - kPlayerListHeadSize) / sPlayerEntry::kSize)
        return std::nullopt;
    PlayerList list;
    list.online = bytes::Reader(p).I32(8);
    for (int32_t i = 0; i < n; ++i)
        list.entries.push_back(
            sPlayerEntry::Read(p.subspan(kPlayerListHeadSize + size_t(i) * sPlayerEntry::kSize)
                                   .first<sPlayerEntry::kSize>()));
    return list;
}

std::array<uint8_t, kPlayerStateSize> BuildPlayerState(const sPlayerEntry& entry) {
    auto m = Fixed<kPlayerStateSize>(kMsgPlayerStateChange);
    entry.Write(std::span<uint8_t, sPlayerEntry::kSize>(m.data() + 8, sPlayerEntry::kSize));
    return m;
}

std::optional<sPlayerEntry> ReadPlayerState(PayloadView p) {
    if (p.size() < kPlayerStateSize) return std::nullopt;
    return sPlayerEntry::Read(p.subspan(8).first<sPlayerEntry::kSize>());
}

Payload BuildTextMessage(uint32_t id, std::string_view s) {
    return WithText(MakeMessage(id, 8), s);
}

// A bare 8-byte header is accepted and gives an empty text.
std::optional<std::string> ReadTextMessage(PayloadView p) {
    if (p.size() < kMessageHeaderSize) return std::nullopt;
    return ReadTrailingText(p, kMessageHeaderSize);
}

// The head matches BuildPrivateTalk up to offset 60, but the text has no fixed field here: 1012 -
// 60 - 1 = 951 bytes fit.
Payload BuildPrivateTalkLine(const PrivateTalk& t) {
    Payload m = MakeMessage(kMsgPrivateTalkLine, kTalkLineHeadSize);
    bytes::Writer(m).I32(8, t.kind);
    PutField(m.data() + 12, kNameWidth, t.from);
    PutField(m.data() + 36, kNameWidth, t.to);
    return WithText(std::move(m), t.text);
}

std::optional<PrivateTalk> ReadPrivateTalkLine(PayloadView p) {
    if (p.size() < kTalkLineHeadSize) return std::nullopt;
    return PrivateTalk{bytes::Reader(p).I32(8), Field(p, 12, kNameWidth), Field(p, 36, kNameWidth),
                       ReadTrailingText(p, kTalkLineHeadSize)};
}

// The words at 8 and 12 stay zero from MakeMessage, and the text starts at 16.
Payload BuildChatLine(uint32_t id, std::string_view s) {
    return WithText(MakeMessage(id, kChatLineHeadSize), s);
}

std::optional<std::string> ReadChatLine(PayloadView p) {
    if (p.size() < kChatLineHeadSize) return std::nullopt;
    return ReadTrailingText(p, kChatLineHeadSize);
}

// There is no count word: all kTableCount tables go out in index order, and a table is known by
// its position alone.
Payload BuildTableList(uint32_t id, const TableList& list) {
    Payload m = MakeMessage(id, kTableListSize);
    bytes::Writer(m).I32(8, list.game);
    for (size_t i = 0; i < kTableCount; ++i)
        list.tables[i].Write(std::span<uint8_t, sTableState::kSize>(
            m.data() + 12 + i * sTableState::kSize, sTableState::kSize));
    return m;
}

std::optional<TableList> ReadTableList(PayloadView p) {
    if (p.size() < kTableListSize) return std::nullopt;
    TableList list;
    list.game = bytes::Reader(p).I32(8);
    for (size_t i = 0; i < kTableCount; ++i)
        list.tables[i] =
            sTableState::Read(p.subspan(12 + i * sTableState::kSize).first<sTableState::kSize>());
    return list;
}

std::array<uint8_t, kGameStartSize> BuildGameStart(const GameStart& g) {
    auto m = Fixed<kGameStartSize>(kMsgGameStart);
    bytes::Writer(m).I32(8, g.game);
    // The host may fill its field; the reader stops at the field's end.
    text::WriteFixed(m.data() + 12, kGameHostFieldWidth, g.host, false);
    bytes::Writer(m).I32(32, g.port);
    bytes::Writer(m).I32(36, g.credit);
    return m;
}

std::optional<GameStart> ReadGameStart(PayloadView p) {
    if (p.size() < kGameStartSize) return std::nullopt;
    return GameStart{bytes::Reader(p).I32(8), Field(p, 12, kGameHostFieldWidth),
                     bytes::Reader(p).I32(32), bytes::Reader(p).I32(36)};
}

std::array<uint8_t, kExchangeResultSize> BuildExchangeResult(const ExchangeResult& r) {
    auto m = Fixed<kExchangeResultSize>(kMsgExchangeResult);
    bytes::Writer(m).I32(8, r.amount);
    // The word at 12 stays zero, and ReadExchangeResult skips it.
    bytes::Writer(m).I32(16, r.credit);
    return m;
}

std::optional<ExchangeResult> ReadExchangeResult(PayloadView p) {
    if (p.size() < kExchangeResultSize) return std::nullopt;
    return ExchangeResult{bytes::Reader(p).I32(8), bytes::Reader(p).I32(16)};
}
