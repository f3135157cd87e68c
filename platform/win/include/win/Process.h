#pragma once
// Starting a child program and watching it without blocking.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace win {

class ChildProcess {
public:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    // Does not stop the child; reaps it when it has already ended.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Non-blocking: false once the child has ended (and been reaped).
    bool Running();
    // Blocks until the child ends; returns ExitCode().
    int Wait();
    // The exit status; 128 + signal number when a signal ended it; -1 while running.
    int ExitCode() const { return exitCode_; }
    // Asks the child to end (SIGTERM); Kill sends SIGKILL.
    void Terminate();
    void Kill();

private:
    void Reaped(int status);
    pid_t pid_;
    bool ended_ = false;
    int exitCode_ = -1;
};

// Data handed to the child through an inherited pipe: the child finds the
// pipe's descriptor number in the environment entry envName and reads data
// from it to its end. Keeps secrets out of the process list.
struct PipeHandOver {
    std::string envName;
    std::string data;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Starts program with args (argv[1..]) in workingFolder (empty = ours), with
// the parent's environment plus extraEnv (an entry there replaces the
// parent's). nullptr on failure, error (when given) then says why; a program
// that is missing or not executable fails here, not in the child.
std::unique_ptr<ChildProcess> StartProcess(
    const std::filesystem::path& program, const std::vector<std::string>& args,
    const std::filesystem::path& workingFolder, const Environment& extraEnv = {},
    const std::optional<PipeHandOver>& handOver = std::nullopt, std::string* error = nullptr);

// The entry through which a started game finds its command line
// " user password host port game ": it names an inherited pipe descriptor
// carrying the text, so the password stays out of the process list.
inline constexpr char kGameLineEnv[] = "CASINO_GAME_LINE";

// A field of that line must not hold a blank, or the fields after it shift.
// EncodeLineField writes each byte up to the blank, '%' and DEL as "%XX"
// (upper-case hex) and leaves every other byte, so a field without them is
// unchanged; DecodeLineField turns "%XX" back and keeps a '%' without two hex
// digits after it.
std::string EncodeLineField(std::string_view field);
std::string DecodeLineField(std::string_view field);

// Starts program with no arguments in workingFolder and lets it go: it is
// reaped by the system, never waited for. Only an absolute program path
// starts anything. False (error says why) when nothing started.
bool StartDetached(const std::filesystem::path& program,
                   const std::filesystem::path& workingFolder, std::string* error = nullptr);

// In the child: reads what the parent handed over under envName, closes the
// pipe and removes the entry. nullopt when there is no such hand-over.
std::optional<std::string> ReadHandOver(std::string_view envName);

}  // namespace win
