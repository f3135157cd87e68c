/*
 * Lets programs of one user find each other's windows and ask them to close. Each registration
 * listens on a local socket and writes an info file with its pid and title into a shared folder;
 * ListWindows reads those files and removes the ones whose process is gone. SendClose and
 * PostCloseContaining call windows of this process directly and reach others with a one-line
 * socket request, which Serve answers. The answer depends on the owner running its Qt event loop.
 */
#include "win/WindowRegistry.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "win/Debug.h"
#include "win/Guard.h"

namespace win {
namespace fs = std::filesystem;

namespace {

std::mutex folderMutex;
// Tells apart several windows of one process; together with the pid it makes ids such as
// "w-1234-0".
std::atomic<int> counter{0};

// Function statics, so that the registry works from static initialisers too.
fs::path& FolderOverride() {
    static fs::path folder;
    return folder;
}

// This process's own windows, asked directly: a socket round trip to
// ourselves would wait on our own event loop.
std::vector<WindowRegistration::Impl*>& OwnWindows() {
    static std::vector<WindowRegistration::Impl*> list;
    return list;
}

// Signal 0 only tests for existence, and EPERM means the process exists under another user. Zero
// and negative pids are refused because kill would address process groups; unreadable pid text
// becomes 0 and so counts as dead.
bool Alive(pid_t pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

// A folder only this user can use; false when it is someone else's or a link.
bool PrivateFolder(const fs::path& folder) {
    ::mkdir(folder.c_str(), 0700);
    // lstat looks at the entry itself, so a symbolic link fails the directory test. The result of
    // mkdir is ignored because an existing folder is fine if it passes here.
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 077) != 0) ::chmod(folder.c_str(), 0700);
    return true;
}

// The first line is the pid and everything after it is the title, which may therefore hold line
// breaks. The id is the file name without its extension.
std::optional<WindowEntry> ReadInfo(const fs::path& info) {
    std::ifstream in(info, std::ios::binary);
    if (!in) return std::nullopt;
    std::string pidLine;
    if (!std::getline(in, pidLine)) return std::nullopt;
    std::ostringstream rest;
    rest << in.rdbuf();
    WindowEntry e;
    e.pid = static_cast<pid_t>(std::atoi(pidLine.c_str()));
    e.id = info.stem().string();
    e.title = rest.str();
    return e;
}

// Writes a temporary file and renames it over the old one, so a reader sees the old or the new
// content, never half of it. The ".tmp" ending keeps ListWindows from picking it up.
bool WriteInfo(const fs::path& info, pid_t pid, std::string_view title) {
    fs::path tmp = info;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << pid << '\n' << title;
        if (!out.flush()) return false;
    }
    return std::rename(tmp.c_str(), info.c_str()) == 0;
}

fs::path SocketPath(const std::string& id) {
    return RegistryFolder() / (id + ".sock");
}
fs::path InfoPath(const std::string& id) {
    return RegistryFolder() / (id + ".info");
}

// Uses error codes so that files already gone are no error.
void Forget(const std::string& id) {
    std::error_code ec;
    fs::remove(InfoPath(id), ec);
    fs::remove(SocketPath(id), ec);
}

// Sends one request line and waits for the one-line answer.
bool Ask(const WindowEntry& w, const char* request, std::chrono::milliseconds timeout) {
    QLocalSocket s;
    s.connectToServer(QString::fromStdString(SocketPath(w.id).string()));
    // The limit applies to each wait below separately, so a slow exchange can take longer than one
    // timeout in total.
    const int ms = static_cast<int>(timeout.count());
    if (!s.waitForConnected(ms)) {
        // A refused connection alone may mean a busy owner; the files are removed only when the
        // process is gone.
        if (!Alive(w.pid)) Forget(w.id);
        return false;
    }
    s.write(request);
    if (!s.waitForBytesWritten(ms)) return false;
    // The answer may arrive in pieces, so this waits until a whole line is there.
    while (!s.canReadLine())
        if (!s.waitForReadyRead(ms)) return false;
    return s.readLine().startsWith("ok");
}

}  // namespace

struct WindowRegistration::Impl {
    std::string id;
    std::string title;
    std::function<void()> onClose;
    std::unique_ptr<QLocalServer> server;

    void RunClose() {
        // The callback goes through RunGuarded because it is called from Qt event handlers, which
        // exceptions should not pass through.
        if (onClose) RunGuarded(onClose);
    }

    void Serve(QLocalSocket* c) {
        QObject::connect(c, &QLocalSocket::disconnected, c, &QObject::deleteLater);
        QObject::connect(c, &QLocalSocket::readyRead, c, [this, c] {
            // One readyRead may bring several requests or part of one; an unfinished line stays
            // buffered until the rest arrives.
            while (c->canReadLine()) {
                const QByteArray line = c->readLine().trimmed();
                if (line == "send") {
                    RunClose();  // answered once handled, as a sent message is
                    c->write("ok\n");
                } else if (line == "post") {
                    c->write("ok\n");
                    // The reply goes out first and the callback runs on a later turn of the event
                    // loop. With the server as context, the call is dropped if the registration
                    // ends before then.
                    QTimer::singleShot(0, server.get(), [this] { RunClose(); });
                } else {
                    c->write("no\n");
                }
                c->flush();
            }
        });
    }
};

