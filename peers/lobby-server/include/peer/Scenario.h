// Scenario playback for the lobby server: a file of messages to send and
// answers to give, read by `lobby-server --scenario FILE`.
//
// The file is UTF-8 text, one item a line; blank lines and lines starting
// with '#' are skipped. Texts run to the end of their line and go out Big5.
//
//   login key=value ...   the login reply: nickname, credit, sex, divisor,
//                         kind, limit, vip (no blanks in values); "login off"
//                         sends none
//   on ID                 the message lines below go out when the lobby sends
//                         ID (a number, or login, keepalive, logout); the nth
//                         "on ID" section plays at the nth arrival of ID
//
// Message lines, one message each (id in brackets):
//   loginreply NICK CREDIT DIVISOR KIND   (15003)
//   status CODE (15004)            online N (15005)
//   players ONLINE [NAME:STATE:MEMBER:SEX ...] (15006)
//   usermessage TEXT (15007)       servertext TEXT (15008)
//   talk KIND FROM TO TEXT (15009) service NAME (15010)
//   chat TEXT (15011)              chat2 TEXT (15017)
//   state NAME:STATE:MEMBER:SEX (15012)
//   tables GAME [TABLE ...] (15013)  viptables GAME [TABLE ...] (15044)
//       TABLE = INDEX:PLAYERS:STAKE[:NAME[:ROOM[:LOCKED[:TYPE[:OPTION[:FLAGS[:EXTRA1[:EXTRA2]]]]]]]]
//   start GAME HOST PORT CREDIT (15015)
//   credit N (15019)               exchange AMOUNT CREDIT (15034)
//   quit (15041)                   fatal TEXT (15043)
//   raw HEX                        any payload, as given
#pragma once

#include "peer/LobbyServer.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace peer {

struct Scenario {
    struct Section {
        uint32_t id = 0;          // the trigger
        std::optional<int> game;  // "game=N": only messages whose first word after the header is N
        std::vector<std::vector<uint8_t>> messages;
    };
    std::optional<LobbyServer::LoginReply> login;
    std::vector<Section> sections;  // in file order
};

// One message line as its payload; nullopt (and why in error) when the line
// is not a message line or its values are wrong.
std::optional<std::vector<uint8_t>> ParseMessageLine(std::string_view line, std::string* error);
std::optional<Scenario> ParseScenario(std::string_view text, std::string* error);

// Sets the login reply and plays the sections as their ids arrive: the nth
// section of an id at its nth arrival. A message of a game that has sections
// of its own ("on 15011 game=23", a join of game 23) plays those instead, and
// the last of them again at every later arrival, so that every visit of a
// game gets its answer. before, when given, sees each message as it goes out
// and may fill in what is known only then (a host's current credit).
using OutgoingFn = std::function<void(std::vector<uint8_t>& payload)>;
void InstallScenario(LobbyServer& server, Scenario scenario, OutgoingFn before = {});

// Installs the scenario of file on server; false (and why in error) when it
// cannot be read.
bool LoadScenario(LobbyServer& server, const std::filesystem::path& file, std::string* error);

}  // namespace peer
