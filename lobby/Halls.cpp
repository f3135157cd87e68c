/*
 * Loads the halls from the skin file and shows the games of one hall as a two-column grid of
 * picture buttons. LoadHalls fills halls_ and places the grid, OpenHall switches the window to a
 * hall, and ShowHallPage draws the page. The current hall and page are kept in the navigation
 * object, not here, so the methods check the hall number against halls_ before using it. The same
 * buttons serve every page, and a click or hover works out its game at that moment.
 */
#include "Halls.h"

#include <algorithm>
#include <cstdio>

#include "Animation.h"
#include "Commands.h"
#include "Hover.h"
#include "Main.h"
#include "Room.h"
#include "Skin.h"
#include "fc/Label.h"
#include "fc/Panel.h"
#include "vcl/IniFile.h"

namespace fs = std::filesystem;

namespace {

// Lobby buttons of a hall's page: back, previous, next.
constexpr int kHallButtons[] = {kCmdBack, kCmdPrevPage, kCmdNextPage};

std::string Format(const char* fmt, int a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a);
    return buf;
}

// A picture of the skin into a bitmap, when its file exists.
std::optional<TBitmap> Optional(const Skin& skin, const std::string& name) {
    // A missing file gives an empty optional, so a skin may leave out a picture without an error.
    if (skin.FindPicture(name).empty()) return std::nullopt;
    TBitmap b;
    skin.LoadPicture(b, name);
    return b;
}

void ShowPicture(TfcImager* image, const std::optional<TBitmap>& picture) {
    if (!image) return;
    // Hiding comes first so that a hall without this picture does not keep showing the previous
    // hall's.
    image->hide();
    if (!picture) return;
    image->Picture() = *picture;
    image->Picture().Transparent = true;
    image->Invalidate();
    image->show();
}

}  // namespace

// The frame width is taken from the button, not from the strip: on a button 100 wide, frame 2 is
// copied from x 200. The button must therefore have its final size before this is called.
void DrawGameButtonFrame(TfcImageBtn* button, const TBitmap& strip, int f) {
    if (!button) return;
    const int w = button->Width(), h = button->Height();
    TBitmap& normal = button->NormalPicture();
    normal.SetSize(w, h);
    normal.CopyRect(QRect(0, 0, w, h), strip, QRect(f * w, 0, w, h));
    button->Invalidate();
}

namespace {

// The hall's games, or else its web address (returned).
std::string ReadHall(const TIniFile& ini, int h, HallRecord& hall) {
    const std::string section = "HotButton_" + std::to_string(h);
    hall.updata = ini.ReadInteger(section, "Updata", 1) != 0;
    hall.games = ParseGameData(ini.ReadString(section, "GameData", ""));
    // A hall with games returns an empty address even if GameNet is set.
    if (!hall.games.empty()) return {};
    return HallWebAddress(ini.ReadString(section, "GameNet", ""));
}

// strips, titles and rooms get one entry per game, even when a picture is missing, so one index
// fits all of them and games.
void LoadHallPictures(const Skin& skin, int identifier, HallRecord& hall) {
    for (const HallGame& g : hall.games) {
        std::string strip = Format("Game%03d", g.game);
        // Game 7 with param 2 uses Game007_2.src, and with param 0 Game007.src.
        if (g.param != 0) strip += Format("_%d", g.param);
        hall.strips.push_back(Optional(skin, strip + ".src"));
        hall.titles.push_back(skin.FindPicture(Format("GameTitle_%03d.src", g.game)));
        hall.rooms.push_back(skin.FindPicture(Format("RoomImage_%d.src", g.game)));
    }
    // A hall without games keeps title and icon empty.
    if (hall.games.empty()) return;
    hall.title = Optional(skin, Format("LobbyTitle_%02d.src", identifier));
    hall.icon = Optional(skin, Format("LobbyIcon_%02d.src", identifier));
}

void PlaceImage(TfcImager* image, const TIniFile& ini, const char* section) {
    image->SetBounds(ReadScreenInt(ini, section, "Left", 0), ReadScreenInt(ini, section, "Top", 0),
                     ReadScreenInt(ini, section, "Width", 0),
                     ReadScreenInt(ini, section, "Height", 0));
}

}  // namespace

