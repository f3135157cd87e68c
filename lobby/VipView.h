// The waiting view of lobby kind 2 (game 24): its two backgrounds, the VIP
// name and the five counts. Its widgets are made only when the skin has
// "VIPBG.src".
#pragma once

#include <array>
#include <vector>

#include "Handlers.h"

class QWidget;
class Skin;
class SkinAnimations;
class TfcImager;
class TfcLabel;

class VipView {
public:
    VipView(QWidget& window, Skin& skin, SkinAnimations& animations, LobbyScreenState& screen);

    // The backgrounds and labels at their places, hidden.
    void Layout();
    // Game 24's entry: the hot buttons and lobby buttons 2..5 give way to the
    // background and the level buttons; where the leave button showed, 24
    // stands in for it over the waiting picture.
    void Open();
    // Button 18: what Open hid comes back, the view and its labels go, and
    // the leave button stands where 24 stood.
    void Leave();
    bool BackgroundVisible() const;
    // Game024VIPBG; the skin animations hide while it shows.
    void ShowBackground(bool on);
    void ShowWait(bool on);  // Game024VIPBG2
    // VIPName and VIPParam0 .. VIPParam4 as the screen state has them.
    void DrawLabels();

    TfcImager* background = nullptr;             // Game024VIPBG
    TfcImager* wait = nullptr;                   // Game024VIPBG2
    TfcLabel* name = nullptr;                    // VIPName
    std::array<TfcLabel*, kVipLevels> params{};  // VIPParam0 .. VIPParam4
    // What opening the view hid, for the command that closes it: lobby
    // buttons 2..5.
    std::array<bool, 4> lobbyButtonsShown{};

private:
    QWidget& window_;
    Skin& skin_;
    SkinAnimations& animations_;
    LobbyScreenState& screen_;
    std::vector<bool> animationsShown_;  // while the view shows
};
