/*
 * Shows a text message in a frameless window that stays on top, with a single close button. The
 * constructor sets a plain layout, then replaces it with the skin's places and pictures when the
 * lobby and its skin file exist. ShowText swaps in the new text and shows the window, so one
 * window can serve many messages.
 */
#include "Usermessage.h"

#include "ChatView.h"
#include "FramedButton.h"
#include "Main.h"

#include "fc/ImageBtn.h"
#include "fc/Imager.h"
#include "vcl/Application.h"
#include "vcl/IniFile.h"

#include <QGuiApplication>
#include <QScreen>

#include <filesystem>

// Points to the window constructed last, or is null once that one is destroyed.
TForm13* Form13 = nullptr;

TForm13::TForm13(QWidget* owner) : TForm(owner), work_(std::make_unique<TBitmap>()) {
    Form13 = this;
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    fcImageForm1 = new TfcImageForm(this);
    RichEdit1 = new ChatView(this);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setGeometry(10, 10, 300, 160);
    fcImageBtn1 = new TfcImageBtn(this);
    fcImageBtn1->setGeometry(130, 180, 60, 24);
    resize(320, 214);
    fcImageBtn1->OnMouseEnter = [this](QWidget*) { fcImageBtn1MouseEnter(); };
    fcImageBtn1->OnMouseLeave = [this](QWidget*) { fcImageBtn1MouseLeave(); };
    fcImageBtn1->OnMouseUp = [this](QWidget*, TMouseButton, TShiftState, int, int) { fcImageBtn1MouseUp(); };

    const TForm1* lobby = Form1;
    // Without a lobby there is no skin to read; the plain layout stays and the centering below is
    // skipped.
    if (!lobby) return;
    const std::filesystem::path skinFile = lobby->ProgramFile(".dat");
    if (std::filesystem::exists(skinFile)) {
        const TIniFile ini(skinFile);
        const auto key = [&](const char* k) { return ReadScreenInt(ini, "UserMessage", k, 0); };
        RichEdit1->setGeometry(key("RichEdit_Left"), key("RichEdit_Top"), key("RichEdit_Width"),
                               key("RichEdit_Height"));
        if (ini.SectionExists("UserMessage")) {
            const auto skin = lobby->GetSkinFolder();
            // A load that throws skips the remaining steps in this block, so a missing background
            // also leaves the button at its plain place.
            TApplication::Guarded([&] {
                fcImageForm1->Picture().LoadFromFile(skin / "GMMessage.src");
                fcImageForm1->Picture().TransparentColor = clLime;
                fcImageForm1->Picture().Transparent = true;
                fcImageForm1->PictureChanged();
                // Follows PictureChanged so that the window takes the size of the new picture.
                resize(fcImageForm1->Width(), fcImageForm1->Height());
                fcImageBtn1->move(key("Btn_1_Left"), key("Btn_1_Top"));
                fcImageBtn1->Tag = 0;
                LoadFramedButton(*fcImageBtn1, ImageList1, skin / "GMMessageClose.src");
            });
        }
    }
    // Puts the background behind the text and the button.
    fcImageForm1->lower();
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

TForm13::~TForm13() {
    // A newer window may have taken over the pointer, and it must not be cleared then.
    if (Form13 == this) Form13 = nullptr;
}

void TForm13::ShowText(const std::string& text) {
    // Cleared first, so a message replaces the previous one instead of following it.
    RichEdit1->Clear();
    RichEdit1->AddLine(text);
    Show();
}

// Frame 1 shows while the pointer is on the button, and frame 0 returns when it leaves.
void TForm13::fcImageBtn1MouseEnter() { SetButtonFace(*fcImageBtn1, ImageList1, 1); }
void TForm13::fcImageBtn1MouseLeave() { SetButtonFace(*fcImageBtn1, ImageList1, 0); }
void TForm13::fcImageBtn1MouseUp() { Close(); }

void TForm13::FormDestroy() { work_.reset(); }
