// Renewing a helper program from its new copy beside it ("<name>_1.exe").
#pragma once

#include <filesystem>
#include <string>

// Last-write time in local time as "yyyy/mm/dd hh:nn:ss"; empty when missing.
std::string FileTimeText(const std::filesystem::path& file);

enum class RenewResult { NothingToDo, Renewed, Failed };

// When both files exist and their write times differ as texts, the program
// gets the new copy's contents and time. The copy goes to a temporary file
// first and replaces the program only when it is whole, so a failing step
// leaves the program as it was. The new copy stays.
RenewResult RenewProgram(const std::filesystem::path& program, const std::filesystem::path& newCopy);
