// The registry file as anyone may have edited it: what parses formats to a
// text that parses to the same keys, and an edit keeps every other value.
#include <cstdlib>
#include <string>

#include "TempFile.h"
#include "com/Registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const com::Registry::Keys keys = com::Registry::Parse(text);
    const std::string once = com::Registry::Format(keys);
    if (com::Registry::Format(com::Registry::Parse(once)) != once) std::abort();

    const auto path = fuzz::WriteScratch("registry.ini", data, size);
    com::Registry reg(path);
    if (!reg.Edit([](com::Registry::Editor& e) { return e.SetValue("Fuzz\\Key", "Name", "v"); }))
        return 0;  // a file that cannot be rewritten (e.g. a folder) is left alone
    if (reg.Value("fuzz\\key", "name") != "v") std::abort();
    for (const auto& [lower, key] : keys) {
        if (lower == "fuzz\\key") continue;
        for (const auto& [ln, nv] : key.values)
            if (reg.Value(key.path, nv.first) != nv.second) std::abort();
    }
    return 0;
}
