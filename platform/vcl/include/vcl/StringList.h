#pragma once
// TStringList: lines of Big5 text. Loading splits on LF and strips a CR
// before it; a last line without LF counts; an empty file has no lines.
// Saving ends every line with CR LF.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class TStringList {
public:
    TStringList() = default;

    // false (and an empty list) when the file cannot be read.
    bool LoadFromFile(const std::filesystem::path& path);
    bool SaveToFile(const std::filesystem::path& path) const;

    int Count() const { return static_cast<int>(lines_.size()); }
    // Throws std::out_of_range for an index outside 0..Count()-1.
    std::string& Strings(int i);
    const std::string& Strings(int i) const;
    std::string& operator[](int i) { return Strings(i); }
    const std::string& operator[](int i) const { return Strings(i); }

    int Add(std::string_view s);
    void Insert(int index, std::string_view s);
    void Delete(int index);
    void Clear() { lines_.clear(); }

    // Every line followed by CR LF; SetText splits as LoadFromFile does.
    std::string Text() const;
    void SetText(std::string_view text);

    // Case-insensitive as the VCL list is by default; -1 when absent.
    int IndexOf(std::string_view s) const;
    // "name=value" lines.
    int IndexOfName(std::string_view name) const;
    std::string Names(int i) const;
    std::string Values(std::string_view name) const;
    // An empty value removes the line.
    void SetValue(std::string_view name, std::string_view value);

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};
