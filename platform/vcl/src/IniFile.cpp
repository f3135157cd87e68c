/*
 * Reads and edits an INI file while keeping its comments, order and unknown lines. Each read goes
 * through Load, which parses the file into a cached Content and reuses it until the file's size or
 * time changes. Each edit takes a copy of that Content, changes its raw lines and hands it to
 * Save, which replaces the file and drops the cache. Section and key names compare without ASCII
 * case but with Big5 characters kept whole.
 */
#include "vcl/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "text/Big5.h"

namespace {

// The parsed view of one raw line. kOther covers blank lines, comments and lines without "=",
// which lookups skip and rewrites keep.
struct Line {
    enum Kind { kOther, kSection, kKey } kind = kOther;
    std::string name;   // section or key, trimmed
    std::string value;  // key's value, trimmed, quotes removed
};

// Lines are joined by appending: g++ 12 at -O3 takes the front insert of a
// chained "+" for an overlapping copy (-Wrestrict) and -Werror stops the build.
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string line;
    for (std::string_view p : parts) line.append(p);
    return line;
}

std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

Line Parse(std::string_view raw) {
    Line line;
    std::string_view s = Trim(raw);
    // A semicolon starts a comment only at the front of a line; in "a=1 ;x" it belongs to the
    // value.
    if (s.empty() || s[0] == ';') return line;
    if (s[0] == '[') {
        // Without a closing bracket the rest of the line is the name: "[A" is section A. Text
        // after the bracket is ignored, so "[ A ] x" is section A too.
        size_t close = s.find(']');
        line.kind = Line::kSection;
        line.name = std::string(Trim(
            s.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
        return line;
    }
    // The first "=" splits the line: "a=b=c" is key a with value b=c.
    size_t eq = s.find('=');
    if (eq == std::string_view::npos) return line;
    line.kind = Line::kKey;
    line.name = std::string(Trim(s.substr(0, eq)));
    std::string_view v = Trim(s.substr(eq + 1));
    // A CR ends a line: a value never ends in one ("a=1\r\r" without LF, whose
    // rewrite would otherwise drop a CR and change the value).
    while (!v.empty() && v.back() == '\r') v = Trim(v.substr(0, v.size() - 1));
    // One pair of matching quotes is removed, which keeps blanks inside them. The length test
    // leaves a lone quote as it is.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    line.value = std::string(v);
    return line;
}

bool IsAsciiUpper(uint8_t c) {
    return c >= 'A' && c <= 'Z';
}

// Reads a leading number and ignores what follows: "12abc" is 12. No digits or a number out of
// range gives nullopt, which ReadInteger turns into the caller's default.
std::optional<int> ParseProfileInt(std::string_view s) {
    s = Trim(s);
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    uint64_t v = 0;
    size_t digits = 0;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        for (size_t i = 2; i < s.size(); ++i, ++digits) {
            char c = s[i];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) break;
            v = v * 16 + static_cast<uint64_t>(d);
            // Tested at each digit, so v stays far below the 64-bit limit however long the text
            // is.
            if (v > 0xFFFFFFFFu) return std::nullopt;
        }
        if (digits == 0) return 0;  // "0x" alone is the 0 before it
        // Negated as unsigned: "-0x80000000" must not overflow.
        const uint32_t u = static_cast<uint32_t>(v);
        // Hex values cover all 32 bits, so "0xFFFFFFFF" reads as -1.
        return static_cast<int32_t>(negative ? 0u - u : u);
    }
    for (char c : s) {
        if (c < '0' || c > '9') break;
        v = v * 10 + static_cast<uint64_t>(c - '0');
        ++digits;
        // Lets 2147483648 through because "-2147483648" is valid; the test after the loop refuses
        // it without the minus sign.
        if (v > 0x80000000u) return std::nullopt;
    }
    if (digits == 0) return std::nullopt;
    if (!negative && v > 0x7FFFFFFFu) return std::nullopt;
    // Negated in 64 bits, since 2147483648 does not fit an int before the sign is applied.
    return negative ? static_cast<int>(-static_cast<int64_t>(v)) : static_cast<int>(v);
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

// The second byte of a Big5 character can fall in the range of ASCII letters. Folding its case
// would make two different characters equal, so pairs are stepped over whole. A lead byte at the
// very end has no partner and compares as a single byte.
bool SameTextBig5(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto x = static_cast<uint8_t>(a[i]);
        auto y = static_cast<uint8_t>(b[i]);
        if (text::IsLeadByte(x) && i + 1 < a.size()) {
            // A double-byte character compares whole and exactly.
            if (x != y || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (IsAsciiUpper(x)) x = static_cast<uint8_t>(x + 32);
        if (IsAsciiUpper(y)) y = static_cast<uint8_t>(y + 32);
        if (x != y) return false;
    }
    return true;
}

// lines holds the raw text and parsed its meaning, with the same index in both; Reparse must
// follow a change to lines before parsed is used again.
struct TIniFile::Content {
    std::vector<std::string> lines;
    std::vector<Line> parsed;
    bool crlf = true;  // files written by Windows programs
    bool exists = false;
    struct timespec mtime {};
    off_t size = -1;

    void Reparse() {
        parsed.clear();
        for (const std::string& l : lines) parsed.push_back(Parse(l));
    }
    // Index of the first line of the section's header, or -1.
    int FindSection(std::string_view section) const {
        // When a section name occurs twice the first one wins, and the keys of the second are not
        // found.
        for (size_t i = 0; i < parsed.size(); ++i)
            if (parsed[i].kind == Line::kSection && SameTextBig5(parsed[i].name, Trim(section)))
                return static_cast<int>(i);
        return -1;
    }
    // One past the section's last line.
    size_t SectionEnd(int header) const {
        size_t i = static_cast<size_t>(header) + 1;
        while (i < parsed.size() && parsed[i].kind != Line::kSection) ++i;
        return i;
    }
    // Returns an index valid in both lines and parsed. The first of several equal keys wins.
    int FindKey(std::string_view section, std::string_view key) const {
        int h = FindSection(section);
        if (h < 0) return -1;
        for (size_t i = static_cast<size_t>(h) + 1, e = SectionEnd(h); i < e; ++i)
            if (parsed[i].kind == Line::kKey && SameTextBig5(parsed[i].name, Trim(key)))
                return static_cast<int>(i);
        return -1;
    }
};

TIniFile::TIniFile(std::filesystem::path fileName) : path_(std::move(fileName)) {}
TIniFile::~TIniFile() = default;

// The reference points into cache_, so it holds only until a later Load replaces the cache or a
// Save drops it. Callers that edit take a copy.
const TIniFile::Content& TIniFile::Load() const {
    struct stat st {};
    const bool exists = ::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    // Size, seconds and nanoseconds must all match, so a change made by another program is picked
    // up on the next read.
    if (cache_ && cache_->exists == exists &&
        (!exists || (cache_->size == st.st_size && cache_->mtime.tv_sec == st.st_mtim.tv_sec &&
                     cache_->mtime.tv_nsec == st.st_mtim.tv_nsec)))
        return *cache_;
    auto c = std::make_unique<Content>();
    std::string data;
    if (exists) {
        std::ifstream in(path_, std::ios::binary);
        if (in) {
            std::ostringstream s;
            s << in.rdbuf();
            data = s.str();
            // Set only once the file has been opened. If opening fails, the cached entry says it
            // does not exist while stat says it does, so the next call tries again.
            c->exists = true;
            c->mtime = st.st_mtim;
            c->size = st.st_size;
        }
    }
    size_t start = 0;
    bool sawLf = false, sawCrLf = false;
    // "a=1\r\nb=2" gives the lines "a=1" and "b=2". A final LF adds no empty line, because start
    // then equals the data size.
    while (start < data.size()) {
        size_t lf = data.find('\n', start);
        size_t end = lf == std::string::npos ? data.size() : lf;
        size_t cut = end;
        if (lf != std::string::npos) sawLf = true;
        // A CR ends the line also on a last line without LF, or a later write
        // (which ends that line) would change its value.
        if (end > start && data[end - 1] == '\r') {
            --cut;
            if (lf != std::string::npos) sawCrLf = true;
        }
        c->lines.emplace_back(data, start, cut - start);
        start = end + 1;
    }
    // One CR LF is enough to make the next save use CR LF throughout; a file without any LF keeps
    // the default.
    if (sawLf) c->crlf = sawCrLf;
    c->Reparse();
    cache_ = std::move(c);
    return *cache_;
}

bool TIniFile::Save(Content& c) {
    std::string data;
    const char* eol = c.crlf ? "\r\n" : "\n";
    for (const std::string& l : c.lines) data += l + eol;
    // A whole new file replaces the old one, so a failed write loses nothing.
    // The temporary file is private from its creation: settings files hold
    // passwords and keys. It takes the old file's mode just before the
    // rename; a new file stays private.
    std::filesystem::path tmp = path_;
    // The process id keeps two programs that save the same file from sharing a temporary file. It
    // lies beside the target, as rename cannot cross file systems.
    tmp += ".tmp" + std::to_string(::getpid());
    bool ok = false;
    // O_EXCL makes creation fail when the name already exists, so nothing already there is written
    // into.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && errno == EEXIST && ::unlink(tmp.c_str()) == 0)  // left by a crash
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        ok = true;
        // write may take only part of the data, so the loop goes on from done. An interrupted call
        // is repeated; a result of 0 counts as failure, or the loop could spin forever.
        for (size_t done = 0; ok && done < data.size();) {
            const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) done += static_cast<size_t>(n);
        }
        struct stat st {};
        // With no old file stat fails, ok stays true and the mode remains 0600.
        if (ok && ::stat(path_.c_str(), &st) == 0) ok = ::fchmod(fd, st.st_mode & 07777) == 0;
        // close comes first in the expression so that the descriptor is released even after a
        // failed write; its own error also stops the rename.
        ok = ::close(fd) == 0 && ok;
    }
    if (ok) ok = std::rename(tmp.c_str(), path_.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    // Done on failure too. c must therefore not be the cached object itself, which is destroyed
    // here.
    cache_.reset();  // read back on next use
    return ok;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view def) const {
    const Content& c = Load();
    int i = c.FindKey(section, key);
    // The default stands in only for a missing key: "a=" returns an empty string.
    return i < 0 ? std::string(def) : c.parsed[static_cast<size_t>(i)].value;
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
    const Content& c = Load();
    int i = c.FindKey(section, key);
    if (i < 0) return def;
    return ParseProfileInt(c.parsed[static_cast<size_t>(i)].value).value_or(def);
}

// Takes long long so that a sum made in that type can be limited before it is narrowed to int.
int ClampScreen(long long value) {
    return static_cast<int>(std::clamp<long long>(value, -kScreenLimit, kScreenLimit));
}

int ReadScreenInt(const TIniFile& ini, std::string_view section, std::string_view key, int def) {
    return ClampScreen(ini.ReadInteger(section, key, def));
}

// Any number other than 0 is true; text such as "yes" is no number and gives the default.
bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    // Refuses names that Parse would read back differently. Key "a=b" with value 1 would be stored
    // as "a=b=1" and found again as key a.
    if (section.empty() || key.empty() || HasLineBreak(section) || HasLineBreak(key) ||
        section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos ||
        key[0] == '[' || key[0] == ';')
        return false;
    // A line break inside the value would start a new line in the file, so each CR or LF becomes a
    // blank.
    std::string v(value);
    for (char& ch : v)
        if (ch == '\r' || ch == '\n') ch = ' ';

    Content c = Load();  // a copy: the file is changed only when the write succeeds
    int k = c.FindKey(section, key);
    if (k >= 0) {
        // Keep the key as the file spells it.
        const std::string& raw = c.lines[static_cast<size_t>(k)];
        size_t eq = raw.find('=');
        // The temporary string from substr lives until this statement ends, which is long enough
        // for Join. Keeping the result of Trim in a variable first would leave a view of freed
        // text.
        c.lines[static_cast<size_t>(k)] = Join({Trim(raw.substr(0, eq)), "=", v});
    } else {
        int h = c.FindSection(section);
        std::string line = Join({key, "=", v});
        if (h < 0) {
            c.lines.push_back(Join({"[", section, "]"}));
            c.lines.push_back(line);
        } else {
            // After the section's last key (or its header), before blank lines and
            // comments that lead into the next section.
            size_t at = static_cast<size_t>(h) + 1;
            // With the header at 4, keys at 5 and 6 and a blank line at 7, at ends as 7 and the
            // new key goes in before the blank line.
            for (size_t i = at, e = c.SectionEnd(h); i < e; ++i)
                if (c.parsed[i].kind == Line::kKey) at = i + 1;
            c.lines.insert(c.lines.begin() + static_cast<long>(at), line);
        }
    }
    return Save(c);
}

