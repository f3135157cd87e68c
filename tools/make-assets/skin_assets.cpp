// The lobby's sample skins, 800 x 600: the screen pictures in "Source" and
// the skin keys in "Client.dat". The installation's own skin is in halls
// mode (public chat, player list, halls of games, the room view); the second
// sample has hot buttons, one of them for the VIP view of a lobby of kind 2.
#include <QPainter>
#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "HoverMap.h"
#include "LobbySkins.h"
#include "assets/Writer.h"

namespace {

using assets::fs::path;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

char Name[64];
const char* Fmt(const char* fmt, int a, int b = 0) {
    std::snprintf(Name, sizeof Name, fmt, a, b);
    return Name;
}

struct LobbyBtn {
    int n;
    const char* label;
    int left, top;
    bool visible;
};
constexpr int kBtnW = 100, kBtnH = 36;
const char* const kButtonLabels[25] = {
    "離開遊戲", "離開大廳", "全螢幕", "視窗模式", "開啟音效",   "關閉音效", "兌換點數",
    "返回",     "上一頁",   "下一頁", "開設新局", "尋找玩家",   "線上人數", "玩家列表",
    "客服中心", "上一頁",   "下一頁", "官方網站", "離開貴賓室", "貴賓一",   "貴賓二",
    "貴賓三",   "貴賓四",   "貴賓五", "返回大廳"};

// Places of the three labels (online count, player name, credit) and the
// captions drawn before them on the background.
struct LabelPlace {
    const char* caption;
    int left, top, width;
};

struct Caption {
    const char* text;
    QRect place;
    int px;
};

QImage Background(std::span<const LabelPlace> labels, std::span<const Caption> captions,
                  QRect playerList) {
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    QLinearGradient g(0, 0, 0, kHeight);
    g.setColorAt(0, QColor(20, 40, 90));
    g.setColorAt(1, QColor(60, 10, 40));
    p.fillRect(img.rect(), g);
    p.fillRect(0, 0, kWidth, 60, QColor(10, 20, 50));
    p.fillRect(0, 530, kWidth, 70, QColor(10, 20, 50));
    p.setPen(QColor(255, 210, 80));
    p.setFont(assets::ChineseFont(28, true));
    p.drawText(QRect(16, 8, 170, 44), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromUtf8("娛樂城大廳"));
    p.setFont(assets::ChineseFont(15, true));
    p.setPen(Qt::white);
    for (const auto& l : labels)
        p.drawText(QRect(l.left - 90, l.top, 86, 18), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromUtf8(l.caption) + QString::fromUtf8("："));
    // Under the player list: its names are drawn in green, navy and maroon.
    p.fillRect(playerList, QColor(235, 230, 215));
    p.setPen(QColor(200, 200, 255));
    for (const auto& c : captions) {
        p.setFont(assets::ChineseFont(c.px, true));
        p.drawText(c.place, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(c.text));
    }
    return img;
}

// Four player-state icons side by side.
QImage StatusIcons() {
    const QColor colours[] = {QColor(60, 200, 60), QColor(230, 180, 30), QColor(220, 60, 60),
                              QColor(120, 120, 120)};
    const char* marks[] = {"閒", "等", "玩", "離"};
    std::vector<QImage> icons;
    for (int i = 0; i < 4; ++i)
        icons.push_back(assets::LabelledBox(16, 16, colours[i], QString::fromUtf8(marks[i])));
    return assets::Strip(icons);
}

bool WriteFileBytes(const path& p, const std::string& bytes) {
    std::FILE* f = std::fopen(p.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// The hover map: one byte per background pixel, each region its code.
struct Region {
    QRect place;
    char code;
};
std::string HoverMap(std::span<const Region> regions) {
    std::string map(size_t(kWidth) * kHeight, '\0');
    for (const Region& region : regions) {
        const QRect r = region.place.intersected(QRect(0, 0, kWidth, kHeight));
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                map[size_t(y) * kWidth + size_t(x)] = region.code;
    }
    return map;
}

// The screen both skins share: background, state icons, labels, lobby
// buttons and the web address of button 17.
bool WriteScreen(const path& root, assets::IniFile& dat, std::span<const LabelPlace> labels,
                 std::span<const Caption> captions, std::span<const LobbyBtn> buttons,
                 QRect playerList = {}) {
    const path src = root / "Source";
    bool ok = assets::WriteBmp(src / "Table.src", Background(labels, captions, playerList));
    ok &= assets::WriteBmp(src / "StatusIcon.src", StatusIcons());
    // The splash window shown while the automatic login runs.
    ok &= assets::WriteBmp(
        src / "LogoBG.src",
        assets::LabelledBox(400, 240, QColor(20, 40, 110), QString::fromUtf8("登入中，請稍候…")));
    dat.Set("Application", "FullSize", 0);
    dat.Set("Application", "FullScreen", 0);
    for (size_t i = 0; i < labels.size(); ++i) {
        const std::string s = Fmt("fcLabel%d", int(i) + 1);
        dat.Set(s, "Left", labels[i].left);
        dat.Set(s, "Top", labels[i].top);
        dat.Set(s, "Width", labels[i].width);
        dat.Set(s, "Height", 18);
        dat.Set(s, "Size", 10);
        dat.Set(s, "Color", 0x80FFFF);  // pale yellow, 0x00BBGGRR
        dat.Set(s, "Style", 2);
    }
    dat.Set("PanelSeldetMode", "Max", 0);
    for (const auto& b : buttons) {
        const std::string s = Fmt("LobbyButton_%d", b.n);
        dat.Set(s, "Left", b.left);
        dat.Set(s, "Top", b.top);
        dat.Set(s, "Visible", b.visible ? 1 : 0);
        dat.Set(s, "ImageMax", 3);
        dat.Set(s, "Trans", 1);
        ok &= assets::WriteBmp(
            src / Fmt("LobbyButton_%02d.src", b.n),
            assets::ButtonStrip(kBtnW, kBtnH, QString::fromUtf8(b.label), QColor(90, 60, 140)));
    }
    dat.Set("WebData", "0", "http://127.0.0.1/");
    return ok;
}

std::vector<LobbyBtn> Buttons(std::span<const std::array<int, 3>> places) {
    std::vector<LobbyBtn> out;
    for (const auto& [n, left, top] : places)
        out.push_back({n, kButtonLabels[n], left, top, false});
    return out;
}

// ---- The hot-button skin (second sample) -------------------------------------

struct HotGame {
    int game;
    const char* label;
};
// The suite's nine games, three rows of three.
const HotGame kHotGames[] = {
    {19, "五輪二十線"}, {23, "十六張麻將"}, {18, "皇家二十一點"}, {10, "二十一點"}, {16, "骰寶"},
    {3, "輪盤"},        {20, "百家樂"},     {4, "水果盤"},        {6, "五張撲克"},
};
constexpr int kHotW = 200, kHotH = 80;
QPoint HotPlace(int i) {
    return {70 + (i % 3) * 230, 110 + (i / 3) * 110};
}
// The VIP hall of a lobby of kind 2, above the first row.
constexpr QRect kVipButton(500, 66, 200, 40);

// Buttons of the room view and the VIP view start hidden; 2 to 5 are set by
// the full-screen and sound settings.
const std::array<int, 3> kHotButtonPlaces[] = {
    {0, 20, 480},   {1, 680, 545},  {2, 20, 545},   {3, 20, 545},   {4, 130, 545},
    {5, 130, 545},  {6, 240, 545},  {7, 130, 480},  {8, 240, 480},  {9, 350, 480},
    {10, 460, 480}, {11, 350, 545}, {12, 300, 12},  {13, 460, 545}, {14, 570, 545},
    {15, 570, 480}, {16, 680, 480}, {17, 190, 12},  {18, 680, 480}, {19, 20, 420},
    {20, 130, 420}, {21, 240, 420}, {22, 350, 420}, {23, 460, 420}, {24, 570, 420},
};
const LabelPlace kHotLabels[] = {
    {"線上人數", 500, 10, 120}, {"玩家", 500, 32, 80}, {"點數", 660, 32, 120}};
const Caption kHotCaptions[] = {{"熱門遊戲", QRect(70, 80, 300, 24), 15}};

// The VIP view: over the whole window, the five stake levels' counts at
// VIPParam0-VIPParam4 and the hall's name at VIPName.
QImage VipBackground() {
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    QLinearGradient g(0, 0, 0, kHeight);
    g.setColorAt(0, QColor(70, 20, 10));
    g.setColorAt(1, QColor(20, 5, 5));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(230, 190, 90), 3));
    p.drawRect(QRect(30, 30, kWidth - 61, 370));
    p.setPen(QColor(255, 215, 120));
    p.setFont(assets::ChineseFont(15, true));
    const struct {
        const char* name;
        QRect box;
    } levels[] = {{"貴賓一", QRect(160, 150, 140, 90)},
                  {"貴賓二", QRect(456, 150, 140, 90)},
                  {"貴賓三", QRect(40, 250, 120, 50)},
                  {"貴賓四", QRect(640, 250, 120, 50)},
                  {"貴賓五", QRect(330, 320, 150, 60)}};
    for (const auto& l : levels) {
        p.fillRect(l.box, QColor(110, 40, 20));
        p.drawRect(l.box);
        p.drawText(l.box.adjusted(0, 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   QString::fromUtf8(l.name));
    }
    return img;
}

bool WriteHotButtonSkin(const path& root) {
    const path src = root / "Source";
    auto dat = assets::IniFile::Open(root / "Client.dat");
    const auto buttons = Buttons(kHotButtonPlaces);
    std::vector<LobbyBtn> shown = buttons;
    for (LobbyBtn& b : shown)
        b.visible = b.n == 1 || b.n == 6 || (b.n >= 11 && b.n <= 14) || b.n == 17;
    bool ok = WriteScreen(root, dat, kHotLabels, kHotCaptions, shown);
    dat.Set("Application", "Client", 0);
    dat.Set("ManListPanel", "Left", kWidth);
    dat.Set("ManListPanel", "Top", kHeight);
    // Kept for tests that switch the skin to halls mode: 2 is the service
    // button, 3 to 10 the first eight hot buttons.
    std::vector<Region> regions;
    for (int i = 0; i < 8; ++i)
        regions.push_back({QRect(HotPlace(i), QSize(kHotW, kHotH)), char(3 + i)});
    regions.push_back({QRect(570, 545, kBtnW, kBtnH), 2});
    ok &= WriteFileBytes(src / "Screen.att", HoverMap(regions));

    const QColor hotColours[] = {QColor(180, 40, 40), QColor(30, 120, 60), QColor(40, 70, 170)};
    int i = 0;
    for (const auto& g : kHotGames) {
        const std::string s = Fmt("HotButton_%d", i);
        dat.Set(s, "GameNo", g.game);
        dat.Set(s, "Left", HotPlace(i).x());
        dat.Set(s, "Top", HotPlace(i).y());
        dat.Set(s, "Param", 0);
        dat.Set(s, "Visible", 1);
        ok &= assets::WriteBmp(
            src / Fmt("Button_%02d.src", g.game),
            assets::ButtonStrip(kHotW, kHotH, QString::fromUtf8(g.label), hotColours[i % 3]));
        ++i;
    }
    const std::string vip = Fmt("HotButton_%d", i);
    dat.Set(vip, "GameNo", 24);
    dat.Set(vip, "Left", kVipButton.left());
    dat.Set(vip, "Top", kVipButton.top());
    dat.Set(vip, "Param", 0);
    dat.Set(vip, "Visible", 1);
    ok &= assets::WriteBmp(src / "Button_24.src",
                           assets::ButtonStrip(kVipButton.width(), kVipButton.height(),
                                               QString::fromUtf8("貴賓廳"), QColor(170, 120, 20)));
    ok &= assets::WriteBmp(src / "VIPBG.src", VipBackground());
    ok &= assets::WriteBmp(src / "VIPWait.src",
                           assets::LabelledBox(181, 25, QColor(200, 160, 40),
                                               QString::fromUtf8("等待其他玩家…"), Qt::black));
    ok &= dat.Save();
    return ok;
}

// ---- The halls skin (the installation's own) ---------------------------------

constexpr int kHallW = 200, kHallH = 100;
QRect HallPlace(int i) {
    return {20 + (i % 2) * 210, 75 + (i / 2) * 110, kHallW, kHallH};
}

const lobbyskin::Hall kHalls[] = {
    {1, "電子遊戲館", "19,4,6", ""},   {2, "麻將館", "23,27", ""},
    {3, "二十一點館", "18,10", ""},    {4, "桌上遊戲館", "16,3,20", ""},
    {5, "撲克牌桌館", "12,13,15", ""}, {6, "官方網站", "", "GameNethttp://127.0.0.1/hall"},
};
// The hall page and the room view share the halls' grid.
const lobbyskin::HallGrid kGrid{QRect(10, 65, 430, 345), HallPlace(0),          210, 110,
                                QRect(490, 75, 140, 34), QRect(450, 75, 34, 34)};

// Lobby buttons left of the chat panel (447, 481; 330 x 110).
const std::array<int, 3> kHallsButtonPlaces[] = {
    {0, 452, 420},  {1, 20, 545},   {2, 128, 545},  {3, 128, 545},  {4, 236, 545},
    {5, 236, 545},  {6, 344, 545},  {7, 20, 420},   {8, 128, 420},  {9, 236, 420},
    {10, 344, 420}, {11, 20, 490},  {12, 190, 12},  {13, 128, 490}, {14, 236, 490},
    {15, 560, 430}, {16, 668, 430}, {17, 344, 490}, {18, 668, 430}, {19, 20, 380},
    {20, 128, 380}, {21, 236, 380}, {22, 344, 380}, {23, 452, 380}, {24, 560, 380},
};
const LabelPlace kHallsLabels[] = {
    {"線上", 560, 8, 80}, {"玩家", 380, 8, 110}, {"點數", 560, 32, 80}};
const Caption kHallsCaptions[] = {{"公開聊天", QRect(447, 458, 200, 22), 15},
                                  {"我的狀態", QRect(652, 180, 120, 20), 13},
                                  {"線上玩家", QRect(640, 200, 150, 20), 13}};
constexpr QPoint kPlayerList(640, 222);

// Two frames of a hall's sign: resting, lit.
QImage HallSign(const QString& name, QColor base, int w, int h) {
    return assets::Strip({assets::LabelledBox(w, h, base.darker(160), name, QColor(200, 200, 200)),
                          assets::LabelledBox(w, h, base, name, QColor(255, 240, 150))});
}

bool WriteHallsSkin(const path& root) {
    const path src = root / "Source";
    auto dat = assets::IniFile::Open(root / "Client.dat");
    auto buttons = Buttons(kHallsButtonPlaces);
    // 14 (service) shows while the mouse is on its place; its animation stands there.
    for (LobbyBtn& b : buttons)
        b.visible = b.n == 1 || b.n == 6 || b.n == 11 || b.n == 13 || b.n == 17 || b.n == 12;
    bool ok = WriteScreen(root, dat, kHallsLabels, kHallsCaptions, buttons,
                          QRect(kPlayerList - QPoint(4, 2), QSize(156, 204)));
    dat.Set("Application", "Client", 1);
    dat.Set("ManListPanel", "Left", kPlayerList.x());
    dat.Set("ManListPanel", "Top", kPlayerList.y());

    const QColor colours[] = {QColor(180, 40, 40), QColor(30, 120, 60), QColor(40, 70, 170)};
    QRect animations[9];
    QString animationNames[9];
    QColor animationColours[9];
    std::vector<Region> regions;
    int i = 0;
    for (const lobbyskin::Hall& h : kHalls) {
        const QRect at = HallPlace(i);
        const std::string s = Fmt("HotButton_%d", i);
        dat.Set(s, "GameNo", h.identifier);
        dat.Set(s, "Left", at.left());
        dat.Set(s, "Top", at.top());
        dat.Set(s, "Param", 0);
        // Hidden until the mouse is on its region.
        dat.Set(s, "Visible", 0);
        ok &= assets::WriteBmp(
            src / Fmt("Button_%02d.src", h.identifier),
            assets::ButtonStrip(kHallW, kHallH, QString::fromUtf8(h.name), colours[i % 3]));
        // Identifiers 1 to 8 are the ones the hover map can show; each has
        // its region and the animation that stands in its place until then.
        const HoverPair& pair = *HoverPairOfIdentifier(h.identifier);
        regions.push_back({at, char(pair.code)});
        animations[pair.animation] = at;
        animationNames[pair.animation] = QString::fromUtf8(h.name);
        animationColours[pair.animation] = colours[i % 3];
        ++i;
    }
    const QRect service(236, 490, kBtnW, kBtnH);
    regions.push_back({service, char(kHoverServiceCode)});
    animations[kHoverServiceAnimation] = service;
    animationNames[kHoverServiceAnimation] = QString::fromUtf8(kButtonLabels[kHoverServiceButton]);
    animationColours[kHoverServiceAnimation] = QColor(90, 60, 140);
    ok &= WriteFileBytes(src / "Screen.att", HoverMap(regions));
    // The list of animations ends at the first missing one: 0 to 6 are all used.
    for (int n = 0; n < 9 && !animations[n].isEmpty(); ++n) {
        const std::string section = Fmt("Animation_%d", n);
        ok &= assets::WriteBmp(src / (section + ".src"),
                               HallSign(animationNames[n], animationColours[n],
                                        animations[n].width(), animations[n].height()));
        dat.Set(section, "Max", 2);
        dat.Set(section, "Line", 1);
        dat.Set(section, "Timer", 700);
        dat.Set(section, "TransColor", 0);
        dat.Set(section, "Left", animations[n].left());
        dat.Set(section, "Top", animations[n].top());
    }
    ok &= lobbyskin::WriteHalls(src, dat, kHalls, kGrid);
    ok &= dat.Save();
    return ok;
}

bool WriteKind2Sample(const path& stage) {
    const path root = stage / lobbyskin::kKind2Sample;
    std::error_code ec;
    assets::fs::remove_all(root, ec);
    bool ok = lobbyskin::WriteDialogSkin(root);
    {
        auto dat = assets::IniFile::Open(root / "Client.dat");
        dat.Set("Application", "ArcadeMode", 0);
        dat.Set("Application", "IEColseTitle", "");
        dat.Set("Application", "IEOpenTitle", "");
        ok &= dat.Save();
    }
    ok &= WriteHotButtonSkin(root);
    ok &= lobbyskin::WriteBoardSkin(root);
    return ok;
}

const assets::Registration reg("skin", WriteHallsSkin);
const assets::Registration kind2("skin_kind2", WriteKind2Sample);

}  // namespace
