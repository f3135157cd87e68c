// The lobby started from the sample installation against the lobby test
// server: its skinned screen, saved as PNG, and a hot button's hover and
// press frames, checked by pixel.
#include <QCoreApplication>

#include "Main.h"
#include "Skin.h"
#include "event_wait.h"
#include "peer/LobbyServer.h"
#include "skin_fixture.h"
#include "vcl/Application.h"
#include "win/Clock.h"
#include "win/MessageBox.h"

namespace fs = std::filesystem;

namespace {

int g_argc = 1;
char g_arg0[] = "lobby_skin_screen_test";
char* g_argv[] = {g_arg0, nullptr};

class SkinScreen : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<TApplication>(g_argc, g_argv);
        const fs::path stage = CASINO_STAGE_DIR;
        ASSERT_TRUE(fs::exists(stage / "Source" / "Table.src"))
            << "the sample installation is missing; build the assets target";
        dir = fs::temp_directory_path() / ("lobby_skin_screen_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "Dunmoral");
        for (const char* f :
             {"Client.fil", "Client.cfg", "Client.dat", "NoUpdata.txt", "PortList.txt"})
            fs::copy_file(stage / f, dir / f);
        fs::copy_file(stage / "Dunmoral" / "Vantrel.dat", dir / "Dunmoral" / "Vantrel.dat");
        fs::copy(stage / "Source", dir / "Source", fs::copy_options::recursive);
        ProgramPathOverride() = dir / "Client";
        Start() = StartData{"127.0.0.1", "demo", "demo123", "1.0", kStartAuto};
        win::SetClock(&clock);
        hook = std::make_unique<win::ScopedMessageBoxHook>();
    }

    void TearDown() override {
        if (form) form->Free();
        QCoreApplication::processEvents();
        hook.reset();
        win::ResetClock();
        server.Stop();
        app.reset();
        ProgramPathOverride().clear();
        fs::remove_all(dir);
    }

    QImage Picture(const std::string& name) const {
        TBitmap b;
        b.LoadFromFile(dir / "Source" / name);
        return b.Image();
    }

    static void Save(const QImage& img, const std::string& name) {
        const fs::path out = fs::path(CASINO_BINARY_DIR) / "screens";
        fs::create_directories(out);
        EXPECT_TRUE(img.save(QString::fromStdString((out / name).string()), "PNG"));
    }

    std::unique_ptr<TApplication> app;
    fs::path dir;
    win::ManualClock clock;
    std::unique_ptr<win::ScopedMessageBoxHook> hook;
    peer::LobbyServer server;
    TForm1* form = nullptr;
};

TEST_F(SkinScreen, LobbyShowsItsSkinAndButtonFramesFollowTheMouse) {
    ASSERT_TRUE(server.Start());
    form = new TForm1(nullptr);
    form->conn.port = server.Port();
    form->InitForm();
    form->Timer1->OnTimer = [] {};
    form->StartLobby();
    ASSERT_TRUE(form->conn.socket);
    ASSERT_TRUE(lobbytest::Until([&] { return form->conn.socket->WasConnected(); }));
    form->ShowMoney();

    auto& skin = form->Part<Skin>();
    const QImage table = Picture("Table.src");
    ASSERT_EQ(form->size(), table.size());
    ASSERT_GE(skin.HotCount(), 1);
    EXPECT_TRUE(hook->Calls().empty());

    const QImage screen = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Save(screen, "lobby_skin.png");

    // Background where no control lies.
    for (QPoint p : {QPoint(5, 70), QPoint(790, 300), QPoint(400, 100)})
        EXPECT_EQ(screen.pixel(p), table.pixel(p)) << p.x() << "," << p.y();

    // Every hot button shows frame 0 of its strip.
    for (int i = 0; i < skin.HotCount(); ++i) {
        const TfcImager* face = skin.GetHotButton(i);
        const TfcImager* strip = skin.Strips()[size_t(i)];
        const QPoint c(face->width() / 2, face->height() / 4);
        EXPECT_EQ(screen.pixel(face->pos() + c), strip->Picture().Image().pixel(c)) << i;
    }

    // The credit label draws its text in its colour over the background.
    const TfcLabel* credit = skin.fcLabel[2];
    ASSERT_TRUE(credit->isVisibleTo(form));
    EXPECT_FALSE(credit->Caption().empty());
    const QRgb ink = ToQRgb(credit->FontColor());
    int drawn = 0, inked = 0;
    for (int y = credit->y(); y < credit->y() + credit->height(); ++y)
        for (int x = credit->x(); x < credit->x() + credit->width(); ++x) {
            drawn += screen.pixel(x, y) != table.pixel(x, y);
            inked += screen.pixel(x, y) == ink;
        }
    EXPECT_GT(drawn, 10);
    EXPECT_GT(inked, 0);

    // Hover, then press the first hot button: its frames 1 and 2 appear.
    TfcImager* face = skin.GetHotButton(0);
    const QImage strip = skin.Strips()[0]->Picture().Image();
    const int w = face->width();
    const QPoint c(w / 2, face->height() / 4);
    SendMouse(face, QEvent::MouseMove, c);
    const QImage hovered = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Save(hovered, "lobby_skin_hover.png");
    EXPECT_EQ(hovered.pixel(face->pos() + c), strip.pixel(c + QPoint(w, 0)));
    EXPECT_NE(hovered.pixel(face->pos() + c), screen.pixel(face->pos() + c));

    SendMouse(face, QEvent::MouseButtonPress, c);
    const QImage pressed = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Save(pressed, "lobby_skin_pressed.png");
    EXPECT_EQ(pressed.pixel(face->pos() + c), strip.pixel(c + QPoint(2 * w, 0)));
    EXPECT_NE(pressed.pixel(face->pos() + c), hovered.pixel(face->pos() + c));
}

}  // namespace
