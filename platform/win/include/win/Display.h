#pragma once
// Display modes. The desktop's mode is never changed: a request for the
// mode in use succeeds, any other reports failure, and the system goes on
// in a window or at the current size.
#include <cstdint>

namespace win {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int frequency = 0;  // Hz, 0 when unknown
};

constexpr int ENUM_CURRENT_SETTINGS = -1;
constexpr int ENUM_REGISTRY_SETTINGS = -2;

constexpr unsigned CDS_UPDATEREGISTRY = 0x1;
constexpr unsigned CDS_TEST = 0x2;
constexpr unsigned CDS_FULLSCREEN = 0x4;

constexpr int DISP_CHANGE_SUCCESSFUL = 0;
constexpr int DISP_CHANGE_RESTART = 1;
constexpr int DISP_CHANGE_FAILED = -1;
constexpr int DISP_CHANGE_BADMODE = -2;

// ENUM_CURRENT_SETTINGS, ENUM_REGISTRY_SETTINGS and 0 give the mode in use;
// there are no others. false without a screen.
bool EnumDisplaySettings(int index, DisplayMode& mode);
// nullptr restores the desktop's mode (always successful: it never changed).
int ChangeDisplaySettings(const DisplayMode* mode, unsigned flags);

}  // namespace win
