// The seat record: six of them are the table, seat 0 the dealer. The layout
// is a wire format too (the table snapshot carries all six whole).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "blackjack/Cards.h"

namespace blackjack {

constexpr int kSeats = 6;  // 0 dealer, 1-5 boxes
constexpr size_t kSeatRecordSize = 104;
constexpr size_t kHandBlockSize = 32;
constexpr size_t kNameWidth = 20;

inline constexpr bool ValidSeat(int64_t seat) {
    return seat >= 0 && seat < kSeats;
}
inline constexpr bool ValidBox(int64_t seat) {
    return seat >= 1 && seat < kSeats;
}

struct HandBlock {
    int32_t bet = 0;
    int32_t word4 = 0;      // not read by the games
    int32_t insurance = 0;  // hand 1 only
    Hand cards = EmptyHand();
    std::array<uint8_t, 2> pad{};
    int32_t word24 = 0;  // not read by the games
    int32_t flag = 0;    // no double or split; a two-card 21 is no natural
    bool operator==(const HandBlock&) const = default;
};

struct SeatRecord {
    std::string name;  // at most 20 bytes, Big5
    int32_t joinMoney = 0;
    int32_t roundMoney = 0;
    int32_t money = 0;
    int32_t confirmed = 0;
    int32_t split = 0;  // 0 or 1
    std::array<HandBlock, 2> hands{};
    bool operator==(const SeatRecord&) const = default;

    // The bets, hands, flags and split cleared for a new round.
    void ClearRound();
};

using Table = std::array<SeatRecord, kSeats>;

// Reads a record from 104 bytes; the split flag is read as 0 or 1 so that a
// hand index never passes the second hand.
SeatRecord ReadSeat(std::span<const uint8_t> bytes);
void WriteSeat(std::span<uint8_t> bytes, const SeatRecord& seat);

}  // namespace blackjack
