/*
 * Runs the lobby server as a child process and learns its port from what it prints. Start writes
 * the scenario, launches the program with its output sent to a file, and polls that file until the
 * port appears.
 */
#include "support/ServerProgram.h"

#include <fstream>

#include "support/Wait.h"

namespace support {

namespace {

// The port of the program's "lobby-server listening on 127.0.0.1 port N" line.
int ListeningPort(const std::filesystem::path& out) {
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        const auto at = line.rfind("port ");
        // rfind from position 0 tests for a prefix; the 5 skips "port ", so "port 4711" gives
        // 4711.
        if (line.rfind("lobby-server listening", 0) == 0 && at != std::string::npos)
            return std::atoi(line.c_str() + at + 5);
    }
    return 0;
}

}  // namespace

LobbyServerProgram::~LobbyServerProgram() {
    Stop();
}

bool LobbyServerProgram::Start(const std::filesystem::path& program,
                               const std::filesystem::path& folder, const std::string& scenario,
                               std::string* error) {
    const auto file = folder / "server.scenario", out = folder / "server.out";
    std::ofstream(file) << scenario;
    // exec replaces the shell, so Terminate reaches the server itself. Passing the paths as $0 to
    // $2 spares them any quoting in the script.
    process_ = win::StartProcess("/bin/sh",
                                 {"-c", "exec \"$0\" --port 0 --scenario \"$1\" > \"$2\"",
                                  program.string(), file.string(), out.string()},
                                 folder, {}, std::nullopt, error);
    if (!process_) return false;
    // Also ends when the process has died, so a failed start need not use up the ten seconds.
    Soon([&] { return (port_ = ListeningPort(out)) != 0 || !process_->Running(); },
         std::chrono::seconds(10));
    if (port_ == 0 && error) *error = "the lobby server did not start: " + out.string();
    return port_ != 0;
}

void LobbyServerProgram::Stop() {
    if (!process_) return;
    process_->Terminate();
    process_->Wait();
    // Makes a second Stop, such as the destructor's, do nothing.
    process_.reset();
}

}  // namespace support
