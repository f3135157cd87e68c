/*
 * Starts a program as a child process and hands it back behind the GameProcess interface. Both
 * public functions go through Start and differ only in the optional hand-over: one passes a
 * command line under kGameLineEnv, the other passes none. A null result means that no process is
 * there to watch, with error describing a path that is not absolute.
 */
#include "LaunchProcess.h"

#include "win/Process.h"

namespace {

// Start wraps a child only after checking it, so child_ is set and Running() can use it without a
// test.
class ChildGameProcess : public GameProcess {
public:
    explicit ChildGameProcess(std::unique_ptr<win::ChildProcess> child)
        : child_(std::move(child)) {}
    bool Running() override { return child_->Running(); }

private:
    std::unique_ptr<win::ChildProcess> child_;
};

std::unique_ptr<GameProcess> Start(const std::filesystem::path& program,
                                   const std::filesystem::path& folder,
                                   const std::optional<win::PipeHandOver>& handOver,
                                   std::string& error) {
    // Only a file given by its full path: never a search of PATH.
    if (!program.is_absolute()) {
        error = "not a full path: " + program.string();
        return nullptr;
    }
    auto child = win::StartProcess(program, {}, folder, {}, handOver, &error);
    if (!child) return nullptr;
    return std::make_unique<ChildGameProcess>(std::move(child));
}

}  // namespace

std::unique_ptr<GameProcess> StartGameProcess(const std::filesystem::path& program,
                                              const std::filesystem::path& folder,
                                              const std::string& commandLine, std::string& error) {
    return Start(program, folder, win::PipeHandOver{kGameLineEnv, commandLine}, error);
}

std::unique_ptr<GameProcess> StartPlainProcess(const std::filesystem::path& program,
                                               const std::filesystem::path& folder,
                                               std::string& error) {
    return Start(program, folder, std::nullopt, error);
}
