/*
 * Sends join requests, starts the game program when the server answers, and brings the lobby back
 * once it ends. OpenGameEntry and RequestGame fill the request record kept by the host, JoinGame
 * checks it and marks the join pending, and StartGameProgram trades pending for in-game.
 * OnOwnPlayerState follows the server's view of the player; when that says lobby while the process
 * still runs, it arms a watch and CheckGameEnded completes the return. The remembered game and
 * request flags decide which waiting buttons appear and whether LeaveGame sends anything.
 */
#include "Launch.h"

#include <system_error>

#include "HardcheckData.h"
#include "StartData.h"
#include "text/Big5.h"
#include "win/MessageBox.h"

namespace {

constexpr char kWindowModeFile[] = "WindowMode.txt";

}  // namespace

std::string GameCommandLine(std::string_view userId, std::string_view password,
                            std::string_view host, int32_t port, int32_t game) {
    // A password may hold a blank (the login reply carries it as it is): it
    // is carried encoded, so the line keeps its five fields.
    const std::string pass = win::EncodeLineField(password);
    // User ann, encoded password pw, host h, port 5000 and game 7 give " ann pw h 5000 7 ", with a
    // blank at both ends.
    std::string line = " ";
    for (std::string_view word : {userId, std::string_view(pass), host}) {
        line += word;
        line += ' ';
    }
    return line + std::to_string(port) + ' ' + std::to_string(game) + ' ';
}

// ---- Entering a game ----------------------------------------------------------

void cGameLauncher::OpenGameEntry(int game, int entryIndex) {
    // Game 24 in the VIP kind only opens a view and sends no join, so a pending join does not hold
    // it back.
    const bool vipView = host_.GetLobbyKind() == LobbyKind::Vip && game == 24;
    if (!vipView && CheckBusy()) return;
    const int param = host_.HotButtonParam(entryIndex);
    if (vipView) {
        host_.OpenVipView();
        return;
    }
    // A failed or absent pass leads to the test dialog instead of a join; the dialog can request
    // the game itself later.
    if (game == 1 && !CheckDataPasses(host_.InstallFolder())) {
        host_.ShowHardwareTest();
        return;
    }
    int flags = 0;
    if (game == 23) {
        if (host_.GetLobbyKind() == LobbyKind::NoHints) {
            host_.ShowMahjongDialog(game, param);
            return;
        }
        // The value ends up in lastRequestFlags_, where a nonzero value gives a mahjong pair game
        // its leave button and lets LeaveGame send its message.
        flags = 1;
    }
    RequestGame(game, param, flags, 0);
}

void cGameLauncher::RequestGame(int game, int stake, int flags, int option) {
    sTableRequest& r = host_.Request();
    // The record is shared and reused, so it is cleared first: nothing of the former request may
    // travel with this one. JoinGame reads it back through the host.
    r.Clear();
    r.create = 1;
    r.game = game;
    r.stake = stake;
    r.flags = flags;
    r.option = option;
    r.last = -1;
    JoinGame();
}

bool cGameLauncher::IsLowCreditEntry(const sTableRequest& request) const {
    // The last two digits of the stake are the level, so 299 counts and 300 does not. The unsigned
    // cast keeps the remainder between 0 and 99 even for a negative stake.
    return static_cast<uint32_t>(request.stake) % 100 == 99 &&
           (request.game == 23 || request.game == 27);
}

