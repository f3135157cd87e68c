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
#include "Halls.h"
#include "Handlers.h"
#include "HotButtonPage.h"
#include "LaunchForm.h"
#include "M16room.h"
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

WebOpener& Opener() {
    static WebOpener opener;
    return opener;
}

Skin& SkinOf(TForm1& form) {
    return form.skin();
}

// The hall's page; the halls of the skin draw it (none outside halls mode).
void EnterHall(TForm1& form, int hall, int page) {
    auto& nav = form.navigation();
    nav.currentHall = hall;
    nav.gamePage = page;
    OpenHall(form, hall, page);
}

void ToggleFullScreen(TForm1& form) {
    Skin& skin = SkinOf(form);
    skin.FullScreen = !skin.FullScreen;
    form.startup.fullScreen = skin.FullScreen;
    skin.SetLobbyButtonVisible(kCmdFullScreenOn, !skin.FullScreen);
    skin.SetLobbyButtonVisible(kCmdFullScreenOff, skin.FullScreen != 0);
    TIniFile(form.ProgramFile(".cfg")).WriteBool("Setup", "FullScreen", skin.FullScreen != 0);
}

void ToggleSound(TForm1& form) {
    Skin& skin = SkinOf(form);
    skin.Sound = !skin.Sound;
    skin.SetLobbyButtonVisible(kCmdSoundOn, !skin.Sound);
    skin.SetLobbyButtonVisible(kCmdSoundOff, skin.Sound);
    TIniFile(form.ProgramFile(".cfg")).WriteBool("Setup", "Sound", skin.Sound);
    std::ofstream out(form.GetGameFolder() / kSoundControlFile, std::ios::binary | std::ios::trunc);
    out << (skin.Sound ? "100" : "0") << "\r\n";
    if (!out) win::OutputDebugString("lobby: SoundControl.dat not written");
}

void OpenExchange(TForm1& form) {
    if (form.records.flags & kFlagInGame) return;
    const auto m = BuildIntMessage(kMsgMoneyExchange, 1);
    form.SendPacket(m.data(), int(m.size()));
    form.records.flags |= kFlagExchangeOpen;
    TfcLabel* credit = SkinOf(form).fcLabel[2];
    form.dialogs().MoneyDialog().ShowExchange(credit ? credit->Caption() : std::string());
}

void StepPage(TForm1& form, int direction) {
    RoomView& room = form.room();
    if (room.shown) {
        const int page = room.page + direction;
        if (page < 0 || page >= kRoomPages) return;
        room.page = page;
        room.ShowRoomPage();
        return;
    }
    auto& nav = form.navigation();
    const HallStep step = StepHallPage(nav.halls, nav.currentHall, nav.gamePage, direction);
    if (step.reopen) return EnterHall(form, step.hall, step.page);
    nav.gamePage = step.page;
    ShowHallPage(form);
}

void StepHotPage(TForm1& form, int direction) {
    Skin& skin = SkinOf(form);
    const int page =
        StepHotButtonPage(skin.CurrentPage, skin.HotCount(), skin.SlotsPerPage, direction);
    if (page == skin.CurrentPage && (skin.SlotsPerPage <= 0 || skin.HotCount() <= 0)) return;
    skin.CurrentPage = page;
    form.ShowHotButtonPage();
}

void LeaveVipView(TForm1& form) {
    Skin& skin = SkinOf(form);
    for (int i = 0; i < skin.HotCount(); ++i) skin.SetHotButtonVisible(i, true);
    const auto& saved = form.vip().lobbyButtonsShown;
    for (int n = 2; n <= 5; ++n) skin.SetLobbyButtonVisible(n, saved[size_t(n - 2)]);
    form.vip().ShowBackground(false);
    form.vip().ShowWait(false);
    for (int n = kCmdLeaveVip; n <= kCmdLastVipLevel; ++n) skin.SetLobbyButtonVisible(n, false);
    auto& screen = form.screenState();
    screen.vipNameVisible = false;
    screen.vipParamsVisible = false;
    form.vip().DrawLabels();
    if (skin.IsLobbyButtonVisible(kCmdVipLeave)) {
        skin.SetLobbyButtonVisible(kCmdVipLeave, false);
        skin.SetLobbyButtonVisible(kCmdLeave, true);
    }
}

void HallButton(TForm1& form, int hall) {
    auto& nav = form.navigation();
    if (hall < 0 || size_t(hall) >= nav.halls.size()) return;
    const Hall& h = nav.halls[size_t(hall)];
    form.startup.installCheck = h.updata;
    if (h.games > 0) return EnterHall(form, hall, 0);
    if (!h.link.empty()) {
        OpenWebPage(h.link);
        return;
    }
    ShowMessageForm(text::B5("遊戲建構中,敬請期待"), text::B5("伺服器訊息"));
}

}  // namespace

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

WebOpener SetWebOpener(WebOpener opener) {
    WebOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}

