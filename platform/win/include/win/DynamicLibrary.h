#pragma once
// Loading a library by name from an explicit folder, never the search path.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace win {

class DynamicLibrary {
public:
    // Opens folder/"lib<name>.so". nullptr when it is missing or does not load;
    // error (when given) then says why. A name with a path separator is refused.
    static std::unique_ptr<DynamicLibrary> Open(const std::filesystem::path& folder,
                                                std::string_view name,
                                                std::string* error = nullptr);
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // nullptr when the library has no such symbol.
    void* Symbol(const char* name) const;
    template <class F>
    F Function(const char* name) const {
        return reinterpret_cast<F>(Symbol(name));
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    DynamicLibrary(void* handle, std::filesystem::path path)
        : handle_(handle), path_(std::move(path)) {}
    void* handle_;
    std::filesystem::path path_;
};

}  // namespace win
