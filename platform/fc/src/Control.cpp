/*
 * Turns Qt mouse events into the control's VCL-style handlers, each called through RunGuarded so
 * that an exception goes to the application object. A press sets pressedInside_, and the release
 * uses it up to decide whether OnClick follows OnMouseUp.
 */
#include "fc/Control.h"

#include <QMouseEvent>
#include <QPointer>

#include "vcl/Application.h"

void RunGuarded(const std::function<void()>& fn) {
    TApplication::Guarded(fn);
}

TfcControl::TfcControl(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
}

void TfcControl::mousePressEvent(QMouseEvent* e) {
    pressedInside_ = true;
    const QPoint p = e->position().toPoint();
    if (OnMouseDown)
        RunGuarded([&] {
            OnMouseDown(this, ButtonFromQt(e->button()), ShiftStateFromQt(e->modifiers(), e->buttons()),
                        p.x(), p.y());
        });
    e->accept();
}

void TfcControl::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (OnMouseMove)
        RunGuarded([&] {
            OnMouseMove(this, ShiftStateFromQt(e->modifiers(), e->buttons()), p.x(), p.y());
        });
    e->accept();
}

void TfcControl::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // A click needs an earlier press here and a left-button release within the bounds; dragging
    // off cancels it.
    const bool click = pressedInside_ && e->button() == Qt::LeftButton && rect().contains(p);
    pressedInside_ = false;
    // A handler may delete or hide this control; keep a guard for the click.
    QPointer<TfcControl> self(this);
    if (OnMouseUp)
        RunGuarded([&] {
            OnMouseUp(this, ButtonFromQt(e->button()), ShiftStateFromQt(e->modifiers(), e->buttons()),
                      p.x(), p.y());
        });
    if (self && click && OnClick) RunGuarded([&] { OnClick(this); });
    if (self) e->accept();
}

void TfcControl::mouseDoubleClickEvent(QMouseEvent* e) {
    // Qt sends this in place of the second press, so pressedInside_ stays false and the release
    // that follows raises no second OnClick.
    if (OnDblClick) RunGuarded([&] { OnDblClick(this); });
    e->accept();
}

void TfcControl::enterEvent(QEnterEvent*) {
    if (OnMouseEnter) RunGuarded([&] { OnMouseEnter(this); });
}

void TfcControl::leaveEvent(QEvent*) {
    if (OnMouseLeave) RunGuarded([&] { OnMouseLeave(this); });
}
