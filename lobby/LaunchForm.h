// The lobby window's side of the launcher: one cGameLauncher per window,
// reached through Launcher(form), with the window, the skin and the system
// behind it. Callers: the 15015 and 15012 handlers, the login reply, the
// buttons, tables and dialogs that enter or leave a game.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>

#include "Launch.h"
#include "Main.h"

cGameLauncher& Launcher(TForm1& form);

// What opening the VIP view hid, for the command that closes it.
struct VipViewState : FormPart {
    std::array<bool, 4> lobbyButtonsShown{};  // lobby buttons 2..5
};

// Login reply: catalogue adjustments and the test dialog's texts for the
// lobby kind; then, later in the reply, the names of "GameName.dat".
void ApplyLobbyKindToLaunch(TForm1& form, LobbyKind lobbyKind);
void LoadGameNames(TForm1& form);

// How the launcher shows its error boxes (the lobby's TForm2 unless a test
// replaces it); text and caption in Big5.
using ErrorBoxFn = std::function<void(const std::string& text, const std::string& caption)>;
ErrorBoxFn SetLaunchErrorBox(ErrorBoxFn fn);
