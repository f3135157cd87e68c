/*
 * Tests where the money button is placed, using real settings files in a temporary directory. The
 * fixture writes a file for each case, and MoneyButtonPlace reads it back with a screen of 800 by
 * 600. ReadMoneyFunction runs against small fakes that record the place handed to the library. The
 * path helper is tested without the fixture, as it touches no files.
 */
#include "gamecommon/MoneyFunction.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

using gamecommon::ButtonPlace;
using gamecommon::MoneyButtonPlace;
using gamecommon::ReadMoneyFunction;

namespace {

class MoneyFunctionTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name make the directory distinct, so tests running at the same time
        // do not share files.
        dir_ = std::filesystem::temp_directory_path() /
               ("moneyfunction_" + std::to_string(getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Removes the previous case's file first, so nullopt really gives a path with no file behind
    // it.
    std::filesystem::path Ini(const std::optional<std::string>& text) {
        const auto path = dir_ / "Game023.ini";
        std::filesystem::remove(path);
        if (text) std::ofstream(path, std::ios::binary) << *text;
        return path;
    }

    std::filesystem::path dir_;
};

struct FakeGraphics {
    int GetWidth() { return 800; }
    int GetHeight() { return 600; }
};

struct FakeLib {
    FakeGraphics graphics;
    bool hasGraphics = true;
    // Stays empty until SetMoneyButton is called, which tells no call apart from a place of (0,
    // 0).
    std::optional<ButtonPlace> placed;
    FakeGraphics* GetGraphics() { return hasGraphics ? &graphics : nullptr; }
    void SetMoneyButton(int x, int y) { placed = ButtonPlace{x, y}; }
};

}  // namespace

TEST_F(MoneyFunctionTest, PlacesTheButtonFromTheIniOrOffTheScreen) {
    struct Case {
        const char* name;
        std::optional<std::string> ini;
        ButtonPlace place;
    };
    // The fallback works per value: with only top=540 the place is (800, 540). "yes" is not
    // accepted as true, names match in any letter case, and negative places pass through
    // unclamped.
    const Case cases[] = {
        {"no file", std::nullopt, {800, 600}},
        {"no section", "[Other]\nEnable=1\nLeft=5\ntop=6\n", {800, 600}},
        {"disabled", "[MoneyFunction]\nEnable=0\nLeft=5\ntop=6\n", {800, 600}},
        {"not a bool", "[MoneyFunction]\nEnable=yes\nLeft=5\ntop=6\n", {800, 600}},
        {"enabled", "[MoneyFunction]\nEnable=1\nLeft=5\ntop=6\n", {5, 6}},
        {"enabled, no Left", "[MoneyFunction]\nEnable=1\ntop=540\n", {800, 540}},
        {"enabled, no top", "[MoneyFunction]\nEnable=1\nLeft=12\n", {12, 600}},
        {"enabled, neither", "[MoneyFunction]\nEnable=1\n", {800, 600}},
        {"case of names", "[moneyfunction]\nENABLE=1\nleft=7\nTOP=8\n", {7, 8}},
        {"negative place", "[MoneyFunction]\nEnable=1\nLeft=-20\ntop=-1\n", {-20, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MoneyButtonPlace(Ini(c.ini), 800, 600), c.place);
    }
}

TEST_F(MoneyFunctionTest, ReadMoneyFunctionHandsThePlaceToTheLibrary) {
    FakeLib lib;
    EXPECT_EQ(ReadMoneyFunction(lib, Ini("[MoneyFunction]\nEnable=1\ntop=300\n")),
              (ButtonPlace{800, 300}));
    // Stops the test here if nothing was placed, since the next line dereferences the optional.
    ASSERT_TRUE(lib.placed);
    EXPECT_EQ(*lib.placed, (ButtonPlace{800, 300}));

    // Without a surface the button still gets a place (the corner).
    FakeLib bare;
    // With no graphics the size stays 0 by 0, and the absent file returns that size as the place.
    bare.hasGraphics = false;
    ReadMoneyFunction(bare, Ini(std::nullopt));
    EXPECT_EQ(bare.placed, (ButtonPlace{0, 0}));
}

TEST(MoneyFunction, IniPathReplacesTheProgramsExtension) {
    EXPECT_EQ(gamecommon::ProgramIniPath("/d/Game023.exe"),
              std::filesystem::path("/d/Game023.ini"));
    // A path without an extension gets one added.
    EXPECT_EQ(gamecommon::ProgramIniPath("/d/Game003"), std::filesystem::path("/d/Game003.ini"));
}
