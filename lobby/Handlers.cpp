// The handlers of the messages that concern the lobby window as a whole:
// login reply, server status, fatal text, online count, credit, player list
// and states, the VIP counts and the server's quit.
#include "Handlers.h"

#include "Cabinet.h"
#include "Catalogue.h"
#include "Errordialog.h"
#include "LaunchForm.h"
#include "Skin.h"
#include "VipView.h"
#include "text/Big5.h"
#include "vcl/Application.h"
#include "vcl/IniFile.h"
#include "win/MessageBox.h"

#include <QDesktopServices>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <cstdio>

// The VIP text needs the wider type early on: n = 50000 gives 2500000101, while an int32_t ends at
// 2147483647.
std::string OnlineCountText(LobbyKind lobbyKind, int32_t n) {
    if (lobbyKind == LobbyKind::Standard) return std::to_string(n);
    // n x n overflows 32 bits for large counts; the text shows the true value.
    if (lobbyKind == LobbyKind::Vip) return std::to_string(int64_t(n) * n + 101);
    // Built on the first call that reaches this line and kept for the later ones.
    static const std::string prefix = text::B5("線上人數 : ");
    return prefix + std::to_string(n);
}

// Seats are summed over occupied tables only. With seatsPerTable 4, two tables of stake level 1
// holding 3 and 2 players and an empty third one give seated[1] = 5 and seats[1] = 8.
VipCounts CountVipTables(const TableList& list, int seatsPerTable) {
    VipCounts c;
    for (const sTableState& t : list.tables) {
        // The level indexes arrays of kVipLevels entries, so 5 and above must be dropped before
        // the additions.
        if (t.players == 0 || t.stakeLevel >= kVipLevels) continue;
        c.seated[t.stakeLevel] += t.players;
        c.seats[t.stakeLevel] += seatsPerTable;
    }
    return c;
}

namespace {

constexpr TColor kGreen = RGB(0, 128, 0);
constexpr TColor kNavy = RGB(0, 0, 128);
constexpr TColor kMaroon = RGB(128, 0, 0);

// Green leaves the switch, so it shares the final return with a value outside the enumeration.
TColor FontColourOf(PlayerColour c) {
    switch (c) {
        case PlayerColour::Navy:
            return kNavy;
        case PlayerColour::Maroon:
            return kMaroon;
        case PlayerColour::Green:
            break;
    }
    return kGreen;
}

// Man(i+1) and ManStatus(i+1) as the list's record i has them.
void DrawPlayer(TForm1& form, size_t i) {
    // A skin may lack either widget, so each pointer is tested; the state in screenState() is
    // complete without them.
    Skin& skin = form.skin();
    const auto& label = form.screenState().players[i];
    if (TfcLabel* man = skin.Man[i]) {
        man->SetFontColor(FontColourOf(label.colour));
        man->SetCaption(label.name);
        man->SetVisible(label.visible);
    }
    if (TfcImager* status = skin.ManStatus[i]) {
        // The list and the states set every mark again each update; the icon
        // it already shows is not copied and repainted again.
        if (label.iconVisible && (status->Tag != label.icon || status->Picture().Empty()))
            skin.SetIconImage(status, label.icon);
        // Set even when the picture was left alone: a mark that was hidden keeps its icon and may
        // only need showing again.
        status->SetVisible(label.iconVisible);
    }
}

// The handlers call this last, after their message box.
void EndProgram(TForm1& form) {
    form.Close();
    Application->Terminate();
}

}  // namespace

