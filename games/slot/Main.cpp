// The main form's life and the play's host on the frame library.
#include "Main.h"

#include <filesystem>

#include "SlotMediaNames.h"
#include "shell/MediaLoader.h"
#include "vcl/Application.h"
#include "vcl/IniFile.h"
#include "win/MessageBox.h"

// Connects the play to the frame library. Library and system events enter through the form's
// handlers and go to SlotPlay, whose requests come back through the SlotHost overrides here. These
// ask Lib() afresh on each call, because the library may be absent; without it, actions do nothing
// and queries give a neutral answer.
TForm1* Form1 = nullptr;

// SlotHost precedes SlotPlay in the base list, so the host part is already constructed when
// SlotPlay receives its reference. TForm1's overrides are not yet in force during SlotPlay's
// constructor.
TForm1::TForm1(QWidget* owner)
    : cGameForm(::Variant(19), owner), SlotPlay(static_cast<SlotHost&>(*this)) {
    SetBounds(0, 0, 800, 600);
}

TForm1::~TForm1() = default;

void TForm1::SendToServer(const slot::Outgoing& out) {
    auto m = NewMessage(out.id, out.size);
    slot::WriteOutgoing(m.bytes(), out);
    SendMessage(m);
}

void TForm1::SetPlayerMoneyStatus(int money, int who) {
    if (Lib()) Lib()->SetPlayerMoneyStatus(money, who);
}

int TForm1::GetMoneyStatus() {
    return Lib() ? Lib()->GetMoneyStatus() : 0;
}

// An empty result means no library, which differs from a balance of zero: OnSlotSetup then leaves
// the credits as they were.
std::optional<int> TForm1::PlayerMoney(int handle) {
    if (!Lib()) return std::nullopt;
    return Lib()->GetPlayerMoney(handle);
}

void TForm1::MoneyButtonShown(bool on) {
    if (Lib()) Lib()->SetMoneyVisible(on);
}

void TForm1::MoneyButtonAt(int x, int y) {
    if (Lib()) Lib()->SetMoneyButton(x, y);
}

bool TForm1::LinkClosed() {
    return Lib() && Lib()->LinkClosed();
}

void TForm1::HideLogo() {
    if (Lib()) Lib()->ShowLogo(false);
}

void TForm1::Snapshot() {
    if (Lib()) Lib()->ScreenSnap();
}

void TForm1::ButtonDown() {
    if (Lib()) Lib()->CheckButtonDown();
}

void TForm1::ButtonMove(int x, int y) {
    if (Lib()) Lib()->CheckButtonMove(x, y);
}

// Gives -1 when no button was released, otherwise the button's own number from GetEven().
int TForm1::ButtonUp() {
    cButton* b = Lib() ? Lib()->CheckButtonUp() : nullptr;
    return b ? b->GetEven() : -1;
}

void TForm1::Quit() {
    if (Application) Application->Terminate();
}

std::optional<TableStart> TForm1::Start() {
    cVantrel* lib = Lib();
    if (!lib) return std::nullopt;
    TableStart s;
    s.handle = lib->GetPlayerHandle();
    const char* name = lib->GetPlayerName(s.handle);
    // A std::string must not be built from a null pointer, so a missing name becomes an empty one.
    s.name = name ? name : "";
    s.money = lib->GetPlayerMoney(s.handle);
    s.divisor = lib->GetGameParam(4);
    s.roomMode = lib->GetGameParam(3);
    return s;
}

std::optional<MediaSettings> TForm1::LoadMedia(SlotScreen& screen, slot::SlotRound& round,
                                               const std::string& playerName) {
    cVantrel* lib = Lib();
    if (!lib) return std::nullopt;
    // A negative game parameter is raised to 0 before it numbers the folder, so -1 selects the
    // same set as 0.
    const std::filesystem::path folder =
        std::filesystem::path(lib->GetSourcePath()) /
        kit::Numbered(slot::media::kSetFolder, std::max(lib->GetGameParam(0), 0));
    const std::filesystem::path settings = folder / slot::media::kSettingsFile;
    // Checked before the screen is attached, so a missing settings file leaves the screen and the
    // round untouched.
    if (!std::filesystem::exists(settings)) {
        win::MessageBox(this, "File is not exists!!", "Error", win::MB_OK);
        return std::nullopt;
    }
    TIniFile iniFile(settings);
    screen.Attach(lib);
    MediaSettings s = screen.Load(kit::MediaReader(lib, iniFile, folder), round, playerName);
    // An empty caption in the settings keeps the form's present one.
    if (!s.caption.empty()) SetGameCaption(s.caption);
    return s;
}
