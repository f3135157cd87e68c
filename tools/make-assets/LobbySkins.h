// The lobby's sample skins. The installation's own skin (beside the program)
// is the halls skin; a second skin with hot buttons for a lobby of kind 2
// (VIP view) lies in kKind2Sample, complete, to be copied over the first.
#pragma once

#include <QRect>
#include <span>

#include "assets/Writer.h"

namespace lobbyskin {

using assets::fs::path;

inline constexpr const char* kKind2Sample = "Samples/Kind2";

// Login, talk, message, exchange, find-player, password and mahjong dialogs.
bool WriteDialogSkin(const path& root);
// Boards, hint panels and animations of the hot-button skin, with its halls
// keys for tests that switch it to halls mode.
bool WriteBoardSkin(const path& root);

// A hall: its hot button's identifier, name, games ("19,27(2)") or web link.
struct Hall {
    int identifier;
    const char* name;
    const char* gameData;
    const char* gameNet;
};
// Where a hall's game page and the room view put their six buttons.
struct HallGrid {
    QRect panel;        // TypePanel.src
    QRect firstButton;  // BtnLeft, BtnTop, BtnWidth, BtnHeight
    int stepX, stepY;   // BtnWidthAdd, BtnHeightAdd
    QRect title, icon;  // LobbyTitle, LobbyIcon
};
// The halls' pictures and keys ("HotButton_%d" in the order of halls).
bool WriteHalls(const path& src, assets::IniFile& dat, std::span<const Hall> halls,
                const HallGrid& grid);

}  // namespace lobbyskin
