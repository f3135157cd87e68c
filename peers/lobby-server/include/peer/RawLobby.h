// A raw lobby client on loopback for tests of the lobby test server: frames
// what it sends with the lobby's own framing and reassembles what it gets.
#pragma once

#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "peer/Loopback.h"
#include "wire/NetFrame.h"

namespace peer {

class RawLobby {
public:
    explicit RawLobby(uint16_t port) : fd_(ConnectLoopback(port)) {
        timeval tv{5, 0};
        if (fd_ >= 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    }
    ~RawLobby() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawLobby(const RawLobby&) = delete;
    RawLobby& operator=(const RawLobby&) = delete;
    bool Connected() const { return fd_ >= 0; }

    // false when the packet did not go out whole.
    bool Send(std::span<const uint8_t> payload) {
        std::vector<uint8_t> packet(payload.size() + wire::kHeaderSize);
        const size_t n = wire::Frame(payload, packet);
        return n > 0 && ::write(fd_, packet.data(), n) == ssize_t(n);
    }
    // The next n payloads; fewer when the server goes quiet for 5 s.
    std::vector<std::vector<uint8_t>> Receive(size_t n) {
        while (got_.size() < n) {
            uint8_t buf[4096];
            const ssize_t r = ::read(fd_, buf, sizeof buf);
            if (r <= 0) break;
            reassembler_.Feed({buf, size_t(r)}, [&](std::span<const uint8_t> p) {
                got_.emplace_back(p.begin(), p.end());
            });
        }
        std::vector<std::vector<uint8_t>> out(got_.begin(),
                                              got_.begin() + long(std::min(n, got_.size())));
        got_.erase(got_.begin(), got_.begin() + long(out.size()));
        return out;
    }

private:
    int fd_ = -1;
    wire::Reassembler reassembler_;
    std::vector<std::vector<uint8_t>> got_;
};

}  // namespace peer
