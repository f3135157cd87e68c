// The surface in the owner form and the form's mouse.
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "Internal.h"

namespace vantrel {

namespace {

// Shows the surface; mouse events go through to the form.
class Display : public QWidget {
public:
    // Keeps a reference to the surface, so the surface must outlive the widget. Qt need not erase
    // the background first, since paintEvent covers the whole widget.
    Display(QWidget* parent, const Surface& s) : QWidget(parent), surface_(s) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(0, 0, s.Width(), s.Height());
    }
    void paintEvent(QPaintEvent*) override {
        // Wraps the surface's own pixels without a copy. The row length is passed because Qt
        // otherwise expects rows padded to four bytes, which an odd width would not meet.
        QImage img(reinterpret_cast<const uchar*>(surface_.Pixels().data()), surface_.Width(),
                   surface_.Height(), surface_.Width() * 2, QImage::Format_RGB16);
        QPainter(this).drawImage(rect(), img);
    }

private:
    const Surface& surface_;
};

class MouseFilter : public QObject {
public:
    explicit MouseFilter(cVantrel::Impl& d) : d_(d) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            const int x = int(m->position().x()), y = int(m->position().y());
            d_.media.Mouse(x, y);
            if (e->type() == QEvent::MouseButtonPress) d_.money.Press(x, y);
        }
        // False lets the event go on to the form, which still handles its own mouse.
        return false;
    }

private:
    cVantrel::Impl& d_;
};

}  // namespace

OwnerView::OwnerView(cVantrel::Impl& d) : d_(d) {}

// Both widget pointers turn null if Qt has destroyed the form, and its child display with it, so
// nothing is deleted twice. The filter has no parent and is deleted here.
OwnerView::~OwnerView() {
    if (owner_ && filter_) owner_->removeEventFilter(filter_);
    delete filter_;
    delete display_.data();
}

void OwnerView::Attach(QWidget* owner, bool fullScreen) {
    owner_ = owner;
    if (!owner) return;
    if (fullScreen) owner->move(0, 0);
    // The form gets the surface's size, so mouse positions in it are surface pixels without
    // conversion.
    owner->setFixedSize(d_.surface.Width(), d_.surface.Height());
    display_ = new Display(owner, d_.surface);
    display_->show();
    filter_ = new MouseFilter(d_);
    owner->installEventFilter(filter_);
    // Without tracking, Qt reports moves only while a mouse button is held.
    owner->setMouseTracking(true);
}

void OwnerView::Present() {
    // update only schedules a repaint, so the surface is read later, when Qt handles the paint
    // event.
    if (display_ && !d_.clock.TestMode()) display_->update();
}

}  // namespace vantrel
