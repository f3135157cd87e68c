/*
 * Moves and reads the cursor through QCursor; without a QGuiApplication both calls return false
 * and GetCursorPos leaves x and y untouched.
 */
#include "win/Cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace win {

bool SetCursorPos(int x, int y) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    QCursor::setPos(x, y);
    return true;
}

bool GetCursorPos(int& x, int& y) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    const QPoint p = QCursor::pos();
    x = p.x();
    y = p.y();
    return true;
}

}  // namespace win
