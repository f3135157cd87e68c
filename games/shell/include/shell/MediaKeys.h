// Key names of a game's media settings, read by the kit's loader and written
// by the assets tool. Plain constants, no dependencies.
#pragma once

#include <cstdio>
#include <string>

namespace kit {

// "fmt" with one number, for numbered sections and keys ("Sound%d").
inline std::string Numbered(const char* fmt, int n) {
    char buf[96];
    std::snprintf(buf, sizeof buf, fmt, n);
    return buf;
}

}  // namespace kit

namespace kit::keys {

inline constexpr const char* kAbsent = "None";  // what a missing key reads as

inline constexpr const char* kFileName = "FileName";
inline constexpr const char* kLeft = "Left";
inline constexpr const char* kTop = "Top";
inline constexpr const char* kVisible = "Visible";
inline constexpr const char* kWidth = "Width";
inline constexpr const char* kHight = "Hight";
inline constexpr const char* kIndexNo = "IndexNo";
inline constexpr const char* kMotionNo = "MotionNo";
inline constexpr const char* kButtonNo = "ButtonNo";
// digits and decimals
inline constexpr const char* kNumber = "Number";
inline constexpr const char* kStart = "Start";
inline constexpr const char* kHAlignment = "HAlignment";
inline constexpr const char* kVAlignment = "VAlignment";
inline constexpr const char* kDecNumber = "DecNumber";
// cut pictures: strips and the pay-line style
inline constexpr const char* kSpliteLeft = "SpliteLeft";
inline constexpr const char* kSpliteTop = "SpliteTop";
inline constexpr const char* kSpliteSx = "SpliteSx";
inline constexpr const char* kSpliteSy = "SpliteSy";
inline constexpr const char* kSpliteWidth = "SpliteWidth";
inline constexpr const char* kSpliteHight = "SpliteHight";

}  // namespace kit::keys
