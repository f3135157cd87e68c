#pragma once
// The file-backed stand-in for the classes part of the Windows registry.
// Keys are paths with '\' between parts, found without letter case; each key
// holds named text values, "" naming the default value. Every change is a
// read-modify-write of the whole file under a lock, written to a new file
// and renamed over the old, so readers never see half a file. A registry
// that ends up empty removes its file. The format is in README.md.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace com {

class Registry {
public:
    // CASINO_COM_REGISTRY when set, else a file in the user's configuration folder.
    static std::filesystem::path DefaultPath();

    explicit Registry(std::filesystem::path file = DefaultPath());
    const std::filesystem::path& File() const { return file_; }

    struct Key {
        std::string path;  // as first written
        std::map<std::string, std::pair<std::string, std::string>>
            values;  // lower name -> (name, value)
    };
    // lower-case path -> key; a key with no values still exists.
    using Keys = std::map<std::string, Key>;

    class Editor {
    public:
        explicit Editor(Keys& keys) : keys_(keys) {}
        // false when the key or name cannot be stored (empty part, line break, '[' ']', '=').
        bool CreateKey(std::string_view key);
        bool SetValue(std::string_view key, std::string_view name, std::string_view value);
        // Removes the key and every key under it.
        void DeleteTree(std::string_view key);

    private:
        Keys& keys_;
    };

    std::optional<std::string> Value(std::string_view key, std::string_view name = "") const;
    // A key exists when it was created or a key under it was.
    bool KeyExists(std::string_view key) const;
    // Applies edit under the lock; false when the file cannot be read or
    // written or edit refused a change (then the file stays as it was).
    bool Edit(const std::function<bool(Editor&)>& edit);

    // The file's text form of keys, and back. Parse skips lines it cannot read.
    static std::string Format(const Keys& keys);
    static Keys Parse(std::string_view text);

private:
    std::optional<Keys> Load() const;
    std::filesystem::path file_;
};

}  // namespace com
