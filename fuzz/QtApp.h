// The offscreen application the Qt-based targets need, made once.
#pragma once

#include <QApplication>
#include <cstdlib>

namespace fuzz {

inline QApplication& App() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    return *app;
}

}  // namespace fuzz
