// The narrow interface through which the skin calls back into the lobby
// window.
#pragma once

#include "vcl/Forms.h"

class QWidget;

// What the skin calls of the rest of the window while it loads and while its
// buttons and names are used.
class SkinListener {
public:
    virtual void LoadAnimations() = 0;    // before the hot buttons
    virtual void LoadHalls() = 0;         // halls mode
    virtual void CreateHintPanels() = 0;  // not halls mode
    virtual void LoadBoards() = 0;        // after the lobby buttons
    virtual void ResetBoardHighlights() = 0;
    virtual void ShowHotButtonPage() = 0;
    virtual void SetHintShown(int index, bool on) = 0;
    // A double click on a player list name (the label's Tag, 0..9).
    virtual void Man9DblClick(int tag) = 0;
    // The release on a skin button.
    virtual void fcImager1MouseUp(QWidget* sender, TMouseButton button, TShiftState shift, int x,
                                  int y) = 0;

protected:
    ~SkinListener() = default;
};