bool TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

bool TIniFile::SectionExists(std::string_view section) const {
    return Load().FindSection(section) >= 0;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
    return Load().FindKey(section, key) >= 0;
}

// Names come in file order as the file spells them; a missing section and one without keys both
// give an empty list.
std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
    std::vector<std::string> keys;
    const Content& c = Load();
    int h = c.FindSection(section);
    if (h < 0) return keys;
    for (size_t i = static_cast<size_t>(h) + 1, e = c.SectionEnd(h); i < e; ++i)
        if (c.parsed[i].kind == Line::kKey) keys.push_back(c.parsed[i].name);
    return keys;
}

std::vector<std::string> TIniFile::ReadSections() const {
    std::vector<std::string> names;
    for (const Line& l : Load().parsed)
        if (l.kind == Line::kSection) names.push_back(l.name);
    return names;
}

std::vector<std::string> TIniFile::ReadSectionValues(std::string_view section) const {
    std::vector<std::string> out;
    const Content& c = Load();
    int h = c.FindSection(section);
    if (h < 0) return out;
    for (size_t i = static_cast<size_t>(h) + 1, e = c.SectionEnd(h); i < e; ++i)
        if (c.parsed[i].kind == Line::kKey)
            out.push_back(c.parsed[i].name + "=" + c.parsed[i].value);
    // These lines are rebuilt from the parsed parts, so blanks around "=" and outer quotes are
    // gone.
    return out;
}

// Removes the header and everything up to the next one, comments included. An absent section is a
// success and the file is not written.
bool TIniFile::EraseSection(std::string_view section) {
    Content c = Load();
    int h = c.FindSection(section);
    if (h < 0) return true;
    c.lines.erase(c.lines.begin() + h, c.lines.begin() + static_cast<long>(c.SectionEnd(h)));
    return Save(c);
}

bool TIniFile::DeleteKey(std::string_view section, std::string_view key) {
    Content c = Load();
    int k = c.FindKey(section, key);
    // Nothing to delete counts as success, without a write.
    if (k < 0) return true;
    c.lines.erase(c.lines.begin() + k);
    return Save(c);
}
