/*
 * Finds where the money button belongs from a program's settings file, falling back to the
 * screen's lower right corner.
 */
#include "gamecommon/MoneyFunction.h"

#include "vcl/IniFile.h"

namespace gamecommon {

std::filesystem::path ProgramIniPath(const std::filesystem::path& program) {
    auto p = program;
    return p.replace_extension(".ini");
}

ButtonPlace MoneyButtonPlace(const std::filesystem::path& iniFile, int screenWidth,
                             int screenHeight) {
    ButtonPlace place{screenWidth, screenHeight};
    // With an error code given, a failed file check returns false instead of throwing, so it also
    // ends in the corner.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(iniFile, ec)) return place;
    TIniFile ini(iniFile);
    if (!ini.ReadBool(kMoneyFunctionSection, kMoneyFunctionEnable, false)) return place;
    place.x = ini.ReadInteger(kMoneyFunctionSection, kMoneyFunctionLeft, screenWidth);
    place.y = ini.ReadInteger(kMoneyFunctionSection, kMoneyFunctionTop, screenHeight);
    return place;
}

}  // namespace gamecommon
