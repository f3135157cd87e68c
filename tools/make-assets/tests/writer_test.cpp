/*
 * Checks the asset writers by their results: images, strings and folder paths are compared in
 * memory, while bitmaps, animation descriptions, INI files and sounds are written to disk and read
 * back as raw bytes. File tests share a fixture that gives each one its own temporary folder. The
 * main function sets up an offscreen Qt application before any test runs, because drawing text
 * needs one. Tests placed after main still run, since the macros register them during static
 * initialization.
 */
#include "assets/Writer.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <fstream>
#include <iterator>
#include <set>

namespace {

namespace fs = std::filesystem;

// The folder name joins the random seed and the test name, so tests of one run don't collide.
// SetUp clears leftovers but doesn't create the folder, so the writers have to create missing
// parents themselves.
class WriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("assets_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Binary mode keeps CR LF pairs intact for exact comparisons. A file that can't be opened
    // reads as an empty string, so check the size before indexing.
    static std::string Read(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    fs::path dir_;
};

TEST_F(WriterTest, StripOfFramesReadsBackAsBmp) {
    QImage a(10, 6, QImage::Format_RGB32), b(10, 6, QImage::Format_RGB32);
    a.fill(QColor(200, 10, 10));
    b.fill(QColor(10, 10, 200));
    // Marks the last pixel of the second frame; in the strip it lands at x = 10 + 9 = 19.
    b.setPixel(9, 5, assets::kTransparent.rgb());
    // Odd width exercises the row padding of the BMP.
    const QImage strip = assets::Strip({a, b, QImage(7, 3, QImage::Format_RGB32)});
    // Three cells of 10 pixels each. At 24 bits a row takes 90 bytes, which BMP pads to 92.
    ASSERT_EQ(strip.width(), 30);
    const fs::path file = dir_ / "sub" / "strip.src";
    ASSERT_TRUE(assets::WriteBmp(file, strip));

    const std::string bytes = Read(file);
    // 14 bytes of file header plus 40 of info header; this also keeps the read at offset 28 in
    // range.
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(uint8_t(bytes[28]), 24);  // bits per pixel
    QImage back;
    ASSERT_TRUE(back.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()),
                                  "BMP"));
    ASSERT_EQ(back.size(), QSize(30, 6));
    EXPECT_EQ(back.pixelColor(0, 0), QColor(200, 10, 10));
    EXPECT_EQ(back.pixelColor(10, 0), QColor(10, 10, 200));
    EXPECT_EQ(back.pixelColor(19, 5), assets::kTransparent);
    // The third frame is smaller than its cell: the rest stays transparent.
    EXPECT_EQ(back.pixelColor(29, 5), assets::kTransparent);
}

TEST_F(WriterTest, RoundedButtonKeepsPureGreenCorners) {
    const QImage strip = assets::ButtonStrip(40, 20, QStringLiteral("進入"), QColor(150, 30, 30));
    ASSERT_EQ(strip.width(), 120);
    for (int f = 0; f < 3; ++f) EXPECT_EQ(strip.pixelColor(f * 40, 0), assets::kTransparent);
    // Both points are the centre of their cell (60 - 40 = 20), so only the button state can make
    // them differ.
    EXPECT_NE(strip.pixelColor(20, 10), strip.pixelColor(60, 10)) << "hover looks like normal";
}