// Works on the request already in the host's record, so the caller must fill it first. Each
// refusal returns before the pending flag, currentGame_ and lastRequestFlags_ change, which leaves
// the notes about an earlier join intact.
void cGameLauncher::JoinGame() {
    sTableRequest& r = host_.Request();
    if (!IsGameNumber(r.game)) {
        host_.DebugLine("lobby: join of unknown game " + std::to_string(r.game) + " refused");
        return;
    }
    if (!CheckGameInstalled(r.game)) return;
    r.userId = text::CutBig5(host_.User().id, 23);
    LobbyFlags& flags = host_.Flags();
    if (!(flags & kLaunchConnected)) {
        host_.MessageBox(host_.Text(3), win::MB_OK);
        return;
    }
    if (flags & (kLaunchJoinPending | kLaunchInGame)) {
        ShowBusyNotice();
        return;
    }
    const GameCatalogue& cat = host_.Catalogue();
    // A stake of 1205 gives level 5; the whole stake still goes into the packet.
    const int level = static_cast<int>(static_cast<uint32_t>(r.stake) % 100);
    const int limit = host_.LevelLimit();
    // A limit of 0 means no limit. Otherwise a stake equal to the limit passes and a higher one is
    // refused.
    if (limit != 0 && limit < StakeForLevel(cat, r.game, level)) {
        host_.MessageBox(host_.Text(46), win::MB_OK);
        return;
    }
    const sUserRecord& user = host_.User();
    // Login type 0 skips the credit check and loses its request flags, except in games 10, 23 and
    // 27. Other login types are checked unless the lobby kind turns the check off.
    if (user.loginType == 0) {
        if (r.game != 10 && r.game != 23 && r.game != 27) r.flags = 0;
    } else if (host_.GetLobbyKind() != LobbyKind::NoCreditCheck) {
        const int64_t got =
            MinimumCredit(cat, user.credit, r.create, r.game, level, r.option, r.flags);
        // A result of -1 means the credit does not suffice or no value exists. Low credit entries
        // are let through in spite of it.
        if (got == -1 && !IsLowCreditEntry(r)) {
            // The first call gave no amount to show, so the same question is asked again with
            // kAnyCredit to learn the requirement for the message.
            const int64_t need =
                MinimumCredit(cat, kAnyCredit, r.create, r.game, level, r.option, r.flags);
            // A level or option the game has no value for has no requirement to show.
            host_.ShowErrorBox(host_.Text(5) + (need >= 0 ? std::to_string(need) : std::string()));
            if (host_.SingleGameMode()) host_.EndProgram();
            return;
        }
    }
    // From here the join counts as pending until the game starts, the start fails, the player
    // leaves or the server reports the player in the lobby.
    flags |= kLaunchJoinPending;
    currentGame_ = r.game;
    lastRequestFlags_ = r.flags;
    Send(BuildJoinGame(r));
    host_.PlaySound("Into.wav");
}

bool cGameLauncher::CheckGameInstalled(int game) {
    if (!host_.InstallCheck()) return true;
    const std::filesystem::path install = host_.InstallFolder();
    const std::string program = GameProgramName(game);
    // Drops the four characters of the extension: Game.exe belongs to the folder Game. The program
    // itself lies beside that folder, not in it, and both must exist for the game to count as
    // installed.
    const std::filesystem::path folder = install / program.substr(0, program.size() - 4);
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec) &&
        std::filesystem::is_regular_file(install / program, ec))
        return true;
    if (host_.MessageBox(InstallQuestion(host_.Text(44)), win::MB_YESNO) == win::IDYES) {
        if (std::filesystem::create_directory(folder, ec)) {
            host_.EndProgram();  // the updater installs the game into the new folder
        } else {
            host_.MessageBox(host_.Text(45), win::MB_OK);
        }
    }
    // Even after the folder was made the answer is false, so JoinGame stops and sends nothing
    // while the program is ending.
    return false;
}

bool cGameLauncher::CheckBusy() {
    // Halls mode lets the entry go on; JoinGame tests the pending flag again before it sends.
    if (!(host_.Flags() & kLaunchJoinPending) || host_.HallsMode()) return false;
    ShowBusyNotice();
    return true;
}

void cGameLauncher::ShowBusyNotice() {
    // Lobby kinds other than Standard get only the sound, with no text box.
    if (host_.GetLobbyKind() != LobbyKind::Standard) {
        host_.PlaySound("Error.wav");
        return;
    }
    const sGameTypeData* row = host_.Catalogue().Row(currentGame_);
    // Pending is tested first, so text 4 wins when both flags are set. A game without a catalogue
    // row gives empty brackets.
    const int n = (host_.Flags() & kLaunchJoinPending) ? 4 : 27;
    host_.ShowErrorBox(host_.Text(n) + "[" + (row ? row->name : std::string()) + "]");
}

// ---- Starting the program -----------------------------------------------------

