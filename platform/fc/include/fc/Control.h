#pragma once
// The common ground of the fc controls: a Tag, VCL-style mouse events and
// bounds. Handlers run guarded: an exception reaches the application object.
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

#include "vcl/Forms.h"

// Sender first, as the form's shared handlers expect.
using TMouseEvent =
    std::function<void(QWidget* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(QWidget* sender, TShiftState shift, int x, int y)>;
using TNotifyEvent = std::function<void(QWidget* sender)>;

class TfcControl : public QWidget {
    Q_OBJECT
public:
    explicit TfcControl(QWidget* parent = nullptr);

    int Tag = 0;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    void SetBounds(int left, int top, int width, int height) {
        setGeometry(left, top, width, height);
    }
    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetLeft(int left) { move(left, y()); }
    void SetTop(int top) { move(x(), top); }
    void SetWidth(int w) { resize(w, height()); }
    void SetHeight(int h) { resize(width(), h); }
    bool Visible() const { return isVisibleTo(parentWidget()); }
    void SetVisible(bool on) { setVisible(on); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool on) { setEnabled(on); }
    void SetHandCursor() { setCursor(Qt::PointingHandCursor); }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    bool pressedInside_ = false;
};

// A control with a Big5 caption.
class TfcCaptionControl : public TfcControl {
    Q_OBJECT
public:
    using TfcControl::TfcControl;
    void SetCaption(std::string_view big5) {
        caption_ = std::string(big5);
        update();
    }
    const std::string& Caption() const { return caption_; }

private:
    std::string caption_;
};

// Runs fn so that an exception goes to the application object.
void RunGuarded(const std::function<void()>& fn);
