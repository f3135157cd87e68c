// A machine round stepped frame by frame with everything it does recorded.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "MachineRound.h"

namespace machines::testing {

struct RecordingIo : MachineIo {
    int money = 100;
    int handle = 7;
    std::vector<std::vector<uint8_t>> sent;
    std::vector<std::pair<int, bool>> played;  // slot, loop
    std::vector<int> stopped;
    std::vector<std::string> debug;
    bool dimmed = false;
    int closes = 0;
    // The local time the round reads; every read moves it on by 17 ms.
    int minute = 10, second = 20, ms = 400;

    int PlayerMoney() override { return money; }
    int PlayerHandle() override { return handle; }
    void Play(int slot, bool loop) override { played.emplace_back(slot, loop); }
    void Stop(int slot) override { stopped.push_back(slot); }
    void Send(std::span<const uint8_t> msg) override { sent.emplace_back(msg.begin(), msg.end()); }
    void DimBackground() override { dimmed = true; }
    void Close() override { ++closes; }
    void Debug(const char* text) override { debug.emplace_back(text); }
    void LocalTime(int& m, int& s, int& x) override {
        m = minute, s = second, x = ms;
        ms = (ms + 17) % 1000;
    }

    int SentCount(int32_t id) const {
        int n = 0;
        for (const auto& m : sent)
            if (MessageIdOf(m) == id) ++n;
        return n;
    }
    int Played(int slot) const {
        int n = 0;
        for (const auto& p : played)
            if (p.first == slot) ++n;
        return n;
    }
};

template <class Round>
struct RoundRig {
    RecordingIo io;
    Round round{io};

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) round.Logic();
    }
    // Frames until the state is reached (at most limit); the frames taken.
    int Until(int state, int limit = 2000) {
        for (int n = 1; n <= limit; ++n) {
            Frames();
            if (round.state == state) return n;
        }
        return -1;
    }
};

}  // namespace machines::testing
