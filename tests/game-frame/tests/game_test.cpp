// The test game on the shell, in the frame library's test mode, against a
// scripted game server on a free loopback port.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <filesystem>
#include <fstream>

#include "TestGame.h"
#include "VantrelTest.h"
#include "gameserver/GameServerPeer.h"
#include "vantrel/Wire.h"
#include "win/Debug.h"

namespace fs = std::filesystem;
namespace wire = vantrel::wire;
using gameserver::Message;

namespace {

const QColor kPictureColour(255, 0, 0), kButtonColour(0, 0, 255), kAnimColour(0, 255, 255);
// Neighbouring digits differ by 24 in red and blue: 3 is (72, 128, 183) and 4 is (96, 128, 159).
// That is well beyond the tolerance of the picture check, so a wrong digit cannot pass for the
// right one.
QColor DigitColour(int d) {
    return QColor(d * 24, 128, 255 - d * 24);
}

// Paints the cells side by side in one bitmap, so x / cellW picks the colour: with 8-pixel cells,
// x = 17 belongs to cell 2.
void WriteCells(const fs::path& file, int cellW, int cellH, const std::vector<QColor>& cells) {
    QImage img(cellW * int(cells.size()), cellH, QImage::Format_RGB32);
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < cellH; ++y) img.setPixelColor(x, y, cells[size_t(x / cellW)]);
    img.setPixelColor(0, 0, QColor(0, 255, 0));  // see-through corner
    ASSERT_TRUE(img.save(QString::fromStdString(file.string()), "BMP"));
}

// Builds the smallest message GameMessage accepts: 20 bytes, with the value in the last four.
Message Value(int32_t value, int table) {
    auto m = wire::Make(kMsgValue, 20, table);
    wire::PutI32(m.data() + 16, value);
    return m;
}

// The test game's media settings, with the picture's file name given.
std::string MediaSettings(const std::string& picture) {
    auto n = [](int v) { return std::to_string(v); };
    return "[Picture]\r\nFileName=" + picture + "\r\nLeft=" + n(kPictureX) +
           "\r\nTop=" + n(kPictureY) +
           "\r\nVisible=1\r\n[Button]\r\nFileName=Button.bmp\r\nWidth=" + n(kButtonW) +
           "\r\nHight=" + n(kButtonH) + "\r\nLeft=" + n(kButtonX) + "\r\nTop=" + n(kButtonY) +
           "\r\nButtonNo=" + n(kButtonId) +
           "\r\nVisible=1\r\n[Digits]\r\nFileName=Digits.bmp\r\nNumber=6\r\nLeft=" + n(kDigitsX) +
           "\r\nTop=" + n(kDigitsY) +
           "\r\nVisible=1\r\n[Animation]\r\nFileName=Blink.ani\r\nLeft=" + n(kAnimX) +
           "\r\nTop=" + n(kAnimY) + "\r\nMotionNo=0\r\nVisible=1\r\n";
}

