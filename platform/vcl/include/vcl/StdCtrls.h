#pragma once
// TButton over QPushButton, with the properties and events a control that
// wraps it forwards, at the VCL's defaults. Captions are Big5.
#include <QPushButton>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "vcl/Font.h"

enum TDragMode { dmManual, dmAutomatic };
constexpr int16_t crDrag = -12;

class TButton : public QPushButton {
    Q_OBJECT
public:
    // 75 x 25, as the VCL places a new button.
    explicit TButton(QWidget* parent = nullptr);
    ~TButton() override;

    std::string Caption() const { return caption_; }
    void SetCaption(std::string_view big5);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool on) { cancel_ = on; }
    bool Default() const { return isDefault(); }
    void SetDefault(bool on) { setDefault(on); }
    int16_t DragCursor() const { return dragCursor_; }
    void SetDragCursor(int16_t cursor) { dragCursor_ = cursor; }
    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode mode) { dragMode_ = mode; }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool on) { setEnabled(on); }
    // The VCL flag: true for a new button even before its parent shows.
    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    bool WordWrap() const { return wordWrap_; }
    // Kept as a flag: a one-line caption looks the same either way.
    void SetWordWrap(bool on) { wordWrap_ = on; }
    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool on) { doubleBuffered_ = on; }
    bool AlignDisabled() const { return false; }
    int VisibleDockClientCount() const { return 0; }
    // Left-to-right only: no reading-order flag.
    int DrawTextBiDiModeFlagsReadingOnly() const { return 0; }
    // No action is linked, so there is nothing to update.
    void InitiateAction() {}
    bool IsRightToLeft() const { return false; }
    bool UseRightToLeftReading() const { return false; }
    bool UseRightToLeftScrollBar() const { return false; }
    void SetSubComponent(bool on) { subComponent_ = on; }
    bool IsSubComponent() const { return subComponent_; }

    // Shared so that a font object handed out lives as long as its holder.
    TFont& Font() { return *font_; }
    const std::shared_ptr<TFont>& FontShared() const { return font_; }

    std::function<void()> OnClick;
    // Each byte of a typed character, as an 8-bit character; setting key to
    // 0 keeps it from the button.
    std::function<void(char& key)> OnKeyPress;

    // Puts the button into parent (null: none), showing it when Visible.
    void SetParentWidget(QWidget* parent);

signals:
    // A character the button took after OnKeyPress (never one it cleared).
    void KeyAccepted(int key);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ApplyFont();
    std::string caption_;
    bool cancel_ = false;
    int16_t dragCursor_ = crDrag;
    TDragMode dragMode_ = dmManual;
    bool visible_ = true;
    bool wordWrap_ = false;
    bool doubleBuffered_ = false;
    bool subComponent_ = false;
    std::shared_ptr<TFont> font_;
};
