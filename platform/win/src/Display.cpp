/*
 * Reports the primary screen's mode through Qt and answers change requests by comparing them with
 * that mode, without touching the screen.
 */
#include "win/Display.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace win {

bool EnumDisplaySettings(int index, DisplayMode& mode) {
    if (index != ENUM_CURRENT_SETTINGS && index != ENUM_REGISTRY_SETTINGS && index != 0)
        return false;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return false;
    // Qt gives the size in device-independent pixels; the ratio turns it into physical ones, so
    // 1280x720 at 1.5 becomes 1920x1080.
    const QSize size = screen->size() * screen->devicePixelRatio();
    mode.width = size.width();
    mode.height = size.height();
    mode.bitsPerPixel = screen->depth();
    mode.frequency = static_cast<int>(std::lround(screen->refreshRate()));
    return true;
}

int ChangeDisplaySettings(const DisplayMode* mode, unsigned flags) {
    if (!mode) return DISP_CHANGE_SUCCESSFUL;  // back to the desktop's mode, which never changed
    DisplayMode current;
    if (!EnumDisplaySettings(ENUM_CURRENT_SETTINGS, current)) return DISP_CHANGE_FAILED;
    // Size must match exactly. A zero depth or frequency in the request matches anything, and so
    // does an unknown current frequency.
    const bool same =
        mode->width == current.width && mode->height == current.height &&
        (mode->bitsPerPixel == 0 || mode->bitsPerPixel == current.bitsPerPixel) &&
        (mode->frequency == 0 || current.frequency == 0 || mode->frequency == current.frequency);
    return same ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_FAILED;
}

}  // namespace win
