// The lobby window's skin: the skin file, the skin pictures, the hot and
// lobby buttons with their three-frame strips, the labels, the two web
// panels and dragging the window by its background.
//
// The skin works on any window and skin folder, so tests drive it without
// the whole lobby window; TForm1 keeps one as its skin().
#pragma once

#include <QPoint>
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SkinListener.h"
#include "wire/Messages.h"
#include "fc/Imager.h"
#include "fc/Label.h"
#include "fc/Panel.h"
#include "vcl/Graphics.h"
#include "web/WebPanel.h"

class TIniFile;

// A face's Tag: identifier in bits 0-15, frame in 16-23, list index in 24-31.
constexpr int MakeButtonTag(int id, int frame, int index) {
    return static_cast<int>((static_cast<uint32_t>(id) & 0xFFFFu) |
                            (static_cast<uint32_t>(frame) & 0xFFu) << 16 |
                            (static_cast<uint32_t>(index) & 0xFFu) << 24);
}
constexpr int ButtonTagId(int tag) {
    return static_cast<int>(static_cast<uint32_t>(tag) & 0xFFFFu);
}
constexpr int ButtonTagFrame(int tag) {
    return static_cast<int>(static_cast<uint32_t>(tag) >> 16 & 0xFFu);
}
constexpr int ButtonTagIndex(int tag) {
    return static_cast<int>(static_cast<uint32_t>(tag) >> 24 & 0xFFu);
}

// A frame or row count read from the skin, kept to 1..limit (the strip's
// width or height): a strip is never divided by zero or a negative number,
// and every frame is at least one pixel (button `ImageMax`, animation `Max`
// and `Line`).
constexpr int FrameCount(int value, int limit) {
    return value < 1 ? 1 : std::min(value, std::max(1, limit));
}

constexpr int kMaxHotButtons = 100;
constexpr int kLobbyButtonCount = 25;

// The record handed to the display switch: size and field mask of the
// system's display-mode record with width, height and frequency.
struct DisplayModeRecord {
    static constexpr uint32_t kSize = 156;
    static constexpr uint32_t kFields = 0x580000;  // width | height | frequency
    uint32_t size = kSize;
    uint32_t fields = kFields;
    int width = 0;
    int height = 0;
    int frequency = 0;
};
// Switches the display for this session only; true on success. The mode is
// never written to the desktop's saved settings, so a crash or a kill of the
// lobby cannot leave the desktop in the lobby's mode after a restart.
using DisplaySwitch = std::function<bool(const DisplayModeRecord&)>;
// The desktop's own switch: reports failure where it cannot change modes.
bool SwitchDisplayForSession(const DisplayModeRecord& mode);

// Where the skin lives.
struct SkinFiles {
    std::filesystem::path skinFile;      // the program's ".dat"
    std::filesystem::path settingsFile;  // the program's ".cfg"
    std::filesystem::path skinFolder;    // "Source" beside the program
};

// The parts of the system the skin uses; tests replace them.
struct SkinPlatform {
    // Makes a web panel; the default is the browser engine.
    std::function<std::unique_ptr<web::WebPanel>(QWidget* parent)> makeWebPanel;
    DisplaySwitch switchDisplay = SwitchDisplayForSession;
};

class Skin {
public:
    explicit Skin(SkinListener& listener, SkinPlatform platform = {});
    ~Skin();
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    // Creates the window's skin controls (background, labels, player list
    // panel).
    void Attach(QWidget* window, SkinFiles files);
    // The display mode of the start, compared with the background by FullSize.
    void SetSavedDisplayMode(int width, int height, int frequency);
    SkinPlatform& Platform() { return platform_; }

    // "Table.src" into BGImage; the window's client area takes its size.
    void LoadBackground();
    // Builds the screen from the skin file; false when there is none.
    bool LoadSkin();
    bool SetDisplayMode(int width, int height, int frequency);
    // Puts the display mode of the start back when the skin changed it.
    void RestoreDisplayMode();
    // Frees the buttons and the web panels.
    void Free();

    // A skin picture, found case-insensitively in the skin folder; empty
    // when there is none.
    std::filesystem::path FindPicture(std::string_view name) const;
    // Loads picture name into the imager when it exists; false otherwise.
    bool LoadSkinPicture(TfcImager* image, std::string_view name);
    // The picture must exist (EFOpenError otherwise); the imager becomes a
    // child of the window, takes the picture's size, pure green transparent.
    void LoadImagerPicture(TfcImager* imager, std::string_view name);
    // Loads a required picture into a bitmap (EFOpenError when missing).
    void LoadPicture(TBitmap& bitmap, std::string_view name) const;

