#pragma once
// INI files with the semantics of the Windows profile functions: sections
// and keys case-insensitive (ASCII letters; Big5 bytes compared as they are),
// a missing key gives the default, values trimmed and one pair of enclosing
// double quotes removed, integers read as GetPrivateProfileInt does (leading
// decimal or "0x" hex number; none -> default). Writes change the file at
// once and keep every other line and comment. Bytes in and out untouched.
// A missing or unreadable file reads as empty.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TIniFile {
public:
    explicit TIniFile(std::filesystem::path fileName);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const std::filesystem::path& FileName() const { return path_; }

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    int ReadInteger(std::string_view section, std::string_view key, int def) const;
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;

    // false when the file cannot be written, or the section or key could not
    // be stored as a line (empty, line breaks, '=' or ']' where they cannot be).
    // Line breaks in a value are written as spaces.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInteger(std::string_view section, std::string_view key, int value);
    bool WriteBool(std::string_view section, std::string_view key, bool value);

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    // Keys of a section in file order; section names in file order.
    std::vector<std::string> ReadSection(std::string_view section) const;
    std::vector<std::string> ReadSections() const;
    // "key=value" lines of a section.
    std::vector<std::string> ReadSectionValues(std::string_view section) const;

    bool EraseSection(std::string_view section);
    bool DeleteKey(std::string_view section, std::string_view key);
    // Writes go to the file at once; nothing is pending.
    void UpdateFile() {}

    struct Content;

private:
    const Content& Load() const;
    bool Save(Content& content);
    std::filesystem::path path_;
    mutable std::unique_ptr<Content> cache_;
};

// Screen places and sizes read from settings files (skins, media settings).
// A screen holds far fewer pixels than an int, so a value is clamped to
// +-kScreenLimit: sums and products of a few of them stay far from overflow.
inline constexpr int kScreenLimit = 16384;
int ClampScreen(long long value);
int ReadScreenInt(const TIniFile& ini, std::string_view section, std::string_view key, int def);

// Case-insensitive comparison of ASCII letters that leaves the trail bytes
// of double-byte Big5 characters as they are.
bool SameTextBig5(std::string_view a, std::string_view b);
