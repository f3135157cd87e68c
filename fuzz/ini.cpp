// The INI reader over any file: every listed key reads back, and writing one
// key leaves every other value of the file as it was.
#include "TempFile.h"
#include "vcl/IniFile.h"

#include <cstdlib>
#include <map>
#include <utility>

namespace {

using Values = std::map<std::pair<std::string, std::string>, std::string>;

Values Snapshot(const TIniFile& ini) {
    Values v;
    for (const auto& s : ini.ReadSections()) {
        if (!ini.SectionExists(s)) std::abort();
        for (const auto& k : ini.ReadSection(s)) {
            v.emplace(std::pair(s, k), ini.ReadString(s, k, ""));
            ini.ReadInteger(s, k, -7);
            ini.ReadBool(s, k, true);
        }
        ini.ReadSectionValues(s);
    }
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto path = fuzz::WriteScratch("fuzz.ini", data, size);
    TIniFile ini(path);
    const Values before = Snapshot(ini);

    if (!ini.WriteString("Fuzz", "Key", "written")) std::abort();
    if (ini.ReadString("Fuzz", "Key", "") != "written") std::abort();
    if (ini.ReadString("fuzz", "KEY", "") != "written") std::abort();  // case-insensitive
    if (!ini.WriteInteger("Fuzz", "Number", -42) || ini.ReadInteger("Fuzz", "Number", 0) != -42) std::abort();

    // A fresh reader sees the file as written, and the other values unchanged.
    TIniFile again(path);
    Snapshot(again);
    for (const auto& [where, value] : before) {
        if (SameTextBig5(where.first, "Fuzz") && (SameTextBig5(where.second, "Key") || SameTextBig5(where.second, "Number")))
            continue;
        // Only keys that read back before are compared; a key the writer may
        // have put before a duplicate is still found first.
        if (again.ReadString(where.first, where.second, "\x01missing") != value) std::abort();
    }
    if (again.ReadString("Fuzz", "Key", "") != "written") std::abort();
    // A second [Fuzz] or Key further down may show through once the first goes.
    if (!again.DeleteKey("Fuzz", "Key") || !again.EraseSection("Fuzz")) std::abort();
    return 0;
}
