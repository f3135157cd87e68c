// The sample lobby logged in to the lobby test server, for tests that grab
// its screen offscreen and check it by pixel against the skin's pictures.
#pragma once

#include <QImage>

#include "dispatch_fixture.h"

namespace dispatch_test {

class ScreenVisit : public ::testing::Test, public LobbyVisit {
protected:
    // needed: a skin picture the test looks at; without it the assets are not built.
    explicit ScreenVisit(const char* needed) : needed_(needed) {}
    void SetUp() override {
        ASSERT_TRUE(
            fs::exists(fs::path(CASINO_STAGE_DIR) / "Samples" / "Kind2" / "Source" / needed_))
            << "the sample installation is missing; build the assets target";
        SetUpVisit(Reply());
    }
    void TearDown() override { TearDownVisit(); }

    // A skin picture of the installation, as 32-bit pixels.
    QImage Picture(const std::string& name) const {
        TBitmap b;
        b.LoadFromFile(dir / "Source" / name);
        return b.Image().convertToFormat(QImage::Format_RGB32);
    }
    // The window as it shows now, also saved as <build>/screens/name.
    QImage Screen(const std::string& name) const {
        const QImage img = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const fs::path out = fs::path(CASINO_BINARY_DIR) / "screens";
        fs::create_directories(out);
        EXPECT_TRUE(img.save(QString::fromStdString((out / name).string()), "PNG"));
        return img;
    }

private:
    const char* needed_;
};

}  // namespace dispatch_test