void cGameLauncher::StartGameProgram(const GameStart& msg) {
    // One game at a time: a second start would replace a program that still
    // runs, and the replaced one would never be reaped.
    if (IsGameRunning()) {
        host_.DebugLine("lobby: start of game " + std::to_string(msg.game) +
                        " refused: a game is running");
        return;
    }
    sUserRecord& user = host_.User();
    // Credit is taken over and shown before the checks below, so it is up to date even if the
    // start is then refused.
    user.credit = msg.credit;
    host_.ShowMoney();

    const GameCatalogue& cat = host_.Catalogue();
    const sGameTypeData* row = cat.Row(msg.game);
    if (!row) {
        // The join stays pending until the server reports the player back.
        host_.DebugLine("lobby: start of unknown game " + std::to_string(msg.game) + " ignored");
        return;
    }
    const std::string name = GameProgramName(msg.game);
    // Host and port become fields of the command line, so they are checked before it is built.
    // Ports 1 to 65535 pass.
    if (!IsValidGameHost(msg.host) || msg.port <= 0 || msg.port > 65535) {
        StartFailed(name, "bad game server " + msg.host + ":" + std::to_string(msg.port));
        return;
    }
    const std::string line = GameCommandLine(user.id, user.password, msg.host, msg.port, msg.game);

    const std::filesystem::path install = host_.InstallFolder();
    int& fullScreen = host_.FullScreen();
    // Only the Standard kind derives the mode from the catalogue row; the other kinds keep the
    // setting they have.
    if (host_.GetLobbyKind() == LobbyKind::Standard) fullScreen = row->OnePlayerMachine() ? 0 : 1;
    const std::filesystem::path windowMode = install / kWindowModeFile;
    std::error_code ec;
    // The mere presence of the file selects window mode: full screen removes it, window mode
    // creates it empty. The error code keeps these calls from throwing, and a failure here does
    // not stop the start.
    if (fullScreen) {
        if (std::filesystem::exists(windowMode, ec)) {
            // Write permission is added first, since some systems refuse to remove a read-only
            // file.
            std::filesystem::permissions(
                windowMode,
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                std::filesystem::perm_options::add, ec);
            std::filesystem::remove(windowMode, ec);
        }
    } else if (!std::filesystem::exists(windowMode, ec)) {
        std::FILE* f = std::fopen(windowMode.c_str(), "wb");
        if (f) std::fclose(f);
    }

    const std::filesystem::path program = install / name;
    if (!std::filesystem::is_regular_file(program, ec)) {
        host_.ShowErrorBox(name + host_.Text(1));  // the join stays pending
        return;
    }
    // The former game may have ended before CheckGameEnded saw it. A watch still armed would carry
    // over to the new process.
    watchArmed_ = false;
    std::string error;
    process_ = host_.StartGame(program, install, line, error);
    if (!process_) {
        StartFailed(name, error);
        return;
    }
    host_.Flags() &= ~kLaunchJoinPending;
    EnterGameState();
}

// The lobby must not wait for a game that never ran: it comes back, the join
// is no longer pending, and the player is told.
void cGameLauncher::StartFailed(const std::string& programName, const std::string& why) {
    host_.DebugLine("lobby: " + programName + " not started: " + why);
    process_.reset();
    watchArmed_ = false;
    host_.Flags() &= ~kLaunchJoinPending;
    host_.ShowErrorBox(programName + host_.Text(1));
    // With FullSize the lobby was never minimised and the display mode is left alone, so there is
    // nothing to bring back.
    if (!host_.FullSize()) {
        RestoreDisplayMode();
        host_.RestoreApplication();
    }
}

// Can run twice for one game, once from the start and once from the player state, so its steps
// must bear repeating.
void cGameLauncher::EnterGameState() {
    host_.Flags() |= kLaunchInGame;
    LeaveWaitingView();
    host_.SetLobbyButtonVisible(kOpenTableButton, false);
}

void cGameLauncher::LeaveWaitingView() {
    host_.SetLobbyButtonVisible(kLeaveButton, false);
    host_.SetLobbyButtonVisible(kVipLeaveButton, false);
    host_.SetVipWaitBackground(false);
    if (host_.GetLobbyKind() == LobbyKind::Vip) {
        // Zero means that no level button has been held yet. The number is kept after the release,
        // so a later call may release the same button again.
        if (vipLevelButton_ != 0) host_.ReleaseVipLevelButton(vipLevelButton_);
        host_.ResetHighlights();
    }
}

