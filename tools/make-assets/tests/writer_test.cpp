#include "assets/Writer.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

class WriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("assets_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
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
    b.setPixel(9, 5, assets::kTransparent.rgb());
    // Odd width exercises the row padding of the BMP.
    const QImage strip = assets::Strip({a, b, QImage(7, 3, QImage::Format_RGB32)});
    ASSERT_EQ(strip.width(), 30);
    const fs::path file = dir_ / "sub" / "strip.src";
    ASSERT_TRUE(assets::WriteBmp(file, strip));

    const std::string bytes = Read(file);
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
    EXPECT_NE(strip.pixelColor(20, 10), strip.pixelColor(60, 10)) << "hover looks like normal";
}

TEST_F(WriterTest, IniIsBig5AndMergesWithExistingKeys) {
    const fs::path file = dir_ / "a.ini";
    auto first = assets::IniFile::Open(file);
    first.Set("ClientMessage", "0", "錯誤訊息");
    first.Set("Setup", "Sound", 1);
    ASSERT_TRUE(first.Save());

    auto second = assets::IniFile::Open(file);
    second.Set("setup", "SOUND", 0);  // same key, other case
    second.Set("Skin", "Max", 6);
    ASSERT_TRUE(second.Save());

    EXPECT_EQ(Read(file),
              "[ClientMessage]\r\n0=\xBF\xF9\xBB\x7E\xB0\x54\xAE\xA7\r\n\r\n"
              "[Setup]\r\nSound=0\r\n\r\n"
              "[Skin]\r\nMax=6\r\n\r\n");
}

TEST_F(WriterTest, UnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(assets::ToBig5("A\xF0\x9F\x98\x80" "B"), "A?B");
    EXPECT_EQ(assets::ToBig5("大廳"), "\xA4\x6A\xC6\x55");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
