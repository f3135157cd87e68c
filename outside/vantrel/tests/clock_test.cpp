// The frame clock: SetStop, frames asked for inside a callback of the game,
// and the first frame against a modal box; against a server in this process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "Vantrel.h"
#include "VantrelTest.h"
#include "vantrel/Wire.h"
#include "win/MessageBox.h"

namespace wire = vantrel::wire;

namespace {

// Makes the one application on the first call. Qt keeps using argc and argv for as long as it
// lives, so they are static too.
QApplication& App() {
    static int argc = 1;
    static char name[] = "vantrel_clock_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// Turns the event loop until done() is true or ms have passed. Client and server share this
// thread, so neither gets on unless a test waits through here or RunFor.
template <class P>
bool RunUntil(P&& done, int ms = 3000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void RunFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A game server that logs the library in and records the ids it is sent.
class Server {
public:
    Server() {
        // No port is given, so the system picks a free one, and Line passes it to the client.
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            peer_ = server_.nextPendingConnection();
            QObject::connect(peer_, &QTcpSocket::readyRead, [this] {
                QByteArray b = peer_->readAll();
                // One read may hold part of a message or several; the reader puts them together
                // before an id is recorded.
                reader_.Feed({reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size())},
                             [this](std::span<const uint8_t> m) {
                                 got.push_back(wire::Word(m, 0));
                                 if (got.back() == wire::kLogin) login.assign(m.begin(), m.end());
                             });
            });
        });
    }
    // Blanks separate the parts of the line, so a password that contains one has to be given
    // percent-encoded.
    std::string Line(const std::string& password = "secret") const {
        return " ann " + password + " 127.0.0.1 " + std::to_string(server_.serverPort()) + " 23 ";
    }
    // Waits for the connection only, not for the login message, then answers with a reply that
    // carries 2 at offset 20 and the ready message behind it.
    bool LogIn() {
        if (!RunUntil([&] { return peer_ != nullptr; })) return false;
        auto reply = wire::Make(wire::kLoginReply, wire::kLoginReplySize);
        wire::PutI32(reply.data() + 20, 2);
        Send({reply, wire::Make(wire::kReady, wire::kHeaderSize)});
        return true;
    }
    // Joins the messages into one write, so that they reach the client back to back. A client has
    // to be connected by then.
    void Send(std::initializer_list<std::vector<uint8_t>> messages) {
        QByteArray out;
        for (const auto& m : messages)
            out.append(reinterpret_cast<const char*>(m.data()), qsizetype(m.size()));
        peer_->write(out);
        peer_->flush();
    }
    // Also true at once for an id that came earlier, as the list is never cleared.
    bool Got(int32_t id) {
        return RunUntil([&] { return std::find(got.begin(), got.end(), id) != got.end(); });
    }
    std::vector<int32_t> got;
    std::vector<uint8_t> login;

private:
    QTcpServer server_;
    QTcpSocket* peer_ = nullptr;
    wire::Reader reader_;
};

std::vector<uint8_t> Credit(int amount) {
    auto m = wire::Make(wire::kMoneyCredit, wire::kMoneyCreditSize);
    wire::PutI32(m.data() + 16, amount);
    return m;
}

// A game that counts its calls and lets a test run code inside them. The counters change before
// onMessage and onLogic run, so a handler already sees the current message or frame in them.
struct Game : cVantrel {
    std::function<void(int id)> onMessage;
    std::function<void()> onLogic;
    std::vector<int> received;
    int logic = 0, renders = 0, credited = 0, firstFrames = 0;
    void ReceivePacket(char* buffer) override {
        // The id is read kPrefixSize bytes into the buffer the library hands over.
        received.push_back(wire::GetI32(reinterpret_cast<uint8_t*>(buffer) + wire::kPrefixSize));
        if (onMessage) onMessage(received.back());
    }
    void LogicFrame() override {
        if (logic++ == 0) ++firstFrames;  // the game loads its table on the first frame
        if (onLogic) onLogic();
    }
    void RenderFrame() override { ++renders; }
    void WEBChangeMoney(int amount) override { credited += amount; }
};

class Clock : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        vantrel::SetTestMode(true);
        server_ = std::make_unique<Server>();
    }
    // The order matters: Initial opens the connection that LogIn waits for. A failed ASSERT leaves
    // only this function, and the test body goes on.
    void Start() {
        ASSERT_TRUE(game_.Initial(nullptr, nullptr, nullptr, server_->Line().c_str(), false, false,
                                  800, 600, 16, true));
        ASSERT_TRUE(server_->LogIn());
        ASSERT_TRUE(vantrel::WaitConnected(&game_, 3000));
    }
    // Releases the library while the server still exists. The destructor of game_ calls Release
    // again, which then does nothing.
    void TearDown() override { game_.Release(); }
    std::unique_ptr<Server> server_;  // after the application
    Game game_;
};

TEST_F(Clock, APasswordWithBlanksLogsInWhole) {
    // %20 stands for the blank and %25 for the percent sign itself, so the server must receive "my
    // pass%".
    ASSERT_TRUE(game_.Initial(nullptr, nullptr, nullptr, server_->Line("my%20pass%25").c_str(),
                              false, false, 800, 600, 16, true));
    ASSERT_TRUE(server_->Got(wire::kLogin));
    EXPECT_EQ(wire::Field(server_->login, 16, wire::kNameWidth), "ann");
    EXPECT_EQ(wire::Field(server_->login, 36, wire::kNameWidth), "my pass%");
}

