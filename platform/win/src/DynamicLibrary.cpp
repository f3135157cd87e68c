/*
 * Wraps dlopen, dlsym and dlclose in an owning object: Open checks the name, builds an absolute
 * path and loads it, and the destructor closes the handle. Pointers obtained from Symbol must not
 * be used after that.
 */
#include "win/DynamicLibrary.h"

#include <dlfcn.h>

namespace win {

std::unique_ptr<DynamicLibrary> DynamicLibrary::Open(const std::filesystem::path& folder,
                                                     std::string_view name, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<DynamicLibrary> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // A slash could lead out of the folder, and an embedded zero would cut the path short when it
    // is passed as a C string.
    if (name.empty() || name.find('/') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return fail("bad library name");
    // An absolute path keeps dlopen from searching anywhere else.
    std::error_code ec;
    std::filesystem::path path =
        std::filesystem::absolute(folder, ec) / ("lib" + std::string(name) + ".so");
    if (ec) return fail(ec.message());
    if (!std::filesystem::is_regular_file(path, ec)) return fail(path.string() + ": no such file");
    // Clears any earlier error, so the text read below belongs to this dlopen.
    dlerror();
    // RTLD_NOW makes unresolved functions fail here instead of at their first call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        return fail(why ? why : "dlopen failed");
    }
    if (error) error->clear();
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(handle, std::move(path)));
}

DynamicLibrary::~DynamicLibrary() {
    dlclose(handle_);
}

void* DynamicLibrary::Symbol(const char* name) const {
    if (!name) return nullptr;
    return dlsym(handle_, name);
}

}  // namespace win
