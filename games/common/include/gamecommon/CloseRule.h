// The window-close and F1 handlers that several programs share.
#pragma once

#include <cstdint>

namespace gamecommon {

inline constexpr uint16_t kKeyF1 = 112;

struct CloseDecision {
    bool close = false;      // let the window close (the program ends)
    bool openLeave = false;  // keep it open and start the game's own leave
    bool operator==(const CloseDecision&) const = default;
};

// RunMode above 1 closes at once; otherwise the close is refused and, when
// the money panel is idle and the table is loaded, the leave screen opens.
CloseDecision DecideClose(int runMode, bool moneyPanelBusy, bool loaded);

// F1 takes a screenshot once the game is loaded (in the programs that wait
// for it; the others pass loaded = true).
bool SnapsOnKey(uint16_t key, bool loaded);

}  // namespace gamecommon
