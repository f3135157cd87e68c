/*
 * Plays the rounds of a slot game and keeps its credits and jackpot pool. Handle records each
 * message, then passes spin requests to Spin and bonus choices to Choice. Spin takes the reels
 * from the script or the seeded draw, scores them with EvaluateLines and moves the money. A spin
 * that starts a bonus stores its kind and stake, and further spins are refused until Choice
 * settles it with free spins or an egg win.
 */
#include "SlotTable.h"

#include "SlotRules.h"

#include <algorithm>

namespace slotserver {

using namespace slot;

namespace {

// Pays for 3, 4 and 5 of a kind; symbol 8 is a line of wilds alone.
constexpr std::array<std::array<int, 3>, 9> kPays = {{
    {5, 10, 25}, {5, 15, 30}, {10, 20, 50}, {10, 25, 60}, {15, 40, 100},
    {20, 50, 150}, {30, 100, 250}, {50, 150, 500}, {100, 300, 1000},
}};

// Free spins and multiplier of each of the six choices.
constexpr std::array<std::pair<int, int>, 6> kFreeSpinChoices = {{
    {5, 3}, {8, 2}, {10, 2}, {12, 1}, {15, 1}, {20, 1},
}};

// Weighted reel: common symbols more often, wild, scatter and bonus rarely.
constexpr std::array<uint8_t, 32> kReelStrip = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,
                                                4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 8, 8, 9, 9, 10};

}  // namespace

int LinePay(int symbol, int count) {
    // The count picks the column from 3 upwards: LinePay(7, 5) reads row 7, column 2 and gives
    // 500.
    if (symbol < 0 || symbol > kWild || count < 3 || count > 5) return 0;
    return kPays[size_t(symbol)][size_t(count - 3)];
}

int ScatterPay(int count) {
    if (count >= 5) return 50;
    if (count == 4) return 10;
    if (count == 3) return 2;
    return 0;
}

LineEval EvaluateLines(const Symbols& s, int coin, int betPerLine, int lines, int multiplier) {
    LineEval e;
    e.symbols.fill(kNoLineSymbol);
    const int mult = std::max(multiplier, 1);
    lines = std::clamp(lines, 0, int(kLines));
    for (int l = 0; l < lines; ++l) {
        const auto& cells = kPaylines[size_t(l)];
        // Stays wild when the whole line is wild, which then pays by the last row.
        int sym = kWild;
        for (int c : cells)
            if (s[size_t(c)] != kWild) {
                sym = s[size_t(c)];
                break;
            }
        // Wild, wild, wild, scatter, 2 becomes a run of three wilds and pays 100.
        if (sym == kScatter || sym == kBonusSymbol) sym = kWild;  // only the leading wilds count
        int count = 0;
        for (int c : cells) {
            const int v = s[size_t(c)];
            if (v != sym && v != kWild) break;
            ++count;
        }
        // A run below three pays 0 and leaves kNoLineSymbol in place.
        const int pay = LinePay(sym, count);
        if (pay == 0) continue;
        e.wins[size_t(l)] = pay * coin * betPerLine * mult;
        e.symbols[size_t(l)] = uint8_t(sym);
        e.total += e.wins[size_t(l)];
    }
    for (uint8_t v : s)
        if (v == kScatter) ++e.scatters;
    // Scatters need no payline, so they are paid on the whole bet.
    e.scatterWin = ScatterPay(e.scatters) * Bet(coin, betPerLine, lines) * mult;
    e.total += e.scatterWin;
    return e;
}

bool BonusTriggered(const Symbols& s) {
    auto reelHas = [&](int reel) {
        // Cells are stored reel by reel, three rows each, so index 4 covers cells 12 to 14.
        for (int row = 0; row < 3; ++row)
            if (s[size_t(reel * 3 + row)] == kBonusSymbol) return true;
        return false;
    };
    return reelHas(0) && reelHas(4);
}

SlotTable::SlotTable(Settings settings, uint32_t seed)
    : settings_(settings), rng_(seed), credits_(settings.startCredits), pool_(settings.setup.jackpotPool) {}

Symbols SlotTable::Draw() {
    Symbols s{};
    std::uniform_int_distribution<size_t> pick(0, kReelStrip.size() - 1);
    // Each cell is drawn on its own, so the strip only sets the odds: symbol 0 fills 4 of its 32
    // places.
    for (auto& v : s) v = kReelStrip[pick(rng_)];
    return s;
}