LobbyHalls::LobbyHalls(QWidget& window, const LobbyRecords& records, Skin& skin,
                       LobbyNavigation& navigation, RoomView& room, SkinAnimations& animations,
                       HoverState& hover)
    : window_(window),
      records_(records),
      skin_(skin),
      navigation_(navigation),
      room_(room),
      animations_(animations),
      hover_(hover) {}

// Turns button k of the current page into an index into the hall's games. If the page starts at
// game 10, button 3 gives 13, which is valid with 14 games; with 13 games the result is null.
// Callers must test the pointer before using index.
const HallRecord* LobbyHalls::PageHall(int& index, int k) const {
    const int current = navigation_.currentHall;
    if (current < 0 || size_t(current) >= halls_.size()) return nullptr;
    const HallRecord& hall = halls_[size_t(current)];
    index = HallPage(navigation_.gamePage, int(hall.games.size())).first + k;
    return index < int(hall.games.size()) ? &hall : nullptr;
}

void LobbyHalls::GameButtonFrame(int k, int frame) {
    int i = 0;
    const HallRecord* hall = PageHall(i, k);
    // A game without a strip has no frames to draw.
    if (!hall || !hall->strips[size_t(i)]) return;
    DrawGameButtonFrame(GameTypeBtn[size_t(k)], *hall->strips[size_t(i)], frame);
}

void LobbyHalls::GameButtonClick(int k) {
    int i = 0;
    const HallRecord* hall = PageHall(i, k);
    if (!hall) return;
    const HallGame& g = hall->games[size_t(i)];
    room_.OpenGameButton(
        RoomEntry{g.game, g.param, hall->titles[size_t(i)], hall->rooms[size_t(i)]});
}

// The handlers capture the button's place k, not a game, so they stay right when the page or the
// hall changes. The window is the parent and owns the button.
TfcImageBtn* LobbyHalls::MakeGameButton(int k) {
    auto* b = new TfcImageBtn(&window_);
    b->setObjectName("GameTypeBtn" + QString::number(k + 1));
    b->hide();
    b->OnClick = [this, k](QWidget*) { GameButtonClick(k); };
    b->OnMouseEnter = [this, k](QWidget*) { GameButtonFrame(k, 1); };
    b->OnMouseLeave = [this, k](QWidget*) { GameButtonFrame(k, 0); };
    return b;
}

TfcImager* LobbyHalls::MakeImage(const char* name) {
    auto* image = new TfcImager(&window_);
    image->setObjectName(name);
    image->hide();
    return image;
}

void LobbyHalls::OpenHall(int hall, int page) {
    if (hall < 0 || size_t(hall) >= halls_.size()) return;
    room_.shown = false;
    for (int i = 0; i < skin_.HotCount(); ++i) skin_.SetHotButtonVisible(i, false);
    // Animation 5 is not in this list and keeps its state.
    for (int a : {0, 1, 2, 3, 4, 6, 7, 8}) animations_.SetAnimationVisible(a, false);
    hover_.SetHoverMapEnabled(false);

    // Both values must be set before ShowHallPage, which reads them back from the navigation
    // object.
    navigation_.currentHall = hall;
    navigation_.gamePage = page;
    const HallRecord& h = halls_[size_t(hall)];
    ShowPicture(LobbyTitle, h.title);
    ShowPicture(LobbyIcon, h.icon);

    navigation_.ShowGameTypeButtons(true);
    // This follows ShowGameTypeButtons because it hides all game buttons and shows only those with
    // a game and a picture, so it has the last word on them.
    ShowHallPage();
    for (int n : kHallButtons) skin_.SetLobbyButtonVisible(n, true);
    skin_.SetLobbyButtonEnabled(kCmdPrevPage, true);
    skin_.SetLobbyButtonEnabled(kCmdNextPage, true);
    if (records_.flags & kFlagJoinPending) skin_.SetLobbyButtonVisible(kCmdLeave, true);
}