// ---- The own player state and the game-end watch -------------------------------

void cGameLauncher::OnOwnPlayerState(const sPlayerEntry& entry) {
    // Entries are matched by nickname, and those of other players change nothing here.
    if (entry.name != host_.User().nickname) return;
    ownState_ = entry.state;
    host_.ShowOwnStateIcon(ownState_);
    switch (ownState_) {
        case kOwnInLobby: {
            host_.Flags() &= ~(kLaunchJoinPending | kLaunchInGame);
            LeaveWaitingView();
            if (!host_.FullSize()) {
                // The server can report the player back while the program is still closing. The
                // process is then kept and the watch armed, so the lobby returns only after it has
                // ended.
                if (IsGameRunning()) {
                    watchArmed_ = true;
                } else {
                    process_.reset();
                    RestoreDisplayMode();
                    host_.RestoreApplication();
                }
            }
            if (host_.RoomViewShown()) host_.SetLobbyButtonVisible(kOpenTableButton, true);
            if (host_.SingleGameMode()) host_.CloseLobby();
            break;
        }
        case kOwnWaiting: {
            host_.SetLobbyButtonVisible(kOpenTableButton, false);
            const sGameTypeData* row = host_.Catalogue().Row(currentGame_);
            // Without a catalogue row the kind of game is unknown, so no leave button is offered.
            if (!row) break;
            if (row->kind == kKindFixedSeats && row->minPlayers > 1) {
                // Stake 2 gives button 21. Stake 5 would give 24, which is the VIP leave button,
                // hence the range test before holding it.
                const int button = host_.Request().stake + kFirstVipLevelButton;
                if (host_.GetLobbyKind() == LobbyKind::Vip && host_.VipBackgroundVisible()) {
                    host_.SetLobbyButtonVisible(kVipLeaveButton, true);
                    host_.SetVipWaitBackground(true);
                    // The stake level comes from a table record: only a real level button is held.
                    if (button >= kFirstVipLevelButton && button <= kLastVipLevelButton) {
                        vipLevelButton_ = button;
                        host_.HoldVipLevelButton(button);
                    }
                } else {
                    host_.SetLobbyButtonVisible(kLeaveButton, true);
                }
            } else if (row->kind == kKindCardTable ||
                       (row->kind == kKindMahjongPair && lastRequestFlags_ != 0)) {
                host_.SetLobbyButtonVisible(kLeaveButton, true);
            }
            break;
        }
        case kOwnInGame:
            EnterGameState();
            // Only a game that runs takes the lobby's place on the screen.
            if (!host_.FullSize() && IsGameRunning()) host_.MinimiseApplication();
            break;
        default:
            break;
    }
}

bool cGameLauncher::IsGameRunning() {
    return process_ && process_->Running();
}

void cGameLauncher::CheckGameEnded() {
    // Disarming comes first, so the return to the lobby runs once for each armed watch.
    if (!watchArmed_ || IsGameRunning()) return;
    watchArmed_ = false;
    process_.reset();
    RestoreDisplayMode();
    host_.RestoreApplication();
}

void cGameLauncher::RestoreDisplayMode() {
    if (host_.FullSize()) return;
    const DisplayMode now = host_.CurrentDisplayMode();
    const DisplayMode saved = host_.SavedDisplayMode();
    // Only width and height are compared: a different frequency alone does not switch the mode.
    if (now.width != saved.width || now.height != saved.height) host_.SetDisplayMode(saved);
}

void cGameLauncher::LeaveGame() {
    const sGameTypeData* row = host_.Catalogue().Row(currentGame_);
    if (!row) return;
    // Fixed-seat games for one player and open rooms send no leave message, nor do banker and
    // mahjong pair games requested without flags. For these the pending flag stays as it is too.
    if ((row->kind == kKindFixedSeats && row->minPlayers <= 1) || row->kind == kKindOpenRoom)
        return;
    if ((row->kind == kKindBanker || row->kind == kKindMahjongPair) && lastRequestFlags_ == 0)
        return;
    host_.Flags() &= ~kLaunchJoinPending;
    Send(ShortMessage(kMsgLeaveGame));
}

void cGameLauncher::Send(std::span<const uint8_t> payload) {
    host_.SendPacket(payload.data(), static_cast<int>(payload.size()));
}