std::vector<std::vector<uint8_t>> SlotTable::Handle(const Outgoing& msg) {
    received_.push_back(msg);
    switch (msg.id) {
        case kSlotJoin: {
            SlotSetup s = settings_.setup;
            // The game joins with the pool as it stands now, not as it was configured.
            s.jackpotPool = pool_;
            return {EncodeSlotSetup(s)};
        }
        case kSpinRequest: return Spin(msg);
        case kBonusChoice: return Choice(msg.fields[0], msg.fields[1]);
        case kWinReport: winReports_.push_back(msg.fields[0]); return {};
        case kPoolRequest: return {EncodePoolUpdate(pool_)};
        case kLeaveRequest: left_ = true; return {};
        default: return {};
    }
}

std::vector<std::vector<uint8_t>> SlotTable::Spin(const Outgoing& msg) {
    const bool free = freeSpins_ > 0;
    int coin = msg.fields[1], bpl = msg.fields[2], lines = msg.fields[3], mult = 1;
    // A free spin ignores the stake in the request and plays the one stored by the triggering
    // spin.
    if (free) {
        coin = bonusCoin_, bpl = bonusBet_, lines = bonusLines_, mult = multiplier_;
        --freeSpins_;
    } else {
        const int32_t bet = coin * bpl * lines;
        // A refused spin returns before credits, pool or script are touched; a pending bonus
        // refuses it as well.
        if (coin < 1 || bpl < 1 || bpl > settings_.setup.maxBetPerLine || lines < 1 ||
            lines > int(kLines) || bet > credits_ || bonusKind_ != 0)
            return {EncodeBare(kPlayEnd)};
        credits_ -= bet;
        // A hundredth of the bet feeds the pool, at least 1: a bet of 40 adds 1, a bet of 250 adds
        // 2.
        pool_ += std::max(bet / 100, 1);
    }
    ScriptedSpin spin;
    if (!script_.empty()) {
        spin = script_.front();
        script_.pop_front();
    } else {
        spin.symbols = Draw();
        // Only drawn reels are tested for a bonus; a scripted spin brings its own kind.
        if (!free && BonusTriggered(spin.symbols)) spin.bonusKind = 1 + int(rng_() % 2);
    }
    const LineEval e = EvaluateLines(spin.symbols, coin, bpl, lines, mult);
    SpinResult r;
    r.symbols = spin.symbols;
    r.lineWins = e.wins;
    r.lineSymbols = e.symbols;
    r.scatter = e.scatterWin != 0;
    r.spinWin = e.total;
    // The pool already holds this bet's share, and a jackpot is cut to what it holds.
    r.jackpotWin = std::min(spin.jackpotWin, pool_);
    pool_ -= r.jackpotWin;
    r.jackpotPool = pool_;
    // Free spins never start another bonus, even when the script asks for one.
    const bool bonus = !free && spin.bonusKind != 0;
    r.bonus = bonus;
    credits_ += r.spinWin + r.jackpotWin;
    std::vector<std::vector<uint8_t>> out{EncodeSpinResult(r)};
    if (bonus) {
        bonusKind_ = spin.bonusKind;
        bonusCoin_ = coin, bonusBet_ = bpl, bonusLines_ = lines;
        out.push_back(EncodeBonusStart(bonusKind_));
    }
    return out;
}

std::vector<std::vector<uint8_t>> SlotTable::Choice(int kind, int choice) {
    // Kind 0 needs its own test, as it would match bonusKind_ when nothing is pending.
    if (kind != bonusKind_ || kind == 0) return {};
    BonusResult r;
    r.kind = kind;
    if (kind == 1) {
        // A choice out of range leaves the bonus pending, so the game can choose again.
        if (choice < 1 || choice > 6) return {};
        const auto [spins, mult] = kFreeSpinChoices[size_t(choice - 1)];
        freeSpins_ = spins;
        multiplier_ = mult;
        r.grant = {spins, bonusBet_, bonusCoin_, bonusLines_, mult};
    } else {
        if (choice < 0 || choice > 3) return {};
        // The win is 2 to 10 times the stored bet. The draw happens even when a scripted win
        // replaces it, so later seeded results do not shift.
        int32_t win = Bet(bonusCoin_, bonusBet_, bonusLines_) * (2 + int(rng_() % 9));
        if (!eggWins_.empty()) {
            win = eggWins_.front();
            eggWins_.pop_front();
        }
        r.win = win;
        r.egg = choice;
        r.motion = 1;
        for (int i = 0; i < 4; ++i) r.figures[size_t(i)] = uint8_t(i == choice ? 1 : 0);
        credits_ += win;
    }
    // Reached only after a valid choice; this lets spins through again and refuses a second
    // choice.
    bonusKind_ = 0;
    return {EncodeBonusResult(r)};
}

}  // namespace slotserver
