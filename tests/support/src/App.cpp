#include "support/App.h"

#include <QApplication>

namespace support {

QApplication& QtApp() {
    static int argc = 1;
    static char name[] = "casino_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

}  // namespace support
