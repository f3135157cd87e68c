/*
 * Turns a file name written with backslashes and loose letter case into a path that exists on
 * disk. FindFile rewrites the separators and tries the base folders in order through MatchCase,
 * which walks the path part by part and lists a folder only where the part as written is absent.
 * SameNameIgnoringCase picks the entries that match, and nothing is remembered between calls.
 */
#include "FilePath.h"

#include <string>

namespace fs = std::filesystem;

namespace vantrel {

namespace {
char Fold(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
}  // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // A lead byte at the very end has no partner; it falls through to the plain comparison,
        // where Fold leaves it unchanged.
        if (uint8_t(a[i]) >= 0x81 && i + 1 < a.size()) {
            // A lead byte: its trail byte may look like a letter but is not one.
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (Fold(a[i]) != Fold(b[i])) return false;
    }
    return true;
}

fs::path MatchCase(const fs::path& p) {
    std::error_code ec;
    if (fs::exists(p, ec)) return p;
    fs::path cur = p.root_path();
    for (const auto& part : p.relative_path()) {
        if (part.empty()) continue;
        fs::path next = cur / part;
        if (part == "." || part == ".." || fs::exists(next, ec)) {
            cur = std::move(next);
            continue;
        }
        // The first match by name keeps the choice the same on every run.
        const std::string want = part.string();
        std::string found;
        // A folder that cannot be opened sets ec, so the loop ends and the part counts as missing.
        // An empty cur means a relative path at its first part, hence ".".
        for (fs::directory_iterator it(cur.empty() ? fs::path(".") : cur, ec), end;
             !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (SameNameIgnoringCase(name, want) && (found.empty() || name < found)) found = name;
        }
        if (found.empty()) return {};
        cur /= found;
    }
    return cur;
}

fs::path FindFile(std::string_view name, const fs::path& media, const fs::path& program) {
    std::string n(name);
    for (char& c : n)
        if (c == '\\') c = '/';
    const fs::path p(n);
    if (p.is_absolute()) {
        fs::path m = MatchCase(p);
        return m.empty() ? p : m;
    }
    if (!p.empty())
        for (const fs::path* base : {&media, &program}) {
            if (base->empty()) continue;
            if (fs::path m = MatchCase(*base / p); !m.empty()) return m;
        }
    return (media.empty() ? program : media) / p;
}

}  // namespace vantrel
