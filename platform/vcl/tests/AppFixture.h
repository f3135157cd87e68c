#pragma once
#include <gtest/gtest.h>

#include <QTest>

#include "vcl/Application.h"
#include "win/MessageBox.h"

// One application object for the whole test program; message boxes are
// answered by a hook and recorded.
class AppTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!Application) {
            static int argc = 1;
            static char name[] = "vcl_test";
            static char* argv[] = {name, nullptr};
            new TApplication(argc, argv);  // lives until the program ends
        }
    }
    win::ScopedMessageBoxHook boxes;

    template <class F>
    static bool WaitFor(F condition, int ms = 3000) {
        return QTest::qWaitFor(condition, ms);
    }
};