// Runs the whole game in this process against a scripted server. Setup ends with the connection up
// but no frame stepped, so each test decides when the media is loaded and the login sent.
class GameFrame : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side out of each other's folder.
        dir_ = fs::temp_directory_path() / ("game_frame_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        WriteCells(dir_ / "Picture.bmp", 40, 30, {kPictureColour});
        // Three cells in different colours, so the blue probe also shows that the button is drawn
        // from its first cell.
        WriteCells(dir_ / "Button.bmp", kButtonW, kButtonH, {kButtonColour, Qt::white, Qt::gray});
        std::vector<QColor> digits;
        for (int d = 0; d < 10; ++d) digits.push_back(DigitColour(d));
        WriteCells(dir_ / "Digits.bmp", kDigitW, kDigitH, digits);
        // Blink.ani gives the yellow cell a delay of 1 and the second cell 1000, so after a few
        // frames the animation rests on the second one and the probe finds a steady colour.
        WriteCells(dir_ / "Blink.bmp", kAnimCell, kAnimCell, {Qt::yellow, kAnimColour});
        std::ofstream(dir_ / "Blink.ani")
            << "[Animate]\r\nFile=Blink.bmp\r\nCellWidth=16\r\nCellHeight=16\r\n"
               "[Motion0]\r\nName=Blink\r\nFrames=0,1\r\nDelays=1,1000\r\n";
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before the game reads it.
        std::ofstream(dir_ / kMediaFile) << MediaSettings("Picture.bmp");
        std::ofstream(dir_ / "WindowMode.txt");
        vantrel::SetTestMode(true);
        // LoadTable takes its folder from GetSourcePath, so the path has to be set before the
        // first frame.
        vantrel::SetTestSourcePath(dir_.string());
        SetShellFolder(dir_);

        gameserver::RoomSetup setup;
        setup.handle = 2, setup.table = 7, setup.money = 5000;
        setup.params = {1, 0, 0, 3, 100};
        setup.others = {{0, "\xAA\xB1", 800, 0}};
        // The scripted answer to the login. Its 4321 is the number drawn in the digits, and the
        // game's reply to it is 4322.
        handler_.On(kMsgJoin, {Value(4321, 7)});
        server_ = std::make_unique<gameserver::GameServerPeer>(handler_, setup);
        ASSERT_TRUE(server_->Start(0));
        // Port 0 lets the system choose a free port, which is known only after Start, so the line
        // is put together here. It carries user, password, host, port and game number, with a
        // blank at both ends.
        std::string line = " tester secret 127.0.0.1 " + std::to_string(server_->Port()) + " 99 ";
        ASSERT_TRUE(SetCommandLine(line));

        app_ = std::make_unique<TApplication>(argc_, argv_);
        app_->CreateForm(Form1);
        ASSERT_TRUE(Form1->InitialOk);
        frame_ = Form1->Bridge;
        ASSERT_TRUE(vantrel::WaitConnected(frame_, 5000));
    }
    void TearDown() override {
        // The form is freed and the waiting events are run while the application still exists. The
        // server stops after both, and the folder goes once nothing reads from it.
        if (Form1) Form1->Free();
        app_->ProcessMessages();
        app_.reset();
        Form1 = nullptr;
        server_.reset();
        SetShellFolder({});
        fs::remove_all(dir_);
    }
    int delivered() { return vantrel::Delivered(frame_); }

    // Qt's application object keeps referring to argc and argv after its constructor, so they are
    // members declared ahead of app_ and outlive it.
    int argc_ = 1;
    char name_[16] = "game_frame";
    char* argv_[2] = {name_, nullptr};
    fs::path dir_;
    gameserver::ScriptedHandler handler_;
    std::unique_ptr<gameserver::GameServerPeer> server_;
    std::unique_ptr<TApplication> app_;
    cBridge* frame_ = nullptr;
};

}  // namespace

