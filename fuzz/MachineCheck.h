// Every decoder of the two machine games on one message: a decoded reply
// keeps the promises the rounds rely on, and a round fed the message stays
// within its tables.
#pragma once

#include <cstdlib>
#include <span>

#include "FruitMessages.h"
#include "FruitRound.h"
#include "PokerMessages.h"
#include "PokerRound.h"

namespace fuzz {

inline void CheckFruitMessage(std::span<const uint8_t> msg) {
    if (const auto r = fruit::DecodePlayReply(msg)) {
        if (r->target < 0 || r->target >= fruit::kLamps) std::abort();
        for (int s : r->reels)
            if (s < 1 || s > 8) std::abort();
        if (r->light < 0 || r->light > 2) std::abort();
        if (fruit::Encode(*r) != fruit::Encode(*fruit::DecodePlayReply(fruit::Encode(*r))))
            std::abort();
    }
    if (const auto d = fruit::DecodeDoubleReply(msg))
        if (fruit::DecodeDoubleReply(fruit::Encode(*d))->outcome != d->outcome) std::abort();
    if (const auto q = fruit::DecodeRequest(msg))
        if (q->id < fruit::kJoin || q->id > fruit::kLeave) std::abort();
    // A round in a run takes the message and steps on.
    machines::MachineIo io;
    fruit::FruitRound round(io);
    round.Logic();
    round.Logic();
    round.Receive(msg);
    for (int i = 0; i < 8; ++i) round.Logic();
}

inline void CheckPokerMessage(std::span<const uint8_t> msg) {
    if (const auto r = poker::DecodeReply(msg)) {
        if (r->id != poker::kDouble)
            for (int c : r->cards)
                if (c < 0 || c >= poker::kDeckCards) std::abort();
        if (poker::Encode(*r) != poker::Encode(*poker::DecodeReply(poker::Encode(*r))))
            std::abort();
    }
    if (const auto q = poker::DecodeRequest(msg))
        if (q->id < poker::kJoin || q->id > poker::kLeave) std::abort();
    machines::MachineIo io;
    poker::PokerRound round(io);
    round.Logic();
    round.Logic();
    round.Receive(msg);
    for (int i = 0; i < 8; ++i) round.Logic();
}

}  // namespace fuzz
