// The lobby started from the sample installation and logged in to the
// lobby test server: its skinned screen, saved as PNG, and a hot button's
// hover and press frames, checked by pixel.
#include "screen_fixture.h"
#include "skin_fixture.h"

namespace {

namespace fs = std::filesystem;

class SkinScreen : public dispatch_test::ScreenVisit {
protected:
    SkinScreen() : ScreenVisit("Table.src") {}
};

TEST_F(SkinScreen, LobbyShowsItsSkinAndButtonFramesFollowTheMouse) {
    LogIn();
    auto& skin = form->skin();
    const QImage table = Picture("Table.src");
    ASSERT_EQ(form->size(), table.size());
    ASSERT_GE(skin.HotCount(), 1);
    EXPECT_TRUE(hook->Calls().empty());

    const QImage screen = Screen("lobby_skin.png");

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

    // The name and credit labels draw their texts in their colour.
    for (int i : {1, 2}) {
        const TfcLabel* label = skin.fcLabel[size_t(i)];
        ASSERT_TRUE(label->isVisibleTo(form)) << i;
        EXPECT_FALSE(label->Caption().empty()) << i;
        const QRgb ink = ToQRgb(label->FontColor());
        int drawn = 0, inked = 0;
        for (int y = label->y(); y < label->y() + label->height(); ++y)
            for (int x = label->x(); x < label->x() + label->width(); ++x) {
                drawn += screen.pixel(x, y) != table.pixel(x, y);
                inked += screen.pixel(x, y) == ink;
            }
        EXPECT_GT(drawn, 10) << i;
        EXPECT_GT(inked, 0) << i;
    }
    EXPECT_EQ(skin.fcLabel[1]->Caption(), "Demo");

    // Hover, then press the first hot button: its frames 1 and 2 appear.
    TfcImager* face = skin.GetHotButton(0);
    const QImage strip = skin.Strips()[0]->Picture().Image();
    const int w = face->width();
    const QPoint c(w / 2, face->height() / 4);
    SendMouse(face, QEvent::MouseMove, c);
    const QImage hovered = Screen("lobby_skin_hover.png");
    EXPECT_EQ(hovered.pixel(face->pos() + c), strip.pixel(c + QPoint(w, 0)));
    EXPECT_NE(hovered.pixel(face->pos() + c), screen.pixel(face->pos() + c));

    SendMouse(face, QEvent::MouseButtonPress, c);
    const QImage pressed = Screen("lobby_skin_pressed.png");
    EXPECT_EQ(pressed.pixel(face->pos() + c), strip.pixel(c + QPoint(2 * w, 0)));
    EXPECT_NE(pressed.pixel(face->pos() + c), hovered.pixel(face->pos() + c));
}

}  // namespace