TEST_F(GameFrame, LogsInTradesMessagesAndDrawsWherePlaced) {
    auto login = server_->Login();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->user, "tester");
    EXPECT_EQ(login->password, "secret");
    EXPECT_EQ(login->game, 99);
    EXPECT_EQ(frame_->GetPlayerHandle(), 2);
    EXPECT_EQ(frame_->GetPlayerMoney(-1), 5000);
    EXPECT_STREQ(frame_->GetPlayerName(0), "\xAA\xB1");
    EXPECT_EQ(frame_->GetPlayerName(5), nullptr);
    EXPECT_EQ(frame_->GetGameParam(3), 3);
    EXPECT_EQ(frame_->GetGameParam(4), 100);
    // Amounts are in hundredths. The case of -7 checks that the sign survives when the whole part
    // is zero.
    EXPECT_STREQ(frame_->GetMoneyString(12345), "123.45");
    EXPECT_STREQ(frame_->GetMoneyString(-7), "-0.07");

    // The first frame loads the game, which logs in to the game server.
    vantrel::StepFrames(frame_);
    EXPECT_EQ(Form1->GameState, 1);
    ASSERT_TRUE(server_->WaitForMessage(kMsgJoin, std::chrono::seconds(5)));
    auto join = server_->ReceivedWithId(kMsgJoin).at(0);
    EXPECT_EQ(wire::Word(join, 16), kJoinStamp);
    EXPECT_EQ(wire::Field(join, 24, 20), "tester");

    // Its answer arrives behind the 12-byte prefix, and the game answers it.
    ASSERT_TRUE(vantrel::WaitDelivered(frame_, 1, 5000));
    ASSERT_EQ(Form1->ReceivedMessages.size(), 1u);
    const auto& r = Form1->ReceivedMessages[0];
    EXPECT_EQ(r.size(), 20u);  // exactly the message, by the prefix's length word
    EXPECT_EQ(wire::Word(r, 0), kMsgValue);
    EXPECT_EQ(wire::Word(r, 4), 20);
    EXPECT_EQ(wire::Word(r, 8), 7);  // the table number
    ASSERT_TRUE(server_->WaitForMessage(kMsgAnswer, std::chrono::seconds(5)));
    auto answer = server_->ReceivedWithId(kMsgAnswer).at(0);
    ASSERT_EQ(answer.size(), size_t(kAnswerSize));
    EXPECT_EQ(wire::Word(answer, 4), kAnswerSize);
    EXPECT_EQ(wire::Word(answer, 8), 7);
    // The player handle from the room setup, the same 2 that GetPlayerHandle gives.
    EXPECT_EQ(wire::Word(answer, 12), 2);
    EXPECT_EQ(wire::Word(answer, 16), 4322);
    EXPECT_EQ(wire::Word(answer, 20), 0);  // cleared by InitialPacket

    // More frames before the picture is taken, so that the number is drawn and the animation has
    // left its first cell.
    vantrel::StepFrames(frame_, 3);
    const std::string png = (dir_ / "frame.png").string();
    ASSERT_TRUE(vantrel::SavePng(frame_, png));
    QImage shot(QString::fromStdString(png));
    ASSERT_EQ(shot.size(), QSize(800, 600));
    // Pixels of the frame have 16 bits, with five each for red and blue, so a colour can come back
    // up to about 8 off. The limit of 9 allows for that.
    auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 9 && std::abs(a.green() - b.green()) < 9 &&
               std::abs(a.blue() - b.blue()) < 9;
    };
    struct Probe {
        const char* what;
        int x, y;
        QColor colour;
    };
    // The points lie inside each sprite and just outside some edges, so a shift or a wrong size is
    // seen as well. The number 4321 starts at the left: 4 is read at x = 504, 1 at 528, and the
    // fifth place at 536 must be black although the settings give six places.
    const Probe probes[] = {
        {"picture", kPictureX + 20, kPictureY + 15, kPictureColour},
        {"picture's see-through corner", kPictureX, kPictureY, Qt::black},
        {"left of the picture", kPictureX - 1, kPictureY + 15, Qt::black},
        {"button", kButtonX + 15, kButtonY + 10, kButtonColour},
        {"below the button", kButtonX + 15, kButtonY + kButtonH, Qt::black},
        {"digit 4", kDigitsX + 4, kDigitsY + 6, DigitColour(4)},
        {"digit 3", kDigitsX + kDigitW + 4, kDigitsY + 6, DigitColour(3)},
        {"digit 1", kDigitsX + 3 * kDigitW + 4, kDigitsY + 6, DigitColour(1)},
        {"after the digits", kDigitsX + 4 * kDigitW + 4, kDigitsY + 6, Qt::black},
        {"animation on its second cell", kAnimX + 8, kAnimY + 8, kAnimColour},
    };
    for (const auto& p : probes)
        EXPECT_TRUE(near(shot.pixelColor(p.x, p.y), p.colour))
            << p.what << ": " << shot.pixelColor(p.x, p.y).name().toStdString();
}

