// The lobby window's chat and talk handlers.
#include "Chat.h"

#include "ChatView.h"
#include "Errordialog.h"
#include "wire/Messages.h"
#include "Talkform.h"
#include "Usermessage.h"

#include "fc/Panel.h"
#include "text/Big5.h"
#include "vcl/Application.h"
#include "win/Debug.h"
#include "win/Keys.h"

#include <QApplication>
#include <QLineEdit>

#include <algorithm>

std::string TrimBlanks(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

std::optional<std::string> PublicChatLine(std::string_view nickname, std::string_view typed) {
    const std::string text = TrimBlanks(typed);
    if (text.empty()) return std::nullopt;
    // The field keeps a closing zero.
    return text::CutBig5(std::string(nickname) + ":" + text, kTalkTextWidth - 1);
}

namespace {

ChatState& Chat(TForm1& form) { return form.Part<ChatState>(); }

// A window of this program whose title is exactly `title`.
bool WindowTitled(std::string_view title) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (const auto* f = qobject_cast<TForm*>(w); f && f->Caption() == title) return true;
    }
    return false;
}

void Prune(ChatState& chat) {
    std::erase_if(chat.talkWindows, [](const QPointer<TForm6>& w) { return w.isNull(); });
}

TForm6* NewTalkWindow() {
    if (TForm6::LiveCount() >= kMaxTalkWindows) {
        win::OutputDebugString("lobby: too many talk windows open, line dropped");
        return nullptr;
    }
    TForm6* w = nullptr;
    if (Application)
        Application->CreateForm(w);
    else {
        w = new TForm6(nullptr);
        w->InitForm();
    }
    return w;
}

void Restore(TForm6* w) {
    if (w->isMinimized()) w->showNormal();
    w->Show();
}

}  // namespace

void Edit1KeyDown(TForm1& form, uint16_t key) {
    auto& chat = Chat(form);
    if (key == win::VK_RETURN && chat.Edit1) SendPublicChat(form, text::FromQString(chat.Edit1->text()));
}

bool CanChat(TForm1& form) { return Chat(form).floodCounter == 0; }

void SendPublicChat(TForm1& form, const std::string& text) {
    auto& chat = Chat(form);
    if (!CanChat(form)) return;
    if (const auto line = PublicChatLine(form.records.user.nickname, text)) {
        AppendChatLine(form, *line);
        if (form.records.user.chatMuted == 0) {
            const auto m = BuildPublicChat(*line);
            form.SendPacket(m.data(), int(m.size()));
        }
    }
    chat.floodCounter = kFloodDelay;
    if (chat.Edit1) chat.Edit1->clear();
}

void AppendChatLine(TForm1& form, std::string_view line) { AppendTalkLine(Chat(form).RichEdit1, line); }

void AppendTalkLine(ChatView* view, std::string_view text) {
    if (view) view->AppendLine(text);
}

TForm6* OpenTalkWindow(TForm1& form, const std::string& peer) {
    auto& chat = Chat(form);
    Prune(chat);
    if (!WindowTitled(peer)) {
        TForm6* w = NewTalkWindow();
        if (!w) return nullptr;
        w->OpenTalk(peer, kTalkKindPlayer);
        chat.talkWindows.emplace_back(w);
        return w;
    }
    for (const auto& w : chat.talkWindows) {
        if (w->peerName == peer) {
            Restore(w);
            return w;
        }
    }
    return nullptr;  // the title is some other window's
}

void RemoveTalkWindow(TForm1& form, std::string_view peer) {
    auto& list = Chat(form).talkWindows;
    const auto it = std::find_if(list.begin(), list.end(), [&](const QPointer<TForm6>& w) {
        return w && w->peerName == peer;
    });
    if (it != list.end()) list.erase(it);
    Prune(Chat(form));
}

void SendPrivateTalk(TForm1& form, int kind, const std::string& peer, const std::string& text) {
    auto& chat = Chat(form);
    if (!CanChat(form)) return;
    const sUserRecord& user = form.records.user;
    if (user.chatMuted == 0 || kind != kTalkKindPlayer) {
        const auto m = BuildPrivateTalk({kind, user.nickname, peer, text});
        form.SendPacket(m.data(), int(m.size()));
        chat.floodCounter = kFloodDelay;
        return;
    }
    if (TForm6* w = OpenTalkWindow(form, peer)) w->RichEdit1->AddLine(user.nickname + ":" + text);
}

void ShowServiceTalk(TForm1& form, const std::string& name) {
    auto& chat = Chat(form);
    if (WindowTitled(name) && chat.serviceTalk) {
        Restore(chat.serviceTalk);
        return;
    }
    TForm6* w = NewTalkWindow();
    if (!w) return;
    chat.serviceTalk = w;
    w->OpenTalk(name, kTalkKindService);
}

void ForgetServiceTalk(TForm1& form, TForm6* window) {
    auto& chat = Chat(form);
    if (chat.serviceTalk == window) chat.serviceTalk = nullptr;
}

void ShowPublicTalkPanel(TForm1& form) {
    auto& chat = Chat(form);
    if (!chat.PublicTalkPanel) return;
    chat.PublicTalkPanel->move(kChatPanelLeft, kChatPanelTop);
    chat.PublicTalkPanel->ParentBackground = false;
    chat.PublicTalkPanel->SetVisible(true);
    chat.PublicTalkPanel->raise();
}

// ---- Seams of the lobby window ------------------------------------------------

void TForm1::CreateTalkList() {
    auto& chat = Chat(*this);
    chat.talkWindows.clear();
    chat.serviceTalk = nullptr;
    chat.floodCounter = 0;
    if (chat.PublicTalkPanel) return;
    chat.PublicTalkPanel = new TfcPanel(this);
    chat.PublicTalkPanel->setGeometry(kChatPanelLeft, kChatPanelTop, 330, 110);
    chat.RichEdit1 = new ChatView(chat.PublicTalkPanel);
    chat.RichEdit1->setGeometry(0, 0, 330, 86);
    chat.RichEdit1->setStyleSheet("background-color: #87CEEB;");
    chat.Edit1 = new QLineEdit(chat.PublicTalkPanel);
    chat.Edit1->setGeometry(0, 88, 330, 22);
    QObject::connect(chat.Edit1, &QLineEdit::returnPressed, this, [this] { Edit1KeyDown(*this, win::VK_RETURN); });
    chat.PublicTalkPanel->SetVisible(false);
}

void TForm1::FloodTick() {
    auto& chat = Chat(*this);
    if (chat.floodCounter > 0) --chat.floodCounter;
}

void TForm1::OnChatLine(const std::string& line) { AppendChatLine(*this, line); }

void TForm1::OnPrivateTalk(const PrivateTalk& talk) {
    if (talk.kind == kTalkKindPlayer) {
        if (records.flags & kFlagInGame) return;
        const std::string& peer = talk.from == records.user.nickname ? talk.to : talk.from;
        if (TForm6* w = OpenTalkWindow(*this, peer)) AppendTalkLine(w->RichEdit1, talk.text);
    } else if (talk.kind == kTalkKindService) {
        ShowServiceTalk(*this, talk.from);
        if (auto& w = Chat(*this).serviceTalk) AppendTalkLine(w->RichEdit1, talk.text);
    }
}

void TForm1::OnServiceWindow(const std::string& name) { ShowServiceTalk(*this, name); }

void TForm1::OnUserMessage(const std::string& text) {
    if (Form13) Form13->ShowText(text);
}

void TForm1::OnServerText(const std::string& text) { ShowMessageForm(text, GetClientMessage(0)); }
