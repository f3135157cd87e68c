// Scenario files of the lobby server: message lines, errors, and playback
// against a raw client on loopback.
#include "peer/Scenario.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "wire/Messages.h"
#include "peer/RawLobby.h"
#include "text/Big5.h"
#include "wire/NetFrame.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies any container of bytes into a vector, so that each built message compares with the
// parser's result as the same type.
template <class C>
Bytes ToBytes(const C& c) {
    return Bytes(c.begin(), c.end());
}

// A line that fails to parse is recorded as a test failure and gives empty bytes, so the remaining
// cases still run instead of an empty optional being dereferenced.
Bytes Line(const std::string& line) {
    std::string error;
    auto m = peer::ParseMessageLine(line, &error);
    EXPECT_TRUE(m) << line << ": " << error;
    return m.value_or(Bytes{});
}

// Holds the scenario parser to the wire codec: each line must give exactly the bytes that the
// matching Build function, or a literal for raw, gives for the same values.
TEST(ScenarioLines, EveryLobbyBoundMessage) {
    sPlayerEntry ann;
    ann.name = "Ann";
    ann.state = 2;
    ann.member = 1;
    ann.sex = 1;
    sPlayerEntry bob;
    // Scenario text is written in UTF-8 but goes out as Big5, so the expected name is converted.
    // The other fields are left alone: the line's 0:0:0 must match the defaults.
    bob.name = text::B5("小明");
    TableList tables;
    tables.game = 24;
    // Written as 3:2:1:t3:77:1 in the line: table index, players, stake level, name, room id,
    // locked. Table 5 is written 5:1:4, so its last three parts are left out and must keep their
    // defaults.
    tables.tables[3].players = 2;
    tables.tables[3].stakeLevel = 1;
    tables.tables[3].name = "t3";
    tables.tables[3].roomId = 77;
    tables.tables[3].locked = 1;
    tables.tables[5].players = 1;
    tables.tables[5].stakeLevel = 4;
    sUserRecord again;
    again.nickname = "X";
    again.credit = 5;

    struct Case {
        std::string line;
        Bytes want;
    } cases[] = {
        {"loginreply X 5 10 2", BuildLoginReply(again, 10, LobbyKind::Vip, 0, "")},
        {"status 11", ToBytes(BuildIntMessage(kMsgServerStatus, 11))},
        {"online 10", ToBytes(BuildIntMessage(kMsgOnlineCount, 10))},
        {"players 33 Ann:2:1:1 小明:0:0:0", BuildPlayerList(33, {ann, bob})},
        {"players 0", BuildPlayerList(0, {})},
        {"usermessage 歡迎光臨", BuildTextMessage(kMsgUserMessage, text::B5("歡迎光臨"))},
        {"servertext table closed", BuildTextMessage(kMsgServerText, "table closed")},
        {"talk 1 Ann Bob hello there", BuildPrivateTalkLine({1, "Ann", "Bob", "hello there"})},
        {"service Helper", BuildTextMessage(kMsgServiceWindow, "Helper")},
        {"chat Ann:hi", BuildChatLine(kMsgChatLine, "Ann:hi")},
        {"chat2 Bob:yo", BuildChatLine(kMsgChatLine2, "Bob:yo")},
        {"state Ann:2:1:1", ToBytes(BuildPlayerState(ann))},
        {"tables 24 3:2:1:t3:77:1 5:1:4", BuildTableList(kMsgTableList, tables)},
        {"viptables 24 3:2:1:t3:77:1 5:1:4", BuildTableList(kMsgVipTableList, tables)},
        {"start 19 gs.example 7100 5000", ToBytes(BuildGameStart({19, "gs.example", 7100, 5000}))},
        {"credit 2550", ToBytes(BuildIntMessage(kMsgMoney, 2550))},
        {"exchange 300 1200", ToBytes(BuildExchangeResult({300, 1200}))},
        {"quit", ToBytes(ShortMessage(kMsgQuit))},
        {"fatal account locked", BuildTextMessage(kMsgFatalText, "account locked")},
        {"raw a5 3a 00 00 09 00 00 00 ff", Bytes{0xA5, 0x3A, 0, 0, 9, 0, 0, 0, 0xFF}},
    };
    for (const auto& c : cases) EXPECT_EQ(Line(c.line), c.want) << c.line;
}

