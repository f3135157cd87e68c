#include "Logoscreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <exception>
#include <string>

#include "Main.h"
#include "fc/Imager.h"
#include "vcl/Application.h"
#include "win/Debug.h"

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* owner) : TForm(owner) {
    Form5 = this;
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    Timer1 = std::make_unique<TTimer>(this);
    Timer1->SetEnabled(false);
    Timer1->SetInterval(50);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Image1 = new TfcImager(this);
    Image1->Stretch = true;
    if (Form1) resize(Form1->Width(), Form1->Height());
    Image1->setGeometry(rect());
    // Without its picture the splash stays plain: a box here would hold the
    // automatic start until somebody answers it.
    if (Form1) {
        try {
            Image1->Picture().LoadFromFile(Form1->GetSkinFolder() / "LogoBG.src");
        } catch (const std::exception& e) {
            win::OutputDebugString(std::string("lobby: splash picture not loaded: ") + e.what());
        }
    }
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

TForm5::~TForm5() {
    if (Form5 == this) Form5 = nullptr;
}

void TForm5::ArmTicks() {
    // The ticks lead to the start routine, which runs once per program.
    if (tickCount > 1) return;
    tickCount = 0;
    Timer1->SetEnabled(true);
}

// Showing arms the ticks too: a desktop that does not hand the splash the
// focus must not stop the automatic start.
void TForm5::FormShow() {
    ArmTicks();
}
void TForm5::FormActivate() {
    ArmTicks();
}

void TForm5::Timer1Timer() {
    if (!Form1) return;
    if (tickCount == 0) {
        Form1->Hide();
        tickCount = 1;
        return;
    }
    Timer1->SetEnabled(false);
    tickCount = 2;
    Form1->RunStartLobbyOnce();
}

// ---- Seams of the lobby window ------------------------------------------------

void TForm1::ShowSplash() {
    if (Form5)
        Form5->Show();
    else
        RunStartLobbyOnce();
}

void TForm1::HideSplash() {
    if (!Form5) return;
    Form5->Timer1->SetEnabled(false);
    Form5->Hide();
}
