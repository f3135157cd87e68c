// The library's inner state behind the public classes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Connection.h"
#include "FrameClock.h"
#include "MediaRegistry.h"
#include "MoneyPanel.h"
#include "OwnerView.h"
#include "Raster.h"
#include "Sound.h"
#include "TalkPanel.h"
#include "Vantrel.h"

struct cTexture::Data {
    cVantrel::Impl* owner = nullptr;
    cTexture texture{this};

    // A picture from a file knows its size from the file's header and is
    // decoded when first drawn: most of a game's pictures are for screens
    // shown later. One whose decoding fails then becomes empty.
    int Width() const { return picture_.width; }
    int Height() const { return picture_.height; }
    const vantrel::Picture& Pixels() {
        if (!file_.empty()) Decode();
        return picture_;
    }
    void Set(vantrel::Picture picture) {
        picture_ = std::move(picture);
        file_.clear();
    }
    void Defer(std::filesystem::path file, uint32_t colorKey, int width, int height) {
        picture_ = {}, picture_.width = width, picture_.height = height;
        file_ = std::move(file), colorKey_ = colorKey;
    }

private:
    void Decode();
    vantrel::Picture picture_;
    std::filesystem::path file_;
    uint32_t colorKey_ = 0;
};

struct cImage::State {
    cVantrel::Impl* owner = nullptr;
    std::shared_ptr<cTexture::Data> tex;
    float x = 0, y = 0;
    bool visible = true;
    int cellW = 0, cellH = 0, index = 0;
    vantrel::Rect splite;
    float sx = 1, sy = 1, rotation = 0, cx = 0, cy = 0;
    bool centerSet = false;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    uint16_t flag1 = 0, flag2 = 0;
    // Buttons only.
    bool isButton = false;
    int id = 0;
    bool enabled = true;
    bool hover = false, pressed = false;
    uint64_t renderedFrame = ~uint64_t(0);

    vantrel::Rect CellRect() const;
    vantrel::Rect ScreenRect() const;  // where it lands, without rotation
    vantrel::DrawParams Params(int cellOverride = -1);
    void Draw(int cellOverride = -1);
};

struct cAnimate::State {
    cVantrel::Impl* owner = nullptr;
    std::shared_ptr<const std::vector<sAniMotion>> records;
    std::shared_ptr<const std::vector<std::vector<int>>> storage;  // frames then delays per motion
    std::unique_ptr<cImage> image;
    int x = 0, y = 0;
    bool visible = true, playing = false;
    int motion = 0;  // index into records
    int step = 0, wait = 0;
    uint64_t advancedFrame = ~uint64_t(0);

    // This frame's step taken (once a frame); the image placed at it, or
    // null when nothing is drawn.
    cImage* Advance();
};

struct cNumberImage::State {
    cVantrel::Impl* owner = nullptr;
    std::shared_ptr<cTexture::Data> tex;
    int cellW = 0, cellH = 0;
    int digits = 1, hAlign = 0, vAlign = 0;
    int64_t number = 0;
    int x = 0, y = 0, space = 0;
    bool visible = true, fillZero = false;
    std::string Text() const;
    int TextWidth() const;
    int Left() const;
    int Top() const;
};

struct cFloatNumber::State {
    cVantrel::Impl* owner = nullptr;
    std::shared_ptr<cTexture::Data> tex;
    int cellW = 0, cellH = 0;
    int digits = 1, decimals = 0;
    double number = 0;
    int x = 0, y = 0, dotW = 0, dotH = 0;
    bool visible = true, mark = true;
    std::unique_ptr<cImage> point;
    std::string Text() const;
};

struct cGraphics::State {
    cVantrel::Impl* owner = nullptr;
};

struct cScreenReader::State {
    cVantrel::Impl* owner = nullptr;
    // Names of any length; the records point at their own key.
    std::map<std::string, ScreenImageRecord, std::less<>> places;
};

namespace vantrel {
// SetTrail and SetMotion: one step of a table per call.
struct MotionTables {
    std::vector<int> trail, cells;
    size_t trailPos = 0, cellPos = 0;
};
}  // namespace vantrel

// The library object: one part for each job.
struct cVantrel::Impl {
    explicit Impl(cVantrel* self);
    ~Impl();

    cVantrel* self;
    bool initialised = false;
    vantrel::Surface surface{800, 600};
    uint16_t background = 0;
    bool logo = false;
    vantrel::FrameClock clock;
    vantrel::SoundBank sounds;
    vantrel::MediaRegistry media;
    vantrel::Connection link;
    vantrel::MoneyPanel money;
    vantrel::TalkPanel talk;
    vantrel::MotionTables motion;
    cGraphics::State graphicsState{this};
    cGraphics graphics{&graphicsState};
    std::unique_ptr<cScreenReader> screen;
    vantrel::OwnerView view;  // last made, first gone: no paint of a half-freed library

    // The library's layer over the game's drawing.
    void DrawOverlay();
    std::unique_ptr<cImage> MakeText(const char* text, int size, COLORREF color, COLORREF back,
                                     const char* font, int style);
};

namespace vantrel {
void Debug(const std::string& line);
// Runs a callback of the game; what it throws is shown by the application.
void Guard(const std::function<void()>& fn);
// Where a test points the files instead of the program's folders.
const std::string& TestSourcePath();
const std::string& TestProgramFolder();
// Renders Big5 text through Qt into a picture.
Picture RenderText(std::string_view big5, int size, COLORREF color, COLORREF back,
                   std::string_view fontBig5, int style);
// Loads a BMP or PNG file; empty picture when it cannot.
Picture LoadPictureFile(const std::filesystem::path& path, uint32_t colorKey);
// A picture file's size from its header alone; false when it tells none.
bool PictureFileSize(const std::filesystem::path& path, int& width, int& height);
// The layout text: one place a line; a line it cannot take gets a debug
// line and is skipped, and of two places with one name the first counts.
std::map<std::string, ScreenImageRecord, std::less<>> ParseScreen(std::string_view text);
}  // namespace vantrel
