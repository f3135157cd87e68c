// The mahjong play log over fuzzed files: the first byte picks the seat, the
// first line is the log's file name (its "_N" picks the first section), the
// rest is the log. Every section is walked to its end, back and forth, and
// the script never reads past a line or a section.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "GameScript.h"
#include "TempFile.h"

namespace {

// A name the scratch folder can hold: letters, digits, '_', '-', '.'.
std::string FileName(const uint8_t* data, size_t size) {
    std::string name;
    for (size_t i = 0; i < size && name.size() < 64; ++i) {
        const char c = char(data[i]);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '_' || c == '-' || (c == '.' && !name.empty()))
            name.push_back(c);
    }
    return name.empty() ? "log" : name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int seat = data[0] % 5 - 1;  // -1 .. 3
    size_t nameEnd = 1;
    while (nameEnd < size && data[nameEnd] != '\n') ++nameEnd;
    const std::string name = FileName(data + 1, nameEnd - 1);
    const size_t body = nameEnd < size ? nameEnd + 1 : size;
    const auto path = fuzz::WriteScratch(name, data + body, size - body);

    const int start = mahjong::cGameScript::StartSection(path);
    if (start < 0) std::abort();
    mahjong::cGameScript s;
    if (!s.LoadScript(path, seat)) std::abort();
    std::filesystem::remove(path);
    if (s.HasSection() != (start < s.Sections())) std::abort();
    if (s.HasSection() && s.SectionIndex() != start) std::abort();
    const size_t lines = size_t(std::count(data + body, data + size, uint8_t('\n'))) + 1;
    for (int section = 0; section <= s.Sections(); ++section) {
        // At most one action per stored line, and -1 once the section ends.
        for (size_t steps = 0;; ++steps) {
            const int a = s.NextScriptAction();
            if (a < -1 || a > 8) std::abort();
            if (a == -1) break;
            if (steps > lines) std::abort();
            if (steps % 3 == 2) {
                s.StepBack();
                s.NextScriptAction();
            }
        }
        s.NextSection();
    }
    return 0;
}
