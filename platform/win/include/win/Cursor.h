#pragma once
// The mouse cursor's screen position; false without a screen.
namespace win {

bool SetCursorPos(int x, int y);
bool GetCursorPos(int& x, int& y);

}  // namespace win
