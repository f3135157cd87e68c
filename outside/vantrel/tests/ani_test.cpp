/*
 * Checks ParseAni from both sides: a text that must parse into file, cell size and motions, and a
 * table of texts that must be refused, each with its exact reason.
 */
#include "../src/Ani.h"

#include <gtest/gtest.h>

using vantrel::ParseAni;

// The sections stand in the order 2, 0, 1, with both kinds of line end and a blank inside a list,
// and must come out as 0, 1, 2.
TEST(Ani, ReadsMotionsInNumberOrder) {
    const char* text =
        "; reel\r\n[Animate]\r\nFile=Reel.bmp\r\nCellWidth=32\r\nCellHeight=16\r\n"
        "[Motion2]\nName=Stop\nFrames=5\n"
        "[Motion0]\nName=Spin\nLoop=1\nFrames=0, 1,2\nDelays=1,3,0\n"
        "[Motion1]\nFrames=3,4\nDelay=4\n";
    auto def = ParseAni(text);
    ASSERT_TRUE(def);
    EXPECT_EQ(def->file, "Reel.bmp");
    EXPECT_EQ(def->cellWidth, 32);
    EXPECT_EQ(def->cellHeight, 16);
    ASSERT_EQ(def->motions.size(), 3u);
    EXPECT_EQ(def->motions[0].name, "Spin");
    EXPECT_TRUE(def->motions[0].loop);
    EXPECT_EQ(def->motions[0].frames, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(def->motions[0].delays, (std::vector<int>{1, 3, 1}));  // at least one frame each
    // A single Delay=4 is spread over both frames.
    EXPECT_EQ(def->motions[1].delays, (std::vector<int>{4, 4}));
    EXPECT_FALSE(def->motions[1].loop);
    EXPECT_EQ(def->motions[2].number, 2);
}

TEST(Ani, RefusesWhatCannotPlay) {
    // Complete except for motions, so a case built on it can fail only through what it adds.
    const std::string head = "[Animate]\nFile=a.bmp\nCellWidth=8\nCellHeight=8\n";
    struct Case {
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        {"", "no [Animate] section"},
        {"[Animate]\nCellWidth=8\nCellHeight=8\n[Motion0]\nFrames=0\n", "no picture file"},
        {"[Animate]\nFile=a.bmp\nCellWidth=0\nCellHeight=8\n[Motion0]\nFrames=0\n", "bad cell size"},
        {head, "no motions"},
        {head + "[Motion0]\nFrames=\n", "motion 0 has no frames"},
        {head + "[Motion0]\nFrames=1,x\n", "motion 0 has no frames"},
        {head + "[Motion0]\nFrames=-1\n", "motion 0 has a negative cell"},
        {head + "[Motion0]\nFrames=1,2\nDelays=3\n", "motion 0: delays do not match its frames"},
        {head + "[MotionX]\nFrames=1\n", "bad motion section [motionx]"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a reason left by the one before cannot pass for this one.
        std::string error;
        EXPECT_FALSE(ParseAni(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.why) << c.text;
    }
}
