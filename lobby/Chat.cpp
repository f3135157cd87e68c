// The lobby window's chat and talk handlers.
#include "Chat.h"

#include <QApplication>
#include <QLineEdit>
#include <algorithm>

#include "ChatView.h"
#include "Errordialog.h"
#include "LobbySender.h"
#include "Main.h"
#include "Talkform.h"
#include "Usermessage.h"
#include "fc/Panel.h"
#include "text/Big5.h"
#include "vcl/Application.h"
#include "win/Debug.h"
#include "win/Keys.h"
#include "wire/Messages.h"

// Strips spaces and tabs at both ends and leaves inner ones. The second byte of a Big5 character
// is 0x40 or above, so comparing bytes cannot take half a character away.
std::string TrimBlanks(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// "Ann" typing " hi " gives "Ann:hi"; blanks alone give nothing. The length limit covers the
// nickname and colon too, so a long name leaves less room for text.
std::optional<std::string> PublicChatLine(std::string_view nickname, std::string_view typed) {
    const std::string text = TrimBlanks(typed);
    if (text.empty()) return std::nullopt;
    // The field keeps a closing zero.
    return text::CutBig5(std::string(nickname) + ":" + text, kTalkTextWidth - 1);
}

namespace {

// A window of this program whose title is exactly `title`.
bool WindowTitled(std::string_view title) {
    // Hidden windows are in this list as well, so a title counts even when its window is not on
    // screen.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (const auto* f = qobject_cast<TForm*>(w); f && f->Caption() == title) return true;
    }
    return false;
}

void Restore(TForm6* w) {
    if (w->isMinimized()) w->showNormal();
    w->Show();
}

}  // namespace

LobbyChat::LobbyChat(QWidget& window, const LobbyRecords& records, LobbySender& sender,
                     const StartupState& startup)
    : window_(window), records_(records), sender_(sender), startup_(startup) {}

LobbyChat::~LobbyChat() {
    // Talk windows outlive the lobby window's areas; they no longer send.
    for (const auto& w : talkWindows_)
        if (w) w->SetChat(nullptr);
    if (serviceTalk_) serviceTalk_->SetChat(nullptr);
}

// A QPointer turns null when its window is deleted. Dropping those first lets OpenTalkWindow use
// the entries without testing each one.
void LobbyChat::Prune() {
    std::erase_if(talkWindows_, [](const QPointer<TForm6>& w) { return w.isNull(); });
}

// Returns nullptr once kMaxTalkWindows are alive, which callers must check. The new window is not
// recorded here: the caller puts it in talkWindows_ or serviceTalk_.
TForm6* LobbyChat::NewTalkWindow() {
    if (TForm6::LiveCount() >= kMaxTalkWindows) {
        win::OutputDebugString("lobby: too many talk windows open, line dropped");
        return nullptr;
    }
    TalkSkin skin{startup_.skinFolder, startup_.programPath};
    skin.file.replace_extension(".dat");
    TForm6* w = nullptr;
    if (Application)
        Application->CreateForm(w, std::move(skin));
    else {
        w = new TForm6(nullptr, std::move(skin));
        // Without an Application object the form is created and initialised by hand.
        w->InitForm();
    }
    w->SetChat(this);
    return w;
}

void LobbyChat::Edit1KeyDown(uint16_t key) {
    if (key == win::VK_RETURN && Edit1) SendPublicChat(text::FromQString(Edit1->text()));
}

// A muted user still sees the line in the own view, but nothing is sent. The flood delay starts
// and the field is cleared even when the text was only blanks.
void LobbyChat::SendPublicChat(const std::string& text) {
    if (!CanChat()) return;
    if (const auto line = PublicChatLine(records_.user.nickname, text)) {
        AppendChatLine(*line);
        if (records_.user.chatMuted == 0) {
            const auto m = BuildPublicChat(*line);
            sender_.SendPacket(m.data(), int(m.size()));
        }
    }
    floodCounter_ = kFloodDelay;
    if (Edit1) Edit1->clear();
}

void LobbyChat::AppendChatLine(std::string_view line) {
    AppendTalkLine(RichEdit1, line);
}

void AppendTalkLine(ChatView* view, std::string_view text) {
    if (view) view->AppendLine(text);
}

// Finds or creates the window for a peer, going by window titles first. The result is nullptr at
// the window limit or when the title belongs to a window outside the list, and callers then drop
// the line.
TForm6* LobbyChat::OpenTalkWindow(const std::string& peer) {
    Prune();
    if (!WindowTitled(peer)) {
        TForm6* w = NewTalkWindow();
        if (!w) return nullptr;
        w->OpenTalk(peer, kTalkKindPlayer);
        talkWindows_.emplace_back(w);
        return w;
    }
    for (const auto& w : talkWindows_) {
        if (w->peerName == peer) {
            Restore(w);
            return w;
        }
    }
    return nullptr;  // the title is some other window's
}

void LobbyChat::RemoveTalkWindow(std::string_view peer) {
    // Entries may be null here, as the pruning comes only afterwards.
    const auto it =
        std::find_if(talkWindows_.begin(), talkWindows_.end(),
                     [&](const QPointer<TForm6>& w) { return w && w->peerName == peer; });
    if (it != talkWindows_.end()) talkWindows_.erase(it);
    Prune();
}

