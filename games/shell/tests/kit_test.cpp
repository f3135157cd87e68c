// The game kit: the form base's receive and send checks, countdowns and
// watches on the tick, money text and the panel rule, and the media loader
// against the frame library in its test mode without a server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <filesystem>
#include <fstream>

#include "VantrelTest.h"
#include "shell/GameForm.h"
#include "shell/MediaLoader.h"
#include "shell/Money.h"
#include "shell/Sprites.h"
#include "shell/TextSprite.h"
#include "shell/Watches.h"
#include "win/Clock.h"
#include "win/WindowRegistry.h"

namespace fs = std::filesystem;

namespace {

// Qt needs its application object before any widget exists, so tests that make a form call this
// first. There can be only one, hence the static. QApplication keeps a reference to argc and uses
// argv for its whole life, so these are static too.
QApplication* App() {
    static int argc = 1;
    static char name[] = "shell_kit_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return &app;
}

// A buffer as the library hands it over: prefix, then the message.
std::vector<char> Delivery(int32_t length, size_t bytes) {
    // The bytes after the prefix are sized apart from the claimed length, so a test can make the
    // two disagree.
    std::vector<char> b(kit::kReceivePrefix + bytes, 0);
    bytes::Writer w({reinterpret_cast<uint8_t*>(b.data()), b.size()});
    // The length goes in at 8 and again at 16, around the id at 12.
    w.I32(8, length);
    w.I32(12, 35001);
    w.I32(16, length);
    return b;
}

// Lengths from 16 to 8192 are accepted, and each bound is tried on both sides: 15 and 16, 8192 and
// 8193. Negative lengths must give an empty message too, and not turn into huge sizes when made
// unsigned.
TEST(ReceivedMessage, LengthWordMustFitHeaderAndLimit) {
    struct Case {
        int32_t length;
        size_t expected;
    } cases[] = {{-1, 0},  {0, 0},       {15, 0},   {16, 16},
                 {24, 24}, {8192, 8192}, {8193, 0}, {INT32_MIN, 0}};
    for (const auto& c : cases) {
        // Each buffer holds 8196 bytes after the prefix, so the length word alone decides the
        // result and even a claim of 8193 has real memory behind it.
        const auto b = Delivery(c.length, 8192 + 4);
        const auto msg = kit::ReceivedMessage(b.data());
        EXPECT_EQ(msg.size(), c.expected) << c.length;
        if (!msg.empty()) {
            EXPECT_EQ(kit::MessageId(msg), 35001);
        }
    }
    EXPECT_TRUE(kit::ReceivedMessage(nullptr).empty());
}

// Number 98 has no entry in GameVariants, so the form is tested apart from the games' own
// settings. Its caption is the name that the window test searches for.
const GameVariant& KitVariant() {
    static const GameVariant v{.game = 98, .program = "KitTest", .designCaption = "Kit test"};
    return v;
}

class Form : public cGameForm {
public:
    Form() : cGameForm(KitVariant()) {}
    void GameMessage(std::span<const uint8_t> msg) override {
        // Copied, because the span only views the buffer of the caller.
        got.emplace_back(msg.begin(), msg.end());
    }
    std::vector<std::vector<uint8_t>> got;
};

// Of three packets only the first may arrive: the second claims 4 bytes, less than the 16 of a
// header, and the third is null.
TEST(GameForm, HandsOverCheckedMessagesOnly) {
    App();
    Form form;
    auto good = Delivery(20, 20);
    form.ReceivePacket(good.data());
    auto bad = Delivery(4, 20);
    form.ReceivePacket(bad.data());
    form.ReceivePacket(nullptr);
    ASSERT_EQ(form.got.size(), 1u);
    EXPECT_EQ(form.got[0].size(), 20u);
}

TEST(GameForm, SendsOnlyMessagesWhoseLengthWordFits) {
    App();
    Form form;
    form.KeepSendLog = true;
    int seen = 0;
    form.OnSend = [&](std::span<const uint8_t>) { ++seen; };

    // NewMessage fills in the id at 0 and the length at 4. The test writes its own value at 16,
    // behind the header, and leaves both words as they are.
    auto m = form.NewMessage(35005, 24);
    EXPECT_EQ(bytes::Reader(m.bytes()).I32(0), 35005);
    EXPECT_EQ(bytes::Reader(m.bytes()).I32(4), 24);
    m.Write().I32(16, 7);
    EXPECT_TRUE(form.SendMessage(m));

    // 12 is shorter than a header although its word agrees, 20 and 28 miss the real size of 24
    // from either side, and 8200 agrees with itself but is too long.
    struct Case {
        size_t size;
        int32_t lengthWord;
    } refused[] = {{12, 12}, {24, 20}, {24, 28}, {8200, 8200}};
    for (const auto& c : refused) {
        bytes::Record r(c.size);
        r.Write().I32(4, c.lengthWord);
        EXPECT_FALSE(form.SendMessage(r)) << c.size << " " << c.lengthWord;
    }
    // The log and the callback must both have seen the accepted message and none of the four
    // refused ones. The 7 at offset 16 shows that the content went out unchanged.
    ASSERT_EQ(form.SendLog.size(), 1u);
    EXPECT_EQ(bytes::Reader(form.SendLog[0]).I32(16), 7);
    EXPECT_EQ(seen, 1);
}

TEST(GameForm, MainFormIsFoundByItsCaption) {
    App();
    // The process id in the name keeps test runs at the same time from finding each other's
    // windows.
    const fs::path dir = fs::temp_directory_path() / ("kit_windows_" + std::to_string(::getpid()));
    win::SetRegistryFolder(dir);
    {
        // The form lives in a block of its own, so that its destructor has run before the last
        // search expects no window.
        Form form;
        EXPECT_TRUE(win::FindWindow("Kit test"));
        form.SetGameCaption("Renamed");
        EXPECT_FALSE(win::FindWindow("Kit test"));
        EXPECT_TRUE(win::FindWindow("Renamed"));
    }
    EXPECT_FALSE(win::FindWindow("Renamed"));
    // The setting goes back to empty before its folder is deleted, so later tests don't register
    // windows there.
    win::SetRegistryFolder({});
    fs::remove_all(dir);
}

// Runs the watches on a clock that moves only when a test advances it, so exact milliseconds can
// be checked without waiting.
class Ticks : public ::testing::Test {
protected:
    void SetUp() override { win::SetClock(&clock_); }
    // The clock is a member of the fixture and dies with it, so the pointer given in SetUp must be
    // withdrawn first.
    void TearDown() override { win::ResetClock(); }
    // The start lies 4096 ms before the 32-bit wrap.
    win::ManualClock clock_{0xFFFFF000u};  // wraps 4 s in
};

TEST_F(Ticks, CountdownCountsWholeSecondsAcrossTheWrap) {
    kit::Countdown c;
    // Before Start nothing is left, yet nothing has ended either: Ended needs a running countdown.
    EXPECT_EQ(c.Left(), 0);
    EXPECT_FALSE(c.Ended());
    c.Start(3);
    // The advances add up. At 999 ms no whole second has passed and 3 are left; at 1000 ms 2 are
    // left. At 5000 ms the tick has wrapped, the time is used up and Ended answers true. The last
    // step shows that it does so only once.
    struct Step {
        uint32_t advance;
        int left;
        bool ended;
    } steps[] = {{0, 3, false}, {999, 3, false}, {1, 2, false}, {4000, 0, true}, {1000, 0, false}};
    for (const auto& s : steps) {
        clock_.Advance(s.advance);
        EXPECT_EQ(c.Left(), s.left) << s.advance;
        EXPECT_EQ(c.Ended(), s.ended) << s.advance;
    }
    // A negative time counts as 0, so the countdown has ended at once.
    c.Start(-5);
    EXPECT_TRUE(c.Ended());
}

TEST_F(Ticks, ReplyAndLinkWatches) {
    kit::ReplyWatch reply(30);
    EXPECT_FALSE(reply.Overdue());
    reply.Asked();
    // 29999 ms are 29 whole seconds, still under the limit of 30. One more millisecond makes 30,
    // and reaching the limit already counts as overdue.
    clock_.Advance(29999);
    EXPECT_FALSE(reply.Overdue());
    clock_.Advance(1);
    EXPECT_TRUE(reply.Overdue());
    reply.Answered();
    EXPECT_FALSE(reply.Overdue());

    kit::LinkWatch link(10);
    // A minute passes before Start and must not count as silence.
    clock_.Advance(60000);
    EXPECT_FALSE(link.Silent());  // not started
    link.Start();
    clock_.Advance(9000);
    // Heard restarts the measure. After the next 9 s it is 18 s since Start but only 9 since the
    // last word, and one second more reaches the limit of 10.
    link.Heard();
    clock_.Advance(9000);
    EXPECT_FALSE(link.Silent());
    clock_.Advance(1000);
    EXPECT_TRUE(link.Silent());
    // Silence alone doesn't make the link lost; Closed does.
    EXPECT_FALSE(link.Lost());
    link.Closed();
    EXPECT_TRUE(link.Lost());
}

TEST(Money, DecimalTextAndConversions) {
    // Divisors 1 and 0 print the plain integer. 1000 over 1000 needs three digits, so its zero
    // fraction is written out as 000, and -7 over 100 must keep its sign although its whole part
    // is 0.
    struct Case {
        long long value;
        int divisor;
        const char* text;
    } cases[] = {{1234, 1, "1234"},      {1234, 0, "1234"},    {1234, 100, "12.34"},
                 {5, 10, "0.5"},         {25, 50, "0.50"},     {-7, 100, "-0.07"},
                 {-1234, 100, "-12.34"}, {1000, 1000, "1.000"}};
    for (const auto& c : cases)
        EXPECT_EQ(kit::DecimalText(c.value, c.divisor), c.text) << c.value << "/" << c.divisor;
    EXPECT_EQ(kit::CreditsOf(12, 10), 120);
    // The division drops the remainder: 125 credits at 10 are 12, and the odd 5 are not shown.
    EXPECT_EQ(kit::MoneyOf(125, 10), 12);
    EXPECT_EQ(kit::MoneyOf(125, 0), 125);  // a ratio below 1 counts as 1
}

// Keeps each report in order and answers with a status that the test sets.
struct PanelLib {
    std::vector<std::pair<int, int>> reports;
    int status = 0;
    void SetPlayerMoneyStatus(int money, int who) { reports.emplace_back(money, who); }
    int GetMoneyStatus() { return status; }
};

// Sync takes credits and a ratio but compares money: 1000 and 1009 at 10 are both 100, so the
// second is no change, while 1010 makes 101. The same money for another seat counts as a change.
TEST(Money, PanelHearsOnlyChanges) {
    PanelLib lib;
    kit::MoneyPanel panel;
    EXPECT_TRUE(panel.Sync(&lib, 1000, 10));
    EXPECT_FALSE(panel.Sync(&lib, 1009, 10));  // same money, other credits
    EXPECT_TRUE(panel.Sync(&lib, 1010, 10));
    EXPECT_TRUE(panel.Sync(&lib, 1010, 10, 3));  // another seat
    // After Forget the same money and seat are reported again, which is why 101 for seat 3 stands
    // twice in the expected list.
    panel.Forget();
    EXPECT_TRUE(panel.Sync(&lib, 1010, 10, 3));
    // Without a library Sync still answers that there was a change, but nothing is recorded: the
    // list has four entries and none for this call. The -1 in it is the seat when none is given.
    EXPECT_TRUE(panel.Sync(static_cast<PanelLib*>(nullptr), 5, 1));
    const std::vector<std::pair<int, int>> want = {{100, -1}, {101, -1}, {101, 3}, {101, 3}};
    EXPECT_EQ(lib.reports, want);
    EXPECT_FALSE(kit::MoneyPanel::Busy(&lib));
    lib.status = 1;
    EXPECT_TRUE(kit::MoneyPanel::Busy(&lib));
    EXPECT_FALSE(kit::MoneyPanel::Busy(static_cast<PanelLib*>(nullptr)));
}

// The frame library in test mode, without a server, over a media folder.
class Media : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        dir_ = fs::temp_directory_path() / ("kit_media_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // The last number is the count of cells side by side, so Digits.bmp is 80 by 12 pixels and
        // Button.bmp 90 by 20.
        Cells("Pic.bmp", 40, 30, 1);
        Cells("Digits.bmp", 8, 12, 10);
        Cells("Button.bmp", 30, 20, 3);
        Cells("Blink.bmp", 16, 16, 2);
        std::ofstream(dir_ / "Blink.ani")
            << "[Animate]\r\nFile=Blink.bmp\r\nCellWidth=16\r\nCellHeight=16\r\n"
               "[Motion0]\r\nName=Blink\r\nFrames=0,1\r\nDelays=1,1000\r\n";
        // Copy and Digits2 name no file and can only be made from a source image. There is no
        // section called Absent, which the tests use for media that must not appear. Music names a
        // picture because only the logged load is checked.
        std::ofstream(dir_ / "Source")
            << "[Pic]\r\nFileName=Pic.bmp\r\nLeft=10\r\nTop=20\r\nVisible=1\r\n"
               "[Copy]\r\nLeft=50\r\nTop=60\r\nSpliteLeft=0\r\nSpliteTop=0\r\n"
               "Width=20\r\nHight=10\r\nVisible=0\r\n"
               "[Digits]\r\nFileName=Digits.bmp\r\nNumber=4\r\nLeft=300\r\nTop=5\r\n"
               "Visible=1\r\n"
               "[Digits2]\r\nNumber=4\r\nLeft=300\r\nTop=25\r\nVisible=1\r\n"
               "[Button]\r\nFileName=Button.bmp\r\nWidth=30\r\nHight=20\r\nLeft=400\r\n"
               "Top=400\r\nButtonNo=9\r\nVisible=1\r\n"
               "[Anim]\r\nFileName=Blink.ani\r\nLeft=100\r\nTop=300\r\nVisible=1\r\n"
               "[Music]\r\nBGM=Pic.bmp\r\n";
        // Test mode and the source path are set before Initial, which has to start without a
        // server.
        vantrel::SetTestMode(true);
        vantrel::SetTestSourcePath(dir_.string());
        // A fatal failure here keeps the test body from running on a library that didn't start;
        // TearDown still runs.
        ASSERT_TRUE(lib_.Initial(nullptr, nullptr, nullptr, "", false, false, 800, 600, 16, true));
        ini_ = std::make_unique<TIniFile>(dir_ / "Source");
    }
    void TearDown() override {
        // The settings file and the library are let go before their folder is deleted.
        ini_.reset();
        lib_.Release();
        fs::remove_all(dir_);
    }
    // Returns void because the ASSERT macros can't be used in a function with a result. One plain
    // colour is enough, as the tests don't compare pixels.
    void Cells(const std::string& name, int w, int h, int n) {
        QImage img(w * n, h, QImage::Format_RGB32);
        img.fill(QColor(200, 30, 30));
        ASSERT_TRUE(img.save(QString::fromStdString((dir_ / name).string()), "BMP"));
    }
    fs::path dir_;
    cVantrel lib_;
    std::unique_ptr<TIniFile> ini_;
};

