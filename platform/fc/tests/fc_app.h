/*
 * Hands tests the one QApplication; argc and argv are static because Qt keeps referring to them.
 */
#pragma once
#include <QApplication>

inline QApplication& FcApp() {
    static int argc = 1;
    static char name[] = "fc_test";
    static char* argv[] = {name, nullptr};
    if (auto* app = qobject_cast<QApplication*>(QApplication::instance())) return *app;
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
