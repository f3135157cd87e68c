/*
 * Starts child programs in two ways and passes small secrets of text to them through a pipe.
 * StartProcess builds the environment, argument list and pipe, then spawns a child whose
 * ChildProcess object polls, waits for or signals it. The child calls ReadHandOver with the same
 * variable name to find the pipe's descriptor number and drain it. StartDetached gives no handle
 * and only reports whether the program could be started. The two line-field functions are separate
 * helpers that escape and restore text so that it holds no spaces or line breaks.
 */
#include "win/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

extern char** environ;

namespace win {
namespace {

// Small enough to sit in the pipe before the child reads it.
constexpr size_t kMaxHandOver = 32 * 1024;

// Owns one descriptor and closes it on destruction, so the early returns in StartProcess leak
// nothing. Copying is deleted because two owners would close the same number twice; -1 means
// nothing is held.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

// A write may take only part of the data, so this goes on from the count already written and
// retries after a signal. Empty data succeeds without a write.
bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// An '=' would move the point where name and value are split, and a NUL would cut the entry short
// in the C-style environment block.
bool ValidEnvName(const std::string& name) {
    return !name.empty() && name.find('=') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

// Collects the exit status of a child that has already finished, so no zombie stays behind. It
// neither waits for nor stops one that is still running.
ChildProcess::~ChildProcess() {
    if (!ended_) Running();
}

// Death by signal is reported the way shells do it: SIGKILL is 9, so the exit code becomes 137.
void ChildProcess::Reaped(int status) {
    ended_ = true;
    if (WIFEXITED(status))
        exitCode_ = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        exitCode_ = 128 + WTERMSIG(status);
}

bool ChildProcess::Running() {
    if (ended_) return false;
    int status = 0;
    pid_t r;
    // With WNOHANG, waitpid returns 0 while the child still runs, which matches neither branch
    // below and leaves ended_ false.
    do r = ::waitpid(pid_, &status, WNOHANG);
    while (r < 0 && errno == EINTR);
    if (r == pid_) {
        Reaped(status);
    } else if (r < 0) {
        ended_ = true;  // someone else reaped it; the exit code is lost
    }
    return !ended_;
}

// Blocks until the child ends. Later calls return the stored code, since a child can be reaped
// only once.
int ChildProcess::Wait() {
    if (ended_) return exitCode_;
    int status = 0;
    pid_t r;
    do r = ::waitpid(pid_, &status, 0);
    while (r < 0 && errno == EINTR);
    if (r == pid_)
        Reaped(status);
    else
        ended_ = true;
    return exitCode_;
}

void ChildProcess::Terminate() {
    // Running() comes first because a reaped pid may be given to another process, which would then
    // get the signal. Kill() relies on the same check.
    if (Running()) ::kill(pid_, SIGTERM);
}

void ChildProcess::Kill() {
    if (Running()) ::kill(pid_, SIGKILL);
}

std::unique_ptr<ChildProcess> StartProcess(const std::filesystem::path& program,
                                           const std::vector<std::string>& args,
                                           const std::filesystem::path& workingFolder,
                                           const Environment& extraEnv,
                                           const std::optional<PipeHandOver>& handOver,
                                           std::string* error) {
    // Stores the reason if the caller asked for one and yields the null pointer that every failed
    // start returns.
    auto fail = [&](std::string why) -> std::unique_ptr<ChildProcess> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    std::error_code ec;
    // Resolved here so that the working folder does not change what runs.
    const std::filesystem::path exe = std::filesystem::absolute(program, ec);
    if (ec || program.empty()) return fail("bad program path");
    if (::access(exe.c_str(), X_OK) != 0) return fail(exe.string() + ": " + std::strerror(errno));
    if (!workingFolder.empty() && !std::filesystem::is_directory(workingFolder, ec))
        return fail(workingFolder.string() + ": not a folder");

    // The environment: ours, with extraEnv replacing or adding entries.
    std::map<std::string, std::string> env;
    // The map keeps one value per name, so an entry from extraEnv or the hand-over replaces the
    // inherited one instead of appearing twice. Inherited entries without '=' are dropped.
    for (char** e = environ; e && *e; ++e) {
        std::string entry(*e);
        size_t eq = entry.find('=');
        if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : extraEnv) {
        if (!ValidEnvName(name)) return fail("bad environment name");
        env[name] = value;
    }

    Fd readEnd, writeEnd;
    int childFd = -1;
    if (handOver) {
        if (!ValidEnvName(handOver->envName)) return fail("bad environment name");
        // The pipe is filled before any reader exists, so data beyond the pipe's capacity would
        // make the write block forever.
        if (handOver->data.size() > kMaxHandOver) return fail("hand-over data too large");
        int fds[2];
        // Close-on-exec keeps both original ends out of the child, and out of other programs
        // started meanwhile; only the duplicate made for the child survives exec.
        if (::pipe2(fds, O_CLOEXEC) != 0) return fail(std::string("pipe: ") + std::strerror(errno));
        readEnd.Reset(fds[0]);
        writeEnd.Reset(fds[1]);
        if (!WriteAll(writeEnd.get(), handOver->data))
            return fail("cannot fill the hand-over pipe");
        // The reader sees end of file only once no write end is open, so this one is closed before
        // the child starts.
        writeEnd.Close();
        // The child gets the read end as a descriptor without close-on-exec.
        childFd = readEnd.get() == 3 ? 4 : 3;
        // The child learns the number from this variable. If the read end is already 3, the target
        // is 4, because duplicating a descriptor onto itself need not clear close-on-exec; any
        // other read end becomes 3.
        env[handOver->envName] = std::to_string(childFd);
    }

    std::vector<std::string> envStrings;
    envStrings.reserve(env.size());
    for (const auto& [name, value] : env) envStrings.push_back(name + "=" + value);
    // These pointers refer into envStrings, which must not change or go away before the spawn. The
    // null pointer marks the end of the block.
    std::vector<char*> envp;
    for (std::string& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);

    // The child sees only the file name as its argument zero, such as "game" for "/opt/x/game",
    // while exe holds the full path that is run.
    std::string arg0 = program.filename().string();
    std::vector<std::string> argStrings = args;
    std::vector<char*> argv;
    argv.push_back(arg0.data());
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // Blocked and ignored signals would otherwise be inherited; the child starts with none blocked
    // and all at their default action.
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    if (handOver) posix_spawn_file_actions_adddup2(&actions, readEnd.get(), childFd);

    pid_t pid = -1;
    int rc = posix_spawn(&pid, exe.c_str(), &actions, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // posix_spawn returns the error number itself, so errno is not consulted here.
    if (rc != 0) return fail(exe.string() + ": " + std::strerror(rc));
    if (error) error->clear();
    return std::make_unique<ChildProcess>(pid);
}

// Escapes control bytes, space, '%' and 0x7F as '%' and two hex digits: a space becomes "%20", a
// line feed "%0A" and '%' itself "%25". Bytes from 0x80 up pass through unchanged, so multibyte
// text keeps its bytes.
std::string EncodeLineField(std::string_view field) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : field) {
        // Without the cast, bytes from 0x80 up could be negative, pass the test for control bytes
        // and index kHex wrongly.
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == '%' || c == 0x7F) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

// Reverses EncodeLineField and also accepts lowercase digits. A '%' without two hex digits after
// it is kept as it stands, so "100%" comes back unchanged.
std::string DecodeLineField(std::string_view field) {
    const auto hex = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                      : -1;
    };
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '%' && i + 2 < field.size() && hex(field[i + 1]) >= 0 &&
            hex(field[i + 2]) >= 0) {
            // For "%2F" this gives 2 * 16 + 15 = 47, the slash; the loop then skips both digits.
            out += static_cast<char>(hex(field[i + 1]) * 16 + hex(field[i + 2]));
            i += 2;
        } else {
            out += field[i];
        }
    }
    return out;
}