// Muting holds back talk between players only; service talk is still sent. A muted line is just
// shown in the peer's window and starts no flood delay. A sent line is not added here:
// OnPrivateTalk shows it if it comes back under the user's own nickname.
void LobbyChat::SendPrivateTalk(int kind, const std::string& peer, const std::string& text) {
    if (!CanChat()) return;
    const sUserRecord& user = records_.user;
    if (user.chatMuted == 0 || kind != kTalkKindPlayer) {
        const auto m = BuildPrivateTalk({kind, user.nickname, peer, text});
        sender_.SendPacket(m.data(), int(m.size()));
        floodCounter_ = kFloodDelay;
        return;
    }
    if (TForm6* w = OpenTalkWindow(peer)) w->RichEdit1->AddLine(user.nickname + ":" + text);
}

void LobbyChat::OnPrivateTalk(const PrivateTalk& talk) {
    if (talk.kind == kTalkKindPlayer) {
        if (records_.flags & kFlagInGame) return;
        // The window is named after the other side: for user Ann, talk from Ann to Bob and from
        // Bob to Ann both land in Bob's window.
        const std::string& peer = talk.from == records_.user.nickname ? talk.to : talk.from;
        if (TForm6* w = OpenTalkWindow(peer)) AppendTalkLine(w->RichEdit1, talk.text);
    } else if (talk.kind == kTalkKindService) {
        ShowServiceTalk(talk.from);
        // Tested again because ShowServiceTalk may have hit the window limit and opened nothing.
        if (serviceTalk_) AppendTalkLine(serviceTalk_->RichEdit1, talk.text);
    }
}

// Both conditions are needed: another window may happen to carry this title while no service talk
// is open, and then a new one is still made.
void LobbyChat::ShowServiceTalk(const std::string& name) {
    if (WindowTitled(name) && serviceTalk_) {
        Restore(serviceTalk_);
        return;
    }
    TForm6* w = NewTalkWindow();
    if (!w) return;
    serviceTalk_ = w;
    w->OpenTalk(name, kTalkKindService);
}

void LobbyChat::ForgetServiceTalk(TForm6* window) {
    // Compared first, so an older window that closes does not clear the pointer to a newer one.
    if (serviceTalk_ == window) serviceTalk_ = nullptr;
}

// With no service window open this only sends the request. The window itself appears through
// ShowServiceTalk, once the server names the service or its first talk arrives.
void LobbyChat::OpenServiceWindow() {
    if (serviceTalk_) return Restore(serviceTalk_);
    const auto m = ShortMessage(kMsgServiceRequest);
    sender_.SendPacket(m.data(), int(m.size()));
}

// Does nothing until CreateTalkList has built the panel.
void LobbyChat::ShowPublicTalkPanel() {
    if (!PublicTalkPanel) return;
    PublicTalkPanel->move(kChatPanelLeft, kChatPanelTop);
    PublicTalkPanel->ParentBackground = false;
    PublicTalkPanel->SetVisible(true);
    PublicTalkPanel->raise();
}

// Every call resets the talk state, but the widgets are built only once. Clearing the list forgets
// the talk windows without closing them.
void LobbyChat::CreateTalkList() {
    talkWindows_.clear();
    serviceTalk_ = nullptr;
    floodCounter_ = 0;
    if (PublicTalkPanel) return;
    PublicTalkPanel = new TfcPanel(&window_);
    PublicTalkPanel->setGeometry(kChatPanelLeft, kChatPanelTop, 330, 110);
    RichEdit1 = new ChatView(PublicTalkPanel);
    RichEdit1->setGeometry(0, 0, 330, 86);
    RichEdit1->SetBackground(QColor(0x87, 0xCE, 0xEB));
    // The view's 86, a gap of 2 and the field's 22 fill the panel's height of 110.
    Edit1 = new QLineEdit(PublicTalkPanel);
    Edit1->setGeometry(0, 88, 330, 22);
    QObject::connect(Edit1, &QLineEdit::returnPressed, &window_,
                     [this] { Edit1KeyDown(win::VK_RETURN); });
    // Stays hidden until ShowPublicTalkPanel.
    PublicTalkPanel->SetVisible(false);
}

// Counts the delay set by a sent line down by one per tick and stops at 0.
void LobbyChat::FloodTick() {
    if (floodCounter_ > 0) --floodCounter_;
}

// ---- Handlers of the lobby window ---------------------------------------------

void TForm1::FloodTick() {
    chat_->FloodTick();
}

void TForm1::OnChatLine(const std::string& line) {
    chat_->AppendChatLine(line);
}

void TForm1::OnPrivateTalk(const PrivateTalk& talk) {
    chat_->OnPrivateTalk(talk);
}

void TForm1::OnServiceWindow(const std::string& name) {
    chat_->ShowServiceTalk(name);
}

void TForm1::OnUserMessage(const std::string& text) {
    if (Form13) Form13->ShowText(text);
}

void TForm1::OnServerText(const std::string& text) {
    ShowMessageForm(text, GetClientMessage(0));
}
