// The lobby program's entry: start data, the ".fil" step and the windows.
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <string>

#include "Main.h"
#include "StopSignals.h"
#include "vcl/Application.h"
#include "vcl/StringList.h"
#include "web/WebPanel.h"
#include "win/Debug.h"
#include "win/MessageBox.h"
#include "win/Paths.h"
#include "win/WindowRegistry.h"

namespace {

// The launcher hands one command line; arguments are joined back into it.
std::string CommandLine(int argc, char** argv) {
    // Starts at 1 to leave out the program name. Arguments "a" and "b c" become "a b c"; none at
    // all gives an empty line, which sends ReadStartData to the file.
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

// The file is read only when the command line is empty; a command line that fails to parse does
// not fall back to it. Start() is written only on success.
bool ReadStartData(const std::string& commandLine) {
    std::optional<StartData> data;
    if (!commandLine.empty()) {
        data = ParseCommandLine(commandLine, CASINO_LOBBY_MARKER);
    } else {
        TStringList lines;
        if (lines.LoadFromFile("NoUpdata.txt")) data = ParseStartFile(lines.Lines());
    }
    if (!data) return false;
    Start() = *data;
    return true;
}

int Run(TApplication& app) {
    TForm1* form = nullptr;
    {
        // Only to find the side files; the window proper is made below.
        const auto program =
            ProgramPathOverride().empty() ? win::ProgramPath() : ProgramPathOverride();
        // Same folder and stem as the program: "lobby.bin" looks for "lobby.fil".
        auto fil = program;
        fil.replace_extension(".fil");
        TStringList lines;
        if (!lines.LoadFromFile(fil)) {
            win::MessageBox(nullptr, fil.filename().string() + " is not exists !!", "Error Message",
                            win::MB_OK);
            return 0;
        }
        // The first line names a window to be closed before this one is made, the second gives the
        // title.
        if (lines.Count() > 0 && !lines[0].empty()) {
            if (auto window = win::FindWindow(lines[0])) win::SendClose(*window);
        }
        if (lines.Count() > 1) app.SetTitle(lines[1]);
    }
    const auto stopSignals = WatchStopSignals([&app] { app.Terminate(); });
    app.Initialize();
    app.CreateForm(form);
    if (const char* port = std::getenv("CASINO_LOBBY_PORT")) form->conn.port = std::atoi(port);
    // A stop during creation skips the other forms and the loop but still reaches Free.
    if (!app.Terminated()) {
        form->CreateOtherForms();
        app.Run();
    }
    // Every end passes through the window's destruction.
    form->Free();
    app.ProcessMessages();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string commandLine = CommandLine(argc, argv);
    if (!ReadStartData(commandLine)) return 0;
    web::PrepareApplication();
    TApplication app(argc, argv);
    // The application object stands outside the try so that the handler can still use it.
    try {
        return Run(app);
    } catch (const std::exception& e) {
        app.ShowException(e);
        return 0;
    }
}
