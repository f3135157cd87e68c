// What every game program shares: the entry with its command-line buffer,
// the main form's shell, the bridge to the frame library, RunMode from
// "ArcadeData.txt", window or full screen from the marker files, and the
// table of what each of the nine programs does differently.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Vantrel.h"
#include "vcl/Application.h"
#include "vcl/Forms.h"
#include "win/WindowRegistry.h"

// ---- the command line ----

inline constexpr size_t kCommandLineSize = 120;
// The text after the program name, at most 119 characters and a zero.
extern char CommandLine[kCommandLineSize];

// Copies text into the buffer; false (buffer left empty) when it does not fit.
bool SetCommandLine(std::string_view text);
// The lobby's hand-over when there is one, else the argument list joined as
// the lobby writes it (" a b c "), else empty.
std::string GameCommandLineText(int argc, char** argv);

// ---- RunMode ----

enum class RunModeRule { Seat, OnlyShow };

struct RunModeResult {
    int runMode = 1;
    int seatNumber = 0;  // rule Seat: the seventh line's number
};

// Lines of "ArcadeData.txt", each without its line end.
RunModeResult RunModeFromLines(const std::vector<std::string>& lines, RunModeRule rule);
// 1 for an empty command line (the file is then not read), 0 without the file.
RunModeResult ReadRunMode(const std::filesystem::path& folder, const char* commandLine,
                          RunModeRule rule);

// ---- window or full screen ----

bool RunsInWindow(const std::filesystem::path& folder, bool debugModeCounts);

// ---- the nine programs ----

enum class MoneySlot {
    Forward,      // WEBChangeMoney goes to the form's MoneyDelta
    Empty,        // overridden with an empty body
    LibraryBody,  // the header's empty body is kept
};

struct GameVariant {
    int game = 0;
    const char* program = "";      // "Game019.exe"
    bool title = false;            // application title "Tamsel"
    bool errorBoxAtStart = false;  // TForm2 created hidden after TForm1
    bool debugModeMarker = false;  // "DebugMode.txt" also gives a window
    RunModeRule rule = RunModeRule::Seat;
    bool storesRunMode = false;
    bool cursorOffScreen = false;  // RunMode 2 moves the cursor to (2000, 2000)
    bool iconAtStart = false;      // "Game.ico" after a successful Initial
    bool blackBackground = false;
    bool refusesResize = false;  // once the game state is not 0
    bool snapOnF1 = false;
    MoneySlot moneySlot = MoneySlot::Forward;
    const char* designCaption = "";  // UTF-8
};

const std::vector<GameVariant>& GameVariants();
// Throws std::out_of_range for a game the suite does not have.
const GameVariant& Variant(int game);

// ---- the form and the bridge ----

class cShellForm;
// The main form, as the bridge reaches it.
extern cShellForm* ShellForm;

// The game's object of the frame library; no fields of its own.
class cBridge final : public cVantrel {
public:
    void ReceivePacket(char* buffer) override;
    void RenderFrame() override;
    void LogicFrame() override;
    void WEBChangeMoney(int amount) override;
};

class cShellForm : public TForm {
public:
    cShellForm(const GameVariant& variant, QWidget* owner = nullptr);
    ~cShellForm() override;

    // The game's handlers behind the bridge.
    virtual void ReceivePacket(char* buffer) {}
    virtual void RenderFrame() {}
    virtual void LogicFrame() {}
    virtual void MoneyDelta(int amount) {}

    // The caption, also the title other programs find the window by.
    void SetGameCaption(std::string_view big5);

    const GameVariant& Variant;
    cBridge* Bridge = nullptr;
    int GameState = 0;
    bool Loaded = false;
    int RunMode = 0;
    int SeatNumber = 0;
    bool FullScreen = false;
    bool InitialOk = false;

protected:
    void FormCreate() override;
    void FormDestroy() override;
    void FormCanResize(int& newWidth, int& newHeight, bool& resize) override;
    void FormKeyDown(uint16_t& key, TShiftState shift) override;
    // The game's own steps after a successful Initial.
    virtual void AfterInitial() {}

private:
    // In the window registry under the caption, so the lobby's exit step and
    // tests can ask the game to close.
    std::unique_ptr<win::WindowRegistration> registration_;
};

// Where the shell looks for its files: the program's folder unless a test
// set another.
std::filesystem::path ShellFolder();
void SetShellFolder(const std::filesystem::path& folder);

// Creates the error box hidden when the program has one at start.
void CreateStartErrorBox(const GameVariant& variant);

// The program entry: fills the buffer (a command line that does not fit
// ends the program silently, as a failed Initial does), sets the title,
// creates the main form and runs the application. An exception that
// leaves the loop is shown.
template <class TMain>
int GameMain(int argc, char** argv, const GameVariant& variant, TMain*& form) {
    if (!SetCommandLine(GameCommandLineText(argc, argv))) return 0;
    TApplication app(argc, argv);
    try {
        app.Initialize();
        if (variant.title) app.SetTitle("Tamsel");
        app.CreateForm(form);
        CreateStartErrorBox(variant);
        return app.Run();
    } catch (const std::exception& e) {
        app.ShowException(e);
    } catch (...) {
        app.ShowException(std::string_view(""));
    }
    return 0;
}