// While kFlagLoginHandled is set, a further reply is dropped whole. In halls mode a second pass
// would append the account to the web addresses again. The reply is stored in records first,
// because the later steps read it from there.
void TForm1::OnLoginReply(const LoginReply& reply) {
    if (records.flags & kFlagLoginHandled) return;
    records.flags |= kFlagLoginHandled;
    auto& screen = *screen_;
    records.user = reply.user;
    // A divisor below 1 would divide by zero or flip every amount's sign.
    SetMoneyDivisor(std::max<int32_t>(reply.divisor, 1));
    // OnlineCountText and the hint panels choose by this stored kind, not by the reply.
    records.lobbyKind = reply.lobbyKind;
    ApplyLobbyKindToLaunch(records.lobbyKind);
    records.levelLimit = reply.levelLimit;
    screen.vipName = reply.vipName;
    vip_->DrawLabels();
    // Qt hides a window whose flags change, so this has to come before ShowLobby.
    if (records.lobbyKind == LobbyKind::NoMinimise)
        setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    LoadGameNames(startup.programFolder);

    auto& skin = *skin_;
    if (skin.HallsMode()) {
        SetUpHallsScreen();
        // Without the coder the password never goes into a web address.
        if (const auto link = EncodeText("id=" + records.user.id + "&pw=" + records.user.password))
            AppendHallLinks(*link);
        // OnPlayerList goes by this flag when the skin has no ManListPanel; without it such a skin
        // would drop every list.
        screen.manListShown = true;
        if (skin.ManListPanel) skin.ManListPanel->SetVisible(true);
        for (TfcLabel* man : skin.Man)
            if (man) man->SetTransparent(true);
        if (TfcImager* icon = skin.UserIcon) {
            // The mark gets the size of one icon of the list, and only then its picture, number 0.
            icon->SetBounds(633, 182, skin.IconList.Width, skin.IconList.Height);
            skin.SetIconImage(icon, 0);
            icon->SetVisible(true);
            icon->raise();
        }
    }
    screen.nickname = records.user.nickname;
    if (auto* label = skin.fcLabel[1]) label->SetCaption(screen.nickname);
    ShowMoney();
    cabinet().SetCreditLive();
    records.flags |= kFlagConnected;
    ShowLobby();
    // ShowLobby has left the window hidden in this mode, and the one game is requested at once.
    if (Start().startMode == kStartSingleGame)
        launcher().RequestGame(startup.singleGameNumber, startup.singleGameParam, 0, 0);
}

// Does nothing before the login reply. A manual start also closes the login window; a single game
// start returns with the lobby still hidden and the splash untouched.
void TForm1::ShowLobby() {
    if (!(records.flags & kFlagLoginHandled)) return;
    if (Start().startMode == kStartManual) CloseLoginWindow();
    if (Start().startMode == kStartSingleGame) return;
    HideSplash();
    Application->ShowMainForm = true;
    Show();
}

// Codes 0, 1, 2, 4 and 7 show a box and end the program. Codes 3, 8, 9, 13 and 40 return without
// showing statusText here. All others reach the message form at the end.
void TForm1::OnServerStatus(int32_t code) {
    const auto box = [this](const std::string& text) { win::MessageBox(this, text, GetClientMessage(0), win::MB_OK); };
    // Any code may come; one without a text shows an empty box.
    const int64_t n = int64_t(texts.statusOffset) + code;
    // The sum is 64 bits wide, so a large code cannot overflow it. With statusOffset 100, code
    // 2147483647 gives 2147483747, which is above INT32_MAX, and the text stays empty.
    const std::string statusText = n >= 0 && n <= INT32_MAX ? GetClientMessage(int(n)) : std::string();
    switch (code) {
    case 0:
    case 7:
    case 1:
        // Flags, socket and timer are settled before the box, so the connection is already down
        // while the player reads the text.
        records.flags &= ~(kFlagConnectArmed | kFlagConnected);
        conn.socket.reset();  // gone without a logout
        Timer1->SetEnabled(false);
        box(code == 1 ? statusText + "\n" + GetClientMessage(11) + "\n" + GetClientMessage(12) + "\n" +
                            GetClientMessage(13)
                      : statusText);
        return EndProgram(*this);
    // Unlike the group above, these leave the connection flags and the socket as they are.
    case 2:
    case 4:
        Timer1->SetEnabled(false);
        box(statusText);
        return EndProgram(*this);
    case 3: return OpenSupportMail();
    case 8: records.user.chatMuted = 1; return;
    case 9: records.user.chatMuted = 0; return;
    case 13: return;
    case 40: return OnServerLost();
    case 11:
    case 12:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    // These codes end a pending join. The break, where other cases return, lets the text still be
    // shown below.
    case 32: records.flags &= ~kFlagJoinPending; break;
    default: break;
    }
    ShowMessageForm(statusText, GetClientMessage(0));
    // A single game start has no lobby window to go back to, so the program ends after the
    // message.
    if (Start().startMode == kStartSingleGame) Application->Terminate();
}

void TForm1::OpenSupportMail() {
    const TIniFile cfg(ProgramFile(".cfg"));
    const std::string address = cfg.ReadString("Setup", "SupportMail", "");
    // One plain address; anything that could add headers or change the
    // scheme is refused.
    const size_t at = address.find('@');
    // An @ at either end or a second one is refused. An empty setting has none at all and returns
    // here too, so without SupportMail nothing is opened.
    if (at == std::string::npos || at == 0 || at + 1 == address.size() || address.find('@', at + 1) != std::string::npos ||
        address.find_first_of(" \t\r\n?&#:/\\%<>\"") != std::string::npos)
        return;
    QUrl url;
    url.setScheme("mailto");
    url.setPath(text::ToQString(address));
    QUrlQuery query;
    query.addQueryItem("subject", text::ToQString(cfg.ReadString("Setup", "SupportSubject", "Problem report")));
    url.setQuery(query);
    QDesktopServices::openUrl(url);
}