// Without an application object, a private folder, a listening socket and a written info file, the
// object still exists but has no server, and Registered() returns false.
WindowRegistration::WindowRegistration(std::string_view titleBig5, std::function<void()> onClose)
    : impl_(std::make_unique<Impl>()) {
    impl_->title = std::string(titleBig5);
    impl_->onClose = std::move(onClose);
    impl_->id = "w-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    if (!QCoreApplication::instance() || !PrivateFolder(RegistryFolder())) return;
    const fs::path sock = SocketPath(impl_->id);
    std::error_code ec;
    // A socket file left by an earlier process with the same pid would make listen fail.
    fs::remove(sock, ec);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(QString::fromStdString(sock.string()))) {
        OutputDebugString("window registry: cannot listen on " + sock.string());
        return;
    }
    QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), [this] {
        while (QLocalSocket* c = impl_->server->nextPendingConnection()) impl_->Serve(c);
    });
    impl_->server = std::move(server);
    // The info file comes after listen, so a window that others can find already accepts
    // connections. If writing fails, the socket is given up too.
    if (!WriteInfo(InfoPath(impl_->id), ::getpid(), impl_->title)) {
        impl_->server.reset();
        Forget(impl_->id);
        return;
    }
    OwnWindows().push_back(impl_.get());
}

WindowRegistration::~WindowRegistration() {
    auto& own = OwnWindows();
    // The list holds plain pointers, so the entry must go before impl_ is destroyed.
    own.erase(std::remove(own.begin(), own.end(), impl_.get()), own.end());
    if (impl_->server) {
        impl_->server->close();
        impl_->server.reset();
        Forget(impl_->id);
    }
}

bool WindowRegistration::Registered() const {
    return impl_->server != nullptr;
}
const std::string& WindowRegistration::Id() const {
    return impl_->id;
}

void WindowRegistration::SetTitle(std::string_view titleBig5) {
    impl_->title = std::string(titleBig5);
    // Rewriting the file also renews its time, which moves the window to the end of ListWindows.
    if (Registered()) WriteInfo(InfoPath(impl_->id), ::getpid(), impl_->title);
}

// Programs see each other only if they arrive at the same folder. The order is the override, then
// the user's runtime folder, then a folder under /tmp with the user id in its name, which keeps
// users apart.
fs::path RegistryFolder() {
    {
        std::lock_guard<std::mutex> lock(folderMutex);
        if (!FolderOverride().empty()) return FolderOverride();
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && fs::is_directory(runtime))
        return fs::path(runtime) / "casino-windows";
    return fs::path("/tmp") / ("casino-windows-" + std::to_string(::getuid()));
}

// An empty path removes the override.
void SetRegistryFolder(const fs::path& folder) {
    std::lock_guard<std::mutex> lock(folderMutex);
    FolderOverride() = folder;
}

std::vector<WindowEntry> ListWindows() {
    std::vector<std::pair<fs::file_time_type, WindowEntry>> found;
    std::error_code ec;
    // A missing folder sets the error code and gives an empty list.
    for (const fs::directory_entry& d : fs::directory_iterator(RegistryFolder(), ec)) {
        if (d.path().extension() != ".info") continue;
        std::optional<WindowEntry> e = ReadInfo(d.path());
        if (!e) continue;
        if (!Alive(e->pid)) {
            Forget(e->id);  // left behind by a program that ended without cleaning up
            continue;
        }
        found.emplace_back(d.last_write_time(ec), *e);
    }
    // Oldest write time first; entries with equal times keep the order in which they were read.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<WindowEntry> out;
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
}

// Needs the exact title bytes; among equal titles the one written longest ago wins.
std::optional<WindowEntry> FindWindow(std::string_view titleBig5) {
    for (WindowEntry& e : ListWindows())
        if (e.title == titleBig5) return e;
    return std::nullopt;
}

namespace {

WindowRegistration::Impl* OwnWindow(const WindowEntry& w) {
    if (w.pid != ::getpid()) return nullptr;
    for (WindowRegistration::Impl* i : OwnWindows())
        if (i->id == w.id) return i;
    return nullptr;
}

}  // namespace

bool SendClose(const WindowEntry& window, std::chrono::milliseconds timeout) {
    if (WindowRegistration::Impl* own = OwnWindow(window)) {
        // The callback has finished when this returns, just as a remote "send" is answered only
        // after handling.
        own->RunClose();
        return true;
    }
    if (window.pid == ::getpid()) return false;  // ours, but no longer registered
    return Ask(window, "send\n", timeout);
}

// Counts the requests accepted, not the windows that really closed. An empty text is found in
// every title and so asks them all.
int PostCloseContaining(std::string_view textBig5) {
    int asked = 0;
    for (const WindowEntry& e : ListWindows()) {
        if (e.title.find(textBig5) == std::string::npos) continue;
        if (WindowRegistration::Impl* own = OwnWindow(e)) {
            // The id is captured instead of the pointer and looked up again later, since the
            // window may be gone by then.
            std::string id = e.id;
            QTimer::singleShot(0, own->server.get(), [id] {
                for (WindowRegistration::Impl* i : OwnWindows())
                    if (i->id == id) i->RunClose();
            });
            ++asked;
        } else if (e.pid != ::getpid() && Ask(e, "post\n", std::chrono::seconds(2))) {
            ++asked;
        }
    }
    return asked;
}

}  // namespace win
