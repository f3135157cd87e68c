// The lobby window's side of the launcher: one cGameLauncher per window,
// reached through form.launcher(), with the window, the skin and the system
// behind it. Callers: the 15015 and 15012 handlers, the login reply, the
// buttons, tables and dialogs that enter or leave a game.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "Launch.h"
#include "Main.h"

// The launcher's host over the window (made by the window, before its
// launcher).
std::unique_ptr<LaunchHost> MakeWindowLaunchHost(TForm1& form);

// Login reply: catalogue adjustments and the test dialog's texts for the
// lobby kind; then, later in the reply, the names of "GameName.dat" beside
// the program.
void ApplyLobbyKindToLaunch(LobbyKind lobbyKind);
void LoadGameNames(const std::filesystem::path& programFolder);

// How the launcher shows its error boxes (the lobby's TForm2 unless a test
// replaces it); text and caption in Big5.
using ErrorBoxFn = std::function<void(const std::string& text, const std::string& caption)>;
ErrorBoxFn SetLaunchErrorBox(ErrorBoxFn fn);