TEST_F(GameFrame, AMissingMediaFileChangesNothingButADebugLine) {
    // Overwrites the settings written by setup. This works only before the first step, since that
    // is when they are read.
    std::ofstream(dir_ / kMediaFile) << MediaSettings("NoSuch.bmp");
    std::vector<std::string> lines;
    auto previous = win::SetDebugCapture([&](std::string_view l) { lines.emplace_back(l); });
    vantrel::StepFrames(frame_);  // loads
    // Put back right after the one frame of interest, because the capture writes to the local
    // lines.
    win::SetDebugCapture(previous);
    int naming = 0;
    // Each line that names the file adds one, so the check for 1 rejects a missing report as well
    // as a repeated one.
    for (const auto& l : lines) naming += l.find("NoSuch.bmp") != std::string::npos;
    EXPECT_EQ(naming, 1);
    ASSERT_NE(Form1->Picture, nullptr);
    Form1->Picture->SetVisible(true);  // the game may use it as any other

    // The game goes on as with every file present.
    ASSERT_TRUE(server_->WaitForMessage(kMsgJoin, std::chrono::seconds(5)));
    ASSERT_TRUE(vantrel::WaitDelivered(frame_, 1, 5000));
    ASSERT_TRUE(server_->WaitForMessage(kMsgAnswer, std::chrono::seconds(5)));
    EXPECT_EQ(wire::Word(server_->ReceivedWithId(kMsgAnswer).at(0), 16), 4322);
    vantrel::StepFrames(frame_, 3);
    // The top five bits of a 16-bit pixel are red, so shifting by 11 leaves only those.
    EXPECT_EQ(vantrel::Pixel(frame_, kPictureX + 20, kPictureY + 15) >> 11, 0)
        << "no red where the picture would be";
    const uint16_t button = vantrel::Pixel(frame_, kButtonX + 15, kButtonY + 10);
    // The low five bits are blue, with 31 as the largest value. Anything above 24 counts as the
    // blue of the button.
    EXPECT_GT(button & 0x1F, 0x18) << "the button still draws";
    EXPECT_EQ(Form1->Digits->GetNumber(), 4321);
}

TEST_F(GameFrame, BadMessagesAreDroppedAndMoneyReachesTheGame) {
    vantrel::StepFrames(frame_);
    ASSERT_TRUE(vantrel::WaitDelivered(frame_, 1, 5000));
    // Longer than the library's buffer: skipped whole; the next one arrives.
    auto big = wire::Make(kMsgValue, wire::kMaxMessage + 100, 7);
    server_->Send(big);
    // Sent right behind the long one. If the skip stopped short or went too far, these bytes would
    // not be read as a message and 55 would never appear.
    server_->Send(Value(55, 7));
    // The count of 2 is the login answer and the 55; the long message is not counted.
    ASSERT_TRUE(vantrel::WaitDelivered(frame_, 2, 5000));
    EXPECT_EQ(Form1->ReceivedMessages.size(), 2u);
    EXPECT_EQ(Form1->Digits->GetNumber(), 55);

    // Credit from outside reaches the game's MoneyDelta.
    server_->CreditMoney(250);
    // The credit arrives at no fixed frame, so the loop runs until Money moves from 5000 and gives
    // up after 200 rounds.
    for (int i = 0; i < 200 && Form1->Money == 5000; ++i) {
        app_->ProcessMessages();
        vantrel::StepFrames(frame_);
    }
    EXPECT_EQ(Form1->Money, 5250);
    frame_->SetPlayerMoneyStatus(5250, -1);
    ASSERT_TRUE(server_->WaitForMessage(wire::kMoneyStatus, std::chrono::seconds(5)));
    EXPECT_EQ(wire::Word(server_->ReceivedWithId(wire::kMoneyStatus).at(0), 16), 5250);

    // Cut off by the end of the connection: never delivered.
    auto cut = Value(77, 7);
    // The length word announces 64 bytes but only 20 are sent, so the game is still waiting for 44
    // when the connection closes.
    wire::PutI32(cut.data() + 4, 64);
    server_->SendRaw(cut);
    server_->CloseClient();
    // A message wrongly delivered would need some frames to show, so these run before the count is
    // checked.
    for (int i = 0; i < 50; ++i) {
        app_->ProcessMessages();
        vantrel::StepFrames(frame_);
    }
    EXPECT_EQ(delivered(), 2);
    EXPECT_EQ(Form1->Digits->GetNumber(), 55);
}