void TForm1::OnFatalText(const std::string& text) {
    Timer1->SetEnabled(false);
    static const std::string caption = text::B5("錯誤訊息");
    win::MessageBox(this, text, caption, win::MB_OK);
    EndProgram(*this);
}

void TForm1::ShowOnlineCount(int32_t n) {
    auto& screen = *screen_;
    screen.onlineText = OnlineCountText(records.lobbyKind, n);
    if (auto* label = skin().fcLabel[0]) label->SetCaption(screen.onlineText);
}

void TForm1::OnMoney(int32_t credit) {
    records.user.credit = credit;
    ShowMoney();
}

// A list that arrives while the panel is hidden is dropped, not kept for later. isHidden() asks
// for the panel's own state, so a shown panel inside a window not yet visible still takes the
// list.
void TForm1::OnPlayerList(const PlayerList& list) {
    auto& screen = *screen_;
    const TfcPanel* panel = skin().ManListPanel;
    if (panel ? panel->isHidden() : !screen.manListShown) return;
    // Every slot is cleared first, so a shorter list leaves no old players: with 3 entries, slots
    // 3 and up stay hidden.
    for (auto& label : screen.players) {
        label.visible = false;
        label.iconVisible = false;
    }
    // Entries beyond the number of slots are ignored.
    const size_t n = std::min(list.entries.size(), screen.players.size());
    for (size_t i = 0; i < n; ++i) {
        auto& label = screen.players[i];
        label.colour = ColourOf(list.entries[i]);
        label.name = list.entries[i].name;
        label.visible = true;
        ShowPlayerStatusIcon(int(i), list.entries[i]);
    }
    // Goes over all slots, not just the first n, because the cleared ones must also be hidden on
    // the window.
    for (size_t i = 0; i < screen.players.size(); ++i) DrawPlayer(*this, i);
}

// The launcher gets the state in every lobby kind; the marks in the list follow single states only
// in the Standard kind.
void TForm1::OnPlayerState(const sPlayerEntry& entry) {
    launcher().OnOwnPlayerState(entry);
    if (records.lobbyKind != LobbyKind::Standard) return;
    const auto& players = screen_->players;
    for (size_t i = 0; i < players.size(); ++i) {
        // A cleared slot keeps its old name, so the name counts only while the slot is visible.
        // The first match ends the search.
        if (players[i].visible && players[i].name == entry.name) return ShowPlayerStatusIcon(int(i), entry);
    }
}

void TForm1::ShowPlayerStatusIcon(int index, const sPlayerEntry& entry) {
    auto& players = screen_->players;
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index < 0 || size_t(index) >= players.size()) return;
    auto& label = players[size_t(index)];
    // An icon the list does not have leaves the mark hidden.
    label.iconVisible = entry.state < kStatusIconCount;
    // Without a valid icon the former number stays, which does no harm while iconVisible is false.
    if (label.iconVisible) label.icon = entry.state;
    DrawPlayer(*this, size_t(index));
}

// A message that cannot be read leaves the former snapshot in place but sets every level to "0/0".
// For a game the catalogue does not have, the seats count as 0, so 5 seated players show as "5/0".
void TForm1::OnVipTables(PayloadView message) {
    auto& screen = *screen_;
    VipCounts counts;
    if (const auto list = ReadTableList(message)) {
        screen.vipSnapshot = Payload(message.begin(), message.end());
        const sGameTypeData* game = LobbyCatalogue().Row(list->game);
        counts = CountVipTables(*list, game ? game->maxPlayers : 0);
    }
    for (int k = 0; k < kVipLevels; ++k) {
        screen.vipParams[size_t(k)] =
            std::to_string(counts.seated[size_t(k)]) + "/" + std::to_string(counts.seats[size_t(k)]);
    }
    screen.vipParamsVisible = true;
    screen.vipNameVisible = true;
    vip_->DrawLabels();
}

void TForm1::RequestVipTables(int game) {
    const auto m = BuildIntMessage(kMsgVipRequest, game);
    SendPacket(m.data(), int(m.size()));
}

void TForm1::OnQuit() { QuitByServer(); }
