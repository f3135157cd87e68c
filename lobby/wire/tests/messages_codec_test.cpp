// Encoders and decoders of the lobby messages: layouts, round trips, and
// short or malformed payloads that must not be read past their end.
#include <gtest/gtest.h>

#include <functional>

#include "support/PlayerEntry.h"
#include "wire/Messages.h"
#include "wire/NetFrame.h"

namespace {

// The view owns nothing. In calls such as Read(View(Build(...))) the built message lives until the
// end of the full expression, so results used later must hold their own data.
template <class C>
PayloadView View(const C& c) {
    return {c.data(), c.size()};
}

using support::MakePlayerEntry;

// Every message starts with its id at 0 and its total length at 4, header included; the body
// begins at 8. The expected numbers are written out instead of taken from the code under test, so
// a moved field shows up here even when encoder and decoder move together.
TEST(MessagesLayout, FixedMessagesCarryIdLengthAndFieldsAtTheirOffsets) {
    const auto find = BuildFindPlayer("Bob");
    EXPECT_EQ(GetU32(&find[0]), 15003u);
    EXPECT_EQ(GetU32(&find[4]), 32u);
    EXPECT_EQ(GetText(&find[8], 24), "Bob");

    // 220 is the 8-byte header, a 4-byte number, two names of 24 and a text of 160; the offsets
    // 12, 36 and 60 follow from that.
    const auto talk = BuildPrivateTalk({1, "me", "you", "hello"});
    EXPECT_EQ(GetU32(&talk[4]), 220u);
    EXPECT_EQ(GetI32(&talk[8]), 1);
    EXPECT_EQ(GetText(&talk[12], 24), "me");
    EXPECT_EQ(GetText(&talk[36], 24), "you");
    EXPECT_EQ(GetText(&talk[60], 160), "hello");

    const auto chat = BuildPublicChat("nick:hi");
    EXPECT_EQ(GetU32(&chat[0]), 15008u);
    EXPECT_EQ(GetU32(&chat[4]), 176u);
    EXPECT_EQ(GetI32(&chat[8]), 0);
    EXPECT_EQ(GetI32(&chat[12]), 8);
    EXPECT_EQ(GetText(&chat[16], 160), "nick:hi");

    const auto vip = BuildIntMessage(kMsgVipRequest, 24);
    // The whole message byte by byte, which also pins the byte order: 0xA6, 0x3A is 0x3AA6, that
    // is 15014, low byte first. Then come the length 12 and the value 24.
    EXPECT_EQ(std::vector<uint8_t>(vip.begin(), vip.end()),
              (std::vector<uint8_t>{0xA6, 0x3A, 0, 0, 12, 0, 0, 0, 24, 0, 0, 0}));

    sTableRequest r;
    r.game = 19;
    r.userId = "demo";
    const auto join = BuildJoinGame(r);
    EXPECT_EQ(GetU32(&join[4]), 112u);
    EXPECT_EQ(GetI32(&join[8]), 19);
    // The body is an sTableRequest, so each field sits at its record offset plus 8: userId at 76
    // becomes 84, and last at 100 becomes 108. Nothing set last, hence its default of -1.
    EXPECT_EQ(GetText(&join[8 + 76], 24), "demo");
    EXPECT_EQ(GetI32(&join[108]), -1);

    const auto start = BuildGameStart({19, "gs.example", 7100, 5000});
    EXPECT_EQ(GetU32(&start[4]), 40u);
    EXPECT_EQ(GetText(&start[12], 20), "gs.example");
    EXPECT_EQ(GetI32(&start[32]), 7100);
    EXPECT_EQ(GetI32(&start[36]), 5000);

    const auto exchange = BuildExchangeResult({300, 1200});
    // The two values are not neighbours: the second is at 16, and the word at 12 between them is
    // not checked here.
    EXPECT_EQ(GetI32(&exchange[8]), 300);
    EXPECT_EQ(GetI32(&exchange[16]), 1200);
}

TEST(MessagesLayout, TextFieldsKeepAZeroAndNeverSplitACharacter) {
    // 12 Big5 characters = 24 bytes do not fit a 24-byte field with its zero.
    std::string wide;
    for (int i = 0; i < 12; ++i) wide += "\xa4\xa4";
    const auto find = BuildFindPlayer(wide);
    // With byte 23 kept for the zero, 23 bytes are left. Cutting there would leave half of the
    // twelfth two-byte character, so the text ends after eleven, at 22 bytes. PutText follows
    // another rule and may fill a field completely.
    EXPECT_EQ(find[8 + 23], 0);
    EXPECT_EQ(GetText(&find[8], 24), wide.substr(0, 22));

    // A long trailing text is cut to fit one frame.
    const Payload long_text = BuildTextMessage(kMsgFatalText, std::string(5000, 'x'));
    EXPECT_LE(long_text.size(), wire::kMaxSendPayload);
    // The length word must state the size after the cut, not the size the 5000 characters would
    // have needed.
    EXPECT_EQ(GetU32(&long_text[4]), long_text.size());
    EXPECT_EQ(long_text.back(), 0);
}

// Each message is built and decoded in one expression, then spot-checked on fields whose values
// differ from their defaults, so a field that was skipped would not pass by chance.
TEST(MessagesRoundTrip, EveryBodyReadsBackAsWritten) {
    const PrivateTalk talk{0, "Ann", "Bob", "see you"};
    auto t1 = ReadPrivateTalk(View(BuildPrivateTalk(talk)));
    ASSERT_TRUE(t1);
    EXPECT_EQ(t1->to, "Bob");
    EXPECT_EQ(t1->text, "see you");
    auto t2 = ReadPrivateTalkLine(View(BuildPrivateTalkLine(talk)));
    ASSERT_TRUE(t2);
    EXPECT_EQ(t2->kind, 0);
    EXPECT_EQ(t2->from, "Ann");
    EXPECT_EQ(t2->text, "see you");

    EXPECT_EQ(ReadFindPlayer(View(BuildFindPlayer("Zed"))), "Zed");
    EXPECT_EQ(ReadPublicChat(View(BuildPublicChat("a:b"))), "a:b");
    // A negative number shows that the value comes back signed.
    EXPECT_EQ(ReadIntMessage(View(BuildIntMessage(kMsgMoney, -25))), -25);
    EXPECT_EQ(ReadTextMessage(View(BuildTextMessage(kMsgServerText, "note"))), "note");
    EXPECT_EQ(ReadChatLine(View(BuildChatLine(kMsgChatLine2, "Ann:hi"))), "Ann:hi");

    const auto players = ReadPlayerList(
        View(BuildPlayerList(42, {MakePlayerEntry("a", 1, 0, 0), MakePlayerEntry("b", 3, 1, 1)})));
    ASSERT_TRUE(players);
    EXPECT_EQ(players->online, 42);
    ASSERT_EQ(players->entries.size(), 2u);
    // The second entry is the telling one: it is found only if the decoder steps by the full 28
    // bytes of an entry.
    EXPECT_EQ(players->entries[1].name, "b");
    EXPECT_EQ(players->entries[1].state, 3);
    EXPECT_EQ(players->entries[1].sex, 1);

    const auto state = ReadPlayerState(View(BuildPlayerState(MakePlayerEntry("c", 2, 1, 0))));
    ASSERT_TRUE(state);
    EXPECT_EQ(state->name, "c");
    EXPECT_EQ(state->state, 2);

    TableList tables;
    tables.game = 24;
    // Index 23 is the last of the 24 tables, so an error in the start or the 36-byte step of the
    // list would show most clearly here.
    tables.tables[23].name = "last";
    tables.tables[23].players = 3;
    tables.tables[23].stakeLevel = 4;
    const auto list = ReadTableList(View(BuildTableList(kMsgVipTableList, tables)));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->game, 24);
    EXPECT_EQ(list->tables[23].name, "last");
    EXPECT_EQ(list->tables[23].players, 3);
    EXPECT_EQ(list->tables[23].stakeLevel, 4);

