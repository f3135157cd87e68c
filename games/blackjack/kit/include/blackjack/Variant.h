// Where the two blackjack programs differ: one record per program, read by
// every shared piece instead of testing which program runs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace blackjack {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// Screen columns of one display position (0-4 boxes, 5 the dealer).
struct SeatColumns {
    Point name;
    Point cards1;     // hand 1 cards x, cards y (both hands)
    int cards2X = 0;  // hand 2 cards x
    Point bet1;       // hand 1 bet chips x, bet chips y (both hands)
    int bet2X = 0;    // hand 2 bet chips x
    Point insurance;
    int label2X = 0;    // hand 2 total label x
    int betText2X = 0;  // hand 2 bet text x
};

// A bet area on the table, both bounds included, and the box it bets on.
struct BetArea {
    int left = 0, right = 0, top = 0, bottom = 0;
    int boxOffset = 0;
};

struct BlackjackVariant {
    int gameNumber = 0;  // names the program and its media folder only
    int32_t programStamp = 0;

    // The player's boxes, relative to the own seat, in send order.
    std::array<int, 3> boxOffsets{};
    int boxCount = 1;
    bool betMessagesCarryOffset = false;  // 35003/35004 of 32 bytes with the box offset
    bool actionNamesActingBox = false;    // 35005 names the acting box when it is 1-5

    // Received messages.
    bool betOpenIgnoredWhileBetting = false;
    bool readyOnBetOpen = false;  // 65001 answers action 96 first
    int betCountdown = 0;         // seconds the betting clock shows; 0: the server's BetTime
    bool seatNameFromMessage = false;
    bool settingsCarryMoney = false;  // 65012 carries the money unit and cap
    bool roundHistory = false;        // 65013
    bool shoeGauge = false;           // 65014
    bool snapshotAliases = false;     // 68000-68009 read as 65003
    bool debugLines = false;

    // Money.
    int commissionBase = 100;  // commission is per cent (100) or per mille (1000)
    bool payoutShownLessCommission = true;
    std::span<const int32_t> chipValues;  // largest first; cell = count - 1 - index
    bool chipOverflowErrorBox = false;
    bool ownMoneyReportedWithSeat = true;  // else with -1
    bool ownMoneyDigits = true;

    // Bet limits by room level, and the room modes that change them.
    std::array<int32_t, 3> minBets{};
    int32_t maxBetFactor = 200;
    int32_t highRoomMaxBetFactor = 200;  // room mode above 6
    bool lowRoomFixedLimits = false;     // room mode 0/1: 100-2000, 8: 100-5000

    // Fonts.
    int nameFont = 10;
    int amountFont = 12;
    int labelFont = 12;

    // Cards.
    bool shoeBlinkBacks = false;  // a card back shows picture 53 while the shoe blinks
    std::array<SeatColumns, 6> columns{};
    std::array<int, 6> splitShiftFirst{};  // card pictures moved right when a seat splits
    std::array<int, 6> splitShiftOthers{};
    bool flightScaled = true;
    Point flightCentre;
    bool flightShownFromKind3 = true;

    // Step machine.
    bool everyBoxIsPlayers = false;  // the natural test counts every box as the player's
    int step8Timeout = 3;
    bool otherSeatTimeout = false;  // another seat's turn ends the wait on time
    int settleEndSeconds = 3;
    int settleEndFromFrame = 90;
    int leaveRoomModeFrom = 7;  // Step 17 leaves at once for room modes [from, to]
    int leaveRoomModeTo = 7;
    bool watchdog = false;
    int watchdogLeaveSeconds = 50;
    int watchdogCloseSeconds = 55;
    // A server silent for watchdogLeaveSeconds while the game waits for it
    // (not while it waits for the player's bets) makes the game leave.
    bool waitWatchdog = false;
    bool naturalEffects = false;    // waits for the natural effects in room mode 0
    bool betTimer = false;          // the client times the betting itself
    int payoutRise = 35;            // a payout stack stops this far above the bet stack
    bool settleByFirstBet = false;  // only seats with a hand 1 bet are settled
    bool step8ShowsWaiting = false;
    bool insuranceFromRoundMoney = false;  // the offer looks at the money at round start
    bool moneyDeltaToRoundMoney = false;   // an outside credit counts from the round's start too
    bool exitAsks = false;                 // the exit button asks first
    bool sixteenConfirms = false;          // button 16 confirms (else it re-bets)
    bool raisesToMinBet = false;           // the deal button raises a bet below the minimum
    bool closeHandler = false;             // the window close starts the leave

    // Input.
    std::array<BetArea, 3> betAreas{};
    int betAreaCount = 1;
    Point chipCell;  // chip sheet cell size
};

const BlackjackVariant& Game018();
const BlackjackVariant& Game010();

// A room parameter used as an index into a three-row table.
inline int RoomIndex(int param) {
    return param >= 0 && param <= 2 ? param : 0;
}

}  // namespace blackjack
