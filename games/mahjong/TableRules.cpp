/*
 * Pure functions of their arguments: they pick the seats' characters, decide whether leaving is
 * free, work out the money left afterwards and word the forced-exit box.
 */
#include "TableRules.h"

#include <algorithm>

namespace mahjong {

std::array<SeatLook, 4> SeatLooks(bool alternative, int tableNumber,
                                  const std::array<bool, 4>& male) {
    std::array<SeatLook, 4> looks{};
    const int n = ((tableNumber % 6) + 6) % 6;
    for (int j = 0; j < 4; ++j) {
        if (!alternative) {
            looks[size_t(j)] = {male[size_t(j)], j};
            continue;
        }
        // Table 5 gives n = 5, so seats 0 to 3 get c = 5, 0, 1, 2: a male of character 1, then
        // females of characters 0, 1 and 2.
        const int c = (n + j) % 6;
        looks[size_t(j)] = {c == 4 || c == 5, c % 4};
    }
    return looks;
}

std::string CharacterName(const SeatLook& look) {
    const int c = std::clamp(look.character, 0, 3);
    return std::string(look.male ? "Male" : "Female") + "0" + char('0' + c);
}

bool LeaveIsFree(const LeaveState& s) {
    return !s.playerHasActed || !s.leaveCosts || s.overTurn ||
           (s.lastResultNewHand && s.handsPlayed >= s.handsToPlay);
}

int MoneyAfterLeave(int money, int penalty, bool free) {
    return free ? money : std::max(0, money - penalty);
}

std::optional<std::string> ForcedExitText(int kind, int value,
                                          const std::vector<std::string>& texts,
                                          const std::string& moneyText) {
    if (kind < 0 || kind > 4) return std::nullopt;
    // Text 0 is passed over, so kind 0 reads text 1. A list that is too short gives an empty text
    // here, not nullopt.
    const size_t i = size_t(kind) + 1;
    const std::string text = i < texts.size() ? texts[i] : std::string();
    switch (kind) {
        case 1:
            return text + moneyText;
        case 2:
            return text + std::to_string(value);
        case 4:
            return text + "[" + std::to_string(value) + "]";
        default:
            return text;
    }
}

}  // namespace mahjong
