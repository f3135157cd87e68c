// Waiting in tests while the Qt event loop runs (sockets, posted calls): the
// test kit's waits under the names the lobby's tests use.
#pragma once

#include "../../tests/support/include/support/Wait.h"

namespace lobbytest {

using support::RunEventsFor;
using support::Until;

}  // namespace lobbytest
