/*
 * Turns clicks in the lobby window into navigation, dialogs and requests to the server. TForm1
 * passes a mouse release to LobbyNavigation, which reads an index and an id from the button's tag:
 * indexes below the hot button count open a hall or game entry, and the rest go by id through
 * RunLobbyCommand. The methods share currentHall and gamePage as the place in the halls, the room
 * view's shown state, and the bits of records_.flags that keep dialogs from opening over each
 * other. Web pages go through one replaceable opener.
 */
#include "Commands.h"

#include <QDesktopServices>
#include <QUrl>
#include <fstream>

#include "Animation.h"
#include "Catalogue.h"
#include "Changemoney.h"
#include "Chat.h"
#include "Errordialog.h"
#include "Findplayer.h"
#include "Handlers.h"
#include "HotButtonPage.h"
#include "LaunchForm.h"
#include "M16room.h"
#include "Main.h"
#include "Newroom.h"
#include "Newroomchun.h"
#include "Room.h"
#include "Skin.h"
#include "VipView.h"
#include "fc/Imager.h"
#include "text/Big5.h"
#include "vcl/IniFile.h"
#include "win/Debug.h"
#include "win/MessageBox.h"

namespace {

// Empty until SetWebOpener fills it, and while it is empty OpenWebPage uses the desktop's
// services.
WebOpener& Opener() {
    static WebOpener opener;
    return opener;
}

}  // namespace

// StrictMode makes malformed text an invalid URL instead of having it repaired. False means the
// address was refused or the opener reported failure; the user is not asked first.
bool OpenWebPage(std::string_view address) {
    const QUrl url(text::ToQString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) {
        win::OutputDebugString("lobby: not a web address, not opened");
        return false;
    }
    if (Opener()) return Opener()(url);
    return QDesktopServices::openUrl(url);
}

// Returns the former opener so that the caller can put it back. An empty function restores the
// desktop's own way of opening pages.
WebOpener SetWebOpener(WebOpener opener) {
    WebOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}

LobbyNavigation::LobbyNavigation(TForm& window, LobbyRecords& records, StartupState& startup,
                                 const MessageTexts& texts, LobbySender& sender,
                                 NavigationViews& views, const Areas& areas)
    : window_(window),
      records_(records),
      startup_(startup),
      texts_(texts),
      sender_(sender),
      views_(views),
      areas_(areas) {}

// To be asked before halls is indexed with currentHall, which can lie outside the list.
bool LobbyNavigation::CurrentHallValid() const {
    return currentHall >= 0 && size_t(currentHall) < halls.size();
}

// The hall's page; the halls of the skin draw it (none outside halls mode).
void LobbyNavigation::EnterHall(int hall, int page) {
    currentHall = hall;
    gamePage = page;
    views_.OpenHall(hall, page);
}

// The state lives in the skin, in startup_ and in the .cfg file, and all three change together
// here. The On button shows while full screen is off and the Off button while it is on, so just
// one of the pair is visible.
void LobbyNavigation::ToggleFullScreen() {
    Skin& skin = areas_.skin;
    skin.FullScreen = !skin.FullScreen;
    startup_.fullScreen = skin.FullScreen;
    skin.SetLobbyButtonVisible(kCmdFullScreenOn, !skin.FullScreen);
    skin.SetLobbyButtonVisible(kCmdFullScreenOff, skin.FullScreen != 0);
    TIniFile(startup_.ProgramFile(".cfg")).WriteBool("Setup", "FullScreen", skin.FullScreen != 0);
}

// Besides the .cfg entry, the choice goes to a sound control file as "100" or "0". Binary mode
// keeps the written line end as it is on every platform. A failed write is only logged, and the
// new setting stays in force.
void LobbyNavigation::ToggleSound() {
    Skin& skin = areas_.skin;
    skin.Sound = !skin.Sound;
    skin.SetLobbyButtonVisible(kCmdSoundOn, !skin.Sound);
    skin.SetLobbyButtonVisible(kCmdSoundOff, skin.Sound);
    TIniFile(startup_.ProgramFile(".cfg")).WriteBool("Setup", "Sound", skin.Sound);
    std::ofstream out(startup_.installFolder / kSoundControlFile,
                      std::ios::binary | std::ios::trunc);
    out << (skin.Sound ? "100" : "0") << "\r\n";
    if (!out) win::OutputDebugString("lobby: SoundControl.dat not written");
}

void LobbyNavigation::OpenExchange() {
    if (records_.flags & kFlagInGame) return;
    areas_.dialogs.SendMoneyExchange(1);
    // While this bit is set, fcImager1MouseUp ignores the lobby's buttons.
    records_.flags |= kFlagExchangeOpen;
    TfcLabel* credit = areas_.skin.fcLabel[2];
    areas_.dialogs.MoneyDialog().ShowExchange(credit ? credit->Caption() : std::string());
}