TEST_F(GameFrame, MoneyButtonOpensAndClosesThePanel) {
    vantrel::StepFrames(frame_);
    auto click = [&](int x, int y) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(x, y), QPointF(x, y), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        // sendEvent handles the click before it returns, so the panel's state can be read on the
        // next line.
        QCoreApplication::sendEvent(Form1, &e);
    };
    frame_->SetMoneyButton(700, 10);
    // The button's corner was put at (700, 10), so this point lies 10 pixels across and 5 down
    // inside it.
    click(710, 15);
    EXPECT_NE(frame_->GetMoneyStatus(), 0);
    ASSERT_TRUE(server_->WaitForMessage(wire::kMoneyPanel, std::chrono::seconds(5)));
    EXPECT_EQ(wire::Word(server_->ReceivedWithId(wire::kMoneyPanel).at(0), 16), 1);
    click(10, 590);  // any click closes it
    EXPECT_EQ(frame_->GetMoneyStatus(), 0);
    // The message for opening is already in the list, so the wait asks for two of this id. The
    // second one, at index 1, carries the 0 for closed.
    ASSERT_TRUE(server_->WaitForMessage(wire::kMoneyPanel, std::chrono::seconds(5), 2));
    EXPECT_EQ(wire::Word(server_->ReceivedWithId(wire::kMoneyPanel).at(1), 16), 0);
    // Hidden, or placed off the screen: no panel.
    frame_->SetMoneyVisible(false);
    click(710, 15);
    EXPECT_EQ(frame_->GetMoneyStatus(), 0);
    frame_->SetMoneyVisible(true);
    // The button is visible again here, so only its place can keep the panel shut.
    frame_->SetMoneyButton(-1, -1);
    click(710, 15);
    EXPECT_EQ(frame_->GetMoneyStatus(), 0);
}

TEST(GameShell, TooLongCommandLineEndsSilently) {
    std::string longArg(120, 'x');
    char prog[] = "GameFrameTest";
    char* argv[] = {prog, longArg.data(), nullptr};
    // Cleared first, so that a null Form1 afterwards proves that no form was created.
    Form1 = nullptr;
    EXPECT_EQ(GameMain(2, argv, TestGameVariant(), Form1), 0);
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(Application, nullptr);
}

TEST(GameShell, ProgramCarriesAndExportsTheHeaderBodies) {
    char self[4096] = {};
    // readlink writes no terminating zero. The cleared buffer and the one byte held back make sure
    // that there is one.
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    // dlsym looks names up as the symbol table spells them, so they are given in their mangled
    // form.
    const char* names[] = {
        "_ZN8cVantrel14LogicCloseGameEPb",     "_ZN8cVantrel14GetTalkMessageEPcPb",
        "_ZN8cVantrel13MoviePlayOverEv",       "_ZN8cVantrel14WEBChangeMoneyEi",
        "_ZN11cSpriteBase15SetRotateDegreeEf",
    };
    // A null name gives a handle for the running program together with the libraries it has
    // loaded. A symbol found this way may come from one of those, so dladdr has to tell which file
    // holds it.
    void* program = dlopen(nullptr, RTLD_NOW);
    for (const char* name : names) {
        void* sym = dlsym(program, name);
        ASSERT_NE(sym, nullptr) << name;
        Dl_info info{};
        ASSERT_NE(dladdr(sym, &info), 0) << name;
        // Both paths are made canonical, since the loader may report the program by a relative
        // path or through a link.
        EXPECT_EQ(fs::canonical(info.dli_fname), fs::canonical(self)) << name;
    }
}
