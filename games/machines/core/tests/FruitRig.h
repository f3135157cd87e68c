// A fruit round on the machine rig: bets, presses and play replies.
#pragma once

#include "FruitRound.h"
#include "MachineRig.h"

namespace fruit::testing {

using machines::testing::RecordingIo;

struct Rig : machines::testing::RoundRig<FruitRound> {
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