    const auto start = ReadGameStart(View(BuildGameStart({7, "10.0.0.1", 9000, 12})));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->host, "10.0.0.1");
    EXPECT_EQ(start->port, 9000);
    const auto ex = ReadExchangeResult(View(BuildExchangeResult({5, 6})));
    ASSERT_TRUE(ex);
    EXPECT_EQ(ex->credit, 6);

    sTableRequest r;
    r.stake = 3;
    r.name = "room";
    const auto join = ReadJoinGame(View(BuildJoinGame(r)));
    ASSERT_TRUE(join);
    EXPECT_EQ(join->stake, 3);
    EXPECT_EQ(join->name, "room");

    sUserRecord u;
    u.id = "demo";
    u.nickname = "Demo";
    u.credit = 1500;
    const auto reply =
        ReadLoginReply(View(BuildLoginReply(u, 100, LobbyKind::Vip, 500, "VIP hall")));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->user.nickname, "Demo");
    EXPECT_EQ(reply->user.credit, 1500);
    EXPECT_EQ(reply->divisor, 100);
    EXPECT_EQ(reply->lobbyKind, LobbyKind::Vip);
    EXPECT_EQ(reply->levelLimit, 500);
    EXPECT_EQ(reply->vipName, "VIP hall");
}

// Every decoder reads a payload of exactly the fields it needs and refuses
// one byte less. Prefixes are heap copies so that the sanitizer sees any read
// past them.
TEST(MessagesMalformed, TruncatedPayloadsAreRefused) {
    using Decode = std::function<bool(PayloadView)>;
    // Some builders return a container of another type; copying it into a Payload lets all cases
    // share one struct.
    auto fixed = [](const auto& a) { return Payload(a.begin(), a.end()); };
    struct Case {
        const char* name;
        Payload whole;
        // Smallest size the decoder accepts, that is everything before a variable tail. The login
        // reply needs 8 + 116 for the record and four more words, 140, and its name may be empty.
        // A table list needs 8 + 4 + 24 * 36 = 876, and a player list with no entries needs 16.
        size_t needed;
        Decode decodes;
    } cases[] = {
        {"login reply", BuildLoginReply({}, 1, LobbyKind::Standard, 0, "v"), 140,
         [](PayloadView p) { return ReadLoginReply(p).has_value(); }},
        {"int", fixed(BuildIntMessage(kMsgServerStatus, 2)), 12,
         [](PayloadView p) { return ReadIntMessage(p).has_value(); }},
        {"player list", BuildPlayerList(3, {}), 16,
         [](PayloadView p) { return ReadPlayerList(p).has_value(); }},
        {"player state", fixed(BuildPlayerState({})), 36,
         [](PayloadView p) { return ReadPlayerState(p).has_value(); }},
        {"talk line", BuildPrivateTalkLine({}), 60,
         [](PayloadView p) { return ReadPrivateTalkLine(p).has_value(); }},
        {"chat line", BuildChatLine(kMsgChatLine, "x"), 16,
         [](PayloadView p) { return ReadChatLine(p).has_value(); }},
        {"text", BuildTextMessage(kMsgFatalText, "x"), 8,
         [](PayloadView p) { return ReadTextMessage(p).has_value(); }},
        {"tables", BuildTableList(kMsgTableList, {}), 876,
         [](PayloadView p) { return ReadTableList(p).has_value(); }},
        {"game start", fixed(BuildGameStart({})), 40,
         [](PayloadView p) { return ReadGameStart(p).has_value(); }},
        {"exchange", fixed(BuildExchangeResult({})), 20,
         [](PayloadView p) { return ReadExchangeResult(p).has_value(); }},
        {"find", fixed(BuildFindPlayer("x")), 32,
         [](PayloadView p) { return ReadFindPlayer(p).has_value(); }},
        {"talk", fixed(BuildPrivateTalk({})), 220,
         [](PayloadView p) { return ReadPrivateTalk(p).has_value(); }},
        {"chat", fixed(BuildPublicChat("")), 176,
         [](PayloadView p) { return ReadPublicChat(p).has_value(); }},
        {"join", fixed(BuildJoinGame({})), 112,
         [](PayloadView p) { return ReadJoinGame(p).has_value(); }},
    };
    for (const auto& c : cases) {
        // Stops the test before the iterators below could run past the end of a message that is
        // too short.
        ASSERT_GE(c.whole.size(), c.needed) << c.name;
        EXPECT_TRUE(c.decodes(View(c.whole))) << c.name;
        // For messages with a tail, the length word still states the uncut size: the login reply
        // says 142 here while 140 bytes are present. Decoders must go by the size of the view.
        const Payload enough(c.whole.begin(), c.whole.begin() + long(c.needed));
        EXPECT_TRUE(c.decodes(View(enough))) << c.name;
        const Payload shorter(c.whole.begin(), c.whole.begin() + long(c.needed) - 1);
        EXPECT_FALSE(c.decodes(View(shorter))) << c.name;
        EXPECT_FALSE(c.decodes(PayloadView{})) << c.name;
    }
}

