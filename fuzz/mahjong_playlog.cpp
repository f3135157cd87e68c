// The mahjong play log over fuzzed text: any lines and any seat; every
// section is walked to its end, back and forth, and the script never reads
// past a line or a section.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int seat = data[0] % 5 - 1;  // -1 .. 3
    const int start = data[1] % 4;
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 2; i < size; ++i) {
        if (data[i] == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(char(data[i]));
        }
    }
    lines.push_back(line);
    mahjong::cGameScript s;
    s.LoadLines(lines, seat, start);
    for (int section = 0; section <= s.Sections(); ++section) {
        // At most one action per stored line, and -1 once the section ends.
        for (size_t steps = 0;; ++steps) {
            const int a = s.NextScriptAction();
            if (a < -1 || a > 8) std::abort();
            if (a == -1) break;
            if (steps > lines.size()) std::abort();
            if (steps % 3 == 2) {
                s.StepBack();
                s.NextScriptAction();
            }
        }
        s.NextSection();
    }
    return 0;
}
