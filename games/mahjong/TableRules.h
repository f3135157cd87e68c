// Small rules of the table that the program applies: who sits as which
// character, when leaving is free and what it leaves the player with, and
// the texts of a forced exit.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace mahjong {

struct SeatLook {
    bool male = false;
    int character = 0;  // 0-3
    bool operator==(const SeatLook&) const = default;
};

// By seat: each seat's own sex and character = seat; with the alternative
// presentation the table number picks six looks in turn (n = table mod 6,
// never negative; seat j gets c = (n + j) mod 6, male for 4 and 5).
std::array<SeatLook, 4> SeatLooks(bool alternative, int tableNumber,
                                  const std::array<bool, 4>& male);
// "Male02", "Female00".
std::string CharacterName(const SeatLook& look);

struct LeaveState {
    bool playerHasActed = false;
    bool leaveCosts = true;  // the hand set-up's +80
    bool overTurn = false;
    bool lastResultNewHand = false;
    int handsPlayed = 0, handsToPlay = 0;
};
bool LeaveIsFree(const LeaveState& s);
// The money the leave dialog shows last: the money now, less the penalty
// (never below 0) when leaving costs.
int MoneyAfterLeave(int money, int penalty, bool free);

// The forced-exit box text of kind 0-4 from the message texts (text 1-5)
// and the value; nullopt for any other kind (the message is ignored).
// moneyText is the library's money text of the value (kind 1).
std::optional<std::string> ForcedExitText(int kind, int value,
                                          const std::vector<std::string>& texts,
                                          const std::string& moneyText);

}  // namespace mahjong
