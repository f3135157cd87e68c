/*
 * Checks that the stage directory holds the pictures, animations, voices and sounds the table asks
 * for, and that their contents fit the way the code cuts or searches them. Pictures are decoded
 * and measured against cell grids, while animation files are read whole and searched for motion
 * names built by the same functions the program offers. Voice clip tables go through the program's
 * own parser and are then compared with known entries.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>

#include "Characters.h"
#include "text/Big5.h"

namespace {

namespace fs = std::filesystem;
using namespace mahjong::screen;

const fs::path kMedia = fs::path(CASINO_STAGE_DIR) / "Dunmoral" / "Game023";

// Binary mode keeps the "\r\n" that the motion searches below include in their text. A file that
// can't be opened gives an empty string, so those searches then fail with the motion's name.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(MahjongMedia, EveryPictureTheTableLoadsIsThere) {
    const char* files[] = {"Pawn.src",
                           "PawnFace.src",
                           "PawnFace2.src",
                           "PawnFaceL.src",
                           "PawnFaceR.src",
                           "ScorePawn.src",
                           "ScorePawnL.src",
                           "ScorePawnR.src",
                           "AI.src",
                           "ScoreHead_0.src",
                           "ScoreHead_1.src",
                           "Round.src",
                           "SelectPanel.src",
                           "TimePanel.src",
                           "SelectTime.src",
                           "Dice_0.src",
                           "Dice_1.src",
                           "Dice_2.src",
                           "DiceBottom.src",
                           "Seat.src",
                           "ChunMark.src",
                           "Button00.src",
                           "Button05.src",
                           "Button_Yes.src",
                           "Button_No.src",
                           "Button_AIYes.src",
                           "Button_AINo.src",
                           "Button_SoundOn.src",
                           "Button_SoundOff.src",
                           "PassScore.src",
                           "Score.src",
                           "Mark.src",
                           "UserNumber_0.src",
                           "UserNumber_1.src",
                           "TieInfo.src",
                           "ScoreNumber.src",
                           "ScoreMark.src",
                           "TieInfo_1.src",
                           "TieInfo_2.src",
                           "TotalTie.src",
                           "Button_UP.src",
                           "Button_DW.src",
                           "ExitBG.src",
                           "Panel.src",
                           "PanelBlock.src",
                           "Alert_Yes.src",
                           "Alert_No.src",
                           "Alert.src",
                           "ButtonPanel.src",
                           "ContinueChun.src",
                           "OverTurn.src",
                           "ExitHint.src",
                           "ExitNumber.src",
                           "BackGround_0.src",
                           "Table_0.src"};
    for (const char* f : files) {
        // The format is named because the .src extension tells Qt nothing about the content. The
        // image is null both when the file is absent and when it doesn't decode as a bitmap, so
        // one check covers the two.
        QImage img(QString::fromStdString((kMedia / f).string()), "BMP");
        EXPECT_FALSE(img.isNull()) << f;
    }
    // The sheets cut into the cells the table takes.
    struct Sheet {
        const char* file;
        int columns, rows, cellW, cellH;
    };
    const Sheet sheets[] = {{"Pawn.src", 11, 5, 64, 64},       {"PawnFace2.src", 42, 7, 52, 35},
                            {"PawnFace.src", 14, 3, 40, 52},   {"PawnFaceL.src", 14, 3, 52, 36},
                            {"ScorePawn.src", 14, 4, 14, 19},  {"TieInfo.src", 1, 37, 102, 22},
                            {"ScoreHead_1.src", 12, 1, 76, 76}};
    // A sheet must be exactly its grid, with no margin: Pawn.src is 11 * 64 = 704 wide and 5 * 64
    // = 320 high. A null image measures 0 by 0, so an unreadable sheet fails here too.
    for (const Sheet& s : sheets) {
        QImage img(QString::fromStdString((kMedia / s.file).string()), "BMP");
        EXPECT_EQ(img.width(), s.columns * s.cellW) << s.file;
        EXPECT_EQ(img.height(), s.rows * s.cellH) << s.file;
    }
}

TEST(MahjongMedia, FacesDifferBySuitAndRank) {
    // Cells of one row of the own faces must not repeat: a snapshot tells
    // the tiles apart.
    QImage faces(QString::fromStdString((kMedia / "PawnFace.src").string()), "BMP");
    ASSERT_FALSE(faces.isNull());
    // All 42 cells, 14 columns by 3 rows, are compared pairwise across the rows, which makes 861
    // pairs. Starting b at a + 1 avoids comparing a cell with itself or a pair twice.
    for (int a = 0; a < 42; ++a)
        for (int b = a + 1; b < 42; ++b) {
            // The index runs along a row first: cell 17 is column 3 of row 1, so its corner is at
            // x 120, y 52.
            const QImage ca = faces.copy((a % 14) * 40, (a / 14) * 52, 40, 52);
            const QImage cb = faces.copy((b % 14) * 40, (b / 14) * 52, 40, 52);
            EXPECT_NE(ca, cb) << a << " and " << b;
        }
}

TEST(MahjongMedia, CharactersCarryEveryMotionAndTheirClips) {
    for (int male = 0; male < 2; ++male)
        for (int c = 0; c < 4; ++c) {
            const std::string name = VoiceName(male != 0, c, false);
            // A character has two animation files, the plain one and one with the suffix "_1", and
            // both must name the same motions.
            for (bool layer : {false, true}) {
                const std::string ani =
                    Read(kMedia / "Character" / (name + (layer ? "_1.ani" : ".ani")));
                // Three positions by eight motions give 24 names per file. The line end in the
                // searched text makes the name match to its last character, so a longer name that
                // merely begins the same way doesn't count.
                for (int pos = 1; pos <= 3; ++pos)
                    for (int m = 1; m <= 8; ++m)
                        EXPECT_NE(ani.find("Name=" + MotionName(pos, m) + "\r\n"),
                                  std::string::npos)
                            << name << layer << " " << MotionName(pos, m);
            }
            EXPECT_TRUE(fs::exists(kMedia / "Character" / (name + ".mp3"))) << name;
            EXPECT_TRUE(ParseVoiceClips(Read(kMedia / "Character" / (name + ".clp")))) << name;
        }
    const auto female0 = ParseVoiceClips(Read(kMedia / "Character" / "Female00.clp"));
    const auto male3 = ParseVoiceClips(Read(kMedia / "Character" / "Male03.clp"));
    // Both results are dereferenced below, so the test has to stop here if either table failed to
    // parse.
    ASSERT_TRUE(female0 && male3);
    // Known entries pin the order the parser keeps as well as the values. Entry 43 is taken from
    // both files because it differs between them, 51.274 against 38.334, so a mixed-up file would
    // show.
    EXPECT_EQ((*female0)[0], (Clip{0.098, 1.447}));
    EXPECT_EQ((*female0)[9], (Clip{20.180, 20.900}));
    EXPECT_EQ((*female0)[43], (Clip{51.274, 54.587}));
    EXPECT_EQ((*male3)[43], (Clip{38.334, 38.838}));
}

TEST(MahjongMedia, AnimationsNameTheMotionsTheTableSelects) {
    const std::string talk = Read(kMedia / "TalkBlock.ani");
    // Seven calls at three positions give 21 names. They are searched as the Big5 bytes the file
    // holds; the conversion to UTF-8 serves only the failure text.
    for (int pos = 1; pos <= 3; ++pos)
        for (int call : {0, 1, 2, 3, 4, kClipFlower, kClipSelfDraw})
            EXPECT_NE(talk.find("Name=" + CallBubbleMotion(pos, call) + "\r\n"), std::string::npos)
                << text::Big5ToUtf8(CallBubbleMotion(pos, call));
    for (const char* file : {"Angry.ani", "HintPanel.ani"}) {
        const std::string ani = Read(kMedia / file);
        // Of the motions at each position, only number 1 is required in these two files.
        for (int pos = 1; pos <= 3; ++pos)
            EXPECT_NE(ani.find("Name=" + MotionName(pos, 1) + "\r\n"), std::string::npos) << file;
    }
    const std::string mark = Read(kMedia / "CharacterTin.ani");
    // No line end is included here, so only the beginning of the name is matched.
    for (const char* m : {"M0", "M3", "F0", "F3"})
        EXPECT_NE(mark.find(std::string("Name=") + m), std::string::npos);
    for (const char* sound : {"BG.mp3", "In.wav", "Gun.mp3", "Thunder.mp3", "BG_Self.mp3"})
        EXPECT_TRUE(fs::exists(kMedia / sound)) << sound;
    // Walking the program's own sound list means an entry added there is checked without a change
    // here.
    for (const SoundFile& f : SoundFiles()) EXPECT_TRUE(fs::exists(kMedia / f.file)) << f.file;
}

}  // namespace