TEST_F(Clock, AfterSetStopNoGameMessageArrivesWhileFramesAndSendsGoOn) {
    Start();
    vantrel::StepFrames(&game_);
    // The forced exit stops the game in its handler; the message queued
    // behind it, and every later one, never reaches it.
    game_.onMessage = [&](int id) {
        if (id == 35017) game_.SetStop();
    };
    server_->Send({wire::Make(35017, 24), wire::Make(35002, 40), Credit(300)});
    // One delivery is all that can be waited for, since the first message stops the game. RunFor
    // then gives the other two time to do wrong.
    ASSERT_TRUE(vantrel::WaitDelivered(&game_, 1, 3000));
    RunFor(100);
    const int logicBefore = game_.logic;
    vantrel::StepFrames(&game_, 5);
    server_->Send({wire::Make(35003, 16), Credit(20)});
    RunFor(100);
    vantrel::StepFrames(&game_, 5);
    EXPECT_EQ(game_.received, std::vector<int>{35017});
    // Five frames before the second batch and five after it.
    EXPECT_EQ(game_.logic, logicBefore + 10) << "frames go on to the end of the leave screen";
    // 300 came behind the stopping message and 20 in the later batch, so both are counted though
    // no game message is.
    EXPECT_EQ(game_.credited, 320) << "money credits still arrive";
    EXPECT_EQ(game_.SendSimple(35008), 16);
    EXPECT_TRUE(server_->Got(35008));
}

TEST_F(Clock, ABoxInsideACallbackRunsNoNestedFrame) {
    Start();
    server_->Send({wire::Make(35001, 16), wire::Make(35002, 16)});
    // Lets both messages arrive before the first frame, so that something is waiting while the box
    // is open.
    RunFor(100);
    // The box's loop asks for frames while the first frame shows it.
    std::vector<int> seenInBox;
    // Stands in for the real box: it asks for three frames, notes what the game had received by
    // then and answers OK.
    win::ScopedMessageBoxHook box([&](const win::MessageBoxCall&) {
        vantrel::StepFrames(&game_, 3);
        seenInBox = game_.received;
        return win::IDOK;
    });
    game_.onLogic = [&] {
        if (game_.logic == 1) win::MessageBox(nullptr, "Lost", "Error", win::MB_OK);
    };
    vantrel::StepFrames(&game_);
    // The three frames asked for inside the box must not run, so only the outer one is counted.
    EXPECT_EQ(game_.logic, 1);
    EXPECT_EQ(game_.renders, 1);
    EXPECT_TRUE(seenInBox.empty()) << "nothing delivered inside the box";
    vantrel::StepFrames(&game_);
    EXPECT_EQ(game_.received, (std::vector<int>{35001, 35002}));
    // Inside ReceivePacket too.
    game_.onLogic = nullptr;
    game_.onMessage = [&](int) { win::MessageBox(nullptr, "Again", "Error", win::MB_OK); };
    server_->Send({wire::Make(35003, 16), wire::Make(35004, 16)});
    RunFor(100);
    const int logic = game_.logic;
    vantrel::StepFrames(&game_);
    EXPECT_EQ(game_.logic, logic + 1);
    // Two from before and two now, all in one frame, although each of the new ones opens a box.
    EXPECT_EQ(game_.received.size(), 4u);
    EXPECT_EQ(game_.firstFrames, 1);
}

// The real timer: a modal loop inside LogicFrame, and a modal box before the
// first frame (a box in the form's creation), run no frame inside them.
TEST(ClockTimer, ModalLoopsRunNoFrameInsideThem) {
    App();
    // Initial has to see the normal mode to get the real timer. The mode is global, so it is put
    // back right after for the tests that follow, and the timer goes on.
    vantrel::SetTestMode(false);
    Game game;
    // No server is needed: an empty command line must be accepted.
    ASSERT_TRUE(game.Initial(nullptr, nullptr, nullptr, "", false, false, 800, 600, 16, true));
    vantrel::SetTestMode(true);

    // Asked while the frame runs: a loaded machine may deliver an overdue
    // tick in the same turn that hides the box, after the box is gone.
    bool frameInBox = false;
    game.onLogic = [&] { frameInBox |= QApplication::activeModalWidget() != nullptr; };
    QMessageBox box(QMessageBox::Warning, "Error", "File is not exists!!");
    QTimer::singleShot(200, &box, &QDialog::accept);
    box.exec();
    EXPECT_FALSE(frameInBox) << "no first frame inside the box";

    // The number of the next frame, because logic is raised before onLogic runs.
    const int nesting = game.logic + 1;
    int inside = -1;
    game.onLogic = [&] {
        // Only that one frame opens a loop; the others pass through.
        if (game.logic != nesting) return;
        QEventLoop loop;
        QTimer::singleShot(200, &loop, &QEventLoop::quit);
        loop.exec();
        // A frame run inside the loop would have raised logic above nesting.
        inside = game.logic;
    };
    // Two more frames show that the clock picks up again after the loop.
    ASSERT_TRUE(RunUntil([&] { return game.logic >= nesting + 2; }));
    EXPECT_EQ(inside, nesting) << "no frame inside the frame's own loop";
    EXPECT_EQ(game.firstFrames, 1);
    // The handler refers to locals declared after game, which are destroyed before it, so the
    // library goes first.
    game.Release();
}

}  // namespace
