// The one Qt application of a test program that runs no application object
// of the suite's own (the games' tests; the lobby's make a TApplication).
#pragma once

class QApplication;

namespace support {

QApplication& QtApp();

}  // namespace support
