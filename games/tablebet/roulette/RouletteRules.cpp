/*
 * Builds the bet areas as pairs of return and label, then reads the labels back to find which
 * numbers an area covers. BetAreas makes its table on first use, NumbersOf parses one label, and
 * WinAreas turns the result round into a list of areas per number, also built once. AreaReturn
 * searches that list to price a bet. An area's number is its position in the table, so the order
 * of the building steps fixes the numbering.
 */
#include "RouletteRules.h"

#include <algorithm>
#include <sstream>

namespace roulette {

namespace {

std::string Join(std::initializer_list<int> numbers) {
    std::string out;
    for (int n : numbers) {
        if (!out.empty()) out += ",";
        out += std::to_string(n);
    }
    return out;
}

// The index runs on through the steps: 0 is the blank, 1-37 the single numbers, 38-40 the columns,
// 41-43 the dozens, 44-49 the areas returning 2, 50-109 the pairs, 110-131 the fours, 132-145 the
// threes, 146-156 the sixes. A step moved or added renumbers all areas after it.
std::array<BetArea, kAreas + 1> MakeAreas() {
    std::array<BetArea, kAreas + 1> t{};
    int a = 0;
    t[a++] = {0, "-"};
    for (int n = 0; n <= 36; ++n) t[a++] = {36, std::to_string(n)};
    for (int c = 1; c <= 3; ++c) {
        std::string label;
        for (int n = c; n <= 36; n += 3) {
            if (!label.empty()) label += ',';
            label += std::to_string(n);
        }
        t[a++] = {3, label};
    }
    for (const char* d : {"1-12", "13-24", "25-36"}) t[a++] = {3, d};
    for (const char* e : {"1-18", "Even", "Red", "Black", "Odd", "19-36"}) t[a++] = {2, e};
    for (int n = 1; n <= 3; ++n) t[a++] = {18, Join({0, n})};
    for (int r = 0; r < 12; ++r) {
        const int b = 3 * r + 1;
        t[a++] = {18, Join({b, b + 1})};
        t[a++] = {18, Join({b + 1, b + 2})};
        // Pairs with the row below: b = 1 gives "1,4", "2,5" and "3,6". The last row, b = 34, has
        // none below it.
        if (r < 11)
            for (int k = 0; k < 3; ++k) t[a++] = {18, Join({b + k, b + k + 3})};
    }
    for (int r = 0; r < 11; ++r) {
        const int b = 3 * r + 1;
        t[a++] = {9, Join({b, b + 1, b + 3, b + 4})};
        t[a++] = {9, Join({b + 1, b + 2, b + 4, b + 5})};
    }
    t[a++] = {12, "0,1,2"};
    t[a++] = {12, "0,2,3"};
    for (int r = 0; r < 12; ++r) t[a++] = {12, Join({3 * r + 1, 3 * r + 2, 3 * r + 3})};
    for (int r = 0; r < 11; ++r) {
        const int b = 3 * r + 1;
        t[a++] = {6, Join({b, b + 1, b + 2, b + 3, b + 4, b + 5})};
    }
    return t;
}

constexpr std::array<int, 18> kRed = {1,  3,  5,  7,  9,  12, 14, 16, 18,
                                      19, 21, 23, 25, 27, 30, 32, 34, 36};

std::vector<int> Parse(const std::string& label) {
    std::vector<int> out;
    // Counting starts at 1, so zero belongs to no word or range, although 0 % 2 is 0 and IsRed(0)
    // is false.
    auto all = [&](auto keep) {
        for (int n = 1; n <= 36; ++n)
            if (keep(n)) out.push_back(n);
    };
    if (label == "Even") {
        all([](int n) { return n % 2 == 0; });
    } else if (label == "Odd") {
        all([](int n) { return n % 2 == 1; });
    } else if (label == "Red") {
        all([](int n) { return IsRed(n); });
    } else if (label == "Black") {
        // The test dash > 0 keeps area 0's "-" out of this branch, where stoi would throw on the
        // empty left part.
        all([](int n) { return !IsRed(n); });
    } else if (const auto dash = label.find('-'); dash != std::string::npos && dash > 0) {
        const int from = std::stoi(label.substr(0, dash)), to = std::stoi(label.substr(dash + 1));
        all([&](int n) { return n >= from && n <= to; });
    } else if (label != "-") {
        std::istringstream in(label);
        for (std::string part; std::getline(in, part, ',');) out.push_back(std::stoi(part));
    }
    return out;
}

std::array<std::vector<int>, kNumbers> MakeWinAreas() {
    std::array<std::vector<int>, kNumbers> wins;
    // Going up through the areas keeps each list sorted. Number 0 ends with 1, 50, 51, 52, 132 and
    // 133.
    for (int a = 1; a <= kAreas; ++a)
        for (int n : NumbersOf(a)) wins[n].push_back(a);
    return wins;
}

}  // namespace

const std::array<BetArea, kAreas + 1>& BetAreas() {
    static const auto areas = MakeAreas();
    return areas;
}

std::vector<int> NumbersOf(int area) {
    if (area < 1 || area > kAreas) return {};
    return Parse(BetAreas()[area].label);
}

const std::vector<int>& WinAreas(int number) {
    static const auto wins = MakeWinAreas();
    static const std::vector<int> none;
    return number >= 0 && number < kNumbers ? wins[number] : none;
}

bool IsRed(int number) {
    return std::find(kRed.begin(), kRed.end(), number) != kRed.end();
}

int PocketColour(int number) {
    if (number <= 0 || number > 36) return 0;
    return IsRed(number) ? 1 : 2;
}

// Read along kWheelOrder, the angles climb 9 to 11 degrees a pocket, about 360 / 37: 0 is at 356,
// 26 at 5, 3 at 14. The two tables must stay in step.
const std::array<int, kPockets> kPocketAngle = {
    356, 131, 297, 14, 317, 171, 258, 53, 200, 92, 181, 219, 34,  239, 112, 336, 151, 278, 73,
    326, 122, 307, 83, 190, 161, 287, 5,  248, 43, 63,  209, 102, 345, 141, 268, 24,  229};

const std::array<int, kPockets> kWheelOrder = {0,  26, 3,  35, 12, 28, 7,  29, 18, 22, 9,  31, 14,
                                               20, 1,  33, 16, 24, 5,  10, 23, 8,  30, 11, 36, 13,
                                               27, 6,  34, 17, 25, 2,  21, 4,  19, 15, 32};

const std::array<int, 51> kResultScript = {
    0, 20, 40, 21, 1, 11, 10, 3,  1,  80, 4, 16, 17, 3,  1, 40, 4,  19, 20, 21, 0, 15, 20, 14, 2, 1,
    3, 1,  20, 4,  7, 8,  0,  -8, 16, 2,  0, 5,  6,  18, 3, 1,  30, 4,  7,  8,  1, 8,  16, 9,  10};

// Check for -1 before stepping on: PocketBefore(-1) gives 35, which looks like a real position.
int WheelIndexOf(int number) {
    const auto it = std::find(kWheelOrder.begin(), kWheelOrder.end(), number);
    return it == kWheelOrder.end() ? -1 : static_cast<int>(it - kWheelOrder.begin());
}

int AreaReturn(int area, int bet, int number) {
    const auto& wins = WinAreas(number);
    // The search also guards the index below, since a listed area is within 1-156. A bet of 10 on
    // area 50 ("0,1") brings back 180 when 0 or 1 falls.
    if (bet <= 0 || std::find(wins.begin(), wins.end(), area) == wins.end()) return 0;
    return bet * BetAreas()[area].totalReturn;
}

}  // namespace roulette
