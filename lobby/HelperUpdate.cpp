/*
 * Brings a program file into line with a second copy when their write times differ. RenewProgram
 * compares the times as FileTimeText prints them, builds the replacement under a temporary name in
 * the program's own folder and renames it over the program as the last step.
 */
#include "HelperUpdate.h"


#include <sys/stat.h>
#include <utime.h>

#include <cstdio>
#include <ctime>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// On failure out keeps the caller's value.
bool ModifiedTime(const fs::path& file, time_t& out) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    out = st.st_mtime;
    return true;
}

}  // namespace

std::string FileTimeText(const fs::path& file) {
    time_t t = 0;
    if (!ModifiedTime(file, t)) return {};
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &local);
    return buf;
}

RenewResult RenewProgram(const fs::path& program, const fs::path& newCopy) {
    std::error_code ec;
    if (!fs::is_regular_file(program, ec) || !fs::is_regular_file(newCopy, ec)) return RenewResult::NothingToDo;
    const std::string oldTime = FileTimeText(program);
    const std::string newTime = FileTimeText(newCopy);
    // Any difference counts, so a copy with an older time is installed too.
    if (oldTime == newTime) return RenewResult::NothingToDo;

    // The new copy's time at one-second resolution, as its text gives it.
    time_t stamp = 0;
    ModifiedTime(newCopy, stamp);
    // Taken from the program, not from the copy, so the renewed file keeps its former permissions.
    const auto perms = fs::status(program, ec).permissions();
    fs::path temp = program;
    temp += ".renew";
    // Clears away what an interrupted run may have left.
    fs::remove(temp, ec);
    if (!fs::copy_file(newCopy, temp, fs::copy_options::overwrite_existing, ec)) {
        fs::remove(temp, ec);
        return RenewResult::Failed;
    }
    if (fs::file_size(temp, ec) != fs::file_size(newCopy, ec) || ec) {
        fs::remove(temp, ec);
        return RenewResult::Failed;
    }
    fs::permissions(temp, perms, ec);
    // Without the copy's time on the new file the two texts would differ again, and the next call
    // would repeat the renewal.
    utimbuf times{stamp, stamp};
    ::utime(temp.c_str(), &times);
    fs::rename(temp, program, ec);
    if (ec) {
        fs::remove(temp, ec);
        return RenewResult::Failed;
    }
    return RenewResult::Renewed;
}
