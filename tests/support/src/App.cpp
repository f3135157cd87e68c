#include "support/App.h"

#include <QApplication>

namespace support {

QApplication& QtApp() {
    static int argc = 1;
    static char name[] = "casino_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own globals may go first, and a pointing
    // device the application still owns would be freed into them.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace support
