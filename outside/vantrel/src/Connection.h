// The game server connection: the command line, the library's own messages,
// the players and room parameters, and the mail waiting for the game.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Vantrel.h"
#include "vantrel/Wire.h"

class QTcpSocket;

namespace vantrel {

struct PlayerRecord {
    // Zero-filled beyond the name, so a game's fixed 20-byte copy stays inside.
    std::array<char, 32> name{};
    void SetName(std::string_view s);
    int money = 0;
    int sex = 0;
};

class Connection {
public:
    explicit Connection(cVantrel::Impl& d);
    ~Connection();

    // " user password host port game ", or empty for a program started by
    // hand (no server, the own player at seat 0). False with a debug line.
    bool Parse(const char* commandLine);
    // Connects and logs in; true at once without a server.
    bool Connect();
    void Close();

    // A message of the given size with its header filled.
    std::vector<uint8_t> Make(int32_t id, size_t size) const;
    void Send(std::span<const uint8_t> msg);

    bool Ready() const { return ready_; }
    bool Closed() const { return closed_; }
    bool HasMail() const { return !inbox_.empty(); }
    // Hands the waiting mail to the game; from SetStop on (even one called
    // by the game in this loop) game messages are dropped and only money
    // credits still arrive. False when the game released the library.
    [[nodiscard]] bool Deliver();
    int Delivered() const { return delivered_; }

    // SetWaitSync: WaitSyncOver once the seconds have passed on the platform clock.
    void SetWait(unsigned id, int seconds);
    void EraseWait() { waitActive_ = false; }
    [[nodiscard]] bool CheckWait();

    PlayerRecord* Player(int who);  // -1 the own player; null when absent
    PlayerRecord& Seat(int who);
    const std::string& User() const { return user_; }
    int handle = 0, playerMax = 0, table = 0;
    std::array<int, 5> params{};

private:
    void Receive();
    void Handle(std::span<const uint8_t> msg);

    cVantrel::Impl& d_;
    std::string user_, password_, host_;
    int port_ = 0, game_ = 0;
    bool offline_ = false, ready_ = false, closed_ = false;
    QTcpSocket* socket_ = nullptr;
    wire::Reader reader_;
    std::deque<std::vector<uint8_t>> inbox_;
    std::vector<char> rx_;  // prefix + message handed to ReceivePacket
    int delivered_ = 0;
    std::map<int, PlayerRecord> players_;
    bool waitActive_ = false;
    unsigned waitId_ = 0;
    uint32_t waitStart_ = 0, waitMs_ = 0;
};

}  // namespace vantrel