// With the room view open, pages stop at both ends: from page 0 a step of -1 does nothing.
// Otherwise StepHallPage decides, and its reopen result means a hall has to be entered again
// rather than just turned to another page.
void LobbyNavigation::StepPage(int direction) {
    RoomView& room = areas_.room;
    if (room.shown) {
        const int page = room.page + direction;
        if (page < 0 || page >= kRoomPages) return;
        room.page = page;
        room.ShowRoomPage();
        return;
    }
    const HallStep step = StepHallPage(halls, currentHall, gamePage, direction);
    if (step.reopen) return EnterHall(step.hall, step.page);
    gamePage = step.page;
    views_.ShowHallPage();
}

void LobbyNavigation::StepHotPage(int direction) {
    Skin& skin = areas_.skin;
    const int page =
        StepHotButtonPage(skin.CurrentPage, skin.HotCount(), skin.SlotsPerPage, direction);
    // An unchanged page is skipped only when there are no slots or no hot buttons; otherwise the
    // page is shown again even if the step led nowhere.
    if (page == skin.CurrentPage && (skin.SlotsPerPage <= 0 || skin.HotCount() <= 0)) return;
    skin.CurrentPage = page;
    views_.ShowHotButtonPage();
}

void LobbyNavigation::HallButton(int hall) {
    if (hall < 0 || size_t(hall) >= halls.size()) return;
    const Hall& h = halls[size_t(hall)];
    // Set before the branches, so it follows the hall clicked even when the click only opens a web
    // page or shows the notice.
    startup_.installCheck = h.updata;
    // Games come before the link: a hall with both opens its first page of games, and its link is
    // not used.
    if (h.games > 0) return EnterHall(hall, 0);
    if (!h.link.empty()) {
        OpenWebPage(h.link);
        return;
    }
    ShowMessageForm(text::B5("遊戲建構中,敬請期待"), text::B5("伺服器訊息"));
}

// Nothing happens while the exchange is open or when the sender is not a TfcImager.
void LobbyNavigation::fcImager1MouseUp(QWidget* sender, TShiftState shift, int x, int y) {
    if (records_.flags & kFlagExchangeOpen) return;
    auto* face = dynamic_cast<TfcImager*>(sender);
    if (!face) return;
    Skin& skin = areas_.skin;
    const int index = ButtonTagIndex(face->Tag);
    const int id = ButtonTagId(face->Tag);
    skin.SetButtonFrame(index, 0);
    skin.fcImager1MouseMove(sender, shift, x, y);
    // The index decides first. With 12 hot buttons, index 5 is a hall in halls mode and a game
    // entry otherwise, while index 12 and above are treated as lobby commands by id.
    if (index < skin.HotCount()) {
        if (skin.HallsMode()) return HallButton(index);
        return areas_.launcher.OpenGameEntry(id, index);
    }
    if (id >= kLobbyButtonCount) return;
    RunLobbyCommand(id);
}

void LobbyNavigation::RunLobbyCommand(int id) {
    switch (id) {
        case kCmdLeave:
        case kCmdVipLeave:
            return areas_.launcher.LeaveGame();
        case kCmdExit:
            window_.Close();
            return;
        case kCmdFullScreenOn:
        case kCmdFullScreenOff:
            return ToggleFullScreen();
        case kCmdSoundOn:
        case kCmdSoundOff:
            return ToggleSound();
        case kCmdExchange:
            return OpenExchange();
        case kCmdBack:
            // Back has two levels: from the room view to the hall's games, and from there to the
            // halls. A hall with exactly one game has no list worth stopping at, so both steps are
            // taken, the first one still being needed to hide the room view.
            if (!areas_.room.shown) return BackToHalls();
            BackToHallGames();
            if (CurrentHallValid() && halls[size_t(currentHall)].games == 1) BackToHalls();
            return;
        case kCmdPrevPage:
            return StepPage(-1);
        case kCmdNextPage:
            return StepPage(+1);
        case kCmdOpenTable:
            return OpenCreateRoomDialog();
        case kCmdFindPlayer:
            // Find-player switches hovering off here; BackToHalls clears the bit again when the
            // skin has a hover map.
            records_.flags |= kFlagHoverOff;
            areas_.dialogs.FindPlayerDialog().Show();
            return;
        case kCmdOnlineCount:
        case kCmdPlayerList: {
            const auto m = ShortMessage(id == kCmdOnlineCount ? kMsgCommand12 : kMsgCommand13);
            sender_.SendPacket(m.data(), int(m.size()));
            return;
        }
        case kCmdService:
            return areas_.chat.OpenServiceWindow();
        case kCmdPrevHotPage:
            return StepHotPage(-1);
        case kCmdNextHotPage:
            return StepHotPage(+1);
        case kCmdWebPage:
            // Only the first address is used, and a missing or empty list does nothing.
            if (const auto& list = areas_.skin.WebData; list && !list->empty())
                OpenWebPage(list->front());
            return;
        case kCmdLeaveVip:
            return areas_.vip.Leave();
        default:
            // The request carries the offset from the first VIP id: 0 for the first button, 2 for
            // the third. Other unknown ids are ignored.
            if (id >= kCmdFirstVipLevel && id <= kCmdLastVipLevel)
                areas_.launcher.RequestGame(kVipGameNumber, id - kCmdFirstVipLevel, 0, 0);
            return;
    }
}

