/*
 * Decides window closing and F1 screenshots purely from the values passed in; callers do the
 * acting.
 */
#include "gamecommon/CloseRule.h"

namespace gamecommon {

CloseDecision DecideClose(int runMode, bool moneyPanelBusy, bool loaded) {
    if (runMode > 1) return {true, false};
    return {false, !moneyPanelBusy && loaded};
}

bool SnapsOnKey(uint16_t key, bool loaded) {
    return key == kKeyF1 && loaded;
}

}  // namespace gamecommon
