// TStringList over any text: loading a file and setting the text split the
// same; saving and loading again keeps every line; lookups stay in range.
#include "TempFile.h"
#include "vcl/StringList.h"

#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto path = fuzz::WriteScratch("fuzz.txt", data, size);

    TStringList loaded;
    if (!loaded.LoadFromFile(path)) std::abort();
    TStringList set;
    set.SetText(text);
    if (loaded.Lines() != set.Lines()) std::abort();

    TStringList round;
    round.SetText(set.Text());
    if (round.Lines() != set.Lines()) std::abort();
    if (!set.SaveToFile(path)) std::abort();
    TStringList reread;
    if (!reread.LoadFromFile(path) || reread.Lines() != set.Lines()) std::abort();

    for (int i = 0; i < set.Count(); ++i) {
        const std::string name = set.Names(i);
        const int at = set.IndexOfName(name);
        if (!name.empty() && (at < 0 || at > i)) std::abort();
        set.Values(name);
        if (set.IndexOf(set[i]) > i) std::abort();
    }
    try {
        set.Strings(set.Count());
        std::abort();
    } catch (const std::out_of_range&) {
    }
    if (set.Count() > 0) set.SetValue(set.Names(0), "");  // may remove the line
    if (set.Count() > 0) set.Delete(0);
    return 0;
}
