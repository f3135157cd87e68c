// The lobby window destroyed while the mouse rests on a control whose
// handlers belong to one of its areas: no handler runs on a freed area.
#include <QCursor>
#include <QPointer>

#include "Halls.h"
#include "Room.h"
#include "screen_fixture.h"

namespace {

class FormTeardown : public dispatch_test::ScreenVisit {
protected:
    FormTeardown() : ScreenVisit("Board.src") {}
};

TEST_F(FormTeardown, DestroyedWithTheMouseOnAHallGameButton) {
    {
        TIniFile dat(dir / "Client.dat");
        dat.WriteInteger("Application", "Client", 1);
    }
    LogIn();
    Skin& skin = form->skin();
    ASSERT_TRUE(skin.HallsMode());
    form->fcImager1MouseUp(skin.GetHotButton(2), mbLeft, 0, 5, 5);
    QPointer<TfcImageBtn> first = form->halls().GameTypeBtn[0];
    ASSERT_TRUE(first && first->isVisibleTo(form));
    form->show();
    ASSERT_TRUE(lobbytest::Until([&] { return form->isVisible(); }));
    QCursor::setPos(first->mapToGlobal(QPoint(first->width() / 2, first->height() / 2)));
    ASSERT_TRUE(lobbytest::Until([&] {
        QCoreApplication::processEvents();
        return first->underMouse();
    }));
    form->Free();
    form = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

}  // namespace
