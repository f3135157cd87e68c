/*
 * Settles the fruit machine's messages on the table's own credit, pool and stake, and logs where
 * the game's figures differ. A play takes the bets, feeds the pool, draws an outcome, has PayFruit
 * price it and credits the result. That result stays as the stake, which a later double-up puts at
 * risk. Scripted results are used up before the seeded generator is asked.
 */
#include "FruitTable.h"

#include <cstdio>

namespace machineserver {

// The pool passed in must already hold this play's share, since it is the award for three 8s. A
// bet of 1 on fruit 8 with light 1 and reels 5 5 5 wins 1 x 50 x 2 = 100 and an award of 10 x 5 =
// 50.
FruitPayout PayFruit(const FruitOutcome& o, const fruit::Bets& bets, int32_t pool) {
    FruitPayout p;
    const int f = fruit::kLampFruit[size_t(o.target)];
    const int times = f == 4 ? 1 : o.light + 1;
    p.win = bets[size_t(f)] * kFruitPay[size_t(f)] * times;
    if (o.reels[0] == o.reels[1] && o.reels[1] == o.reels[2]) {
        p.poolWon = o.reels[0] == 8;
        p.award = p.poolWon ? pool : 10 * o.reels[0];
    }
    return p;
}

FruitTable::FruitTable(int32_t credit, uint32_t seed) : rng_(seed), credit_(credit) {}

FruitOutcome FruitTable::Draw() {
    if (!script_.empty()) {
        auto o = script_.front();
        script_.pop_front();
        return o;
    }
    FruitOutcome o;
    o.target = int(rng_() % fruit::kLamps);
    o.light = int(rng_() % 3);
    // One time in eight a single draw fills all the reels; the separate draws below can also come
    // out equal by chance.
    if (rng_() % 8 == 0) {
        o.reels.fill(int(rng_() % 8) + 1);
    } else {
        for (auto& r : o.reels) r = int(rng_() % 8) + 1;
    }
    return o;
}

void FruitTable::Mismatch(std::string text) {
    std::fprintf(stderr, "fruit-server: %s\n", text.c_str());
    mismatches_.push_back(std::move(text));
}

std::vector<std::vector<uint8_t>> FruitTable::Handle(std::span<const uint8_t> msg) {
    std::string why;
    const auto req = fruit::DecodeRequest(msg, &why);
    if (!req) {
        std::fprintf(stderr, "fruit-server: ignored message: %s\n", why.c_str());
        return {};
    }
    switch (req->id) {
        case fruit::kPlay: {
            fruit::Bets bets = req->bets;
            int64_t total = 0;
            for (auto& b : bets) {
                if (b < 0) b = 0;
                total += b;
            }
            // Bets above the credit do not stop the play: it goes on with none, so the win is 0
            // but the reels can still give an award.
            if (total > credit_) {
                Mismatch("bets of " + std::to_string(total) + " above the credit " +
                         std::to_string(credit_));
                bets.fill(0);
                total = 0;
            }
            credit_ -= int32_t(total);
            // The game is expected to send its money with the bets already taken off.
            if (req->money != credit_)
                Mismatch("game's money " + std::to_string(req->money) + ", credit " +
                         std::to_string(credit_));
            pool_ += int32_t(total / 10);
            const auto o = Draw();
            const auto pay = PayFruit(o, bets, pool_);
            fruit::PlayReply r;
            r.pool = pool_;
            r.award = pay.award;
            for (int i = 0; i < fruit::kReels; ++i) r.reels[size_t(i)] = o.reels[size_t(i)];
            r.target = o.target;
            r.win = pay.win;
            r.light = o.light;
            // The reply already holds the pool as it was won, so the restart shows from the next
            // play on.
            if (pay.poolWon) pool_ = kPoolStart;
            stake_ = pay.win + pay.award;
            credit_ += stake_;
            return {fruit::Encode(r)};
        }
        case fruit::kDouble: {
            if (req->win != stake_)
                Mismatch("game doubles " + std::to_string(req->win) + ", stake " +
                         std::to_string(stake_));
            int outcome = 0;
            if (!doubles_.empty()) {
                outcome = doubles_.front();
                doubles_.pop_front();
            } else {
                outcome = int(rng_() % 2);
            }
            // The stake was credited when it was won, so it comes off first: credit 1020 with
            // stake 30 drops to 990, then a 1 makes it 1050 with stake 60.
            credit_ -= stake_;
            if (outcome == 1) {
                stake_ *= 2;
                credit_ += stake_;
            } else {
                stake_ = 0;
            }
            return {fruit::Encode(fruit::DoubleReply{outcome, 0})};
        }
        case fruit::kLeave:
            left_ = true;
            return {fruit::EncodeLeaveReply()};
        default:
            return {};
    }
}

}  // namespace machineserver
