// The skin animations: pictures of several frames, row by row, each cycling
// at its own pace on the 10 ms AnimationTimer.
#pragma once

#include <QRect>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "Main.h"
#include "fc/Imager.h"
#include "vcl/Graphics.h"
#include "vcl/Timer.h"

class Skin;

constexpr unsigned kAnimationTimerMs = 10;

// Frame f of frames of size frame, laid out row by row in a strip of
// stripWidth: its rectangle in the strip.
QRect AnimationFrameRect(int f, QSize frame, int stripWidth);

struct SkinAnimation {
    TBitmap strip;
    TfcImager* image = nullptr;
    int frame = 0;
    int frameCount = 1;
    int interval = 1000;  // ms per frame
    uint32_t lastStep = 0;
    bool transColor = false;
};

class SkinAnimations {
public:
    // skinFile: the ".dat" file whose sections name the animations.
    SkinAnimations(QWidget& window, Skin& skin, std::filesystem::path skinFile);
    ~SkinAnimations();
    SkinAnimations(const SkinAnimations&) = delete;
    SkinAnimations& operator=(const SkinAnimations&) = delete;

    // LoadAnimations: "Animation_0", "Animation_1", ... until a section or
    // its picture is missing; the timer runs when at least one was loaded.
    void Load();
    void AnimationTimerTimer();
    void SetAnimationVisible(int index, bool visible);
    bool AnimationVisible(int index) const;
    void DrawAnimationFrame(SkinAnimation& a);

    const std::vector<std::unique_ptr<SkinAnimation>>& List() const { return list_; }
    TTimer* AnimationTimer() const { return timer_.get(); }

private:
    QWidget& window_;
    Skin& skin_;
    std::filesystem::path skinFile_;
    std::vector<std::unique_ptr<SkinAnimation>> list_;
    std::unique_ptr<TTimer> timer_;
};
