// The main form's life and the bridge from the library to the form.
#include "Main.h"

#include "vcl/Application.h"
#include "vcl/StringList.h"
#include "win/Paths.h"

#include <QCursor>

#include <cstring>
#include <filesystem>

TForm1* Form1 = nullptr;

void cBridge::ReceivePacket(char* buffer) {
    if (Form1) Form1->ReceivePacket(reinterpret_cast<const uint8_t*>(buffer));
}
void cBridge::RenderFrame() {
    if (Form1) Form1->RenderFrame();
}
void cBridge::LogicFrame() {
    if (Form1) Form1->LogicFrame();
}
void cBridge::WEBChangeMoney(int amount) {
    if (Form1) Form1->MoneyDelta(amount);
}

TForm1::TForm1(QWidget* owner) : TForm(owner) {
    SetCaption("Games");
    SetBounds(0, 0, 800, 600);
}

TForm1::~TForm1() = default;

char CommandLine[kCommandLineSize] = {};

void SetCommandLine(std::string_view text) {
    // Longer than the buffer: cut, the lobby's line is far shorter.
    const size_t n = std::min(text.size(), sizeof CommandLine - 1);
    std::memcpy(CommandLine, text.data(), n);
    CommandLine[n] = '\0';
}

int ReadRunMode(const std::filesystem::path& folder, const char* commandLine) {
    if (!commandLine || commandLine[0] == '\0') return 1;
    const auto file = folder / "ArcadeData.txt";
    if (!std::filesystem::exists(file)) return 0;
    TStringList lines;
    lines.LoadFromFile(file.string());
    // A file too short to name the seat marks no seat.
    if (lines.Count() < 8) return 3;
    return lines[7] == "Seat=0" ? 2 : 3;
}

void TForm1::FormCreate() {
    Bridge = new cBridge();
    Loaded = false;
    const auto folder = win::ProgramFolder();
    bool full = false;
    if (!std::filesystem::exists(folder / "WindowMode.txt") && !std::filesystem::exists(folder / "DebugMode.txt")) {
        SetStayOnTop(true);
        SetBorderless(true);
        full = true;
    }
    RunMode = ReadRunMode(folder, CommandLine);
    if (!Bridge->Initial(this, reinterpret_cast<HWND>(winId()), nullptr, CommandLine, full, false, 800, 600, 16,
                         true)) {
        if (Application) Application->Terminate();
        return;
    }
    if (RunMode == 2) QCursor::setPos(2000, 2000);
    Bridge->SetBackgroundColor(0, 0, 0);
}

void TForm1::FormDestroy() {
    if (Bridge) {
        Bridge->Release();
        Bridge = nullptr;
    }
}