void LobbyHalls::ShowHallPage() {
    // Hiding all of them first clears leftovers when the new page has fewer games than the one
    // before.
    for (TfcImageBtn* b : GameTypeBtn)
        if (b) b->hide();
    const int current = navigation_.currentHall;
    if (current < 0 || size_t(current) >= halls_.size()) return;
    const HallRecord& hall = halls_[size_t(current)];
    const HallPageRange r = HallPage(navigation_.gamePage, int(hall.games.size()));
    for (int i = r.first; i < r.last; ++i) {
        TfcImageBtn* b = GameTypeBtn[size_t(i - r.first)];
        const auto& strip = hall.strips[size_t(i)];
        if (!b || !strip) continue;  // the page keeps the gap
        // The normal picture serves as the drawing surface for the pressed frame too, so frame 2
        // is drawn and handed over first. Frame 0 must come last, as it is the face shown at rest.
        DrawGameButtonFrame(b, *strip, 2);
        b->PressedPicture() = b->NormalPicture();
        DrawGameButtonFrame(b, *strip, 0);
        b->show();
        b->raise();
    }
}

void LobbyHalls::LoadHalls(const TIniFile& ini) {
    // One record per hot button, with the same index. Assigning fresh records also drops the games
    // and pictures of an earlier load, which LoadHallPictures would otherwise append to.
    halls_.assign(size_t(std::max(0, skin_.HotCount())), HallRecord{});

    room_.PlaceTypePanel(
        {ReadScreenInt(ini, "TypePanel", "Left", 0), ReadScreenInt(ini, "TypePanel", "Top", 0)});

    const int left = ReadScreenInt(ini, "TypePanel", "BtnLeft", 0);
    const int top = ReadScreenInt(ini, "TypePanel", "BtnTop", 0);
    const int w = ReadScreenInt(ini, "TypePanel", "BtnWidth", 0);
    const int h = ReadScreenInt(ini, "TypePanel", "BtnHeight", 0);
    // Without these keys the step equals the button size, so the cells touch.
    const int dx = ReadScreenInt(ini, "TypePanel", "BtnWidthAdd", w);
    const int dy = ReadScreenInt(ini, "TypePanel", "BtnHeightAdd", h);
    for (int i = 0; i < kGamesPerHallPage; ++i) {
        TfcImageBtn*& b = GameTypeBtn[size_t(i)];
        // Buttons are made once; a later load only moves them.
        if (!b) b = MakeGameButton(i);
        // Places run left to right, then down: i = 3 is column 1, row 1, at left + dx, top + dy.
        const QRect cell((i % 2) * dx + left, (i / 2) * dy + top, w, h);
        b->setGeometry(cell);
        room_.PlacePanel(i, cell);
    }

    room_.UseHallsPictures();

    if (!TypeMark) TypeMark = MakeImage("TypeMark");
    if (skin_.LoadSkinPicture(TypeMark, "TestMark.src")) TypeMark->SizeToPicture();

    navigation_.halls.clear();
    for (int i = 0; i < int(halls_.size()); ++i) {
        HallRecord& hall = halls_[size_t(i)];
        std::string link = ReadHall(ini, i, hall);
        // The settings section goes by the hall's index i, but the title and icon files by the
        // number HotGame gives for it.
        LoadHallPictures(skin_, skin_.HotGame(i), hall);
        // Pushed in the order of halls_, so a hall number means the same hall in both lists.
        navigation_.halls.push_back(Hall{int(hall.games.size()), std::move(link), hall.updata});
    }

    if (!LobbyTitle) LobbyTitle = MakeImage("LobbyTitle");
    if (!LobbyIcon) LobbyIcon = MakeImage("LobbyIcon");
    PlaceImage(LobbyTitle, ini, "LobbyTitle");
    PlaceImage(LobbyIcon, ini, "LobbyIcon");
    LobbyTitle->raise();
    LobbyIcon->raise();
}

// ---- Seam of the lobby window -----------------------------------------------

void TForm1::LoadHalls() {
    halls_->LoadHalls(TIniFile(ProgramFile(".dat")));
}
