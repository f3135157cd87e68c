// The waiting view of lobby kind 2 (game 24): its two backgrounds, the VIP
// name and the five counts. Made only when the skin has "VIPBG.src".
#pragma once

#include <array>
#include <vector>

#include "Handlers.h"
#include "Main.h"

class TfcImager;
class TfcLabel;

struct VipViewWidgets : FormPart {
    TfcImager* background = nullptr;             // Game024VIPBG
    TfcImager* wait = nullptr;                   // Game024VIPBG2
    TfcLabel* name = nullptr;                    // VIPName
    std::array<TfcLabel*, kVipLevels> params{};  // VIPParam0 .. VIPParam4
    std::vector<bool> animationsShown;           // while the view shows
};

// Game024VIPBG; the skin animations hide while it shows.
void ShowVipBackground(TForm1& form, bool on);
void ShowVipWait(TForm1& form, bool on);  // Game024VIPBG2
// VIPName and VIPParam0 .. VIPParam4 as the screen state has them.
void DrawVipLabels(TForm1& form);
