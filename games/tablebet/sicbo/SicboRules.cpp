/*
 * Works out what three dice win and pay, and keeps the recent results for display. ComputeWinAreas
 * yields area numbers that index kAreaTable, so its arithmetic and the table's row order must
 * change together. AreaOdds starts from the table and adjusts the single-number areas, and
 * AreaReturn builds on it. ResultHistory stores packed dice in a window of slots, where 0 means
 * empty, and PageRow turns a screen position back into a result.
 */
#include "SicboRules.h"

#include <algorithm>

namespace sicbo {

// Row order is the area number: 1-13 doubles and triples, 14-27 totals 4 to 17, 28-42 pairs of
// different faces, 43-48 single faces, 49 small, 50 big. Total 4 is area 14 and pays 60.
const std::array<AreaInfo, kAreas + 1> kAreaTable = {{
    {0, {0, 0}, {0, 0}},          {10, {130, 86}, {130, 183}},  {10, {167, 86}, {167, 183}},
    {10, {207, 86}, {207, 183}},  {180, {257, 86}, {257, 183}}, {180, {289, 86}, {289, 183}},
    {180, {323, 86}, {323, 183}}, {30, {368, 86}, {368, 183}},  {180, {447, 86}, {447, 183}},
    {180, {478, 86}, {478, 183}}, {180, {512, 86}, {512, 183}}, {10, {558, 86}, {558, 183}},
    {10, {595, 86}, {595, 183}},  {10, {635, 86}, {635, 183}},  {60, {40, 231}, {40, 271}},
    {30, {92, 231}, {92, 271}},   {18, {144, 231}, {144, 271}}, {12, {196, 231}, {196, 271}},
    {8, {248, 231}, {248, 271}},  {7, {300, 231}, {300, 271}},  {6, {352, 231}, {352, 271}},
    {6, {404, 231}, {404, 271}},  {7, {456, 231}, {456, 271}},  {8, {508, 231}, {508, 271}},
    {12, {560, 231}, {560, 271}}, {18, {612, 231}, {612, 271}}, {30, {665, 232}, {665, 272}},
    {60, {717, 232}, {717, 272}}, {5, {86, 318}, {86, 388}},    {5, {132, 318}, {132, 388}},
    {5, {177, 318}, {177, 388}},  {5, {223, 318}, {223, 388}},  {5, {268, 318}, {268, 388}},
    {5, {314, 318}, {314, 388}},  {5, {359, 318}, {359, 388}},  {5, {405, 318}, {405, 388}},
    {5, {450, 318}, {450, 388}},  {5, {496, 318}, {496, 388}},  {5, {541, 318}, {541, 388}},
    {5, {587, 318}, {587, 388}},  {5, {632, 318}, {632, 388}},  {5, {678, 318}, {678, 388}},
    {5, {723, 318}, {723, 388}},  {1, {129, 433}, {129, 473}},  {1, {220, 433}, {220, 473}},
    {1, {311, 433}, {311, 473}},  {1, {402, 433}, {402, 473}},  {1, {493, 433}, {493, 473}},
    {1, {584, 433}, {584, 473}},  {1, {35, 52}, {35, 172}},     {1, {684, 52}, {684, 172}},
}};

namespace {
bool InRange(int area) {
    return area >= 1 && area <= kAreas;
}
// Indexed by die face, with entry 0 as filler. The faces skip area 7, which is won by any triple.
constexpr std::array<int, 7> kTripleArea = {0, 4, 5, 6, 8, 9, 10};
constexpr std::array<int, 7> kDoubleArea = {0, 1, 2, 3, 11, 12, 13};
}  // namespace

int OddsTable(int area) {
    return InRange(area) ? kAreaTable[area].odds : 0;
}
Point AreaHighlightPos(int area) {
    return InRange(area) ? kAreaTable[area].highlight : Point{};
}
Point AreaChipPos(int area) {
    return InRange(area) ? kAreaTable[area].chip : Point{};
}

bool ValidDie(int die) {
    return die >= 1 && die <= 6;
}

WinAreas ComputeWinAreas(const Dice& d) {
    WinAreas out{};
    if (!ValidDie(d[0]) || !ValidDie(d[1]) || !ValidDie(d[2])) return out;
    int n = 0;
    auto add = [&](int area) { out[n++] = area; };
    const bool triple = d[0] == d[1] && d[1] == d[2];
    if (triple) {
        add(kTripleArea[d[0]]);
        add(7);
    }
    // Three dice can hold at most one repeated face, so one branch is enough. A triple enters the
    // first branch and wins its double as well.
    if (d[0] == d[1] || d[0] == d[2]) {
        add(kDoubleArea[d[0]]);
    } else if (d[1] == d[2]) {
        add(kDoubleArea[d[1]]);
    }
    // Marking faces instead of walking the dice makes a repeated face count once below.
    std::array<bool, 7> shown{};
    for (int die : d) shown[die] = true;
    // The number advances for each pair tried, won or not, so it stays tied to the pair: 1-2 is
    // 28, 1-6 is 32, 2-3 is 33, 5-6 is 42.
    int pairArea = 28;
    for (int a = 1; a <= 5; ++a)
        for (int b = a + 1; b <= 6; ++b, ++pairArea)
            if (shown[a] && shown[b]) add(pairArea);
    for (int v = 1; v <= 6; ++v)
        if (shown[v]) add(42 + v);
    const int t = d[0] + d[1] + d[2];
    // Totals 3 and 18 have no area. They come from triples, which win neither small nor big, so
    // leaving early loses nothing.
    if (t < 4 || t > 17) return out;
    add(t + 10);
    if (!triple) add(t > 10 ? 50 : 49);
    return out;
}

int AreaOdds(int area, const Dice& dice, int roomMode) {
    int odds = OddsTable(area);
    if (area >= 43 && area <= 48) {
        const int number = area - 42;
        const int same = static_cast<int>(std::count(dice.begin(), dice.end(), number));
        const int mode = tablebet::ClampRoomMode(roomMode);
        // With no match or one match the table's 1 stands, so a face that isn't shown still gets
        // odds of 1. Ask only about areas that won.
        if (same == 2) odds = 2;
        if (same == 3) odds = (mode == 1 || mode == 2) ? 3 : 10;
    }
    return odds;
}

// Does not check that the area won; the caller picks from ComputeWinAreas. A bet of 100 at odds of
// 60 brings back 6100.
int AreaReturn(int area, int bet, const Dice& dice, int roomMode) {
    return bet + bet * AreaOdds(area, dice, roomMode);
}

bool ResultHistory::Record(const Dice& dice) {
    if (!ValidDie(dice[0]) || !ValidDie(dice[1]) || !ValidDie(dice[2])) return false;
    // Valid dice make each packed byte at least 1, so a stored result can't be mistaken for the 0
    // of an empty slot.
    const int32_t value = PackResult(dice);
    if (count_ < kHistorySlots) {
        slots_[count_] = value;
    } else {
        // Once full, everything moves down one slot: the oldest result drops out and slot 191
        // takes the new one.
        std::move(slots_.begin() + 1, slots_.end(), slots_.begin());
        slots_[kHistorySlots - 1] = value;
    }
    // Goes on past 192, because PageRow derives running numbers from it.
    ++count_;
    // 0 to 63 results give one page, 64 to 127 two, and 128 or more three.
    pages_ = std::min(3, count_ / kHistoryRowsPerPage + 1);
    return true;
}

int32_t ResultHistory::Slot(int slot) const {
    return slot >= 0 && slot < kHistorySlots ? slots_[slot] : 0;
}

std::vector<int32_t> ResultHistory::Recent(int rows) const {
    std::vector<int32_t> out;
    // An empty history gives -1, so the loop doesn't start.
    const int newest = std::min(count_, kHistorySlots) - 1;
    for (int r = 0; r < rows && newest - r >= 0; ++r) {
        const int32_t rec = slots_[newest - r];
        if (rec == 0) break;
        out.push_back(rec);
    }
    return out;
}

ResultHistory::Row ResultHistory::PageRow(int page, int column, int row) const {
    Row out;
    out.slot = (page * kHistoryRowsPerPage + column * 32 + row) % kHistorySlots;
    // The remainder keeps the sign of a negative page: page -1 gives -64, which becomes slot 128.
    if (out.slot < 0) out.slot += kHistorySlots;
    out.object = out.slot % kHistoryRowsPerPage;
    const int32_t rec = slots_[out.slot];
    if (rec == 0) return out;
    out.empty = false;
    // After 200 results slot 0 is 200 + 0 - 191 = 9 and slot 191 is 200. At exactly 192 both
    // formulas agree.
    out.number = count_ < kHistorySlots ? out.slot + 1 : count_ + out.slot - (kHistorySlots - 1);
    out.dice = UnpackResult(rec);
    out.total = out.dice[0] + out.dice[1] + out.dice[2];
    const bool triple = out.dice[0] == out.dice[1] && out.dice[1] == out.dice[2];
    // Triples take cells 6 to 11, just below the small and big marks, and win over the total:
    // 4,4,4 gets 9 although 12 is big.
    out.mark = triple ? out.dice[0] + 5 : (out.total > 10 ? kMarkBig : kMarkSmall);
    return out;
}

}  // namespace sicbo