TEST_F(Media, RowsMakeEveryKindAndAbsentSectionsMakeNothing) {
    const kit::MediaReader r(&lib_, *ini_, dir_);
    cImage *pic = nullptr, *copy = nullptr, *none = nullptr;
    cNumberImage *digits = nullptr, *digits2 = nullptr;
    cButton* button = nullptr;
    cAnimate* anim = nullptr;
    using K = kit::MediaKind;
    // A source is the address of a pointer that an earlier row fills, so Pic must stand before
    // Copy and Digits before Digits2.
    const kit::MediaRow rows[] = {
        {.kind = K::Picture, .section = "Pic", .target = &pic},
        {.kind = K::CutPicture, .section = "Copy", .target = &copy, .source = &pic},
        {.kind = K::Picture, .section = "Absent", .target = &none},
        {.kind = K::Digits, .section = "Digits", .target = &digits},
        {.kind = K::DigitsOrCopy, .section = "Digits2", .target = &digits2, .source = &digits},
        {.kind = K::Button, .section = "Button", .target = &button},
        {.kind = K::Animation, .section = "Anim", .target = &anim},
        {.kind = K::Sound, .section = "Music", .key = "BGM", .slot = 3},
        {.kind = K::Sound, .section = "Music", .key = "Nothing", .slot = 4},
    };
    // Nine rows make seven items: the section Absent and the key Nothing don't exist.
    EXPECT_EQ(kit::LoadRows(r, rows), 7);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->GetX(), 10);
    EXPECT_EQ(pic->GetY(), 20);
    EXPECT_TRUE(pic->GetVisible());
    ASSERT_NE(copy, nullptr);
    // A copy is an image of its own, with the place and visibility from its own section.
    EXPECT_NE(copy, pic);
    EXPECT_EQ(copy->GetX(), 50);
    EXPECT_FALSE(copy->GetVisible());
    EXPECT_EQ(none, nullptr);
    ASSERT_NE(digits2, nullptr);
    EXPECT_NE(digits2, digits);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetEven(), 9);
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->GetVisible());
    int loads = 0;
    // Only loads into slot 3 count, so the row with the missing key can't add to the sum.
    for (const auto& e : vantrel::SoundLog(&lib_)) loads += e.what == "load" && e.slot == 3;
    EXPECT_EQ(loads, 1);

    // Every helper skips what was not made.
    kit::SpriteGroup group{pic, none, digits, anim};
    group.Show(false);
    EXPECT_FALSE(group.AnyVisible());
    group.Show(true);
    EXPECT_TRUE(pic->GetVisible() && digits->GetVisible() && anim->GetVisible());
    kit::ButtonSet buttons{button, nullptr};
    // The second argument is the picture shown while the buttons are off. Arming them again goes
    // back to picture 0, although 2 is passed again.
    buttons.Arm(false, 2);
    EXPECT_EQ(button->GetIndexNo(), 2);
    buttons.Arm(true, 2);
    EXPECT_EQ(button->GetIndexNo(), 0);
}

