// Game010 under the wire fault tests, against the blackjack server.
#include "BlackjackFaultGame.h"

namespace faults {

std::unique_ptr<FaultGame> MakeFaultGame() {
    using namespace blackjack;
    // The first chip on the own box; the exit asks first.
    return std::make_unique<BlackjackFaultGame>(FaultTable(Game010(), 3),
                                                std::vector<int>{button::kChip1},
                                                std::vector<BlackjackFaultGame::Point>{{400, 350}},
                                                std::vector<int>{button::kExit, button::kYes});
}

}  // namespace faults
