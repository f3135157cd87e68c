// Game018 under the wire fault tests, against the blackjack server.
#include "BlackjackFaultGame.h"

namespace faults {

std::unique_ptr<FaultGame> MakeFaultGame() {
    using namespace blackjack;
    // A chip on the first box; the exit leaves at once.
    return std::make_unique<BlackjackFaultGame>(FaultTable(Game018(), 1), std::vector<int>{},
                                                std::vector<BlackjackFaultGame::Point>{{640, 280}},
                                                std::vector<int>{button::kExit});
}

}  // namespace faults
