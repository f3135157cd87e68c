/*
 * Checks the sample layout, message and settings files in the stage directory against what the
 * table needs. A small reader parses the layout into a map keyed by name, and both the tile place
 * loader and the bounds checks work from that map. The message and settings files are searched as
 * raw bytes, so section names, line ends and text encoding are tested as stored.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "TilePlaces.h"

namespace {

using namespace mahjong;

const std::string kDunmoral = std::string(CASINO_STAGE_DIR) + "/Dunmoral";

// The screen layout as the frame library reads it: a name and up to twelve
// numbers a line; ";" and "#" lines are comments.
class FileReader : public LayoutReader {
public:
    explicit FileReader(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == ';' || line[0] == '#') continue;
            std::istringstream s(line);
            std::string name;
            LayoutRecord r;
            int f1 = 0, f2 = 0;
            // Extraction stops at the first missing number, so a short line keeps the record's
            // defaults for the rest; text after the ninth number is ignored.
            s >> name >> r.x >> r.y >> r.cellWidth >> r.cellHeight >> r.frame >> f1 >> f2 >>
                r.scaleX >> r.scaleY;
            r.drawFlag1 = uint16_t(f1), r.drawFlag2 = uint16_t(f2);
            // The first line with a given name wins and later duplicates are dropped. A line of
            // blanks yields no name and is skipped.
            if (!name.empty() && !places.count(name)) places[name] = r;
        }
    }
    std::optional<LayoutRecord> FindImage(const std::string& name) const override {
        auto it = places.find(name);
        if (it == places.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, LayoutRecord> places;
};

TEST(MahjongFiles, TheSampleLayoutHoldsEveryTilePlaceOnTheScreen) {
    const FileReader reader(kDunmoral + "/Game023/Game023.scr");
    ASSERT_FALSE(reader.places.empty()) << "no Game023.scr in the stage";
    TilePlaces places;
    EXPECT_EQ(LoadTilePlaces(reader, places), std::vector<std::string>{});
    for (const auto& n : TilePlaceNames()) {
        // A name missing from the layout makes at() throw, which ends the test as failed.
        const LayoutRecord& r = reader.places.at(n.name);
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.cellWidth <= 800 && r.y + r.cellHeight <= 600)
            << n.name;
        EXPECT_GT(r.cellWidth, 0) << n.name;
    }
    // The chat line's width is the x scale of its place.
    ASSERT_TRUE(reader.places.count("Talk\\TalkEdit"));
    EXPECT_GT(reader.places.at("Talk\\TalkEdit").scaleX, 100);
    EXPECT_TRUE(reader.places.count("Talk\\TalkArea"));
}

TEST(MahjongFiles, MessageTextsAndSettingsLieBesideTheProgram) {
    std::ifstream msg(kDunmoral + "/Game023.msg", std::ios::binary);
    ASSERT_TRUE(msg) << "no Game023.msg";
    std::string text((std::istreambuf_iterator<char>(msg)), {});
    EXPECT_NE(text.find("[Main]"), std::string::npos);
    EXPECT_NE(text.find("Title="), std::string::npos);
    // The leading line end ties the digit to the start of a line, so "10=" can't pass for "0=".
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(text.find("\r\n" + std::to_string(i) + "="), std::string::npos) << i;
    // Big5, not UTF-8: the title's first byte is a Big5 lead byte.
    const size_t t = text.find("Title=") + 6;
    // Plain char may be signed, and 0xA1 would then compare as -95; the cast keeps the byte in 0
    // to 255.
    EXPECT_GE(uint8_t(text[t]), 0xA1);
    EXPECT_LE(uint8_t(text[t]), 0xF9);
    std::ifstream ini(kDunmoral + "/Game023.ini", std::ios::binary);
    ASSERT_TRUE(ini);
    std::string settings((std::istreambuf_iterator<char>(ini)), {});
    EXPECT_NE(settings.find("[MoneyFunction]"), std::string::npos);
}

}  // namespace
