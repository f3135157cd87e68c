// TForm1's shell and the bridge.
#include <QCursor>
#include <QKeyEvent>

#include "shell/Shell.h"
#include "text/Big5.h"

#ifdef SHELL_HAVE_ERRORBOX
#include "Errordialog.h"
TForm2* Form2 = nullptr;
#endif

// The bridge's callbacks find the form through this pointer. While it is null they do nothing.
cShellForm* ShellForm = nullptr;

void cBridge::ReceivePacket(char* buffer) {
    if (ShellForm) ShellForm->ReceivePacket(buffer);
}
void cBridge::RenderFrame() {
    if (ShellForm) ShellForm->RenderFrame();
}
void cBridge::LogicFrame() {
    if (ShellForm) ShellForm->LogicFrame();
}
void cBridge::WEBChangeMoney(int amount) {
    // The two machine games keep the library's empty body, the mahjong game an empty one.
    if (ShellForm && ShellForm->Variant.moneySlot == MoneySlot::Forward)
        ShellForm->MoneyDelta(amount);
}

cShellForm::cShellForm(const GameVariant& variant, QWidget* owner)
    : TForm(owner), Variant(variant) {
    ShellForm = this;
    SetCaption(text::B5(variant.designCaption));
    // The callback captures this form, so the registration must not outlive it.
    registration_ = std::make_unique<win::WindowRegistration>(Caption(), [this] { Close(); });
}

void cShellForm::SetGameCaption(std::string_view big5) {
    SetCaption(big5);
    // The registered title follows the caption, or a search by title would still find the old
    // name.
    if (registration_) registration_->SetTitle(big5);
}

cShellForm::~cShellForm() {
    // A newer form may have taken the pointer, and destroying the older one must not cut it off.
    if (ShellForm == this) ShellForm = nullptr;
}

// Order matters: the markers decide FullScreen and the game number is set before Initial uses
// them. If Initial fails, the application is told to end and AfterInitial is not run, but Bridge
// stays allocated until FormDestroy.
void cShellForm::FormCreate() {
    Bridge = new cBridge;
    Loaded = false;
    const auto folder = ShellFolder();
    FullScreen = !RunsInWindow(folder, Variant.debugModeMarker);
    if (FullScreen) {
        SetStayOnTop(true);
        SetBorderless(true);
    }
    RunModeResult mode = ReadRunMode(folder, CommandLine, Variant.rule);
    RunMode = mode.runMode;
    SeatNumber = mode.seatNumber;
    Bridge->SetGameNumber(Variant.game);  // its media folder Dunmoral/Game%03d
    InitialOk =
        Bridge->Initial(this, nullptr, nullptr, CommandLine, FullScreen, false, 800, 600, 16, true);
    if (!InitialOk) {
        if (Application) Application->Terminate();
        return;
    }
    if (RunMode == 2 && Variant.cursorOffScreen) QCursor::setPos(2000, 2000);
    if (Variant.iconAtStart && Application) Application->LoadIcon((folder / "Game.ico").string());
    if (Variant.blackBackground) Bridge->SetBackgroundColor(0, 0, 0);
    AfterInitial();
}

void cShellForm::FormDestroy() {
    // Lets a second call, or one before FormCreate, pass without effect.
    if (!Bridge) return;
    Bridge->Release();
    delete Bridge;  // Release has ended the library's part already
    Bridge = nullptr;
}

void cShellForm::FormCanResize(int&, int&, bool& resize) {
    if (Variant.refusesResize && GameState != 0) resize = false;
}

void cShellForm::FormKeyDown(uint16_t& key, TShiftState) {
    // Key 112 is F1. InitialOk is tested as well because Bridge is also non-null after a failed
    // Initial.
    if (Variant.snapOnF1 && key == 112 && Bridge && InitialOk) Bridge->ScreenSnap();
}

void CreateStartErrorBox(const GameVariant& variant) {
#ifdef SHELL_HAVE_ERRORBOX
    if (variant.errorBoxAtStart && Application) {
        // Saved and put back, so that creating and hiding the box leaves no change in whether the
        // main form is shown.
        bool show = Application->ShowMainForm;
        Application->CreateForm(Form2);
        Form2->Hide();
        Application->ShowMainForm = show;
    }
#else
    (void)variant;
#endif
}
