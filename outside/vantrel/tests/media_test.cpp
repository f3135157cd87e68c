// Where the library finds a program's files, and what a missing or broken
// file gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "Vantrel.h"
#include "VantrelTest.h"
#include "win/Debug.h"

namespace fs = std::filesystem;

namespace {

// Qt allows one QApplication in a process and keeps using argc and argv, so all of them are static
// and built on the first call.
QApplication& App() {
    static int argc = 1;
    static char name[] = "vantrel_media_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// Writes BMP data whatever the extension says. The .src files below load all the same, so the
// loader goes by a file's content and not its name.
void WritePicture(const fs::path& file, int w, int h, QColor color) {
    fs::create_directories(file.parent_path());
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    ASSERT_TRUE(img.save(QString::fromStdString(file.string()), "BMP"));
}

// Debug lines written while it lives.
class DebugLines {
public:
    // The capture holds this object's address, so a DebugLines must stay where it was made until
    // its destructor puts the previous capture back.
    DebugLines() {
        previous_ = win::SetDebugCapture([this](std::string_view s) { lines.emplace_back(s); });
    }
    ~DebugLines() { win::SetDebugCapture(previous_); }
    // Counts lines containing the text; a line that has it twice counts once.
    int Naming(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

private:
    win::DebugCapture previous_;
};

// The hook may be left empty, and tests that draw nothing do so. A hook that captures locals must
// not be stepped after they are gone.
struct Game : cVantrel {
    std::function<void()> render;
    void RenderFrame() override {
        if (render) render();
    }
};

// An installation folder in a temp folder; frames started by hand.
class Media : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        root_ = fs::temp_directory_path() / ("vantrel_media_" + std::to_string(::getpid()));
        // A run that ended early under the same process id may have left files behind, and these
        // would make a missing-file test pass or fail wrongly.
        fs::remove_all(root_);
        fs::create_directories(root_);
        vantrel::SetTestMode(true);
        // The source path override is cleared so that files are looked up from the program folder,
        // which is what these tests are about.
        vantrel::SetTestSourcePath("");
        vantrel::SetTestProgramFolder(root_.string());
    }
    void TearDown() override {
        // Both settings belong to the library and not to one Game, so the folder is unset before
        // it is deleted.
        vantrel::SetTestProgramFolder("");
        fs::remove_all(root_);
    }
    // The number is set before Initial, since it picks the media folder: 19 gives Game019, padded
    // to three digits. The check is an EXPECT because gtest's ASSERT cannot be used in a function
    // that returns a value. Callers call Release before the pointer goes.
    std::unique_ptr<Game> Start(int game) {
        auto g = std::make_unique<Game>();
        g->SetGameNumber(game);
        EXPECT_TRUE(g->Initial(nullptr, nullptr, nullptr, "", false, false, 800, 600, 16, true));
        return g;
    }
    fs::path root_;
};

// Two programs ask for the same name and are told apart by width, 58 or 89. Both are running at
// once, so the folder must be kept for each object and not shared.
TEST_F(Media, EachProgramHasItsOwnMediaFolder) {
    WritePicture(root_ / "Game019" / "BtnExit.src", 58, 30, Qt::red);
    WritePicture(root_ / "Game023" / "BtnExit.src", 89, 39, Qt::blue);
    WritePicture(root_ / "Shared.src", 7, 7, Qt::white);
    auto slot = Start(19), mahjong = Start(23);
    EXPECT_EQ(fs::path(slot->GetSourcePath()), root_ / "Game019");
    EXPECT_EQ(fs::path(mahjong->GetSourcePath()), root_ / "Game023");
    EXPECT_EQ(slot->LoadFromFile("BtnExit.src", false, 0xFF00FF00, 25)->GetWidth(), 58);
    EXPECT_EQ(mahjong->LoadFromFile("BtnExit.src", false, 0xFF00FF00, 25)->GetWidth(), 89);
    // Then the program folder.
    EXPECT_EQ(slot->LoadFromFile("Shared.src", false, 0xFF00FF00, 25)->GetWidth(), 7);
    slot->Release(), mahjong->Release();
}

// The file lies in the current folder but in neither the media folder nor the program folder, so
// it must count as missing.
TEST_F(Media, NeverTheCurrentFolder) {
    const fs::path here = root_ / "here";
    WritePicture(here / "Here.src", 5, 5, Qt::red);
    const fs::path before = fs::current_path();
    fs::current_path(here);
    auto g = Start(19);
    DebugLines debug;
    // A missing picture is an object of width 0, not a null pointer, which is why the result can
    // be used directly.
    EXPECT_EQ(g->LoadFromFile("Here.src", false, 0xFF00FF00, 25)->GetWidth(), 0);
    EXPECT_EQ(debug.Naming("Here.src"), 1);
    // The current folder belongs to the whole process and lies inside root_, so it is put back
    // before TearDown deletes root_.
    fs::current_path(before);
    g->Release();
}

// Each case has one file on disk and asks for it under another spelling, first by relative name
// and then by full path. Directories are matched the same way as file names, with backslashes
// accepted.
TEST_F(Media, NamesMatchWithoutLetterCaseWhenAbsentAsWritten) {
    struct Case {
        const char* onDisk;
        const char* asked;
        bool found;
    } const cases[] = {
        {"TOOTH.SRC", "Tooth.src", true},
        {"tooth.src", "Tooth.src", true},
        {"Source01/PANEL.src", "source01\\Panel.SRC", true},
        {"Tooth.src", "Teeth.src", false},
        // The trail byte of a double-byte name is no letter.
        {"\xA4\x41.src", "\xA4\x61.src", false},
    };
    for (const auto& c : cases) {
        // Clears the previous case's file, which could otherwise answer for this one.
        fs::remove_all(root_ / "Game019");
        WritePicture(root_ / "Game019" / c.onDisk, 4, 3, Qt::red);
        auto g = Start(19);
        // The picture is 4 pixels wide, so 4 means found and 0 means missing.
        EXPECT_EQ(g->LoadFromFile(c.asked, false, 0xFF00FF00, 25)->GetWidth(), c.found ? 4 : 0)
            << c.onDisk << " asked as " << c.asked;
        // A full path is matched the same way.
        const std::string full = (root_ / "Game019" / c.asked).string();
        EXPECT_EQ(g->LoadFromFile(full.c_str(), false, 0xFF00FF00, 25)->GetWidth(), c.found ? 4 : 0)
            << full;
        g->Release();
    }
}

TEST_F(Media, EveryLoaderAndSoundsMatchWithoutCase) {
    const fs::path media = root_ / "Game023";
    std::vector<QColor> cells(12, Qt::white);
    // 120 pixels divide evenly both ways: ten digits of 12 for a whole number, twelve cells of 10
    // for a decimal one. The widths below tell which split was used.
    QImage strip(120, 10, QImage::Format_RGB32);
    strip.fill(Qt::white);
    fs::create_directories(media);
    ASSERT_TRUE(strip.save(QString::fromStdString((media / "DIGITS.BMP").string()), "BMP"));
    WritePicture(media / "CELLS.BMP", 20, 10, Qt::red);
    // The animation names its picture in lower case while the disk has CELLS.BMP, so names read
    // from inside a file need the same matching.
    std::ofstream(media / "WALK.ANI") << "[Animate]\nFile=cells.bmp\nCellWidth=10\nCellHeight=10\n"
                                         "[Motion0]\nFrames=0,1\n";
    std::ofstream(media / "BUTTON.MP3") << "ID3";
    std::ofstream(media / "GAME023.SCR") << "Talk\\TalkArea 10 20\n";
    auto g = Start(23);
    EXPECT_EQ(g->LoadNumber("digits.bmp", 3, 5, 0, 0, false, 0xFF00FF00, 25)->GetWidth(), 12);
    EXPECT_EQ(g->LoadFloatNumber("Digits.bmp", 3, 0)->GetWidth(), 20);  // the mark and "0"
    // The button's width is that of its whole picture, 20, not of one 10-pixel cell.
    EXPECT_EQ(g->LoadButton("Cells.bmp", 10, 10, 0, 0, 1)->GetWidth(), 20);
    cAnimate* a = g->LoadQuorveAnimate("walk.ani", 0, 0);
    int motions = 0;
    a->GetAniMotion(&motions);
    EXPECT_EQ(motions, 1);
    EXPECT_TRUE(g->SoundLoad(1, "Button.mp3"));
    ASSERT_TRUE(g->GetScreenReader()->LoadFromFile("Game023.scr"));
    EXPECT_NE(g->GetScreenReader()->FindImage("Talk\\TalkArea"), nullptr);
    g->Release();
}

// Loads a missing file through each of five loaders, then uses the results as a program would.
// None may be null, draw, take a click or keep a wait going.
TEST_F(Media, MissingFilesGiveHarmlessObjectsAndOneDebugLine) {
    auto g = Start(19);
    cImage* picture = nullptr;
    cAnimate* animation = nullptr;
    cNumberImage* number = nullptr;
    cFloatNumber* decimal = nullptr;
    cButton* button = nullptr;
    struct Case {
        const char* file;
        std::function<void()> load;
    } const cases[] = {
        {"NoPicture.src",
         [&] { picture = g->LoadFromFile("NoPicture.src", false, 0xFF00FF00, 25); }},
        {"NoAnimation.ani", [&] { animation = g->LoadQuorveAnimate("NoAnimation.ani", 10, 10); }},
        {"NoDigits.src",
         [&] { number = g->LoadNumber("NoDigits.src", 4, 1234, 0, 0, false, 0xFF00FF00, 25); }},
        {"NoDecimal.src", [&] { decimal = g->LoadFloatNumber("NoDecimal.src", 4, 2); }},
        {"NoButton.src", [&] { button = g->LoadButton("NoButton.src", 58, 30, 100, 100, 9); }},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the count of one line belongs to this load alone.
        DebugLines debug;
        c.load();
        EXPECT_EQ(debug.lines.size(), 1u) << c.file;
        EXPECT_EQ(debug.Naming(c.file), 1) << c.file;
    }
    ASSERT_TRUE(picture && animation && number && decimal && button);
    EXPECT_EQ(picture->GetWidth(), 0);
    // The empty picture still has a texture to share, so copying it works and gives another empty
    // picture.
    EXPECT_NE(picture->GetTexture(), nullptr);
    EXPECT_EQ(g->LoadFromTexture(picture)->GetWidth(), 0);
    // The animation has no motions, so number 3 does not exist. Choosing and playing it must leave
    // the status at 0.
    animation->SetMotionNo(3);
    animation->Play();
    EXPECT_EQ(animation->GetStatus(), 0) << "a wait on it ends";
    EXPECT_EQ(g->LoadQuorveAnimate(animation, 0, 0)->GetStatus(), 0);
    number->SetNumber(77);
    EXPECT_EQ(number->GetWidth(), 0);
    decimal->SetNumber(1.5);
    EXPECT_EQ(decimal->GetWidth(), 0);
    EXPECT_EQ(button->GetEven(), 9);
    // This point is inside the 58 x 30 area at (100, 100) that the button was asked to have, so a
    // hit here would mean the missing picture still takes clicks.
    g->CheckButtonMove(110, 110);
    EXPECT_EQ(g->CheckButtonDown(), nullptr);
    EXPECT_EQ(g->CheckButtonUp(), nullptr);
    g->render = [&] {
        picture->SetPosition(10, 10), picture->Render();
        animation->Render(), number->Render(), decimal->Render(), button->Render();
    };
    vantrel::StepFrames(g.get(), 3);
    // ASSERT stops at the first wrong pixel; an EXPECT could report up to 480,000 of them.
    for (uint16_t p : vantrel::SurfacePixels(g.get())) ASSERT_EQ(p, 0) << "nothing drawn";
    g->Release();
}

// These files exist but cannot be used: no picture, an animation without cell sizes or motions, a
// strip too narrow for digits, and a picture cut short.
TEST_F(Media, BrokenFilesGiveHarmlessObjectsToo) {
    const fs::path media = root_ / "Game019";
    fs::create_directories(media);
    std::ofstream(media / "Broken.src") << "not a picture";
    std::ofstream(media / "NoCells.ani") << "[Animate]\nFile=x.bmp\n";
    // Six pixels shared among ten digits leave less than one for each.
    WritePicture(media / "Narrow.src", 6, 4, Qt::red);  // fewer pixels than digits
    {  // a whole header, then the file ends halfway through the pixels
        QImage img(64, 64, QImage::Format_RGB32);
        // Noisy pixels compress badly, so half of the PNG's length falls well inside the pixel
        // data and the header stays whole.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) img.setPixel(x, y, uint32_t(x * 2654435761u ^ y * 40503u));
        ASSERT_TRUE(img.save(QString::fromStdString((media / "Cut.src").string()), "PNG"));
        fs::resize_file(media / "Cut.src", fs::file_size(media / "Cut.src") / 2);
    }
    auto g = Start(19);
    DebugLines debug;
    EXPECT_EQ(g->LoadFromFile("Broken.src", false, 0xFF00FF00, 25)->GetWidth(), 0);
    EXPECT_EQ(g->LoadQuorveAnimate("NoCells.ani", 0, 0)->GetStatus(), 0);
    EXPECT_EQ(g->LoadNumber("Narrow.src", 2, 10, 0, 0, false, 0xFF00FF00, 25)->GetWidth(), 0);
    cImage* cut = g->LoadFromFile("Cut.src", false, 0xFF00FF00, 25);
    // A plain load, a copy and a number image all rest on the cut file. Each must come out empty,
    // with one debug line between them.
    cImage* cutCopy = g->LoadFromTexture(cut);
    cNumberImage* cutDigits = g->LoadNumber("Cut.src", 2, 10, 0, 0, false, 0xFF00FF00, 25);
    g->render = [&] { cut->Render(), cutCopy->Render(), cutDigits->Render(); };
    vantrel::StepFrames(g.get(), 2);
    for (uint16_t p : vantrel::SurfacePixels(g.get())) ASSERT_EQ(p, 0) << "nothing drawn";
    EXPECT_EQ(cut->GetWidth(), 0);
    EXPECT_EQ(cutCopy->GetWidth(), 0);
    EXPECT_EQ(debug.Naming("Broken.src"), 1);
    EXPECT_EQ(debug.Naming("NoCells.ani"), 1);
    EXPECT_EQ(debug.Naming("Narrow.src"), 1);
    EXPECT_EQ(debug.Naming("Cut.src"), 1) << "one line for the file, however many use it";
    g->Release();
}

// The layout file mixes both line endings, a comment, a very long name, a repeated name and three
// lines that do not fit the format. Good lines must load although bad ones stand between and after
// them.
TEST_F(Media, LayoutPlacesOfAnyLengthAndLinesItCannotTake) {
    const std::string place = "Table\\Seat3\\DiscardTilePlace";
    // Pads the 28-character name with nines up to 37.
    const std::string name37 = place + std::string(37 - place.size(), '9');
    ASSERT_EQ(name37.size(), 37u);
    fs::create_directories(root_ / "Game023");
    std::ofstream(root_ / "Game023" / "Game023.scr")
        << "; places\r\n"
        << name37 << " 120 340 32 48 3 1 2 150 50 10 20 30 40\r\n"
        << "Short 5 6\n"
        << "Short 7 8\n"
        << "NoPlace\n"
        << "Bad 1 two\n"
        << "TooMany 1 2 3 4 5 6 7 8 9 10 11 12 13 14\n";
    auto g = Start(23);
    DebugLines debug;
    cScreenReader* screen = g->GetScreenReader();
    ASSERT_TRUE(screen->LoadFromFile("Game023.scr"));
    const ScreenImageRecord* r = screen->FindImage(name37.c_str());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::string(r->name), name37);
    EXPECT_EQ(r->x, 120);
    EXPECT_EQ(r->y, 340);
    EXPECT_EQ(r->cellWidth, 32);
    EXPECT_EQ(r->frame, 3);
    EXPECT_EQ(r->drawFlag2, 2);
    EXPECT_EQ(r->scaleX, 150);
    EXPECT_EQ(r->alpha, 40);
    const ScreenImageRecord* s = screen->FindImage("Short");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->x, 5) << "of two places with one name the first counts";
    // Numbers left out get defaults: Short gives just x and y, so its scale is 100 and its colour
    // 255.
    EXPECT_EQ(s->scaleY, 100);
    EXPECT_EQ(s->red, 255);
    // The first 31 characters alone find nothing, so names are compared at full length and not
    // cut.
    EXPECT_EQ(screen->FindImage(name37.substr(0, 31).c_str()), nullptr);
    for (const char* bad : {"NoPlace", "Bad", "TooMany"})
        EXPECT_EQ(screen->FindImage(bad), nullptr) << bad;
    EXPECT_EQ(debug.lines.size(), 4u) << "the second Short and the three lines it cannot take";
    EXPECT_FALSE(screen->LoadFromFile("Absent.scr"));
    g->Release();
}

