#pragma once
// Running an event handler so that an exception it throws is reported, not
// thrown on into Qt or C code. The application object installs the sink that
// shows it; without one a debug line is written.
#include <functional>
#include <string_view>

namespace win {

using ExceptionSink = std::function<void(std::string_view messageBig5)>;
ExceptionSink SetExceptionSink(ExceptionSink sink);

// Runs fn; an exception it throws goes to the sink and is swallowed.
void RunGuarded(const std::function<void()>& fn);

}  // namespace win