// A row marked withSource makes nothing while its source is absent, even
// when its own section names a file; with the source there it copies it or
// loads its own file.
TEST_F(Media, RowsWithSourceWaitForTheirSource) {
    const kit::MediaReader r(&lib_, *ini_, dir_);
    cAnimate *anim = nullptr, *copy = nullptr, *own = nullptr, *absent = nullptr, *orphan = nullptr;
    cNumberImage *digits = nullptr, *missing = nullptr, *tied = nullptr;
    using K = kit::MediaKind;
    // Both outcomes with a source are here: the section Copy has no file and copies anim, while
    // own loads the file of its section. The rows for orphan and tied name sections with good
    // files, so only their absent sources can hold them back.
    const kit::MediaRow rows[] = {
        {.kind = K::Animation, .section = "Anim", .target = &anim},
        {.kind = K::AnimationOrCopy,
         .section = "Copy",
         .target = &copy,
         .source = &anim,
         .withSource = true},
        {.kind = K::AnimationOrCopy,
         .section = "Anim",
         .target = &own,
         .source = &anim,
         .withSource = true},
        {.kind = K::Animation, .section = "Absent", .target = &absent},
        {.kind = K::AnimationOrCopy,
         .section = "Anim",
         .target = &orphan,
         .source = &absent,
         .withSource = true},
        {.kind = K::Digits, .section = "Absent", .target = &missing},
        {.kind = K::Digits,
         .section = "Digits",
         .target = &tied,
         .source = &missing,
         .withSource = true},
        {.kind = K::Digits, .section = "Digits", .target = &digits},
    };
    // The four are anim, copy, own and digits.
    EXPECT_EQ(kit::LoadRows(r, rows), 4);
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, anim);
    EXPECT_EQ(copy->GetX(), 50);  // the copy stands where its own section says
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, anim);
    EXPECT_EQ(orphan, nullptr);
    EXPECT_EQ(tied, nullptr);
    EXPECT_NE(digits, nullptr);
}

