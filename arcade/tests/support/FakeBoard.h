// A board in the test's own memory behind the driver functions, for tests
// that tick the chip by hand.
#pragma once

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "MorvantaAC.h"

namespace arcadetest {

// An in-process board behind the driver functions.
struct FakeBoard {
    int ports[256]{};
    unsigned char down[6]{};
    unsigned char pause[6]{};
    std::deque<std::pair<int, unsigned char>> events;
    std::vector<std::pair<int, int>> writes;
    int opens = 0;
    int lastOpenValue = 0;
    bool endless = false;  // keeps reporting one pending event
};
inline FakeBoard* gBoard = nullptr;

inline const sArcadeDriver kDriver = {
    [](int v) {
        ++gBoard->opens;
        gBoard->lastOpenValue = v;
        return 7;
    },
    [](int port) { return port >= 0 && port < 256 ? gBoard->ports[port] : 0; },
    [](int port, int v) {
        gBoard->writes.push_back({port, v});
        if (port >= 0 && port < 256) gBoard->ports[port] = v;
    },
    [] { return 0; },
    [](unsigned char* p) { std::copy(gBoard->down, gBoard->down + 6, p); },
    [](unsigned char* p) { std::copy(gBoard->pause, gBoard->pause + 6, p); },
    [](int device, int* count) {
        *count = device == 7 ? (gBoard->endless ? 1 : static_cast<int>(gBoard->events.size())) : 0;
    },
    [](int device, int* type, unsigned char* data, int* count) {
        if (device != 7) return;
        if (gBoard->endless) {
            *type = 9;
            *data = 0;
            *count = 1;
            return;
        }
        if (gBoard->events.empty()) return;
        *type = gBoard->events.front().first;
        *data = gBoard->events.front().second;
        *count = 1;
        gBoard->events.pop_front();
    },
    [] {},
};

constexpr unsigned char kIn = 0x01;    // a coin accepted
constexpr unsigned char kPaid = 0x08;  // a coin past the hopper sensor

}  // namespace arcadetest
