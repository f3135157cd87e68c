// The main form a game builds on: the library's prefix parsed once, the
// message handed over as a checked span, sends checked against their own
// length word, and a log of what was sent for tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "bytes/Bytes.h"
#include "shell/Shell.h"

namespace kit {

inline constexpr size_t kReceivePrefix = 12;  // three words before a received message
inline constexpr size_t kMessageHeader = 16;  // id, length and the library's two words
inline constexpr size_t kMaxMessage = 8192;   // the library's receive and send limit

// The game message behind the library's prefix; empty when the prefix's
// length word is shorter than a header or longer than the library's buffer.
std::span<const uint8_t> ReceivedMessage(const char* buffer);

// The message id (word 0) and the table number (word 2) of a message.
inline int32_t MessageId(std::span<const uint8_t> msg) {
    return bytes::Reader(msg).I32(0);
}
inline int32_t TableNumber(std::span<const uint8_t> msg) {
    return bytes::Reader(msg).I32(8);
}

}  // namespace kit

class cGameForm : public cShellForm {
public:
    using cShellForm::cShellForm;

    // The library's slot: the game sees GameMessage only.
    void ReceivePacket(char* buffer) final;
    // One message from the server, valid during the call only. Messages
    // whose length is out of range never get here (a debug line says so).
    virtual void GameMessage(std::span<const uint8_t> msg) { (void)msg; }

    // A zeroed message of size bytes with the library's header words filled
    // (length, table number) and the id in word 0.
    bytes::Record NewMessage(int32_t id, size_t size);
    // Sends a whole message, header included. Refused (false, debug line)
    // when it is shorter than a header, longer than the library takes, or
    // its length word differs from its size. Logged when the log is on,
    // also when no library runs (tests without a server).
    bool SendMessage(std::span<const uint8_t> msg);
    bool SendMessage(const bytes::Record& msg) {
        return SendMessage(std::span<const uint8_t>(msg.bytes()));
    }

    // What the game sent, oldest first, while KeepSendLog is set.
    bool KeepSendLog = false;
    std::vector<std::vector<uint8_t>> SendLog;
    // Sees every accepted send (diagnostics, tests that decode at once).
    std::function<void(std::span<const uint8_t>)> OnSend;

    // The library once it has started, else null: every call through it is
    // skipped in tests that run the form without a server.
    cVantrel* Lib() const { return InitialOk ? Bridge : nullptr; }
};