// Two entries are present, so the message has 16 + 2 * 28 = 72 bytes. A count of 3 would need 100
// and is refused, while a smaller count such as 0 is accepted. The extreme values check that the
// size comparison does not wrap: INT32_MAX * 28 does not fit 32 bits.
TEST(MessagesMalformed, PlayerCountsMustFitThePayload) {
    Payload m = BuildPlayerList(5, {MakePlayerEntry("a", 0, 0, 0), MakePlayerEntry("b", 0, 0, 0)});
    struct Case {
        int32_t n;
        bool ok;
    } cases[] = {{0, true},   {2, true},          {3, false},
                 {-1, false}, {INT32_MIN, false}, {INT32_MAX, false}};
    for (const auto& c : cases) {
        // Overwrites the count alone; the payload keeps its size and its length word in every
        // case.
        PutI32(m.data() + 12, c.n);
        const auto list = ReadPlayerList(View(m));
        EXPECT_EQ(list.has_value(), c.ok) << c.n;
        if (list) {
            EXPECT_EQ(list->entries.size(), size_t(c.n));
        }
    }
}

TEST(MessagesMalformed, TextsStopAtTheirFieldOrThePayloadEnd) {
    // A trailing text without its zero ends with the payload.
    Payload text = MakeMessage(kMsgServerText, 12);
    for (size_t i = 8; i < 12; ++i) text[i] = 'A';
    const std::vector<uint8_t> exact(text.begin(), text.end());
    EXPECT_EQ(ReadTextMessage(View(exact)), "AAAA");
    // A text that starts exactly at the end, or far past it, is empty and not an error.
    EXPECT_EQ(ReadTrailingText(View(exact), 12), "");
    EXPECT_EQ(ReadTrailingText(View(exact), 400), "");

    // A full name field is read to its width, never into the next field.
    auto state = BuildPlayerState(MakePlayerEntry("", 1, 1, 1));
    // Fills bytes 8 to 31, the whole 24-byte name. The state behind it, at 33, must still read as
    // 1.
    for (size_t i = 8; i < 32; ++i) state[i] = 'N';
    const auto entry = ReadPlayerState(View(state));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, std::string(24, 'N'));
    EXPECT_EQ(entry->state, 1);

    // The VIP name of a login reply without its zero runs to the payload end.
    Payload reply = BuildLoginReply({}, 1, LobbyKind::Standard, 0, "VIPX");
    // Removes the closing zero. The name occupies bytes 140 to 143, so the payload now ends right
    // after the X, and the length word states one byte more than there is.
    reply.pop_back();
    const auto r = ReadLoginReply(View(reply));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->vipName, "VIPX");
}

// The minimum covers the fixed part of a message, as in the truncation test: 15013 needs 876 and
// 15006 needs 16. Ids outside the table give 0. The numbers hold for the direction to the lobby:
// 15003 needs 140 here, though BuildFindPlayer sends a 32-byte message under the same id.
TEST(MessagesSizes, MinimumSizeOfEveryLobbyBoundId) {
    struct Case {
        uint32_t id;
        size_t size;
    } cases[] = {{15003, 140}, {15004, 12}, {15005, 12}, {15006, 16}, {15007, 8},   {15008, 8},
                 {15009, 60},  {15010, 8},  {15011, 16}, {15012, 36}, {15013, 876}, {15015, 40},
                 {15017, 16},  {15019, 12}, {15034, 20}, {15041, 8},  {15043, 8},   {15044, 876},
                 {15014, 0},   {15016, 0},  {15018, 0},  {15020, 0},  {15042, 0},   {15045, 0},
                 {14999, 0},   {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(MinimumLobbyMessageSize(c.id), c.size) << c.id;
}

}  // namespace
