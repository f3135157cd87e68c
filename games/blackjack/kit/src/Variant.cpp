/*
 * Builds the two tables of rules and screen positions that other kit functions take as a const
 * BlackjackVariant. Each builder starts from a default BlackjackVariant and sets fields one by
 * one, so a field that a builder leaves out keeps its default. Game018 gives a player three boxes
 * and Game010 one, and the box count, offsets and bet areas must agree on that.
 */
#include "blackjack/Variant.h"

namespace blackjack {

namespace {

// Must stay in falling order for StackFor, and the final 1 lets any positive remainder be matched
// by a chip. Static storage keeps the values alive for as long as a variant may refer to them.
constexpr int32_t kChips11[] = {100000, 50000, 10000, 5000, 1000, 500, 100, 50, 10, 5, 1};
constexpr int32_t kChips9[] = {10000, 5000, 1000, 500, 100, 50, 10, 5, 1};

constexpr std::array<Point, 6> kNames = {
    {{369, 280}, {179, 240}, {65, 100}, {685, 100}, {567, 240}, {60, 10}}};

BlackjackVariant Make018() {
    BlackjackVariant v;
    v.gameNumber = 18;
    v.programStamp = 20070521;
    // Added to the player's seat: seat 1 plays boxes 1, 2 and 5. The same three numbers end the
    // entries of betAreas.
    v.boxOffsets = {0, 1, 4};
    v.boxCount = 3;
    v.betMessagesCarryOffset = true;
    v.actionNamesActingBox = true;
    v.betOpenIgnoredWhileBetting = true;
    v.betCountdown = 60;
    v.settingsCarryMoney = true;
    v.roundHistory = true;
    v.shoeGauge = true;
    v.snapshotAliases = true;
    v.debugLines = true;
    // Commission is counted in hundredths here and in thousandths in Make010: 5 of 100 is the same
    // cut as 50 of 1000.
    v.commissionBase = 100;
    v.payoutShownLessCommission = true;
    v.chipValues = kChips11;
    v.ownMoneyReportedWithSeat = true;
    v.ownMoneyDigits = true;
    // With the factor of 200, level 0 allows 100 to 20000; lowRoomFixedLimits replaces that in
    // room modes 0, 1 and 8.
    v.minBets = {100, 1000, 1000};
    v.maxBetFactor = 200;
    v.highRoomMaxBetFactor = 200;
    v.lowRoomFixedLimits = true;
    v.nameFont = 10;
    v.amountFont = 12;
    v.labelFont = 12;
    v.shoeBlinkBacks = true;
    // Places 0, 1 and 4 have a second x further left than the first (629 and 577 for place 0); the
    // others repeat the same x. The y lists serve both.
    const int c1x[] = {629, 422, 65, 685, 211, 339}, cy[] = {317, 352, 200, 200, 344, 78};
    const int c2x[] = {577, 370, 65, 685, 159, 339}, b1x[] = {621, 439, 79, 695, 236, 339};
    const int by[] = {251, 293, 140, 140, 284, 18}, b2x[] = {563, 385, 79, 695, 181, 339};
    const Point ins[] = {{604, 208}, {432, 250}, {160, 140}, {610, 140}, {236, 240}, {339, 239}};
    for (int p = 0; p < 6; ++p)
        v.columns[p] = {kNames[p], {c1x[p], cy[p]}, c2x[p], {b1x[p], by[p]},
                        b2x[p],    ins[p],          c2x[p], b2x[p]};
    v.splitShiftFirst = {59, 51, 40, 40, 62, 40};
    v.splitShiftOthers = {54, 50, 40, 40, 56, 40};
    v.flightScaled = true;
    v.flightCentre = {33, 48};
    v.flightShownFromKind3 = true;
    v.everyBoxIsPlayers = true;
    v.step8Timeout = 3;
    v.settleEndSeconds = 3;
    v.settleEndFromFrame = 90;
    v.leaveRoomModeFrom = v.leaveRoomModeTo = 7;
    v.payoutRise = 35;
    v.moneyDeltaToRoundMoney = true;
    v.closeHandler = true;
    v.waitWatchdog = true;
    v.betAreas = {{{616, 679, 255, 306, 0}, {427, 488, 296, 347, 1}, {225, 288, 285, 336, 4}}};
    v.betAreaCount = 3;
    v.chipCell = {42, 35};
    return v;
}

BlackjackVariant Make010() {
    BlackjackVariant v;
    v.gameNumber = 10;
    v.programStamp = 20081016;
    v.boxOffsets = {0, 0, 0};
    v.boxCount = 1;
    v.readyOnBetOpen = true;
    v.betCountdown = 0;
    v.seatNameFromMessage = true;
    v.commissionBase = 1000;
    v.payoutShownLessCommission = false;
    v.chipValues = kChips9;
    v.chipOverflowErrorBox = true;
    v.ownMoneyReportedWithSeat = false;
    v.ownMoneyDigits = false;
    v.minBets = {100, 500, 1000};
    // Level 1 allows 500 to 10000 in room modes up to 6, and 500 to 100000 above that.
    v.maxBetFactor = 20;
    v.highRoomMaxBetFactor = 200;
    v.nameFont = 14;
    v.amountFont = 14;
    v.labelFont = 14;
    const Point c1[] = {{369, 388}, {179, 338}, {65, 200}, {685, 200}, {567, 338}, {339, 78}};
    const Point b1[] = {{380, 330}, {190, 280}, {79, 140}, {695, 140}, {580, 280}, {339, 18}};
    const Point ins[] = {{380, 239}, {230, 200}, {160, 140}, {610, 140}, {540, 200}, {339, 239}};
    // The further x values are derived from the first: for place 0, the c1 x of 369 gives 329 and
    // 319.
    for (int p = 0; p < 6; ++p)
        v.columns[p] = {kNames[p],    c1[p],  c1[p].x - 40, b1[p],
                        b1[p].x - 40, ins[p], c1[p].x - 50, b1[p].x - 50};
    v.splitShiftFirst.fill(40);
    v.splitShiftOthers.fill(40);
    v.flightScaled = false;
    v.flightCentre = {50, 50};
    v.flightShownFromKind3 = false;
    v.everyBoxIsPlayers = false;
    v.step8Timeout = 5;
    v.otherSeatTimeout = true;
    v.settleEndSeconds = 8;
    v.settleEndFromFrame = 0;
    v.leaveRoomModeFrom = 7;
    v.leaveRoomModeTo = 9;
    v.watchdog = true;
    v.naturalEffects = true;
    v.betTimer = true;
    v.payoutRise = 39;
    v.settleByFirstBet = true;
    v.step8ShowsWaiting = true;
    v.insuranceFromRoundMoney = true;
    v.exitAsks = true;
    v.sixteenConfirms = true;
    v.raisesToMinBet = true;
    // Just the first entry is filled, so betAreaCount has to say where the used ones end.
    v.betAreas = {{{371, 434, 326, 374, 0}}};
    v.betAreaCount = 1;
    v.chipCell = {40, 39};
    return v;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const BlackjackVariant& Game018() {
    static const BlackjackVariant v = Make018();
    return v;
}

const BlackjackVariant& Game010() {
    static const BlackjackVariant v = Make010();
    return v;
}

}  // namespace blackjack
