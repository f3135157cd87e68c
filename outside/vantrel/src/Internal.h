// The library's inner state behind the public classes.
#pragma once

#include "Vantrel.h"
#include "Raster.h"
#include "vantrel/Wire.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QTcpSocket;
class QTimer;
class QObject;

namespace vantrel {
class Display;
class SoundBank;
}

struct cTexture::Data {
    vantrel::Picture picture;
    cVantrel::Impl* owner = nullptr;
    cTexture texture{this};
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
    bool enabled = true, downFlag = true, moveFlag = true, upFlag = true;
    bool hover = false, pressed = false;
    uint64_t renderedFrame = ~uint64_t(0);

    vantrel::Rect CellRect() const;
    vantrel::Rect ScreenRect() const;  // where it lands, without rotation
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
    bool visible = true, mark = false;
    std::unique_ptr<cImage> point;
    std::string Text() const;
};

struct cGraphics::State {
    cVantrel::Impl* owner = nullptr;
};

struct cScreenReader::State {
    cVantrel::Impl* owner = nullptr;
    std::vector<ScreenImageRecord> places;
};

struct PlayerRecord {
    // Zero-filled beyond the name, so a game's fixed 20-byte copy stays inside.
    std::array<char, 32> name{};
    void SetName(std::string_view s);
    int money = 0;
    int sex = 0;
};

struct cVantrel::Impl {
    explicit Impl(cVantrel* self);
    ~Impl();

    cVantrel* self;
    vantrel::Surface surface{800, 600};
    uint16_t background = 0;
    QPointer<QWidget> owner;
    QPointer<QWidget> display;  // children of the owner: gone with it
    QObject* filter = nullptr;
    std::unique_ptr<QTimer> timer;
    bool testMode = false;
    bool stopped = false;
    bool released = false;
    int inTick = 0;
    uint64_t frame = 0;
    bool logicStarted = false;

    // Command line and connection.
    std::string user, password, host;
    int port = 0, game = 0;
    bool offline = false;
    QTcpSocket* socket = nullptr;
    vantrel::wire::Reader reader;
    std::deque<std::vector<uint8_t>> inbox;
    std::vector<char> rx;  // prefix + message handed to ReceivePacket
    bool ready = false;
    int delivered = 0;

    // Players and room.
    int handle = 0, playerMax = 0, table = 0;
    std::array<int, 5> params{};
    std::map<int, PlayerRecord> players;
    std::string moneyText;

    // Money panel.
    int moneyX = -1, moneyY = -1;
    bool moneyVisible = true;
    bool panelOpen = false;

    // Chat.
    QPointer<QLineEdit> edit;
    bool talkVisible = false, libraryButtons = true;
    int talkX = 0, talkY = 0, talkSize = 12, talkLines = 4;
    COLORREF talkColor = 0xFFFFFF;
    std::string talkFont;
    std::deque<std::unique_ptr<cImage>> talk;

    // Waits, motion helpers, logo.
    bool waitActive = false;
    unsigned waitId = 0;
    uint32_t waitStart = 0, waitMs = 0;
    std::vector<int> trail, motionTable;
    size_t trailPos = 0, motionPos = 0;
    bool logo = false;

    // Media.
    std::string sourcePath;
    std::vector<std::unique_ptr<cImage>> images;  // buttons too
    std::vector<cButton*> buttons;
    std::vector<std::unique_ptr<cAnimate>> animations;
    std::vector<std::unique_ptr<cNumberImage>> numbers;
    std::vector<std::unique_ptr<cFloatNumber>> floats;
    std::unique_ptr<cGraphics> graphics;
    std::unique_ptr<cScreenReader> screen;
    std::unique_ptr<cImage> moneyButton, panelText;
    std::unique_ptr<vantrel::SoundBank> sounds;
    int mouseX = -1, mouseY = -1;
    cButton* pressed = nullptr;
    std::map<std::string, std::weak_ptr<cTexture::Data>> textureCache;

    // Operations.
    std::filesystem::path Resolve(const char* file) const;
    std::shared_ptr<cTexture::Data> LoadPicture(const char* file, uint32_t colorKey);
    cImage* AddImage(std::shared_ptr<cTexture::Data> tex, bool button = false);
    void Tick();
    void Receive();
    void Handle(std::span<const uint8_t> msg);
    void Deliver(const std::vector<uint8_t>& msg);
    void SendBytes(const std::vector<uint8_t>& msg);
    void Present();
    void DrawOverlay();
    void MousePress(int x, int y);
    std::string FormatMoney(int amount) const;
    std::unique_ptr<cImage> MakeText(const char* text, int size, COLORREF color, COLORREF back,
                                     const char* font, int style);
};

namespace vantrel {
// Renders Big5 text through Qt into a picture.
Picture RenderText(std::string_view big5, int size, COLORREF color, COLORREF back,
                   std::string_view fontBig5, int style);
// Loads a BMP or PNG file; empty picture when it cannot.
Picture LoadPictureFile(const std::filesystem::path& path, uint32_t colorKey);
// The ".scr" layout text: one place a line.
std::vector<ScreenImageRecord> ParseScreen(std::string_view text);
}  // namespace vantrel
