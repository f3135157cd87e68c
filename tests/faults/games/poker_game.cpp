// Game006 under the wire fault tests, against the poker server.
#include "MachineFaultGame.h"
#include "PokerMessages.h"

namespace faults {

std::unique_ptr<FaultGame> MakeFaultGame() {
    using namespace poker;
    using Game = MachineFaultGame<machineserver::PokerTable, PokerRound>;
    return std::make_unique<Game>(
        6, [](TForm1& f) -> PokerRound& { return f.Poker; }, kButtonLooks,
        std::set<int32_t>{kJoin, kDeal, kDraw, kDouble, kLeave},
        std::set<int32_t>{kDeal, kDraw, kDouble}, kBtnStart, kBtnBet10, kBtnExit,
        std::vector<Game::SettlePress>{{kHolding, kBtnStart}, {kResult, kBtnCollect}});
}

}  // namespace faults