// Returns nothing if the variable is missing or names no open descriptor, but an empty string if
// the pipe held no data. It works once: the variable is removed and the descriptor closed, so
// neither reaches programs started later.
std::optional<std::string> ReadHandOver(std::string_view envName) {
    std::string name(envName);
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    char* end = nullptr;
    long fd = std::strtol(value, &end, 10);
    ::unsetenv(name.c_str());
    // Rejects text with no digits, trailing characters or a number out of range before any
    // descriptor is touched.
    if (end == value || *end != '\0' || fd < 0 || fd > 1024) return std::nullopt;
    if (::fcntl(static_cast<int>(fd), F_GETFD) < 0) return std::nullopt;
    std::string data;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(static_cast<int>(fd), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        data.append(buf, static_cast<size_t>(n));
        if (data.size() > kMaxHandOver) break;
    }
    ::close(static_cast<int>(fd));
    return data;
}

}  // namespace win

namespace win {

// Two forks: the middle process ends at once and is reaped here, so the
// program's parent becomes the system's reaper and nobody waits for it. Only
// async-signal-safe calls run between fork and exec.
bool StartDetached(const std::filesystem::path& program,
                   const std::filesystem::path& workingFolder, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!program.is_absolute()) return fail("not an absolute path: " + program.string());
    if (::access(program.c_str(), X_OK) != 0)
        return fail(program.string() + ": " + std::strerror(errno));
    std::error_code ec;
    if (!workingFolder.empty() && !std::filesystem::is_directory(workingFolder, ec))
        return fail(workingFolder.string() + ": not a folder");

    // The strings and argv are built before the fork, since allocating memory in the child could
    // deadlock on a lock that another thread held.
    const std::string path = program.string();
    const std::string folder = workingFolder.string();
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    // Carries an errno back from the child processes. Close-on-exec makes a successful exec close
    // the write end without sending anything.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return fail(std::string("pipe: ") + std::strerror(errno));

    pid_t middle = ::fork();
    if (middle < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return fail(std::string("fork: ") + std::strerror(errno));
    }
    if (middle == 0) {
        ::close(report[0]);
        pid_t child = ::fork();
        if (child == 0) {
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            // Ignored signals stay ignored across exec, so each one is set back to its default;
            // the calls for signals that cannot be changed just fail.
            for (int s = 1; s < NSIG; ++s) ::signal(s, SIG_DFL);
            int err = 0;
            if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
                err = errno;
            } else {
                ::execve(path.c_str(), argv, environ);
                err = errno;
            }
            ssize_t ignored = ::write(report[1], &err, sizeof err);
            (void)ignored;
            ::_exit(127);
        }
        // If the second fork fails there is no program to report the error, so the middle process
        // sends it.
        if (child < 0) {
            int err = errno;
            ssize_t ignored = ::write(report[1], &err, sizeof err);
            (void)ignored;
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes on exec; an errno arrives only when the start failed.
    int err = 0;
    ssize_t n;
    // Blocks until the program has been executed or has given up. End of file gives 0 bytes and
    // means success; a full int is the errno of the failed step.
    do n = ::read(report[0], &err, sizeof err);
    while (n < 0 && errno == EINTR);
    ::close(report[0]);
    if (n == static_cast<ssize_t>(sizeof err)) return fail(path + ": " + std::strerror(err));
    if (error) error->clear();
    return true;
}

}  // namespace win