void RunLobbyCommand(TForm1& form, int id) {
    switch (id) {
        case kCmdLeave:
        case kCmdVipLeave:
            return form.launcher().LeaveGame();
        case kCmdExit:
            form.Close();
            return;
        case kCmdFullScreenOn:
        case kCmdFullScreenOff:
            return ToggleFullScreen(form);
        case kCmdSoundOn:
        case kCmdSoundOff:
            return ToggleSound(form);
        case kCmdExchange:
            return OpenExchange(form);
        case kCmdBack:
            if (!form.room().shown) return BackToHalls(form);
            BackToHallGames(form);
            if (auto& nav = form.navigation(); nav.currentHall >= 0 &&
                                               size_t(nav.currentHall) < nav.halls.size() &&
                                               nav.halls[size_t(nav.currentHall)].games == 1)
                BackToHalls(form);
            return;
        case kCmdPrevPage:
            return StepPage(form, -1);
        case kCmdNextPage:
            return StepPage(form, +1);
        case kCmdOpenTable:
            return OpenCreateRoomDialog(form);
        case kCmdFindPlayer:
            form.records.flags |= kFlagHoverOff;
            form.dialogs().FindPlayerDialog().Show();
            return;
        case kCmdOnlineCount:
        case kCmdPlayerList: {
            const auto m = ShortMessage(id == kCmdOnlineCount ? kMsgCommand12 : kMsgCommand13);
            form.SendPacket(m.data(), int(m.size()));
            return;
        }
        case kCmdService:
            return form.chat().OpenServiceWindow();
        case kCmdPrevHotPage:
            return StepHotPage(form, -1);
        case kCmdNextHotPage:
            return StepHotPage(form, +1);
        case kCmdWebPage:
            if (const auto& list = SkinOf(form).WebData; list && !list->empty())
                OpenWebPage(list->front());
            return;
        case kCmdLeaveVip:
            return LeaveVipView(form);
        default:
            if (id >= kCmdFirstVipLevel && id <= kCmdLastVipLevel)
                form.launcher().RequestGame(kVipGameNumber, id - kCmdFirstVipLevel, 0, 0);
            return;
    }
}

void OpenCreateRoomDialog(TForm1& form) {
    LobbyFlags& flags = form.records.flags;
    if (flags & (kFlagRoomDialogOpen | kFlagJoinPending)) return;
    const int game = form.records.request.game;
    const sGameTypeData* row = LobbyCatalogue().Row(game);
    if (!row) return;
    flags |= kFlagRoomDialogOpen;
    if (row->kind == kKindBanker || row->kind == kKindMahjongPair) {
        TForm8& dialog = form.dialogs().RoomDialog8();
        dialog.SetupForGame(game);
        dialog.Show();
        return;
    }
    if (row->dialogFlag != 0 && (game == 23 || game == 27)) {
        return form.dialogs().ShowMahjongDialog(game, form.records.request.stake);
    }
    TForm9& dialog = form.dialogs().RoomDialog9();
    dialog.SetupForGame(game);
    dialog.Show();
}

void ShowGameTypeButtons(TForm1& form, bool visible) {
    form.room().GameTypeImage()->SetVisible(visible);
    for (int k = 1; k <= kGamesPerHallPage; ++k)
        if (auto* b = form.findChild<QWidget*>("GameTypeBtn" + QString::number(k)))
            b->setVisible(visible);
}

void SetLobbyTitlePicture(TForm1& form, const std::filesystem::path& picture) {
    if (auto* title = form.findChild<TfcImager*>("LobbyTitle")) {
        title->Picture().LoadFromFile(picture);
        title->Invalidate();
    }
}

void BackToHalls(TForm1& form) {
    Skin& skin = SkinOf(form);
    for (int n : {kCmdBack, kCmdPrevPage, kCmdNextPage}) skin.SetLobbyButtonVisible(n, false);
    ShowGameTypeButtons(form, false);
    for (const char* name : {"LobbyTitle", "LobbyIcon"})
        if (auto* w = form.findChild<QWidget*>(name)) w->setVisible(false);
    for (int i : {0, 1, 2, 3, 4, 6, 7, 8}) form.animations().SetAnimationVisible(i, true);
    if (skin.HoverMap) form.records.flags &= ~kFlagHoverOff;
    if (skin.HallsMode()) skin.SetLobbyButtonVisible(kCmdLeave, false);
}

void BackToHallGames(TForm1& form) {
    form.room().ShowRoomView(false);
    form.room().shown = false;
    SkinOf(form).SetLobbyButtonVisible(kCmdOpenTable, false);
    auto& nav = form.navigation();
    EnterHall(form, nav.currentHall, nav.gamePage);
    if (nav.currentHall >= 0 && size_t(nav.currentHall) < nav.halls.size())
        form.startup.installCheck = nav.halls[size_t(nav.currentHall)].updata;
}

void Man9DblClick(TForm1& form, int tag) {
    auto& screen = form.screenState();
    if (tag < 0 || size_t(tag) >= screen.players.size()) return;
    const auto& label = screen.players[size_t(tag)];
    const sUserRecord& user = form.records.user;
    if (label.name == user.nickname) return;
    auto box = [&](const std::string& text, const std::string& caption) {
        win::MessageBox(&form, text, caption, win::MB_OK);
    };
    if (label.colour == PlayerColour::Green || user.loginType == 0)
        return box(form.GetClientMessage(form.texts.statusOffset + 5), form.GetClientMessage(0));
    if (label.icon == 1)
        return box(label.name + form.GetClientMessage(43), form.GetClientMessage(42));
    if (label.icon == 3)
        return box(label.name + form.GetClientMessage(41), form.GetClientMessage(42));
    form.chat().OpenTalkWindow(label.name);
}

// ---- Seam of the lobby window ------------------------------------------------

void TForm1::fcImager1MouseUp(QWidget* sender, TMouseButton, TShiftState shift, int x, int y) {
    if (records.flags & kFlagExchangeOpen) return;
    auto* face = dynamic_cast<TfcImager*>(sender);
    if (!face) return;
    Skin& skin = SkinOf(*this);
    const int index = ButtonTagIndex(face->Tag);
    const int id = ButtonTagId(face->Tag);
    skin.SetButtonFrame(index, 0);
    skin.fcImager1MouseMove(sender, shift, x, y);
    if (index < skin.HotCount()) {
        if (skin.HallsMode()) return HallButton(*this, index);
        return launcher().OpenGameEntry(id, index);
    }
    if (id >= kLobbyButtonCount) return;
    RunLobbyCommand(*this, id);
}