// The three layouts the games read: every motion with its loop, only the
// looping ones named so after an empty line, and bare frames.
TEST(AniText, LayoutsOfTheMotions) {
    using LoopLine = assets::AniLayout::LoopLine;
    const std::vector<assets::AniMotion> motions = {{"m0", {0, 1}, 3, false}, {"m1", {2}, 5, true}};
    const std::string head = "[Animate]\r\nFile=a.bmp\r\nCellWidth=8\r\nCellHeight=6\r\n";
    // The default layout writes Loop for every motion, as 0 or 1. The last case has an empty name
    // and a looping motion, yet expects neither a Name nor a Loop line.
    struct Case {
        assets::AniLayout layout;
        std::vector<assets::AniMotion> motions;
        std::string body;
    } const cases[] = {
        {{},
         motions,
         "[Motion0]\r\nName=m0\r\nLoop=0\r\nFrames=0,1\r\nDelay=3\r\n"
         "[Motion1]\r\nName=m1\r\nLoop=1\r\nFrames=2\r\nDelay=5\r\n"},
        {{true, LoopLine::WhenLooping},
         motions,
         "\r\n[Motion0]\r\nName=m0\r\nFrames=0,1\r\nDelay=3\r\n"
         "\r\n[Motion1]\r\nName=m1\r\nLoop=1\r\nFrames=2\r\nDelay=5\r\n"},
        {{false, LoopLine::Never},
         {{"", {1, 1}, 4, true}},
         "[Motion0]\r\nFrames=1,1\r\nDelay=4\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(assets::AniText("a.bmp", 8, 6, c.motions, c.layout), head + c.body);
}

TEST_F(WriterTest, AniNamesThePictureWrittenBesideIt) {
    QImage sheet(16, 6, QImage::Format_RGB32);
    sheet.fill(Qt::red);
    ASSERT_TRUE(
        assets::WriteAni(dir_ / "sub" / "Spin.ani", sheet, 8, 6, {{"轉", {0, 1}, 2, true}}));
    // Only the .ani path is passed in; the picture takes its stem and folder, and the text refers
    // to it by bare file name.
    EXPECT_TRUE(fs::exists(dir_ / "sub" / "Spin.bmp"));
    const std::string text = Read(dir_ / "sub" / "Spin.ani");
    EXPECT_NE(text.find("File=Spin.bmp\r\n"), std::string::npos);
    EXPECT_NE(text.find("Name=" + assets::ToBig5("轉") + "\r\n"), std::string::npos)
        << "the motion names are Big5";
}

TEST(TextCells, EachLabelInItsOwnCellRowByRow) {
    // Three labels in two columns need two rows, hence 2 * 10 by 2 * 12 pixels.
    const QImage two = assets::TextCells(10, 12, {"1", "2", "3"}, Qt::white, 10, 2);
    ASSERT_EQ(two.size(), QSize(20, 24));
    // QRect's right and bottom are inclusive, so the loops use <= to cover the whole cell without
    // entering the next.
    const auto inked = [](const QImage& img, QRect r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (img.pixelColor(x, y) != assets::kTransparent) return true;
        return false;
    };
    EXPECT_TRUE(inked(two, {0, 0, 10, 12}));
    EXPECT_TRUE(inked(two, {10, 0, 10, 12}));
    EXPECT_TRUE(inked(two, {0, 12, 10, 12}));
    EXPECT_FALSE(inked(two, {10, 12, 10, 12})) << "no fourth label";

    // Ten digits plus the two extra labels fill 12 cells.
    const QImage digits = assets::DigitStrip(12, 18, Qt::yellow, {".", "$"});
    EXPECT_EQ(digits.size(), QSize(12 * 12, 18));
    for (int cell = 0; cell < 12; ++cell)
        EXPECT_TRUE(inked(digits, {cell * 12, 0, 12, 18})) << cell;
}

TEST_F(WriterTest, IniIsBig5AndMergesWithExistingKeys) {
    const fs::path file = dir_ / "a.ini";
    // The file doesn't exist yet, so opening has to start from an empty set of keys.
    auto first = assets::IniFile::Open(file);
    first.Set("ClientMessage", "0", "錯誤訊息");
    first.Set("Setup", "Sound", 1);
    ASSERT_TRUE(first.Save());

    auto second = assets::IniFile::Open(file);
    second.Set("setup", "SOUND", 0);  // same key, other case
    second.Set("Skin", "Max", 6);
    ASSERT_TRUE(second.Save());

    // The second save replaces the value but keeps the first spelling, "Sound". The untouched
    // section survives and the new one goes last.
    EXPECT_EQ(Read(file),
              "[ClientMessage]\r\n0=\xBF\xF9\xBB\x7E\xB0\x54\xAE\xA7\r\n\r\n"
              "[Setup]\r\nSound=0\r\n\r\n"
              "[Skin]\r\nMax=6\r\n\r\n");
}

TEST_F(WriterTest, UnmappableCharactersBecomeQuestionMarks) {
    // The literal is split because "\x80B" would be read as one hex escape. The four UTF-8 bytes
    // of the emoji give a single question mark.
    EXPECT_EQ(assets::ToBig5("A\xF0\x9F\x98\x80" "B"), "A?B");
    EXPECT_EQ(assets::ToBig5("大廳"), "\xA4\x6A\xC6\x55");
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application is constructed, so this must come first;
    // it lets the tests run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

namespace {

// The frame length an MP3 decoder derives from a MPEG-1 Layer III header.
int Mp3FrameLength(const uint8_t* h) {
    // In kbit/s, indexed by the top four bits of the third header byte. The zeros at both ends
    // mark indexes that give no usable length and lead to -1.
    static const int kBitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kRates[4] = {44100, 48000, 32000, 0};
    // The mask ignores the lowest bit, the CRC flag, so both 0xFA and 0xFB pass.
    if (h[0] != 0xFF || (h[1] & 0xFE) != 0xFA) return -1;  // sync, MPEG-1, Layer III
    const int bitrate = kBitrates[h[2] >> 4] * 1000, rate = kRates[(h[2] >> 2) & 3];
    if (bitrate == 0 || rate == 0) return -1;
    // Integer division drops the fraction before the padding bit is added: 128 kbit/s at 44100 Hz
    // gives 417, or 418 with padding.
    return 144 * bitrate / rate + ((h[2] >> 1) & 1);
}

}  // namespace

TEST_F(WriterTest, SilentMp3IsWholeFramesAndNoAudioData) {
    const fs::path file = dir_ / "a" / "Button.mp3";
    ASSERT_TRUE(assets::WriteSilentMp3(file, 5));
    const std::string bytes = Read(file);
    ASSERT_EQ(bytes.size(), 5 * assets::kSilentMp3FrameBytes);
    for (size_t at = 0; at < bytes.size(); at += assets::kSilentMp3FrameBytes) {
        const auto* h = reinterpret_cast<const uint8_t*>(bytes.data() + at);
        // Stepping by the constant only lands on headers if each frame really has that length, so
        // a mismatch ends the test.
        ASSERT_EQ(Mp3FrameLength(h), int(assets::kSilentMp3FrameBytes)) << at;
        EXPECT_EQ(h[3] >> 6, 3) << "mono";
        // Mono side information is 17 bytes; all zero means no main data.
        for (size_t i = 4; i < 4 + 17; ++i) EXPECT_EQ(h[i], 0) << at + i;
    }
}

TEST_F(WriterTest, ToneIsAWavOfItsLength) {
    const fs::path file = dir_ / "tone.wav";
    ASSERT_TRUE(assets::WriteTone(file, 440, 100));
    const std::string b = Read(file);
    // Assembles a little-endian value. The uint8_t casts prevent sign extension where char is
    // signed.
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
               uint32_t(uint8_t(b[at + 3])) << 24;
    };
    // The highest offset read below is 40, and its four bytes end at 43.
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(4), b.size() - 8);
    // 11025 samples per second for 100 ms gives 1102 after truncation. The data size equals that
    // count, so each sample takes one byte.
    EXPECT_EQ(u32(40), 11025u * 100 / 1000);
    EXPECT_EQ(u32(40), b.size() - 44);
}

TEST(GameFolders, OneFolderPerProgramInTheInstallFolder) {
    std::set<std::string> names;
    // The set drops duplicates, so two programs sharing a folder would lower the count.
    for (int g : assets::kGamePrograms) names.insert(assets::GameFolder("/s", g).string());
    EXPECT_EQ(names.size(), 9u);
    EXPECT_EQ(assets::GameFolder("/s", 3), fs::path("/s/Dunmoral/Game003"));
    EXPECT_EQ(assets::GameFolder("/s", 23), fs::path("/s/Dunmoral/Game023"));
}