    // Buttons.
    void LoadHotButtons();
    void LoadLobbyButtons();
    TfcImager* CreateSkinButton(QWidget* parent, std::string_view picture, bool transparent,
                                int frames, bool visible, int top, int left, int identifier);
    void DrawButtonFrame(TfcImager* face, const TfcImager* strip, int frame);
    void SetButtonFrame(int index, int frame);
    void ResetButtonFrames();
    TfcImager* GetHotButton(int n) const;
    TfcImager* GetLobbyButton(int n) const;
    void SetLobbyButtonEnabled(int n, bool on);
    bool IsLobbyButtonVisible(int n) const;
    void SetLobbyButtonVisible(int n, bool on);
    void SetHotButtonVisible(int n, bool on);
    bool IsHotButtonVisible(int n) const;
    int HotCount() const { return hotCount_; }
    int HotParam(int index) const;
    // The game of hot button index (low 16 bits of its Tag); -1 for none.
    int HotGame(int index) const;
    const std::vector<TfcImager*>& Buttons() const { return buttons_; }
    const std::vector<TfcImager*>& Strips() const { return strips_; }

    // Mouse on the faces and on the background.
    void fcImager1MouseMove(QWidget* sender, TShiftState shift, int x, int y);
    void fcImager1MouseDown(QWidget* sender, TMouseButton button, TShiftState shift, int x, int y);
    void BGImageMouseDown(QWidget* sender, TMouseButton button, TShiftState shift, int x, int y);
    void BGImageMouseMove(QWidget* sender, TShiftState shift, int x, int y);
    void BGImageMouseUp(QWidget* sender, TMouseButton button, TShiftState shift, int x, int y);
    void DragWindowStep(int x, int y);
    bool Dragging() const { return dragging_; }

    // Controls of the window.
    TfcImager* BGImage = nullptr;
    std::array<TfcLabel*, 3> fcLabel{};  // fcLabel1 .. fcLabel3
    TfcPanel* ManListPanel = nullptr;
    // The player list: Man1 .. Man10 with ManStatus1 .. ManStatus10 beside
    // them, Tag 0 .. 9; and the own state icon.
    std::array<TfcLabel*, kMaxListedPlayers> Man{};
    std::array<TfcImager*, kMaxListedPlayers> ManStatus{};
    TfcImager* UserIcon = nullptr;
    web::WebPanel* WebPanel(int i) const {
        return i >= 0 && i < 2 ? web_[size_t(i)].get() : nullptr;
    }
    // Visible and width as the window sees them (no panel: hidden and 0 wide).
    bool WebVisible(int i) const;
    int WebWidth(int i) const;

    // Values of the skin file.
    bool FullSize = false;
    int FullScreen = 1;
    bool Sound = true;
    int Client = 0;
    // Halls mode: only `Client` 1, the same rule everywhere it is asked.
    bool HallsMode() const { return Client == 1; }
    std::string ExitCloseTitle;  // IEColseTitle
    std::string ExitOpenTitle;   // IEOpenTitle
    std::optional<std::vector<std::string>> WebData;
    bool DisplayChanged = false;

    // Halls mode: icons and hover map.
    std::optional<TBitmap> IconWork;
    TImageList IconList;
    std::optional<std::vector<uint8_t>> HoverMap;

    // Puts icon index of IconList into image through IconWork and keeps the
    // index in the image's Tag; false (picture unchanged) when the icon list
    // has no such icon.
    bool SetIconImage(TfcImager* image, int index);

    // Hot-button pages.
    int SlotsPerPage = 0;
    std::vector<QPoint> Slots;
    int CurrentPage = 0;
    // Hides every hot button and shows those of the current page at the
    // slots; without pages the buttons stay as they are.
    void ShowHotButtonPage();

private:
    void ReadWebPanel(int i, const TIniFile& ini, std::string_view section);
    void ReadLabel(int i, const TIniFile& ini);
    void ReadSettings();
    void ReadWebData(const TIniFile& ini);
    void ReadHallsExtras();
    int IndexOf(QWidget* sender) const;

    QWidget* window_ = nullptr;
    SkinFiles files_;
    SkinListener& listener_;
    SkinPlatform platform_;
    int savedWidth_ = 0, savedHeight_ = 0, savedFrequency_ = 0;
    std::array<std::unique_ptr<web::WebPanel>, 2> web_;
    std::vector<TfcImager*> buttons_;
    std::vector<TfcImager*> strips_;
    int hotCount_ = 0;
    std::vector<int> hotParams_;
    bool dragging_ = false;
    int grabX_ = 0, grabY_ = 0;
};