// Picks one of three dialogs for the requested game. The row's kind is tested first, so the two
// kinds named there get TForm8 whatever the game number; then games 23 and 27 with a dialog flag
// get the mahjong dialog, and everything else gets TForm9.
void LobbyNavigation::OpenCreateRoomDialog() {
    LobbyFlags& flags = records_.flags;
    if (flags & (kFlagRoomDialogOpen | kFlagJoinPending)) return;
    const int game = records_.request.game;
    const sGameTypeData* row = LobbyCatalogue().Row(game);
    if (!row) return;
    // Set only once the game's row is found. Set earlier, an unknown game would leave the bit on
    // with no dialog open and block later attempts.
    flags |= kFlagRoomDialogOpen;
    if (row->kind == kKindBanker || row->kind == kKindMahjongPair) {
        TForm8& dialog = areas_.dialogs.RoomDialog8();
        dialog.SetupForGame(game);
        dialog.Show();
        return;
    }
    if (row->dialogFlag != 0 && (game == 23 || game == 27)) {
        return areas_.dialogs.ShowMahjongDialog(game, records_.request.stake);
    }
    TForm9& dialog = areas_.dialogs.RoomDialog9();
    dialog.SetupForGame(game);
    dialog.Show();
}

// The buttons are found by object name, numbered from 1 to kGamesPerHallPage, and numbers without
// a widget are skipped.
void LobbyNavigation::ShowGameTypeButtons(bool visible) {
    areas_.room.GameTypeImage()->SetVisible(visible);
    for (int k = 1; k <= kGamesPerHallPage; ++k)
        if (auto* b = window_.findChild<QWidget*>("GameTypeBtn" + QString::number(k)))
            b->setVisible(visible);
}

void LobbyNavigation::SetLobbyTitlePicture(const std::filesystem::path& picture) {
    if (auto* title = window_.findChild<TfcImager*>("LobbyTitle")) {
        title->Picture().LoadFromFile(picture);
        title->Invalidate();
    }
}

// Hides what belongs to a single hall and brings the animations back. currentHall and gamePage
// keep their values. Animation 5 is not in the list and keeps its state.
void LobbyNavigation::BackToHalls() {
    Skin& skin = areas_.skin;
    for (int n : {kCmdBack, kCmdPrevPage, kCmdNextPage}) skin.SetLobbyButtonVisible(n, false);
    ShowGameTypeButtons(false);
    for (const char* name : {"LobbyTitle", "LobbyIcon"})
        if (auto* w = window_.findChild<QWidget*>(name)) w->setVisible(false);
    for (int i : {0, 1, 2, 3, 4, 6, 7, 8}) areas_.animations.SetAnimationVisible(i, true);
    if (skin.HoverMap) records_.flags &= ~kFlagHoverOff;
    if (skin.HallsMode()) skin.SetLobbyButtonVisible(kCmdLeave, false);
}

void LobbyNavigation::BackToHallGames() {
    areas_.room.ShowRoomView(false);
    // Cleared before the hall is entered, because StepPage and the Back command use it to tell the
    // room view from the hall's pages.
    areas_.room.shown = false;
    areas_.skin.SetLobbyButtonVisible(kCmdOpenTable, false);
    EnterHall(currentHall, gamePage);
    // Outside a valid hall there is no entry to read, and installCheck keeps its last value.
    if (CurrentHallValid()) startup_.installCheck = halls[size_t(currentHall)].updata;
}

// The tag is the position in the player list, and one outside it is ignored, as is the user's own
// name. The tests run in order: a green label or a user with loginType 0 gets a notice, then icons
// 1 and 3 give a message with the player's name, and only what is left opens a talk window.
void LobbyNavigation::Man9DblClick(int tag) {
    auto& players = areas_.screen.players;
    if (tag < 0 || size_t(tag) >= players.size()) return;
    const auto& label = players[size_t(tag)];
    const sUserRecord& user = records_.user;
    if (label.name == user.nickname) return;
    auto box = [&](const std::string& text, const std::string& caption) {
        win::MessageBox(&window_, text, caption, win::MB_OK);
    };
    if (label.colour == PlayerColour::Green || user.loginType == 0)
        return box(texts_.Text(texts_.statusOffset + 5), texts_.Text(0));
    if (label.icon == 1) return box(label.name + texts_.Text(43), texts_.Text(42));
    if (label.icon == 3) return box(label.name + texts_.Text(41), texts_.Text(42));
    areas_.chat.OpenTalkWindow(label.name);
}

// ---- Seam of the lobby window ------------------------------------------------

void TForm1::fcImager1MouseUp(QWidget* sender, TMouseButton, TShiftState shift, int x, int y) {
    navigation().fcImager1MouseUp(sender, shift, x, y);
}
