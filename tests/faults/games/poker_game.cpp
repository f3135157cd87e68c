// Game006 under the wire fault tests, against the poker server.
#include "MachineFaultGame.h"
#include "PokerMessages.h"

namespace faults {

std::unique_ptr<FaultGame> MakeFaultGame() {
    using namespace poker;
    return std::make_unique<MachineFaultGame<machineserver::PokerTable, PokerRound>>(
        6, [](TForm1& f) -> PokerRound& { return f.Poker; }, kButtonLooks,
        std::set<int32_t>{kJoin, kDeal, kDraw, kDouble, kLeave},
        std::set<int32_t>{kDeal, kDraw, kDouble}, kBtnStart, kBtnBet10, kBtnExit);
}

}  // namespace faults