// Covers missing and surplus arguments, text where a number belongs, and values out of range: a
// state of 300, and table indexes 24 and -1. Raw needs whole hex pairs, so abc fails as well as
// zz.
TEST(ScenarioLines, WrongLinesSayWhy) {
    for (const char* line :
         {"status", "status x", "online 1 2", "players", "players 3 Ann:1:1", "state Ann:300:0:0",
          "tables 24 24:1:1", "tables 24 -1:1:1", "tables x", "start 19 host", "exchange 1",
          "quit now", "raw", "raw abc", "raw zz", "talk x a b c", "unknown 1"}) {
        // Fresh for each line, so a message left by an earlier line can't satisfy the check that
        // this one was explained.
        std::string error;
        EXPECT_FALSE(peer::ParseMessageLine(line, &error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

TEST(ScenarioFile, SectionsLoginAndErrors) {
    std::string error;
    // The text mixes a comment, a blank line, indented and unindented messages and one CRLF
    // ending; none of these may change the result.
    const auto s = peer::ParseScenario(
        "# a visit\n"
        "login nickname=Demo credit=1500 divisor=100 kind=2 vip=VIP廳\n"
        "\n"
        "on login\n"
        "  online 10\r\n"
        "  credit 7\n"
        "on 15011\n"
        "status 13\n"
        "on 15011\n",
        &error);
    ASSERT_TRUE(s) << error;
    ASSERT_TRUE(s->login);
    EXPECT_TRUE(s->login->enabled);
    EXPECT_EQ(s->login->user.nickname, "Demo");
    EXPECT_EQ(s->login->user.credit, 1500);
    EXPECT_EQ(s->login->divisor, 100);
    EXPECT_EQ(s->login->lobbyKind, 2);
    EXPECT_EQ(s->login->vipName, text::B5("VIP廳"));
    // Each "on" line opens its own section, even for an id already seen: login with two messages,
    // 15011 with one, and 15011 again with none. An empty section is kept, not dropped.
    ASSERT_EQ(s->sections.size(), 3u);
    EXPECT_EQ(s->sections[0].id, kMsgLogin);
    EXPECT_EQ(s->sections[0].messages.size(), 2u);
    EXPECT_EQ(s->sections[1].id, 15011u);
    EXPECT_FALSE(s->sections[1].game);
    EXPECT_TRUE(s->sections[2].messages.empty());

    // The login setting is present here too, only with enabled false, so a reader of the result
    // has to check the flag and not just the presence.
    const auto off = peer::ParseScenario("login off\n", &error);
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->login->enabled);

    // Each text holds one error, and the message must begin with its line number. The bogus line
    // comes third, after two good ones, which shows that lines are counted from 1 across sections.
    struct Bad {
        const char* text;
        const char* where;
    } bad[] = {{"online 3\n", "line 1"},
               {"on login\nonline 3\nbogus\n", "line 3"},
               {"on nowhere\n", "line 1"},
               {"on 15011 game=\n", "line 1"},
               {"on 15011 table=3\n", "line 1"},
               {"on 15011 game=3 game=4\n", "line 1"},
               {"login colour=red\n", "line 1"},
               {"login credit=lots\n", "line 1"}};
    for (const auto& b : bad) {
        error.clear();
        EXPECT_FALSE(peer::ParseScenario(b.text, &error)) << b.text;
        // rfind with position 0 can match only at the start, so this is a starts-with test.
        EXPECT_EQ(error.rfind(b.where, 0), 0u) << error;
    }
    EXPECT_FALSE(peer::LoadScenario(*std::make_unique<peer::LobbyServer>(),
                                    "/nonexistent/scenario.txt", &error));
    EXPECT_NE(error.find("/nonexistent/scenario.txt"), std::string::npos);
}

using peer::RawLobby;

TEST(ScenarioPlayback, SectionsPlayInOrderAtEachArrival) {
    std::string error;
    auto s = peer::ParseScenario(
        "login nickname=Demo credit=1500 kind=1\n"
        "on login\nonline 10\ncredit 20\n"
        "on 15005\nstatus 11\n"
        "on 15005\nquit\n",
        &error);
    ASSERT_TRUE(s) << error;
    peer::LobbyServer server;
    // The scenario is moved into the server, so s must not be read after this. Installing it
    // before Start has the sections ready for the first login.
    peer::InstallScenario(server, std::move(*s));
    ASSERT_TRUE(server.Start());
    RawLobby lobby(server.Port());
    ASSERT_TRUE(lobby.Connected());

    sUserRecord user;
    user.loginType = 1;
    user.id = "demo";
    ASSERT_TRUE(lobby.Send(BuildLogin(user, {})));
    // One login draws three messages in a fixed order: the login reply, then the two of the "on
    // login" section as the file lists them.
    const auto first = lobby.Receive(3);
    ASSERT_EQ(first.size(), 3u);
    const auto reply = ReadLoginReply(first[0]);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->user.nickname, "Demo");
    // The scenario gives no id, so this one comes from the client's own login, while the nickname
    // comes from the scenario's login line.
    EXPECT_EQ(reply->user.id, "demo");
    EXPECT_EQ(reply->lobbyKind, LobbyKind::NoHints);
    EXPECT_EQ(first[1], ToBytes(BuildIntMessage(kMsgOnlineCount, 10)));
    EXPECT_EQ(first[2], ToBytes(BuildIntMessage(kMsgMoney, 20)));

    // The same command is sent three times. The first two arrivals play the two 15005 sections in
    // file order: status 11, then quit.
    const auto command = ShortMessage(15005);
    ASSERT_TRUE(lobby.Send(command));
    EXPECT_EQ(lobby.Receive(1), std::vector<Bytes>{ToBytes(BuildIntMessage(kMsgServerStatus, 11))});
    ASSERT_TRUE(lobby.Send(command));
    EXPECT_EQ(lobby.Receive(1), std::vector<Bytes>{ToBytes(ShortMessage(kMsgQuit))});
    // Every section has played: a third command gets nothing.
    ASSERT_TRUE(lobby.Send(command));
    // The login and three commands make four messages. Waiting for the count shows that the third
    // command has arrived, which its missing answer can't show; the keep-alive then makes five.
    ASSERT_TRUE(server.WaitForMessages(4, std::chrono::seconds(2)));
    ASSERT_TRUE(lobby.Send(ShortMessage(kMsgKeepAlive)));
    ASSERT_TRUE(server.WaitForMessages(5, std::chrono::seconds(2)));
    EXPECT_EQ(server.Corrupt(), 0);
    server.Stop();
    // Nothing is left to read, so neither the third command nor the keep-alive drew an answer.
    EXPECT_TRUE(lobby.Receive(1).empty());
}

// Every visit of a game gets its own start, in whatever order the games are
// joined; a join of a game without sections of its own takes the plain ones.
TEST(ScenarioPlayback, GameSectionsAnswerEachVisitOfTheirGame) {
    // Sections tied to a game are counted per game, and the last one repeats. That differs from
    // the plain 15005 sections of the test above, which run out.
    std::string error;
    auto s = peer::ParseScenario(
        "login nickname=Demo credit=1500 kind=1\n"
        "on 15011 game=23\nstart 23 127.0.0.1 5023 100\n"
        "on 15011 game=19\nstart 19 127.0.0.1 5019 100\nstatus 1\n"
        "on 15011 game=19\nstart 19 127.0.0.1 5119 100\n"
        "on 15011\nstatus 9\n",
        &error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->sections.size(), 4u);
    EXPECT_EQ(s->sections[0].game, 23);
    peer::LobbyServer server;
    peer::InstallScenario(server, std::move(*s));
    ASSERT_TRUE(server.Start());
    RawLobby lobby(server.Port());
    ASSERT_TRUE(lobby.Connected());
    sUserRecord user;
    user.loginType = 1;
    user.id = "demo";
    ASSERT_TRUE(lobby.Send(BuildLogin(user, {})));
    // There is no "on login" section here, so the reply is the only message to take off the
    // connection before the joins.
    ASSERT_EQ(lobby.Receive(1).size(), 1u);

    // A failed ASSERT leaves only this lambda, not the test; the Receive check after each join
    // then fails as well.
    const auto join = [&](int game) {
        sTableRequest r;
        r.game = game;
        ASSERT_TRUE(lobby.Send(BuildJoinGame(r)));
    };
    // Builds the expected bytes with the scenario parser itself; EveryLobbyBoundMessage checks its
    // start line against BuildGameStart. The result is dereferenced unchecked, so the line has to
    // be valid.
    const auto start = [](int game, int port) {
        return *peer::ParseMessageLine(
            "start " + std::to_string(game) + " 127.0.0.1 " + std::to_string(port) + " 100", nullptr);
    };
    const Bytes status9 = ToBytes(BuildIntMessage(kMsgServerStatus, 9));
    // Game 19 is joined first although its sections follow that of game 23 in the file. The first
    // visit gets both messages of its section, port 5019 and status 1.
    join(19);
    EXPECT_EQ(lobby.Receive(2), (std::vector<Bytes>{start(19, 5019), ToBytes(BuildIntMessage(kMsgServerStatus, 1))}));
    join(23);
    EXPECT_EQ(lobby.Receive(1), std::vector<Bytes>{start(23, 5023)});
    // The visit to game 23 in between has not moved game 19 on or back: this is its second visit,
    // so port 5119.
    join(19);
    EXPECT_EQ(lobby.Receive(1), std::vector<Bytes>{start(19, 5119)});
    join(19);  // past the last section of game 19: it plays again
    EXPECT_EQ(lobby.Receive(1), std::vector<Bytes>{start(19, 5119)});
    join(23);
    EXPECT_EQ(lobby.Receive(1), std::vector<Bytes>{start(23, 5023)});
    join(4);  // no sections of its own
    EXPECT_EQ(lobby.Receive(1), std::vector<Bytes>{status9});
    server.Stop();
}

}  // namespace
