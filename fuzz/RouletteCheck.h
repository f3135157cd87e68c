// Every roulette decoder on one message, and the game's round fed with it:
// a decoded message encodes back to the same bytes, a result outside the
// wheel never decodes, and the round takes any message without harm.
#pragma once

#include <cstdlib>
#include <optional>
#include <span>

#include "RouletteMessages.h"
#include "RouletteRound.h"
#include "Stable.h"

namespace fuzz {

namespace roulette_check {

struct QuietHost : roulette::Host {
    void Play(int, bool) override {}
    void StopSound(int) override {}
    bool Playing(int) override { return false; }
    void Send(const roulette::Message& m) override {
        if (m.size() < roulette::kHeaderSize) std::abort();
    }
};

}  // namespace roulette_check

inline void CheckRouletteMessage(std::span<const uint8_t> msg) {
    using namespace roulette;
    using namespace roulette_check;
    if (const auto r = DecodeResult(msg))
        if (r->number < 0 || r->number > 36 || r->style < 0 || r->style > 4) std::abort();
    const auto id = MessageIdOf(msg).value_or(0);
    Stable(msg, DecodeResult, EncodeResult);
    Stable(msg, DecodeServerMessage, EncodeServerMessage);
    Stable(msg, DecodeTableState, [id](const TableState& s) { return EncodeTableState(id, s); });
    Stable(msg, DecodeBets, [id](const Ledger& l) { return EncodeBets(id, l); });

    // The round in betting with a bet on the table, then the message and a
    // stretch of frames after it.
    // Made afresh in one place each time: a new large block per input would
    // cost the run more than the round itself.
    static QuietHost host;
    static std::optional<RouletteRound> slot;
    auto& round = slot.emplace(host);
    LoadInfo info;
    for (auto& w : info.wheels) w = {true, kWheelOffX, kWheelY, 400, 400, 0};
    info.ballWidth = info.ballHeight = 16;
    info.money = 100000;
    round.Load(info);
    TableState s;
    s.insideLimit = 1000;
    s.maxTotal = 5000;
    s.bettingMs = 1000;
    round.Receive(EncodeTableState(kBettingOpens, s), 0);
    round.Ledger.PlaceChip(6, 100, s.insideLimit, s.maxTotal);
    round.Receive(msg, 10);
    for (uint32_t f = 0; f < 64; ++f) round.Frame(20 + 50 * f);
    if (round.HistoryCount < 0 || round.HistoryCount > kHistorySize) std::abort();
}

}  // namespace fuzz
