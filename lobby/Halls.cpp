#include "Halls.h"

#include <algorithm>
#include <cstdio>

#include "Animation.h"
#include "Commands.h"
#include "Hover.h"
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
    if (skin.FindPicture(name).empty()) return std::nullopt;
    TBitmap b;
    skin.LoadPicture(b, name);
    return b;
}

void ShowPicture(TfcImager* image, const std::optional<TBitmap>& picture) {
    if (!image) return;
    image->hide();
    if (!picture) return;
    image->Picture() = *picture;
    image->Picture().Transparent = true;
    image->Invalidate();
    image->show();
}

}  // namespace

void DrawGameButtonFrame(TfcImageBtn* button, const TBitmap& strip, int f) {
    if (!button) return;
    const int w = button->Width(), h = button->Height();
    TBitmap& normal = button->NormalPicture();
    normal.SetSize(w, h);
    normal.CopyRect(QRect(0, 0, w, h), strip, QRect(f * w, 0, w, h));
    button->Invalidate();
}

namespace {

// The game of the hall page's button k (0 .. 5), when there is one.
const HallRecord* PageHall(TForm1& form, int& index, int k) {
    auto& nav = form.navigation();
    auto& halls = form.hallsState().halls;
    if (nav.currentHall < 0 || size_t(nav.currentHall) >= halls.size()) return nullptr;
    const HallRecord& hall = halls[size_t(nav.currentHall)];
    index = HallPage(nav.gamePage, int(hall.games.size())).first + k;
    return index < int(hall.games.size()) ? &hall : nullptr;
}

void GameButtonFrame(TForm1& form, int k, int frame) {
    int i = 0;
    const HallRecord* hall = PageHall(form, i, k);
    if (!hall || !hall->strips[size_t(i)]) return;
    DrawGameButtonFrame(form.hallsState().GameTypeBtn[size_t(k)], *hall->strips[size_t(i)],
                        frame);
}

void GameButtonClick(TForm1& form, int k) {
    int i = 0;
    const HallRecord* hall = PageHall(form, i, k);
    if (!hall) return;
    const HallGame& g = hall->games[size_t(i)];
    form.room().OpenGameButton(
        RoomEntry{g.game, g.param, hall->titles[size_t(i)], hall->rooms[size_t(i)]});
}

TfcImageBtn* MakeGameButton(TForm1& form, int k) {
    auto* b = new TfcImageBtn(&form);
    b->setObjectName("GameTypeBtn" + QString::number(k + 1));
    b->hide();
    TForm1* f = &form;
    b->OnClick = [f, k](QWidget*) { GameButtonClick(*f, k); };
    b->OnMouseEnter = [f, k](QWidget*) { GameButtonFrame(*f, k, 1); };
    b->OnMouseLeave = [f, k](QWidget*) { GameButtonFrame(*f, k, 0); };
    return b;
}

TfcImager* MakeImage(TForm1& form, const char* name) {
    auto* image = new TfcImager(&form);
    image->setObjectName(name);
    image->hide();
    return image;
}

// The hall's games, or else its web address (returned).
std::string ReadHall(const TIniFile& ini, int h, HallRecord& hall) {
    const std::string section = "HotButton_" + std::to_string(h);
    hall.updata = ini.ReadInteger(section, "Updata", 1) != 0;
    hall.games = ParseGameData(ini.ReadString(section, "GameData", ""));
    if (!hall.games.empty()) return {};
    return HallWebAddress(ini.ReadString(section, "GameNet", ""));
}

void LoadHallPictures(const Skin& skin, int identifier, HallRecord& hall) {
    for (const HallGame& g : hall.games) {
        std::string strip = Format("Game%03d", g.game);
        if (g.param != 0) strip += Format("_%d", g.param);
        hall.strips.push_back(Optional(skin, strip + ".src"));
        hall.titles.push_back(skin.FindPicture(Format("GameTitle_%03d.src", g.game)));
        hall.rooms.push_back(skin.FindPicture(Format("RoomImage_%d.src", g.game)));
    }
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

void OpenHall(TForm1& form, int hall, int page) {
    auto& state = form.hallsState();
    if (hall < 0 || size_t(hall) >= state.halls.size()) return;
    Skin& skin = form.skin();
    form.room().shown = false;
    for (int i = 0; i < skin.HotCount(); ++i) skin.SetHotButtonVisible(i, false);
    auto& animations = form.animations();
    for (int a : {0, 1, 2, 3, 4, 6, 7, 8}) animations.SetAnimationVisible(a, false);
    form.hover().SetHoverMapEnabled(false);

    auto& nav = form.navigation();
    nav.currentHall = hall;
    nav.gamePage = page;
    const HallRecord& h = state.halls[size_t(hall)];
    ShowPicture(state.LobbyTitle, h.title);
    ShowPicture(state.LobbyIcon, h.icon);

    form.navigation().ShowGameTypeButtons(true);
    ShowHallPage(form);
    for (int n : kHallButtons) skin.SetLobbyButtonVisible(n, true);
    skin.SetLobbyButtonEnabled(kCmdPrevPage, true);
    skin.SetLobbyButtonEnabled(kCmdNextPage, true);
    if (form.records.flags & kFlagJoinPending) skin.SetLobbyButtonVisible(kCmdLeave, true);
}

void ShowHallPage(TForm1& form) {
    auto& state = form.hallsState();
    for (TfcImageBtn* b : state.GameTypeBtn)
        if (b) b->hide();
    const auto& nav = form.navigation();
    if (nav.currentHall < 0 || size_t(nav.currentHall) >= state.halls.size()) return;
    const HallRecord& hall = state.halls[size_t(nav.currentHall)];
    const HallPageRange r = HallPage(nav.gamePage, int(hall.games.size()));
    for (int i = r.first; i < r.last; ++i) {
        TfcImageBtn* b = state.GameTypeBtn[size_t(i - r.first)];
        const auto& strip = hall.strips[size_t(i)];
        if (!b || !strip) continue;  // the page keeps the gap
        DrawGameButtonFrame(b, *strip, 2);
        b->PressedPicture() = b->NormalPicture();
        DrawGameButtonFrame(b, *strip, 0);
        b->show();
        b->raise();
    }
}

// ---- Seam of the lobby window -----------------------------------------------

void TForm1::LoadHalls() {
    Skin& skin = *skin_;
    const TIniFile ini(ProgramFile(".dat"));
    auto& state = hallsState();
    state.halls.assign(size_t(std::max(0, skin.HotCount())), HallRecord{});

    RoomView& room = *room_;
    room.PlaceTypePanel(
        {ReadScreenInt(ini, "TypePanel", "Left", 0), ReadScreenInt(ini, "TypePanel", "Top", 0)});

    const int left = ReadScreenInt(ini, "TypePanel", "BtnLeft", 0);
    const int top = ReadScreenInt(ini, "TypePanel", "BtnTop", 0);
    const int w = ReadScreenInt(ini, "TypePanel", "BtnWidth", 0);
    const int h = ReadScreenInt(ini, "TypePanel", "BtnHeight", 0);
    const int dx = ReadScreenInt(ini, "TypePanel", "BtnWidthAdd", w);
    const int dy = ReadScreenInt(ini, "TypePanel", "BtnHeightAdd", h);
    state.buttonWidth = w;
    state.buttonHeight = h;
    for (int i = 0; i < kGamesPerHallPage; ++i) {
        TfcImageBtn*& b = state.GameTypeBtn[size_t(i)];
        if (!b) b = MakeGameButton(*this, i);
        const QRect cell((i % 2) * dx + left, (i / 2) * dy + top, w, h);
        b->setGeometry(cell);
        room.PlacePanel(i, cell);
    }

    room.UseHallsPictures();

    if (!state.TypeMark) state.TypeMark = MakeImage(*this, "TypeMark");
    if (skin.LoadSkinPicture(state.TypeMark, "TestMark.src")) state.TypeMark->SizeToPicture();

    auto& nav = navigation();
    nav.halls.clear();
    for (int i = 0; i < int(state.halls.size()); ++i) {
        HallRecord& hall = state.halls[size_t(i)];
        std::string link = ReadHall(ini, i, hall);
        LoadHallPictures(skin, skin.HotGame(i), hall);
        nav.halls.push_back(Hall{int(hall.games.size()), std::move(link), hall.updata});
    }

    if (!state.LobbyTitle) state.LobbyTitle = MakeImage(*this, "LobbyTitle");
    if (!state.LobbyIcon) state.LobbyIcon = MakeImage(*this, "LobbyIcon");
    PlaceImage(state.LobbyTitle, ini, "LobbyTitle");
    PlaceImage(state.LobbyIcon, ini, "LobbyIcon");
    state.LobbyTitle->raise();
    state.LobbyIcon->raise();

}
