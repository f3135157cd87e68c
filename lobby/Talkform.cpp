/*
 * Shows a private talk with one peer: a chat view above an input line, laid out plainly first and
 * then moved to the places the skin gives. OpenTalk sets the peer and kind, and each line entered
 * goes to the chat object with both of them. That object is optional; without it, typed lines are
 * dropped. On closing, the window takes itself off the chat's books before it is freed.
 */
#include "Talkform.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <filesystem>

#include "Chat.h"
#include "ChatView.h"
#include "fc/Imager.h"
#include "text/Big5.h"
#include "vcl/Application.h"
#include "vcl/IniFile.h"
#include "win/Keys.h"

namespace {

int g_liveTalkWindows = 0;

}  // namespace

int TForm6::LiveCount() {
    return g_liveTalkWindows;
}

TForm6::TForm6(QWidget* owner, const std::optional<TalkSkin>& skin) : TForm(owner) {
    ++g_liveTalkWindows;
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    Image1 = new TfcImager(this);
    RichEdit1 = new ChatView(this);
    RichEdit1->setGeometry(8, 8, 304, 180);
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(kTalkInputLength);
    Edit1->setGeometry(8, 196, 304, 20);
    resize(320, 224);
    QObject::connect(Edit1, &QLineEdit::returnPressed, this,
                     [this] { Edit1KeyDown(win::VK_RETURN); });

    if (!skin) return;
    // A missing background is reported; the window still works without it.
    TApplication::Guarded([&] {
        Image1->Picture().LoadFromFile(skin->folder / "TalkBG.src");
        Image1->SizeToPicture();
        resize(Image1->Picture().Width(), Image1->Picture().Height());
    });
    // The background was created first but is lowered explicitly, so it cannot cover the text or
    // the input line.
    Image1->lower();
    if (std::filesystem::exists(skin->file)) {
        const TIniFile ini(skin->file);
        const auto key = [&](const char* k) { return ReadScreenInt(ini, "TalkForm", k, 0); };
        RichEdit1->setGeometry(key("MemoLeft"), key("MemoTop"), key("MemoWidth"),
                               key("MemoHeight"));
        Edit1->setGeometry(key("EditLeft"), key("EditTop"), key("EditWidth"), key("EditHeight"));
        RichEdit1->SetLinkDetection(true);
    }
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

TForm6::~TForm6() {
    --g_liveTalkWindows;
}

// Focusing the input line switches no input method on: nothing to clear here.
void TForm6::FormCreate() {}

void TForm6::OpenTalk(const std::string& peer, int kind) {
    // The shortened name is also the key FormClose hands to RemoveTalkWindow.
    peerName = text::CutBig5(peer, 24);
    talkKind = kind;
    SetCaption(peerName);
    Show();
}

void TForm6::Edit1KeyDown(uint16_t key) {
    if (key != win::VK_RETURN || Edit1->text().isEmpty()) return;
    // Copied before the clear below, which would leave nothing to send.
    const std::string line = text::FromQString(Edit1->text());
    // Emptied whether or not the flood guard lets the line out.
    Edit1->clear();
    if (chat_) chat_->SendPrivateTalk(talkKind, peerName, line);
}

// The size is locked from the first activation on, so the resizing done in the constructor is not
// affected.
void TForm6::FormActivate() {
    resizeLock = true;
}

void TForm6::FormCanResize(int&, int&, bool& resize) {
    if (resizeLock) resize = false;
}

// The chat must drop its reference first, because caFree deletes the window. The service window is
// forgotten by pointer, a player window by name.
void TForm6::FormClose(TCloseAction& action) {
    if (chat_) {
        if (talkKind == kTalkKindService)
            chat_->ForgetServiceTalk(this);
        else
            chat_->RemoveTalkWindow(peerName);
    }
    action = caFree;
}
