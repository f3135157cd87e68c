// LoadSkin: the skin file read once at start-up.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "Skin.h"
#include "text/Big5.h"
#include "vcl/IniFile.h"
#include "win/Debug.h"
#include "win/Display.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLabelPoints = 400;

// Compares ASCII names without regard to case. The casts matter: tolower is undefined for a
// negative char, which bytes above 127 can be.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Trimmed(std::string s) {
    const auto blank = [](unsigned char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && blank(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

}  // namespace

Skin::Skin(SkinListener& listener, SkinPlatform platform)
    : listener_(listener), platform_(std::move(platform)) {}

Skin::~Skin() = default;

bool SwitchDisplayForSession(const DisplayModeRecord& mode) {
    win::DisplayMode m;
    m.width = mode.width;
    m.height = mode.height;
    m.frequency = mode.frequency;
    // CDS_FULLSCREEN: for this session only, never into the saved settings.
    return win::ChangeDisplaySettings(&m, win::CDS_FULLSCREEN) == win::DISP_CHANGE_SUCCESSFUL;
}

// Kept for two uses: LoadSkin decides by it whether a switch is needed, and RestoreDisplayMode
// returns to it.
void Skin::SetSavedDisplayMode(int width, int height, int frequency) {
    savedWidth_ = width;
    savedHeight_ = height;
    savedFrequency_ = frequency;
}

// Creates the fixed widgets as children of the window, mostly hidden, and wires their mouse
// handlers. LoadSkin and LoadBackground use these widgets without a null check, so Attach comes
// first.
void Skin::Attach(QWidget* window, SkinFiles files) {
    window_ = window;
    files_ = std::move(files);

    BGImage = new TfcImager(window_);
    BGImage->setObjectName("BGImage");
    BGImage->move(0, 0);
    BGImage->OnMouseDown = [this](QWidget* s, TMouseButton b, TShiftState sh, int x, int y) {
        BGImageMouseDown(s, b, sh, x, y);
    };
    BGImage->OnMouseMove = [this](QWidget* s, TShiftState sh, int x, int y) {
        BGImageMouseMove(s, sh, x, y);
    };
    BGImage->OnMouseUp = [this](QWidget* s, TMouseButton b, TShiftState sh, int x, int y) {
        BGImageMouseUp(s, b, sh, x, y);
    };
    for (size_t i = 0; i < fcLabel.size(); ++i) {
        fcLabel[i] = new TfcLabel(window_);
        fcLabel[i]->setObjectName(QString("fcLabel%1").arg(i + 1));
        fcLabel[i]->hide();
    }
    ManListPanel = new TfcPanel(window_);
    ManListPanel->setObjectName("ManListPanel");
    ManListPanel->ParentBackground = true;
    ManListPanel->move(800, 600);
    // Row 3 starts at y 60, with its 18-pixel icon at y 61 and its name at x 22.
    constexpr int kRow = 20, kIconSide = 18, kNameWidth = 130;
    ManListPanel->resize(kIconSide + 4 + kNameWidth, kRow * int(Man.size()));
    for (size_t i = 0; i < Man.size(); ++i) {
        const int top = kRow * int(i);
        ManStatus[i] = new TfcImager(ManListPanel);
        ManStatus[i]->setObjectName(QString("ManStatus%1").arg(i + 1));
        ManStatus[i]->SetBounds(0, top + 1, kIconSide, kIconSide);
        ManStatus[i]->Picture().Transparent = true;
        ManStatus[i]->hide();
        Man[i] = new TfcLabel(ManListPanel);
        Man[i]->setObjectName(QString("Man%1").arg(i + 1));
        // The row number travels in the Tag, so the double click handler can report which name was
        // hit.
        Man[i]->Tag = int(i);
        Man[i]->SetFontSize(10);
        Man[i]->SetBounds(kIconSide + 4, top, kNameWidth, kRow);
        Man[i]->OnDblClick = [this](QWidget* sender) {
            listener_.Man9DblClick(static_cast<TfcLabel*>(sender)->Tag);
        };
        Man[i]->hide();
    }
    UserIcon = new TfcImager(window_);
    UserIcon->setObjectName("UserIcon");
    UserIcon->Picture().Transparent = true;
    UserIcon->hide();
}

// Copies icon number index into the imager by way of IconWork. The Tag takes the new index even
// when the icon cannot be fetched; the picture then stays as it was and the result is false.
bool Skin::SetIconImage(TfcImager* image, int index) {
    if (!image) return false;
    image->Tag = index;
    if (!IconWork || !IconList.GetBitmap(index, *IconWork)) return false;
    // The assignment below replaces the whole bitmap, so the imager's own transparency settings
    // are held here and put back after it.
    const bool transparent = image->Picture().Transparent;
    const TColor key = image->Picture().TransparentColor;
    image->Picture() = *IconWork;
    image->Picture().Transparent = transparent;
    image->Picture().TransparentColor = key;
    image->Invalidate();
    return true;
}

// Tries the name as given, then scans the folder for one that differs only in case. The result is
// empty when nothing matches or the folder cannot be read.
fs::path Skin::FindPicture(std::string_view name) const {
    const fs::path exact = files_.skinFolder / std::string(name);
    std::error_code ec;
    if (fs::is_regular_file(exact, ec)) return exact;
    // Skins come from a system whose file names ignore case.
    for (fs::directory_iterator it(files_.skinFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (SameName(it->path().filename().string(), name) && it->is_regular_file(ec))
            return it->path();
    }
    return {};
}

void Skin::LoadPicture(TBitmap& bitmap, std::string_view name) const {
    const fs::path found = FindPicture(name);
    // With no match the plain path is still passed on, which leaves the failure to LoadFromFile
    // under the name that was asked for.
    bitmap.LoadFromFile(found.empty() ? files_.skinFolder / std::string(name) : found);
}

// For optional pictures: when the file is missing, the image keeps what it had and the caller gets
// false.
bool Skin::LoadSkinPicture(TfcImager* image, std::string_view name) {
    if (!image || FindPicture(name).empty()) return false;
    LoadPicture(image->Picture(), name);
    image->Invalidate();
    return true;
}

// Moves an existing imager into the skin's window and fits it to its picture, with pure green as
// the see-through color.
void Skin::LoadImagerPicture(TfcImager* imager, std::string_view name) {
    imager->setParent(window_);
    LoadPicture(imager->Picture(), name);
    imager->SizeToPicture();
    imager->Picture().TransparentColor = clLime;
    imager->Picture().Transparent = true;
    imager->Invalidate();
}

// Sizes and shapes the window after Table.src; without that file the window is left alone.
// LoadSkin takes the full-size display mode from this picture, so the background has to be loaded
// before it.
void Skin::LoadBackground() {
    if (!LoadSkinPicture(BGImage, "Table.src")) return;
    const TBitmap& bg = BGImage->Picture();
    BGImage->SizeToPicture();
    BGImage->lower();
    window_->resize(bg.Width(), bg.Height());
    // Pure green of the background is never drawn: the window takes its shape.
    ShapeWindow(window_, bg, clLime);
}

// Gives false when the platform supplies no switch function, as well as when the switch itself
// fails.
bool Skin::SetDisplayMode(int width, int height, int frequency) {
    DisplayModeRecord mode;
    mode.width = width;
    mode.height = height;
    mode.frequency = frequency;
    return platform_.switchDisplay && platform_.switchDisplay(mode);
}

// Reads the skin file section by section and calls the listener between the steps that depend on
// each other. The result is false only when the skin file is not there; missing keys fall back to
// defaults.
bool Skin::LoadSkin() {
    std::error_code ec;
    if (!fs::is_regular_file(files_.skinFile, ec)) return false;
    const TIniFile ini(files_.skinFile);

    FullSize = ini.ReadInteger("Application", "FullSize", 0) != 0;
    if (FullSize) {
        const TBitmap& bg = BGImage->Picture();
        // Without a background there is no size to switch to.
        if (!bg.Empty() && (bg.Width() != savedWidth_ || bg.Height() != savedHeight_)) {
            // Set whatever SetDisplayMode returns, so that RestoreDisplayMode asks for the saved
            // mode again.
            DisplayChanged = true;
            SetDisplayMode(bg.Width(), bg.Height(), savedFrequency_);
            window_->move(0, 0);
            window_->setWindowFlag(Qt::FramelessWindowHint, true);
            window_->setWindowState(window_->windowState() | Qt::WindowMaximized);
        }
    }

    ExitCloseTitle = ini.ReadString("Application", "IEColseTitle", "");
    ExitOpenTitle = ini.ReadString("Application", "IEOpenTitle", "");

    ReadWebPanel(0, ini, "Web");
    ReadWebPanel(1, ini, "Web1");
    for (int i = 0; i < 3; ++i) ReadLabel(i, ini);

    // Any value other than 0 becomes 1. This is the skin's default, which ReadSettings may replace
    // from the settings file.
    FullScreen = ini.ReadInteger("Application", "FullScreen", 1) != 0 ? 1 : 0;
    Client = ini.ReadInteger("Application", "Client", 0);

    ManListPanel->move(ReadScreenInt(ini, "ManListPanel", "Left", 800),
                       ReadScreenInt(ini, "ManListPanel", "Top", 600));

    listener_.LoadAnimations();
    // Comes before paging and before the lobby buttons: paging moves these buttons, and the index
    // of a lobby button is counted from hotCount_.
    LoadHotButtons();

    // A negative count is as good as none: paging stays off. A page never
    // holds more slots than there can be hot buttons.
    SlotsPerPage = std::clamp(ini.ReadInteger("PanelSeldetMode", "Max", 0), 0, kMaxHotButtons);
    // Emptied even when paging is off, so no slots of an earlier load remain.
    Slots.clear();
    if (SlotsPerPage > 0) {
        for (int n = 0; n < SlotsPerPage; ++n)
            Slots.emplace_back(
                ReadScreenInt(ini, "PanelSeldetMode", "PSM_Left_" + std::to_string(n), 0),
                ReadScreenInt(ini, "PanelSeldetMode", "PSM_Top_" + std::to_string(n), 0));
        // The page and its slots must be set before the listener is asked to show it.
        CurrentPage = 0;
        listener_.ShowHotButtonPage();
    }

    if (HallsMode()) {
        ReadHallsExtras();
        listener_.LoadHalls();
    } else {
        listener_.CreateHintPanels();
    }

    LoadLobbyButtons();
    listener_.LoadBoards();

    // Needs the lobby buttons to exist, since it shows or hides numbers 4 and 5, and must precede
    // the next two lines because it can change FullScreen.
    ReadSettings();
    // Buttons 2 and 3 share one state: FullScreen 0 shows button 2, and 1 shows button 3.
    SetLobbyButtonVisible(2, FullScreen == 0);
    SetLobbyButtonVisible(3, FullScreen != 0);

    ReadWebData(ini);
    return true;
}

// Sets up one browser panel from its section. Without a URL no panel is created, and one that
// already exists is hidden and given width 0, which is what WebWidth then reports.
void Skin::ReadWebPanel(int i, const TIniFile& ini, std::string_view section) {
    const std::string url = ini.ReadString(section, "URL", "");
    auto& panel = web_[size_t(i)];
    if (url.empty()) {
        if (panel) {
            panel->SetVisible(false);
            const QRect b = panel->Bounds();
            panel->SetBounds(b.x(), b.y(), 0, b.height());
        }
        return;
    }
    // Only a configured page brings up the browser engine.
    if (!panel)
        panel = platform_.makeWebPanel ? platform_.makeWebPanel(window_) : web::CreateWebPanel(window_);
    if (!panel) return;
    panel->Navigate(url);
    int w = ReadScreenInt(ini, section, "Width", -1);
    int h = ReadScreenInt(ini, section, "Height", -1);
    // A width or height that is missing, zero or negative takes the window's own.
    if (w < 1) w = window_->width();
    if (h < 1) h = window_->height();
    panel->SetBounds(ReadScreenInt(ini, section, "Left", 0), ReadScreenInt(ini, section, "Top", 0),
                     w, h);
    panel->SetVisible(true);
}

bool Skin::WebVisible(int i) const {
    const auto* p = WebPanel(i);
    return p && p->Visible();
}

int Skin::WebWidth(int i) const {
    const auto* p = WebPanel(i);
    return p ? p->Bounds().width() : 0;
}

// Sections count from 1, so label 0 reads fcLabel1. Left decides whether the label is used at all:
// missing or negative, it hides the label and the remaining keys are not read.
void Skin::ReadLabel(int i, const TIniFile& ini) {
    const std::string section = "fcLabel" + std::to_string(i + 1);
    TfcLabel* label = fcLabel[size_t(i)];
    label->SetLeft(ReadScreenInt(ini, section, "Left", -1));
    if (label->Left() < 0) {
        label->hide();
        return;
    }
    label->SetTop(ReadScreenInt(ini, section, "Top", -1));
    label->resize(ReadScreenInt(ini, section, "Width", 100),
                  ReadScreenInt(ini, section, "Height", 17));
    // A glyph far taller than the screen would only exhaust memory.
    label->SetFontSize(std::clamp(ini.ReadInteger(section, "Size", 8), 1, kMaxLabelPoints));
    label->SetFontColor(static_cast<TColor>(ini.ReadInteger(section, "Color", 16777215)));
    label->SetTextStyle(ini.ReadInteger(section, "Style", 2));
    label->show();
    label->raise();
}

// Without a settings file, FullScreen, Sound and buttons 4 and 5 keep what they had.
void Skin::ReadSettings() {
    std::error_code ec;
    if (!fs::is_regular_file(files_.settingsFile, ec)) return;
    const TIniFile cfg(files_.settingsFile);
    // The current value serves as the default, so a settings file without this key leaves the
    // skin's choice in force.
    FullScreen = cfg.ReadInteger("Setup", "FullScreen", FullScreen) != 0 ? 1 : 0;
    Sound = cfg.ReadInteger("Setup", "Sound", 1) != 0;
    // Button 4 stands for sound off and button 5 for sound on; one of the two is shown at a time.
    SetLobbyButtonVisible(4, !Sound);
    SetLobbyButtonVisible(5, Sound);
}

// WebData stays unset without the section, and is an empty list when the section has no entry 0.
// Entries are read from 0 up, and the first blank one ends the list: with 0, 1 and 3 filled, only
// 0 and 1 are kept.
void Skin::ReadWebData(const TIniFile& ini) {
    WebData.reset();
    if (!ini.SectionExists("WebData")) return;
    WebData.emplace();
    for (int n = 0;; ++n) {
        std::string v = Trimmed(ini.ReadString("WebData", std::to_string(n), ""));
        if (v.empty()) break;
        WebData->push_back(std::move(v));
    }
}

void Skin::ReadHallsExtras() {
    // Created even when there is no icon file, because SetIconImage refuses to work without it.
    IconWork.emplace();
    if (!FindPicture("StatusIcon.src").empty()) {
        TBitmap icons;
        LoadPicture(icons, "StatusIcon.src");
        IconList.Clear();
        // The picture holds four icons side by side: one of 72 by 18 gives icons of 18 by 18.
        IconList.Width = icons.Width() / 4;
        IconList.Height = icons.Height();
        IconList.Add(icons);
    }
    HoverMap.reset();
    const fs::path att = FindPicture("Screen.att");
    if (!att.empty()) {
        // Binary mode keeps each byte of the map as it is in the file, with no line-end
        // conversion.
        std::ifstream in(att, std::ios::binary);
        HoverMap.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
}

// Does nothing unless LoadSkin asked for a switch. Clearing the flag makes a second call harmless.
void Skin::RestoreDisplayMode() {
    if (!DisplayChanged) return;
    SetDisplayMode(savedWidth_, savedHeight_, savedFrequency_);
    DisplayChanged = false;
}

// Deletes the button pairs and web panels; the widgets from Attach stay with the window. The lists
// are emptied along with them, so GetHotButton and GetLobbyButton return null afterwards instead
// of a deleted face. CreateSkinButton only appends, so a new load needs these lists empty.
void Skin::Free() {
    for (auto* b : buttons_) delete b;
    for (auto* s : strips_) delete s;
    buttons_.clear();
    strips_.clear();
    hotParams_.clear();
    hotCount_ = 0;
    for (auto& w : web_) w.reset();
}
