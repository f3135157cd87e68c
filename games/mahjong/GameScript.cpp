/*
 * Turns a Big5 play log into replayable decisions. Loading cuts the log into one section per game
 * and keeps only the chosen seat's decision lines; one section is then current, and
 * NextScriptAction walks its lines, returning an action code and leaving the tile numbers in
 * members. Those numbers belong to the last action that set them, so they must be read before the
 * next call. Load first, then step, then select another section.
 */
#include "GameScript.h"

#include <charconv>

#include "text/Big5.h"
#include "text/Lines.h"

namespace mahjong {

namespace {

struct Markers {
    std::string begin = text::B5("天聽檢查結束,莊家摸牌後檢查");
    std::string end = text::B5("~~回合結束");
    std::string discard = text::B5("]打");
    std::string chow = text::B5("]選擇吃");
    std::string pong = text::B5("]選擇碰");
    std::string kong = text::B5("]選擇槓");
    std::string addKong = text::B5("]槓碰");
    std::string win = text::B5("]選擇胡");
    std::string goOn = text::B5("]選擇繼續");
    std::string leave = text::B5("]選擇離開");
    std::string ready = text::B5("]聽牌");
    std::string choice = text::B5("]選擇");
    std::string cancel = text::B5("]選擇取消");
    std::string autoPlay = text::B5("]選擇AI代打");
    std::string comma = ",";
};

// Built on first use and kept, so the Big5 conversions run once.
const Markers& M() {
    static const Markers m;
    return m;
}

bool Has(const std::string& line, const std::string& marker) {
    return line.find(marker) != std::string::npos;
}

// The decimal number at pos, ended by "<" (or the line's end); 0 when none.
int NumberAt(const std::string& line, size_t pos) {
    // from_chars leaves v at 0 when no digit stands at pos or the number does not fit an int, and
    // it stops at the first non-digit: "12,13<" gives 12.
    if (pos >= line.size()) return 0;
    const size_t stop = line.find('<', pos);
    const char* first = line.data() + pos;
    const char* last = line.data() + (stop == std::string::npos ? line.size() : stop);
    int v = 0;
    std::from_chars(first, last, v);
    return v;
}

// After the marker and skip more bytes (one character: a Big5 character is
// two bytes, anything else one).
size_t After(const std::string& line, const std::string& marker, bool skipOne) {
    size_t p = line.find(marker);
    if (p == std::string::npos) return line.size();
    p += marker.size();
    // Stepping one byte over a two-byte character would leave its second byte in front of the
    // digits, and the number would read as 0.
    if (skipOne && p < line.size()) p += text::IsLeadByte(uint8_t(line[p])) ? 2 : 1;
    return p;
}

}  // namespace

std::optional<std::filesystem::path> cGameScript::FindReplayLog(
    const std::filesystem::path& folder) {
    // With the error code, a folder that cannot be opened yields no entries, so the result is
    // nullopt. Which match comes first depends on the directory's own order.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        if (e.is_directory(ec)) continue;
        // The name, not the folders above it, says what the file is.
        if (e.path().filename().string().find("Game023Script") != std::string::npos)
            return e.path();
    }
    return std::nullopt;
}

int cGameScript::StartSection(const std::filesystem::path& file) {
    const std::string stem = file.stem().string();
    const size_t u = stem.find('_');
    if (u == std::string::npos) return 0;
    int n = 0;
    const char* first = stem.data() + u + 1;
    const char* last = stem.data() + stem.size();
    const auto r = std::from_chars(first, last, n);
    // The whole rest of the stem must be the number: "x_3" starts at section 2, while "x_3b",
    // "x_3_4" and "x_0" start at 0.
    if (r.ec != std::errc() || r.ptr != last || n < 1) return 0;
    return n - 1;
}

bool cGameScript::LoadScript(const std::filesystem::path& path, int seat) {
    const auto lines = text::ReadLines(path);
    if (!lines) return false;
    LoadLines(*lines, seat, StartSection(path));
    return true;
}

void cGameScript::LoadLines(const std::vector<std::string>& lines, int seat, int start) {
    const Markers& m = M();
    const std::string key = "Handle[" + std::to_string(seat) + "]";
    // This invalidates what current_ points to; the SelectSection call at the end sets it anew or
    // to null.
    sections_.clear();
    bool inSection = false;
    for (const std::string& line : lines) {
        if (!inSection) {
            if (Has(line, m.begin)) {
                // The section is added even if the seat has no line in it, so section numbers keep
                // matching the games.
                sections_.emplace_back();
                inSection = true;
            }
            continue;
        }
        if (Has(line, m.end)) {
            inSection = false;
            continue;
        }
        if (!Has(line, key)) continue;
        // The general choice marker is also the beginning of the cancel and autoplay markers, so
        // those two have to be ruled out by name.
        const bool choice = Has(line, m.choice) && !Has(line, m.cancel) && !Has(line, m.autoPlay);
        if (choice || Has(line, m.addKong) || Has(line, m.discard) || Has(line, m.ready))
            sections_.back().push_back(line);
    }
    SelectSection(start);
}

void cGameScript::SelectSection(int n) {
    // An index out of range leaves no current section but keeps sectionIndex_, so NextSection past
    // the end stays past the end.
    current_ = nullptr;
    if (n >= 0 && n < int(sections_.size())) {
        sectionIndex_ = n;
        current_ = &sections_[size_t(n)];
        line_ = 0;
    }
}

void cGameScript::StepBack() {
    if (line_ > 0) --line_;
}

int cGameScript::NextScriptAction() {
    if (!current_ || line_ >= int(current_->size())) return kScriptEnd;
    const std::string& line = (*current_)[size_t(line_++)];
    const Markers& m = M();
    if (Has(line, m.discard)) {
        tile_ = NumberAt(line, After(line, m.discard, false));
        return kScriptDiscard;
    }
    if (Has(line, m.chow)) {
        // With ":12,13<" after the marker, the ":" is skipped, 12 goes to chow1_ and the number
        // behind the comma, 13, to chow2_.
        const size_t p = After(line, m.chow, true);
        chow1_ = NumberAt(line, p);
        const size_t c = line.find(m.comma, p);
        chow2_ = c == std::string::npos ? 0 : NumberAt(line, c + 1);
        return kScriptChow;
    }
    if (Has(line, m.pong)) {
        tile_ = NumberAt(line, After(line, m.pong, true));
        return kScriptPong;
    }
    if (Has(line, m.kong)) {
        tile_ = NumberAt(line, After(line, m.kong, true));
        return kScriptKong;
    }
    if (Has(line, m.addKong)) {
        tile_ = NumberAt(line, After(line, m.addKong, false));
        return kScriptKong;
    }
    if (Has(line, m.win)) return kScriptWin;
    if (Has(line, m.goOn)) return kScriptContinue;
    if (Has(line, m.leave)) return kScriptLeave;
    if (Has(line, m.ready)) {
        // Its discard stands on the next line; without one the line is
        // malformed and skipped.
        if (line_ < int(current_->size()) && Has((*current_)[size_t(line_)], m.discard)) {
            // Taking the second line here keeps the same discard from being reported again by the
            // next call.
            const std::string& next = (*current_)[size_t(line_++)];
            tile_ = NumberAt(next, After(next, m.discard, false));
            return kScriptReady;
        }
        return kScriptUnknown;
    }
    return kScriptUnknown;
}

}  // namespace mahjong