TEST_F(Media, WithoutALibraryNothingIsMade) {
    // The reader has settings and a folder but no library. It makes no media, yet still answers
    // questions about files and paths; Copy has no FileName, so HasFile is false for it.
    const kit::MediaReader r(nullptr, *ini_, dir_);
    EXPECT_EQ(r.Picture("Pic"), nullptr);
    EXPECT_EQ(r.Button("Button"), nullptr);
    EXPECT_TRUE(r.HasFile("Pic"));
    EXPECT_FALSE(r.HasFile("Copy"));
    EXPECT_EQ(r.Path("Pic.bmp"), (dir_ / "Pic.bmp").string());
}

TEST_F(Media, ThePictureOfAMissingOrBrokenFileIsNotPresent) {
    // The file exists and starts with the BM of a bitmap but holds no picture, so its mere
    // existence or first bytes must not pass for a loaded image.
    std::ofstream(dir_ / "Broken.bmp") << "BM not a picture";
    const auto load = [&](const char* name) {
        return lib_.LoadFromFile((dir_ / name).string().c_str(), false, kit::kColorKey,
                                 kit::kPixelFormat);
    };
    EXPECT_TRUE(kit::Present(load("Pic.bmp")));
    EXPECT_FALSE(kit::Present(load("Missing.bmp")));
    EXPECT_FALSE(kit::Present(load("Broken.bmp")));
    EXPECT_FALSE(kit::Present(nullptr));
}

TEST_F(Media, TextSpriteKeepsItsPlaceAndVisibilityOverNewText) {
    kit::TextSprite t({.size = 16}, 120, 140);
    t.Set(&lib_, "abc");
    ASSERT_NE(t.Image(), nullptr);
    cImage* first = t.Image();
    t.Show(false);
    // Empty text reloads the same image, so a pointer taken earlier stays good. Set then applies
    // the place and the hidden state again, and new text doesn't bring a hidden sprite back.
    t.Set(&lib_, "");
    EXPECT_EQ(t.Image(), first);
    EXPECT_EQ(t.Image()->GetX(), 120);
    EXPECT_EQ(t.Image()->GetY(), 140);
    EXPECT_FALSE(t.Image()->GetVisible());
    // Without a library the text is still remembered, only no image is made.
    kit::TextSprite offline;
    offline.Set(nullptr, "x");
    EXPECT_EQ(offline.Image(), nullptr);
    EXPECT_EQ(offline.Text(), "x");
}

}  // namespace
