/*
 * Plays the skin's multi-frame pictures, all stepped by one shared timer. Load reads the sections,
 * works out each strip's cell size, makes an image for it and draws the first frame. On a timer
 * tick, an animation whose interval has passed moves on one frame, and DrawAnimationFrame copies
 * that cell from the strip into the image. Hidden animations keep advancing undrawn, so showing
 * one again has to redraw it. Before Load the list is empty and the calls that take an index find
 * nothing.
 */
#include "Animation.h"

#include <algorithm>
#include <string>

#include "Commands.h"
#include "Skin.h"
#include "vcl/IniFile.h"
#include "win/Clock.h"

QRect AnimationFrameRect(int f, QSize frame, int stripWidth) {
    // Keeps the divisor at 1 or more. Frames of 100 x 50 in a strip 300 wide make 3 columns, so
    // frame 5 lies at 200,50.
    const int columns = frame.width() > 0 ? std::max(1, stripWidth / frame.width()) : 1;
    return QRect(f % columns * frame.width(), f / columns * frame.height(), frame.width(),
                 frame.height());
}

SkinAnimations::SkinAnimations(QWidget& window, Skin& skin, std::filesystem::path skinFile)
    : window_(window), skin_(skin), skinFile_(std::move(skinFile)) {}

SkinAnimations::~SkinAnimations() = default;

void SkinAnimations::Load() {
    QWidget* window = &window_;
    Skin& skin = skin_;
    const TIniFile ini(skinFile_);
    list_.clear();
    timer_ = std::make_unique<TTimer>(window);
    timer_->SetEnabled(false);
    timer_->SetInterval(kAnimationTimerMs);
    timer_->OnTimer = [this] { AnimationTimerTimer(); };
    for (int n = 0;; ++n) {
        const std::string section = "Animation_" + std::to_string(n);
        // Stopping at the first gap keeps list_[n] the animation of section Animation_n, which is
        // the index SetAnimationVisible takes.
        if (!ini.SectionExists(section) || skin.FindPicture(section + ".src").empty()) break;
        auto a = std::make_unique<SkinAnimation>();
        skin.LoadPicture(a->strip, section + ".src");
        // The picture bounds the cells: Max x Line cannot overflow.
        const int columns = FrameCount(ini.ReadInteger(section, "Max", 1), a->strip.Width());
        const int rows = FrameCount(ini.ReadInteger(section, "Line", 1), a->strip.Height());
        a->interval = ini.ReadInteger(section, "Timer", 1000);
        a->transColor = ini.ReadInteger(section, "TransColor", 0) != 0;
        a->image = new TfcImager(window);
        a->image->Picture().SetSize(a->strip.Width() / columns, a->strip.Height() / rows);
        a->image->SizeToPicture();
        a->image->move(ReadScreenInt(ini, section, "Left", 0),
                       ReadScreenInt(ini, section, "Top", 0));
        a->frameCount = columns * rows;
        // A frame without a transparent colour covers its control: nothing
        // under it needs drawing when it repaints or something over it does.
        a->image->SetOpaque(!a->transColor);
        // Shown before the first draw, since DrawAnimationFrame skips a hidden image.
        a->image->show();
        DrawAnimationFrame(*a);
        a->lastStep = win::GetTickCount();
        list_.push_back(std::move(a));
    }
    timer_->SetEnabled(!list_.empty());
}

void SkinAnimations::DrawAnimationFrame(SkinAnimation& a) {
    // Asks isVisibleTo the parent and not isVisible, so a frame is also drawn while the window
    // itself is not on the screen yet.
    if (!a.image || !a.image->isVisibleTo(a.image->parentWidget())) return;
    TBitmap& pic = a.image->Picture();
    const QSize size(pic.Width(), pic.Height());
    if (size.isEmpty()) return;
    // Copied before the transparent colour is read, as each frame brings its own corner pixel.
    pic.CopyRect(QRect(QPoint(0, 0), size), a.strip,
                 AnimationFrameRect(a.frame, size, a.strip.Width()));
    if (a.transColor) {
        // The frame's bottom-left pixel names its transparent colour.
        pic.TransparentColor = pic.Pixel(0, size.height() - 1);
        pic.Transparent = true;
    }
    a.image->repaint();
}

void SkinAnimations::AnimationTimerTimer() {
    const uint32_t now = win::GetTickCount();
    for (auto& a : list_) {
        // The unsigned difference holds across the tick wrap: from 0xFFFFFFF0 to 0x10 is 32 ms. A
        // negative interval counts as 0 and steps on every tick; cast unclamped, it would wait for
        // weeks.
        if (now - a->lastStep < uint32_t(std::max(0, a->interval))) continue;
        // At most one frame per tick, so a late timer slows the cycle and skips no frame.
        a->frame = (a->frame + 1) % a->frameCount;
        DrawAnimationFrame(*a);
        a->lastStep = win::GetTickCount();
    }
}

void SkinAnimations::SetAnimationVisible(int index, bool visible) {
    if (index < 0 || size_t(index) >= list_.size()) return;
    SkinAnimation& a = *list_[size_t(index)];
    // The hover resets every pump tick; a shown one is kept current by the timer.
    if (a.image->isHidden() != visible) return;
    // Set before the draw, which does nothing for a hidden image.
    a.image->setVisible(visible);
    // A frame that advanced while hidden is drawn when it shows again.
    if (visible) DrawAnimationFrame(a);
}

bool SkinAnimations::AnimationVisible(int index) const {
    if (index < 0 || size_t(index) >= list_.size()) return false;
    const TfcImager* image = list_[size_t(index)]->image;
    return image->isVisibleTo(image->parentWidget());
}
