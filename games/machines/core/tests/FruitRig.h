// A fruit round stepped frame by frame with everything it does recorded.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "FruitRound.h"

namespace fruit::testing {

struct RecordingIo : machines::MachineIo {
    int money = 100;
    int handle = 7;
    std::vector<std::vector<uint8_t>> sent;
    std::vector<std::pair<int, bool>> played;  // slot, loop
    std::vector<int> stopped;
    std::vector<std::string> debug;
    bool dimmed = false;
    int closes = 0;

    int PlayerMoney() override { return money; }
    int PlayerHandle() override { return handle; }
    void Play(int slot, bool loop) override { played.emplace_back(slot, loop); }
    void Stop(int slot) override { stopped.push_back(slot); }
    void Send(std::span<const uint8_t> msg) override { sent.emplace_back(msg.begin(), msg.end()); }
    void DimBackground() override { dimmed = true; }
    void Close() override { ++closes; }
    void Debug(const char* text) override { debug.emplace_back(text); }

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

struct Rig {
    RecordingIo io;
    FruitRound round{io};

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) round.Logic();
    }
    // Load and join: the round stands in state 1.
    void Join() { Frames(2); }
    void Press(int button) { round.MouseDown(-100, -100, button); }
    void Bet(int fruit, int credits) {
        for (int i = 0; i < credits; ++i) {
            Press(kBtnFruit0 + fruit);
            Frames();
            round.MouseUp();
        }
    }
    void Reply(const PlayReply& r) { round.Receive(Encode(r)); }
    // Frames until the state is reached (at most limit); the frames taken.
    int Until(int state, int limit = 2000) {
        for (int n = 1; n <= limit; ++n) {
            Frames();
            if (round.state == state) return n;
        }
        return -1;
    }
};

// A reply whose target is lamp `target` with the given reels and win.
inline PlayReply Outcome(int target, std::array<int32_t, 3> reels, int win, int award = 0,
                         int light = 0, int pool = 500) {
    PlayReply r;
    r.target = target;
    r.reels = reels;
    r.win = win;
    r.award = award;
    r.light = light;
    r.pool = pool;
    return r;
}

}  // namespace fruit::testing
