// Where the frame library's money button goes, from the program's ".ini"
// file (section MoneyFunction). The roulette, baccarat and mahjong programs
// call ReadMoneyFunction once, on their first logic frame.
#pragma once

#include <filesystem>

namespace gamecommon {

inline constexpr const char* kMoneyFunctionSection = "MoneyFunction";
inline constexpr const char* kMoneyFunctionEnable = "Enable";
inline constexpr const char* kMoneyFunctionLeft = "Left";
inline constexpr const char* kMoneyFunctionTop = "top";  // lower case in the file

struct ButtonPlace {
    int x = 0;
    int y = 0;
    bool operator==(const ButtonPlace&) const = default;
};

// The program's own ".ini": its path with the extension replaced.
std::filesystem::path ProgramIniPath(const std::filesystem::path& program);

// (width, height), i.e. off the screen, unless the file exists and Enable is
// true; then Left and top, each defaulting to the screen's size.
ButtonPlace MoneyButtonPlace(const std::filesystem::path& iniFile, int screenWidth,
                             int screenHeight);

// Places the library's money button. Lib is cVantrel (a template so that
// this library needs no frame library of its own).
template <class Lib>
ButtonPlace ReadMoneyFunction(Lib& lib, const std::filesystem::path& iniFile) {
    int width = 0, height = 0;
    if (auto* g = lib.GetGraphics()) width = g->GetWidth(), height = g->GetHeight();
    const ButtonPlace place = MoneyButtonPlace(iniFile, width, height);
    lib.SetMoneyButton(place.x, place.y);
    return place;
}

}  // namespace gamecommon
