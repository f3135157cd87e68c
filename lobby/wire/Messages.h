// Every message between the lobby and the lobby server, both directions, as
// explicit encoders and decoders. A payload starts with its id and length
// words; all integers are little-endian, texts Big5. Decoders read only within
// the payload they are given and return nullopt when it is shorter than the
// fields they read (or a count does not fit it). Plain C++, no Qt.
#pragma once

#include "wire/Login.h"
#include "wire/Records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using Payload = std::vector<uint8_t>;
using PayloadView = std::span<const uint8_t>;

inline constexpr size_t kMessageHeaderSize = 8;  // id and length

// ---- Ids (reused with other bodies in the other direction) ----------------
// kMsgLogin 15000, kMsgKeepAlive 15001, kMsgLogout 15002, kMsgLoginReply 15003:
// wire/Login.h.
inline constexpr uint32_t kMsgFindPlayer = 15003;     // to server
inline constexpr uint32_t kMsgPrivateTalk = 15004;    // to server
inline constexpr uint32_t kMsgServerStatus = 15004;   // to lobby
inline constexpr uint32_t kMsgCommand12 = 15005;      // to server
inline constexpr uint32_t kMsgOnlineCount = 15005;    // to lobby
inline constexpr uint32_t kMsgCommand13 = 15006;      // to server
inline constexpr uint32_t kMsgPlayerList = 15006;     // to lobby
inline constexpr uint32_t kMsgServiceRequest = 15007; // to server
inline constexpr uint32_t kMsgUserMessage = 15007;    // to lobby
inline constexpr uint32_t kMsgPublicChat = 15008;     // to server
inline constexpr uint32_t kMsgServerText = 15008;     // to lobby
inline constexpr uint32_t kMsgTableListRequest = 15009;  // to server
inline constexpr uint32_t kMsgPrivateTalkLine = 15009;   // to lobby
inline constexpr uint32_t kMsgLeaveGame = 15010;      // to server
inline constexpr uint32_t kMsgServiceWindow = 15010;  // to lobby
inline constexpr uint32_t kMsgJoinGame = 15011;       // to server
inline constexpr uint32_t kMsgChatLine = 15011;       // to lobby
inline constexpr uint32_t kMsgPlayerStateChange = 15012;  // to lobby
inline constexpr uint32_t kMsgMoneyExchange = 15013;  // to server
inline constexpr uint32_t kMsgTableList = 15013;      // to lobby
inline constexpr uint32_t kMsgVipRequest = 15014;     // to server
inline constexpr uint32_t kMsgCreditReport = 15015;   // to server
inline constexpr uint32_t kMsgGameStart = 15015;      // to lobby
inline constexpr uint32_t kMsgChatLine2 = 15017;      // to lobby
inline constexpr uint32_t kMsgMoney = 15019;          // to lobby
inline constexpr uint32_t kMsgExchangeResult = 15034; // to lobby
inline constexpr uint32_t kMsgQuit = 15041;           // to lobby
inline constexpr uint32_t kMsgFatalText = 15043;      // to lobby
inline constexpr uint32_t kMsgVipTableList = 15044;   // to lobby

// ---- Sizes ------------------------------------------------------------------
inline constexpr size_t kNameWidth = 24;
inline constexpr size_t kTalkTextWidth = 160;
inline constexpr size_t kIntMessageSize = kMessageHeaderSize + 4;                 // 12
inline constexpr size_t kFindPlayerSize = kMessageHeaderSize + kNameWidth;        // 32
inline constexpr size_t kPrivateTalkSize = kMessageHeaderSize + 4 + 2 * kNameWidth + kTalkTextWidth;  // 220
inline constexpr size_t kPublicChatSize = kMessageHeaderSize + 8 + kTalkTextWidth;  // 176
inline constexpr size_t kJoinSize = kMessageHeaderSize + sTableRequest::kSize;    // 112
inline constexpr size_t kPlayerListHeadSize = kMessageHeaderSize + 8;             // 16
inline constexpr size_t kPlayerStateSize = kMessageHeaderSize + sPlayerEntry::kSize;  // 36
inline constexpr size_t kTableListSize = kMessageHeaderSize + 4 + kTableCount * sTableState::kSize;  // 876
inline constexpr size_t kTalkLineHeadSize = kMessageHeaderSize + 4 + 2 * kNameWidth;  // 60
inline constexpr size_t kChatLineHeadSize = kMessageHeaderSize + 8;                // 16
inline constexpr size_t kGameStartSize = kMessageHeaderSize + 4 + 20 + 4 + 4;      // 40
inline constexpr size_t kGameHostFieldWidth = 20;
inline constexpr size_t kExchangeResultSize = kMessageHeaderSize + 12;             // 20
inline constexpr size_t kLoginReplyHeadSize = kMessageHeaderSize + sUserRecord::kSize + 16;  // 140
inline constexpr size_t kMaxListedPlayers = 10;  // Man1 .. Man10

