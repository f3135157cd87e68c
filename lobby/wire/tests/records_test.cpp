// Record layouts, player colours and the money text.
#include "wire/Login.h"
#include "wire/Records.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The cases cover exact results without a point, zeros behind the point, endless fractions cut at
// ten digits, and both ends of the 32-bit range. 5 by 4 leaves 1, which gives 2 and then 5,
// "1.25". The lowest value is written as a subtraction because 2147483648 does not fit an int, and
// negating it works only in 64 bits.
TEST(FormatMoney, DividesWithUpToTenDecimals) {
    struct Case {
        int32_t amount, divisor;
        const char* text;
    } cases[] = {
        {2500, 1, "2500"},      {1500, 100, "15"},        {1234, 100, "12.34"}, {1205, 100, "12.05"},
        {7, 100, "0.07"},       {1, 3, "0.3333333333"},   {5, 4, "1.25"},       {0, 100, "0"},
        {-1234, 100, "-12.34"}, {2147483647, 1000000000, "2.147483647"},
        {2147483647, 3, "715827882.3333333333"},  // r * 10 would overflow 32 bits
        {-2147483647 - 1, 100, "-21474836.48"},
        // A divisor below 1 shows the plain amount.
        {1234, 0, "1234"},      {1234, -100, "1234"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatMoney(c.amount, c.divisor), c.text) << c.amount << "/" << c.divisor;
}

// The buffer is checked at fixed offsets before it is read back, since a round trip alone would
// not notice a mistake made alike in Read and Write.
TEST(Records, UserRecordFieldsSitAtTheirOffsets) {
    sUserRecord u;
    u.id = "demo";
    u.password = "pw";
    u.nickname = "\xa4\xfd\xa4\x70";  // Big5 bytes kept as they are
    u.loginType = 1;
    u.credit = 123456;
    u.sex = 1;
    u.chatMuted = 1;
    // The last reserved byte lands at 100 + 15 = 115, the final byte of the record.
    u.reserved[15] = 0xEE;
    std::array<uint8_t, sUserRecord::kSize> b{};
    u.Write(b);
    EXPECT_EQ(GetText(&b[0], 24), "demo");
    EXPECT_EQ(GetText(&b[24], 36), "pw");
    EXPECT_EQ(GetText(&b[60], 24), u.nickname);
    EXPECT_EQ(GetI32(&b[84]), 1);
    EXPECT_EQ(GetI32(&b[88]), 123456);
    EXPECT_EQ(GetI32(&b[92]), 1);
    EXPECT_EQ(GetI32(&b[96]), 1);
    EXPECT_EQ(b[115], 0xEE);
    const auto back = sUserRecord::Read(b);
    EXPECT_EQ(back.nickname, u.nickname);
    EXPECT_EQ(back.credit, 123456);
    EXPECT_EQ(back.reserved, u.reserved);
}

TEST(Records, TextThatFillsItsFieldIsReadToTheWidth) {
    std::array<uint8_t, sTableState::kSize> b{};
    // 24 letters, A to X, fill the name without a closing zero.
    for (int i = 0; i < 24; ++i) b[i] = 'A' + i % 26;
    b[24] = 0x41;  // room id, must not run into the name
    EXPECT_EQ(sTableState::Read(b).name, std::string("ABCDEFGHIJKLMNOPQRSTUVWX"));
    sTableState t;
    t.name = std::string(30, 'z');
    t.Write(b);
    // The buffer still held 0x41 here from above, so the zero is the default room id that Write
    // has put there.
    EXPECT_EQ(GetI32(&b[24]), 0);  // a long name is cut at the field's end
}

// The fields get values first, because clearing a fresh record would prove nothing.
TEST(Records, TableRequestClearsToMinusOneAndKeepsOffsets) {
    sTableRequest r;
    r.game = 19;
    r.stake = 203;
    r.create = 1;
    r.name = "table";
    r.password = "secret";
    r.userId = "demo";
    r.Clear();
    std::array<uint8_t, sTableRequest::kSize> b{};
    r.Write(b);
    // Covers every field before last; the empty texts count too, since they are padded with zeros.
    EXPECT_TRUE(std::all_of(b.begin(), b.begin() + 100, [](uint8_t v) { return v == 0; }));
    EXPECT_EQ(GetI32(&b[100]), -1);

    r.game = 23;
    r.table = 5;
    r.roomId = 77;
    r.password = "abc";
    r.userId = "player1";
    // The same buffer is written again, so the new values must replace the cleared ones at their
    // own offsets. last was not set after Clear and stays -1.
    r.Write(b);
    EXPECT_EQ(GetI32(&b[0]), 23);
    EXPECT_EQ(GetI32(&b[28]), 5);
    EXPECT_EQ(GetI32(&b[32]), 77);
    EXPECT_EQ(GetText(&b[64], 12), "abc");
    EXPECT_EQ(GetText(&b[76], 24), "player1");
    const auto back = sTableRequest::Read(b);
    EXPECT_EQ(back.roomId, 77);
    EXPECT_EQ(back.last, -1);
}

// A table without players is free by default. Full compares with the limit it is given, since the
// record does not hold one.
TEST(Records, TablesFreeAndFull) {
    sTableState t;
    EXPECT_TRUE(t.Free());
    t.players = 3;
    EXPECT_FALSE(t.Free());
    EXPECT_FALSE(t.Full(4));
    t.players = 4;
    EXPECT_TRUE(t.Full(4));
}

// Sex matters only when member is not zero. The pair 5 and 2 shows that any other member value
// counts like 1, and that a sex other than 1 gives Maroon.
TEST(Records, PlayerColourFollowsMemberThenSex) {
    struct Case {
        uint8_t member, sex;
        PlayerColour colour;
    } cases[] = {{0, 1, PlayerColour::Green}, {0, 0, PlayerColour::Green}, {1, 1, PlayerColour::Navy},
                 {1, 0, PlayerColour::Maroon}, {5, 2, PlayerColour::Maroon}};
    for (const auto& c : cases) {
        sPlayerEntry e;
        e.member = c.member;
        e.sex = c.sex;
        EXPECT_EQ(ColourOf(e), c.colour) << int(c.member) << "," << int(c.sex);
    }
    std::array<uint8_t, sPlayerEntry::kSize> b{};
    // The state differs from the bytes beside it, so reading one byte too early or too late would
    // show.
    b[25] = 3;
    b[26] = 1;
    b[27] = 1;
    EXPECT_EQ(sPlayerEntry::Read(b).state, 3);
}

TEST(LoginMessage, CarriesTypeAccountAndAddresses) {
    sUserRecord u;
    u.loginType = 1;
    u.id = "demo";
    u.password = "demo123";
    // Seven addresses, one more than the message holds. Six slots of 20 bytes from offset 80 end
    // at 200, the length of the message, so the seventh is dropped and the count at 76 says 6.
    const std::vector<std::string> macs = {"00:11:22:33:44:55", "66:77:88:99:AA:BB", "a", "b", "c", "d", "e"};
    const auto m = BuildLogin(u, macs);
    EXPECT_EQ(GetU32(&m[0]), 15000u);
    EXPECT_EQ(GetU32(&m[4]), 200u);
    EXPECT_EQ(GetU32(&m[12]), 20090512u);
    EXPECT_EQ(GetU32(&m[76]), 6u);  // at most six
    EXPECT_EQ(GetText(&m[80], 20), "00:11:22:33:44:55");
    // The address has 17 characters, so the rest of its slot must begin with a zero.
    EXPECT_EQ(m[80 + 17], 0);
    LoginFields f;
    // ParseLogin gets a copy as a vector and must find the same six addresses, the second one in
    // the slot at 100.
    ASSERT_TRUE(ParseLogin(std::vector<uint8_t>(m.begin(), m.end()), f));
    EXPECT_EQ(f.userId, "demo");
    EXPECT_EQ(f.password, "demo123");
    EXPECT_EQ(f.addresses.size(), 6u);
    EXPECT_EQ(f.addresses[1], "66:77:88:99:AA:BB");
}

TEST(LoginMessage, ReplyPutsTheRecordAndSettingsWhereTheLobbyReads) {
    sUserRecord u;
    u.nickname = "nick";
    u.credit = 5000;
    const auto m = BuildLoginReply(u, 100, LobbyKind::Vip, 3, "VIP");
    // 140 bytes of fixed fields, then the three letters and their zero.
    ASSERT_EQ(m.size(), 144u);
    EXPECT_EQ(GetU32(&m[4]), 144u);
    // The record fills bytes 8 to 123, so the divisor follows at 124, the lobby kind at 128, where
    // Vip travels as 2, and the level limit at 132.
    EXPECT_EQ(sUserRecord::Read(std::span<const uint8_t, 116>(m.data() + 8, 116)).credit, 5000);
    EXPECT_EQ(GetI32(&m[124]), 100);
    EXPECT_EQ(GetI32(&m[128]), 2);
    EXPECT_EQ(GetI32(&m[132]), 3);
    // Reads up to the first zero, which is the last byte of the message.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&m[140])), "VIP");
}

}  // namespace
