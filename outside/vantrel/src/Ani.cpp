/*
 * Turns the text of an animation file into an AniDef in two passes. ParseAni first files the lines
 * into a map of sections and keys, with their names in lower case. It then reads the picture and
 * cell size from the animate section and one motion from each section whose name starts with
 * motion. The helpers above it trim and convert the values. The first problem found ends the parse
 * and is the one reported.
 */
#include "Ani.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

namespace vantrel {

namespace {

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return std::string(s.substr(b, e - b));
}

std::string Lower(std::string s) {
    // The cast keeps bytes above 127 from reaching tolower as negative values, which it does not
    // accept.
    for (char& c : s) c = char(std::tolower(uint8_t(c)));
    return s;
}

// The whole trimmed text has to be a number: "12px" returns false although out already holds 12,
// so callers must check the result first.
bool ToInt(std::string_view s, int& out) {
    std::string t = Trim(s);
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && p == t.data() + t.size() && !t.empty();
}

bool ToList(std::string_view s, std::vector<int>& out) {
    out.clear();
    size_t start = 0;
    // The <= lets a trailing comma yield one more, empty part, so "1,2," is refused just as "1,,2"
    // is.
    while (start <= s.size()) {
        size_t comma = s.find(',', start);
        std::string_view part = s.substr(start, comma == std::string_view::npos ? s.npos : comma - start);
        int v = 0;
        if (!ToInt(part, v)) return false;
        out.push_back(v);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return !out.empty();
}

}  // namespace

std::optional<AniDef> ParseAni(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<AniDef> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::map<std::string, std::map<std::string, std::string>> sections;
    std::string current;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        std::string line = Trim(text.substr(pos, eol == std::string_view::npos ? text.npos : eol - pos));
        pos = eol == std::string_view::npos ? text.size() : eol + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            current = Lower(Trim(std::string_view(line).substr(1, line.size() - 2)));
            // Creates the section even if no key follows, so an empty motion section is reported
            // as having no frames instead of vanishing.
            sections[current];
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos || current.empty()) continue;
        sections[current][Lower(Trim(std::string_view(line).substr(0, eq)))] = Trim(std::string_view(line).substr(eq + 1));
    }
    auto head = sections.find("animate");
    if (head == sections.end()) return fail("no [Animate] section");
    AniDef def;
    def.file = head->second["file"];
    if (def.file.empty()) return fail("no picture file");
    if (!ToInt(head->second["cellwidth"], def.cellWidth) || !ToInt(head->second["cellheight"], def.cellHeight) ||
        def.cellWidth <= 0 || def.cellHeight <= 0)
        return fail("bad cell size");
    for (auto& [name, keys] : sections) {
        if (name.rfind("motion", 0) != 0) continue;
        AniMotionDef m;
        if (!ToInt(std::string_view(name).substr(6), m.number) || m.number < 0)
            return fail("bad motion section [" + name + "]");
        m.name = keys["name"];
        int loop = 0;
        m.loop = ToInt(keys["loop"], loop) && loop != 0;
        if (!ToList(keys["frames"], m.frames)) return fail("motion " + std::to_string(m.number) + " has no frames");
        if (std::any_of(m.frames.begin(), m.frames.end(), [](int f) { return f < 0; }))
            return fail("motion " + std::to_string(m.number) + " has a negative cell");
        // A delays list wins over the single delay and needs one entry per frame. Otherwise delay,
        // 1 when absent, is repeated: frames 4,5,6 with delay 3 give 3,3,3.
        std::vector<int> delays;
        int delay = 1;
        if (!keys["delays"].empty()) {
            if (!ToList(keys["delays"], delays) || delays.size() != m.frames.size())
                return fail("motion " + std::to_string(m.number) + ": delays do not match its frames");
        } else if (!keys["delay"].empty() && !ToInt(keys["delay"], delay)) {
            return fail("motion " + std::to_string(m.number) + ": bad delay");
        }
        if (delays.empty()) delays.assign(m.frames.size(), delay);
        for (int& d : delays) d = std::max(1, d);
        m.delays = std::move(delays);
        def.motions.push_back(std::move(m));
    }
    if (def.motions.empty()) return fail("no motions");
    // The map walks the names as text, motion10 before motion2, hence the sort by number.
    std::sort(def.motions.begin(), def.motions.end(), [](auto& a, auto& b) { return a.number < b.number; });
    // Section names can differ and still give one number, as motion1 and motion01 do; after the
    // sort such twins are neighbours.
    for (size_t i = 1; i < def.motions.size(); ++i)
        if (def.motions[i].number == def.motions[i - 1].number) return fail("motion numbered twice");
    return def;
}

}  // namespace vantrel