static_assert(kPrivateTalkSize == 220);
static_assert(kPublicChatSize == 176);
static_assert(kJoinSize == 112);
static_assert(kPlayerStateSize == 36);
static_assert(kTableListSize == 876);
static_assert(kGameStartSize == 40);
static_assert(kLoginReplyHeadSize == 140 && kLoginReplyHeadSize == kLoginReplySize);

// The smallest payload of a message to the lobby that its handler may read;
// 0 for ids the lobby ignores.
size_t MinimumLobbyMessageSize(uint32_t id);

// ---- Shared pieces ------------------------------------------------------------
uint32_t MessageId(PayloadView payload);  // 0 when shorter than a word
// Id and length words followed by body.
Payload MakeMessage(uint32_t id, size_t size);
// A text at the end of a payload: up to its zero or the payload's end.
std::string ReadTrailingText(PayloadView payload, size_t offset);

// ---- To the server -------------------------------------------------------------
// 15001, 15002, 15005, 15006, 15007, 15010: ShortMessage (wire/Login.h).
// 15009, 15013, 15014, 15015 and the int messages to the lobby: id + one int32.
std::array<uint8_t, kIntMessageSize> BuildIntMessage(uint32_t id, int32_t value);
std::optional<int32_t> ReadIntMessage(PayloadView payload);

std::array<uint8_t, kFindPlayerSize> BuildFindPlayer(std::string_view name);
std::optional<std::string> ReadFindPlayer(PayloadView payload);

struct PrivateTalk {
    int32_t kind = 0;  // 0 player, 1 service
    std::string from;  // own nickname (to server) / first name (to lobby)
    std::string to;    // peer name (to server) / second name (to lobby)
    std::string text;
};
std::array<uint8_t, kPrivateTalkSize> BuildPrivateTalk(const PrivateTalk& t);
std::optional<PrivateTalk> ReadPrivateTalk(PayloadView payload);

// 15008: int32 0, int32 8, char[160] line ("nickname:text").
std::array<uint8_t, kPublicChatSize> BuildPublicChat(std::string_view line);
std::optional<std::string> ReadPublicChat(PayloadView payload);

std::array<uint8_t, kJoinSize> BuildJoinGame(const sTableRequest& request);
std::optional<sTableRequest> ReadJoinGame(PayloadView payload);

// ---- To the lobby ---------------------------------------------------------------
struct LoginReply {
    sUserRecord user;
    int32_t divisor = 1;
    LobbyKind lobbyKind = LobbyKind::Standard;
    int32_t levelLimit = 0;
    std::string vipName;
};
// BuildLoginReply: wire/Login.h.
std::optional<LoginReply> ReadLoginReply(PayloadView payload);

struct PlayerList {
    int32_t online = 0;
    std::vector<sPlayerEntry> entries;
};
Payload BuildPlayerList(int32_t online, const std::vector<sPlayerEntry>& entries);
// nullopt when the count is negative or more entries are claimed than carried.
std::optional<PlayerList> ReadPlayerList(PayloadView payload);

std::array<uint8_t, kPlayerStateSize> BuildPlayerState(const sPlayerEntry& entry);
std::optional<sPlayerEntry> ReadPlayerState(PayloadView payload);

// 15007, 15008, 15010, 15043: a text after the header.
Payload BuildTextMessage(uint32_t id, std::string_view text);
std::optional<std::string> ReadTextMessage(PayloadView payload);

// 15009 to the lobby: kind, two names, text.
Payload BuildPrivateTalkLine(const PrivateTalk& t);
std::optional<PrivateTalk> ReadPrivateTalkLine(PayloadView payload);

// 15011, 15017 to the lobby: two words not read, then the line.
Payload BuildChatLine(uint32_t id, std::string_view text);
std::optional<std::string> ReadChatLine(PayloadView payload);

struct TableList {
    int32_t game = 0;
    std::array<sTableState, kTableCount> tables{};
};
// 15013 and 15044.
Payload BuildTableList(uint32_t id, const TableList& list);
std::optional<TableList> ReadTableList(PayloadView payload);

struct GameStart {
    int32_t game = 0;
    std::string host;  // char[20]
    int32_t port = 0;
    int32_t credit = 0;
};
std::array<uint8_t, kGameStartSize> BuildGameStart(const GameStart& g);
std::optional<GameStart> ReadGameStart(PayloadView payload);

struct ExchangeResult {
    int32_t amount = 0;
    int32_t credit = 0;
};
std::array<uint8_t, kExchangeResultSize> BuildExchangeResult(const ExchangeResult& r);
std::optional<ExchangeResult> ReadExchangeResult(PayloadView payload);
