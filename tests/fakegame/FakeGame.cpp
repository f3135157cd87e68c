// Records how it was started into "fakegame.record" of its working folder
// (or the file named by FAKEGAME_RECORD), then runs until "fakegame.quit"
// appears there, at most a minute. Exit code: FAKEGAME_EXIT_CODE, else 0.
//
// Record lines: "handover=<text>" (only when a hand-over was found, the text
// exactly as received), "argc=<n>", "arg<i>=<text>" for i >= 1, "cwd=<path>",
// "windowmode=<0|1>" ("WindowMode.txt" beside it), "envleft=<0|1>" (the
// hand-over entry still in the environment after reading).
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "FakeGameRecord.h"
#include "Launch.h"
#include "win/Process.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const std::optional<std::string> line = win::ReadHandOver(kGameLineEnv);
    const fs::path cwd = fs::current_path();
    const char* recordEnv = std::getenv("FAKEGAME_RECORD");
    const fs::path record = recordEnv ? fs::path(recordEnv) : cwd / kFakeGameRecord;

    const fs::path partial = record.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary);
        if (line) out << "handover=" << *line << "\n";
        out << "argc=" << argc << "\n";
        for (int i = 1; i < argc; ++i) out << "arg" << i << "=" << argv[i] << "\n";
        out << "cwd=" << cwd.string() << "\n";
        out << "windowmode=" << (fs::exists(cwd / "WindowMode.txt") ? 1 : 0) << "\n";
        out << "envleft=" << (std::getenv(kGameLineEnv) ? 1 : 0) << "\n";
    }
    fs::rename(partial, record);  // the test sees the whole record or none

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!fs::exists(cwd / kFakeGameQuit) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const char* code = std::getenv("FAKEGAME_EXIT_CODE");
    return code ? std::atoi(code) : 0;
}
