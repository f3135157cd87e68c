#pragma once
// Debugger output. Lines go to stderr (as UTF-8) unless CASINO_DEBUG=0, and
// to the capture hook when a test installed one.
#include <functional>
#include <string_view>

namespace win {

void OutputDebugString(std::string_view big5);

using DebugCapture = std::function<void(std::string_view big5)>;
// Replaces the capture hook; returns the previous one. Empty = none.
DebugCapture SetDebugCapture(DebugCapture capture);

}  // namespace win
