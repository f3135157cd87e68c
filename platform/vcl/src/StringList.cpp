/*
 * A list of text lines that can be loaded from and saved to a file, and also read as name=value
 * pairs. SetText and Text convert between one string and lines_; the file methods go through them,
 * and the name lookups scan lines_ from the start, so the first match wins.
 */
#include "vcl/StringList.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "vcl/IniFile.h"

bool TStringList::LoadFromFile(const std::filesystem::path& path) {
    // Cleared before anything can fail, so a failed load leaves an empty list.
    lines_.clear();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return false;
    SetText(s.str());
    return true;
}

bool TStringList::SaveToFile(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    std::string t = Text();
    out.write(t.data(), static_cast<std::streamsize>(t.size()));
    // Closing writes out the buffer, so an error such as a full disk shows in the state tested
    // next.
    out.close();
    return static_cast<bool>(out);
}

std::string& TStringList::Strings(int i) {
    if (i < 0 || i >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(i) + ")");
    return lines_[static_cast<size_t>(i)];
}

const std::string& TStringList::Strings(int i) const {
    return const_cast<TStringList*>(this)->Strings(i);
}

int TStringList::Add(std::string_view s) {
    lines_.emplace_back(s);
    return Count() - 1;
}

void TStringList::Insert(int index, std::string_view s) {
    // An index equal to Count is allowed and appends.
    if (index < 0 || index > Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    lines_.insert(lines_.begin() + index, std::string(s));
}

void TStringList::Delete(int index) {
    Strings(index);  // bounds check
    lines_.erase(lines_.begin() + index);
}

// The last line gets a CRLF too, so a loaded "a" is saved as "a\r\n".
std::string TStringList::Text() const {
    std::string t;
    for (const std::string& l : lines_) t += l + "\r\n";
    return t;
}

void TStringList::SetText(std::string_view text) {
    lines_.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        size_t end = lf == std::string_view::npos ? text.size() : lf;
        // The CR is dropped only when an LF follows it: "a\r\nb\r" gives "a" and "b\r". A final
        // line break adds no empty line, because the loop ends once start reaches the end of the
        // text.
        size_t cut =
            (lf != std::string_view::npos && end > start && text[end - 1] == '\r') ? end - 1 : end;
        lines_.emplace_back(text.substr(start, cut - start));
        start = end + 1;
    }
}

int TStringList::IndexOf(std::string_view s) const {
    for (size_t i = 0; i < lines_.size(); ++i)
        if (SameTextBig5(lines_[i], s)) return static_cast<int>(i);
    return -1;
}

int TStringList::IndexOfName(std::string_view name) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        // The first '=' ends the name, so "a=b=c" has the name "a" and the value "b=c"; lines
        // without one are skipped.
        size_t eq = lines_[i].find('=');
        if (eq != std::string::npos &&
            SameTextBig5(std::string_view(lines_[i]).substr(0, eq), name))
            return static_cast<int>(i);
    }
    return -1;
}

std::string TStringList::Names(int i) const {
    const std::string& l = Strings(i);
    size_t eq = l.find('=');
    return eq == std::string::npos ? std::string() : l.substr(0, eq);
}

std::string TStringList::Values(std::string_view name) const {
    int i = IndexOfName(name);
    return i < 0 ? std::string()
                 : lines_[static_cast<size_t>(i)].substr(lines_[static_cast<size_t>(i)].find('=') +
                                                         1);
}

void TStringList::SetValue(std::string_view name, std::string_view value) {
    int i = IndexOfName(name);
    if (value.empty()) {  // an empty value removes the line, as the VCL does
        if (i >= 0) Delete(i);
        return;
    }
    std::string line = std::string(name) + "=" + std::string(value);
    if (i >= 0)
        lines_[static_cast<size_t>(i)] = line;
    else
        lines_.push_back(line);
}
