// Game004 under the wire fault tests, against the fruit server.
#include "FruitMessages.h"
#include "MachineFaultGame.h"

namespace faults {

std::unique_ptr<FaultGame> MakeFaultGame() {
    using namespace fruit;
    using Game = MachineFaultGame<machineserver::FruitTable, FruitRound>;
    return std::make_unique<Game>(
        4, [](TForm1& f) -> FruitRound& { return f.Fruit; }, kButtonLooks,
        std::set<int32_t>{kJoin, kPlay, kDouble, kLeave}, std::set<int32_t>{kPlay, kDouble},
        kBtnStart, kBtnFruit0, kBtnExit, std::vector<Game::SettlePress>{{kWinState, kBtnStart}});
}

}  // namespace faults
