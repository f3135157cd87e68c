/*
 * Checks where RunGuarded sends what a callback throws: to the exception sink if one is set,
 * otherwise to the debug output. Sink and capture are global and refer to locals here, so both are
 * restored at the end.
 */
#include "win/Guard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "win/Debug.h"

namespace {

TEST(Guard, ExceptionsGoToTheSinkOrTheDebugOutput) {
    std::vector<std::string> shown, debug;
    auto previousSink = win::SetExceptionSink([&](std::string_view m) { shown.emplace_back(m); });
    auto previousDebug = win::SetDebugCapture([&](std::string_view m) { debug.emplace_back(m); });
    bool ranAfter = false;
    win::RunGuarded([] { throw std::runtime_error("bad file"); });
    // A thrown int carries no message, so the sink gets the fixed text "Unknown exception".
    win::RunGuarded([] { throw 42; });
    win::RunGuarded([&] { ranAfter = true; });
    EXPECT_EQ(shown, (std::vector<std::string>{"bad file", "Unknown exception"}));
    EXPECT_TRUE(ranAfter);

    win::SetExceptionSink({});
    win::RunGuarded([] { throw std::logic_error("nobody shows this"); });
    // One entry only: the two earlier exceptions went to the sink and must not show up here as
    // well.
    EXPECT_EQ(debug, (std::vector<std::string>{"exception: nobody shows this"}));
    win::SetExceptionSink(previousSink);
    win::SetDebugCapture(previousDebug);
}

}  // namespace