// A joined picture draws exactly what its parts draw one after the other:
// cuts of one strip overlapping at a fractional place, a part partly off the
// surface, see-through pixels; images drawn otherwise do not join.
TEST_F(Media, JoinedImagesDrawWhatTheirPartsDraw) {
    fs::create_directories(root_ / "Game019");
    QImage strip(60, 20, QImage::Format_RGB32);
    // Every third diagonal is key-coloured and the rest change with x and y, so a part shifted by
    // even one pixel would show in the comparison.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            strip.setPixelColor(
                x, y,
                (x + y) % 3 == 0 ? QColor(0, 255, 0) : QColor(x * 4, y * 12, x < 30 ? 40 : 200));
    ASSERT_TRUE(
        strip.save(QString::fromStdString((root_ / "Game019" / "Strip.src").string()), "BMP"));
    WritePicture(root_ / "Game019" / "Box.src", 16, 16, QColor(250, 250, 0));
    auto g = Start(19);
    cImage* a = g->LoadFromFile("Strip.src", false, 0xFF00FF00, 25);
    cImage* b = g->LoadFromTexture(a);
    cImage* c = g->LoadFromFile("Box.src", false, 0xFF00FF00, 25);
    // a starts at a fractional place and is 30 wide, so it reaches to about x 40 and overlaps b,
    // which starts at 25. The order of drawing therefore matters.
    a->SetSplite(0, 0, 30, 20), a->SetPosition(10.4f, 5.6f);
    b->SetSplite(30, 2, 30, 18), b->SetPosition(25, 12);
    // Of the 16 x 16 box, 8 columns and 10 rows stay on the surface, in its lower left corner.
    c->SetPosition(-8, 590);
    cImage* const parts[] = {a, b, c};
    // Draws one frame and returns a copy of the surface, so an earlier result stays intact while
    // later frames are drawn.
    auto drawn = [&](const std::function<void()>& draw) {
        g->render = draw;
        vantrel::StepFrames(g.get());
        return vantrel::SurfacePixels(g.get());
    };
    const auto apart = drawn([&] { a->Render(), b->Render(), c->Render(); });
    // Loading from no texture gives an empty image, which serves as the target for the join.
    cImage* joined = g->LoadFromTexture(nullptr);
    ASSERT_TRUE(g->JoinImages(joined, parts, 3));
    EXPECT_EQ(drawn([&] { joined->Render(); }), apart);
    // Guards the comparison above, which two blank surfaces would also pass.
    EXPECT_GT(800 * 600 - std::count(apart.begin(), apart.end(), uint16_t(0)), 700);
    // Pixels are stored row by row, 800 to a row, so this index is column 0 of row 595.
    EXPECT_NE(apart[size_t(595 * 800)], 0) << "the box's part on the surface";

    // Tinted, scaled or turned parts, or none at all, leave the target as it was.
    const int width = joined->GetWidth();
    b->SetColor(255, 255, 255, 128);
    EXPECT_FALSE(g->JoinImages(joined, parts, 3));
    // Each change is undone before the next, so each refusal has a single cause.
    b->SetColor(255, 255, 255, 255), b->SetScale(2, 1);
    EXPECT_FALSE(g->JoinImages(joined, parts, 3));
    b->SetScale(1, 1), b->SetRotation(0.5f);
    EXPECT_FALSE(g->JoinImages(joined, parts, 3));
    EXPECT_FALSE(g->JoinImages(joined, parts, 0));
    EXPECT_EQ(joined->GetWidth(), width);
    g->Release();
}

}  // namespace
