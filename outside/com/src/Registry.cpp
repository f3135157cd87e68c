/*
 * Keeps a small registry of keys and named values in an INI-style text file. Reads load and parse
 * the whole file each time, so they see what other processes have written. Edit takes a lock,
 * loads the current state, lets a callback change it through an Editor and replaces the file by
 * renaming a finished copy over it. Keys and names are looked up in lower case, but their original
 * spelling is stored beside them and written back.
 */
#include "com/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace com {
namespace fs = std::filesystem;

namespace {

std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Accepts only keys that survive a trip through the file. Empty path parts are refused, and so are
// brackets and line breaks, which would break the "[key]" line.
bool StorableKey(std::string_view key) {
    if (key.empty() || key.front() == '\\' || key.back() == '\\') return false;
    if (key.find("\\\\") != std::string_view::npos) return false;
    return key.find_first_of("\r\n[]") == std::string_view::npos;
}

// Refuses names that Parse would read as something else: "@" stands for the unnamed value, a
// leading ";" marks a comment, "=" ends the name and "[" opens a key.
bool StorableName(std::string_view name) {
    return name != "@" && (name.empty() || name.front() != ';') &&
           name.find_first_of("\r\n=[") == std::string_view::npos;
}

// Locks a separate ".lock" file because Edit replaces the registry file itself. A lock on the
// replaced file would not hold back a process that opens the new one.
class FileLock {
public:
    explicit FileLock(const fs::path& file) {
        const fs::path lock = file.string() + ".lock";
        fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            int r;
            // A signal can interrupt the wait, in which case it starts again.
            do r = ::flock(fd_, LOCK_EX);
            while (r < 0 && errno == EINTR);
        }
    }
    ~FileLock() {
        // Closing the descriptor also gives up the lock.
        if (fd_ >= 0) ::close(fd_);
    }
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace

fs::path Registry::DefaultPath() {
    // A variable that is set but empty counts as unset, here and below.
    if (const char* p = std::getenv("CASINO_COM_REGISTRY"); p && *p) return p;
    fs::path base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = fs::path(h) / ".config";
    else
        base = fs::temp_directory_path() / ("casino-" + std::to_string(::getuid()));
    return base / "casino" / "com-registry.ini";
}

Registry::Registry(fs::path file) : file_(std::move(file)) {}

bool Registry::Editor::CreateKey(std::string_view key) {
    if (!StorableKey(key)) return false;
    // An existing key keeps its values and the spelling it was first created with.
    auto [it, added] = keys_.try_emplace(Lower(key));
    if (added) it->second.path = std::string(key);
    return true;
}

bool Registry::Editor::SetValue(std::string_view key, std::string_view name,
                                std::string_view value) {
    // Tested before the key is created, so a refused name or value does not leave an empty key
    // behind.
    if (!StorableName(name) || value.find_first_of("\r\n") != std::string_view::npos) return false;
    if (!CreateKey(key)) return false;
    keys_[Lower(key)].values[Lower(name)] = {std::string(name), std::string(value)};
    return true;
}

void Registry::Editor::DeleteTree(std::string_view key) {
    const std::string k = Lower(key);
    // The trailing backslash limits the match to real subkeys: deleting "Foo" removes "Foo\Bar"
    // but not "Foobar".
    const std::string under = k + "\\";
    for (auto it = keys_.begin(); it != keys_.end();) {
        if (it->first == k || it->first.starts_with(under))
            it = keys_.erase(it);
        else
            ++it;
    }
}

std::string Registry::Format(const Keys& keys) {
    std::string out;
    for (const auto& [lower, key] : keys) {
        out += "[" + key.path + "]\n";
        for (const auto& [ln, nv] : key.values)
            out += (nv.first.empty() ? std::string("@") : nv.first) + "=" + nv.second + "\n";
    }
    return out;
}

Registry::Keys Registry::Parse(std::string_view text) {
    Keys keys;
    Editor edit(keys);
    std::string current;
    bool inKey = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            // The length test rejects "[]". After a bad header inKey is false, so the values that
            // follow are dropped instead of landing in the previous key.
            inKey = line.size() > 2 && line.back() == ']' &&
                    edit.CreateKey(line.substr(1, line.size() - 2));
            if (inKey) current = std::string(line.substr(1, line.size() - 2));
            continue;
        }
        // Only the first "=" separates, so "a=b=c" is the name "a" with the value "b=c".
        size_t eq = line.find('=');
        if (!inKey || eq == std::string_view::npos) continue;
        std::string_view name = line.substr(0, eq);
        edit.SetValue(current, name == "@" ? std::string_view() : name, line.substr(eq + 1));
    }
    return keys;
}

std::optional<Registry::Keys> Registry::Load() const {
    std::error_code ec;
    // A missing file is an empty registry, while one that cannot be examined or opened is an
    // error. Edit needs the difference, or it would replace an unreadable file with one holding
    // only the new keys.
    if (!fs::exists(file_, ec)) return ec ? std::nullopt : std::optional<Keys>(Keys{});
    std::ifstream in(file_, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return Parse(s.str());
}

std::optional<std::string> Registry::Value(std::string_view key, std::string_view name) const {
    auto keys = Load();
    if (!keys) return std::nullopt;
    auto k = keys->find(Lower(key));
    if (k == keys->end()) return std::nullopt;
    auto v = k->second.values.find(Lower(name));
    if (v == k->second.values.end()) return std::nullopt;
    return v->second.second;
}

bool Registry::KeyExists(std::string_view key) const {
    auto keys = Load();
    if (!keys) return false;
    const std::string k = Lower(key);
    auto it = keys->lower_bound(k);
    return it != keys->end() && (it->first == k || it->first.starts_with(k + "\\"));
}

bool Registry::Edit(const std::function<bool(Editor&)>& edit) {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    FileLock lock(file_);
    if (!lock.Held()) return false;
    // Loaded under the lock so that the edit builds on the last completed one.
    auto keys = Load();
    if (!keys) return false;
    Editor editor(*keys);
    // The callback changes only the copy in memory; returning false discards all its changes.
    if (!edit(editor)) return false;
    if (keys->empty()) {
        fs::remove(file_, ec);
        return !ec;
    }
    // The copy sits in the same directory, since a rename replaces a file in one step only within
    // a file system. Readers take no lock and depend on this to see either the old or the new
    // content.
    const fs::path temp = file_.string() + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << Format(*keys);
        // Forces buffered text out so that a failed write, such as on a full disk, shows in the
        // test below.
        out.flush();
        if (!out) {
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file_, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

}  // namespace com
