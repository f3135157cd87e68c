// Files of the tests: a scratch folder of the test's own and whole-file reads.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace support {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file);

// A fresh folder under the temporary folder, named after the tag, the
// process and the running test; removed with everything in it at the end.
class TempDir {
public:
    explicit TempDir(std::string_view tag);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& Path() const { return path_; }
    fs::path operator/(const fs::path& p) const { return path_ / p; }

private:
    fs::path path_;
};

}  // namespace support
