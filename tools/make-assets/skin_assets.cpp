// The lobby's sample skin: the screen pictures in "Source" and the skin keys
// in "Client.dat", for an 800 x 600 lobby.
#include <QPainter>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/Writer.h"

namespace {

using assets::fs::path;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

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

struct LobbyBtn {
    int n;
    const char* label;
    int left, top;
    bool visible;
};
constexpr int kBtnW = 100, kBtnH = 36;
// Buttons of the room view and the VIP view start hidden; 2 to 5 are set by
// the full-screen and sound settings.
const LobbyBtn kLobbyButtons[] = {
    {0, "離開遊戲", 20, 480, false},     {1, "離開大廳", 680, 545, true},
    {2, "全螢幕", 20, 545, false},       {3, "視窗模式", 20, 545, false},
    {4, "開啟音效", 130, 545, false},    {5, "關閉音效", 130, 545, false},
    {6, "兌換點數", 240, 545, true},     {7, "返回", 130, 480, false},
    {8, "上一頁", 240, 480, false},      {9, "下一頁", 350, 480, false},
    {10, "開設新局", 460, 480, false},   {11, "尋找玩家", 350, 545, true},
    {12, "線上人數", 300, 12, true},     {13, "玩家列表", 460, 545, true},
    {14, "客服中心", 570, 545, true},    {15, "上一頁", 570, 480, false},
    {16, "下一頁", 680, 480, false},     {17, "官方網站", 190, 12, true},
    {18, "離開貴賓室", 680, 480, false}, {19, "貴賓一", 20, 420, false},
    {20, "貴賓二", 130, 420, false},     {21, "貴賓三", 240, 420, false},
    {22, "貴賓四", 350, 420, false},     {23, "貴賓五", 460, 420, false},
    {24, "返回大廳", 570, 420, false},
};

// Places of the three labels (online count, player name, credit) and the
// captions drawn before them on the background.
struct LabelPlace {
    const char* caption;
    int left, top;
};
const LabelPlace kLabels[] = {{"線上人數", 500, 10}, {"玩家", 500, 32}, {"點數", 660, 32}};

QImage Background() {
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
    for (const auto& l : kLabels)
        p.drawText(QRect(l.left - 90, l.top, 86, 18), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromUtf8(l.caption) + QString::fromUtf8("："));
    p.setPen(QColor(200, 200, 255));
    p.drawText(QRect(70, 80, 660, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("熱門遊戲"));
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

// The hover map of halls mode: one byte per background pixel; 2 is the
// service button, 3 to 10 the first eight hot buttons.
std::string HoverMap() {
    std::string map(size_t(kWidth) * kHeight, '\0');
    auto fill = [&](QRect r, char code) {
        r = r.intersected(QRect(0, 0, kWidth, kHeight));
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) map[size_t(y) * kWidth + size_t(x)] = code;
    };
    for (int i = 0; i < 8; ++i) fill(QRect(HotPlace(i), QSize(kHotW, kHotH)), char(3 + i));
    fill(QRect(570, 545, kBtnW, kBtnH), 2);
    return map;
}

bool WriteFileBytes(const path& p, const std::string& bytes) {
    std::FILE* f = std::fopen(p.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

char Name[64];
const char* Fmt(const char* fmt, int a, int b = 0) {
    std::snprintf(Name, sizeof Name, fmt, a, b);
    return Name;
}

bool WriteSkin(const path& stage) {
    const path src = stage / "Source";
    bool ok = assets::WriteBmp(src / "Table.src", Background());
    ok &= assets::WriteBmp(src / "StatusIcon.src", StatusIcons());
    // The splash window shown while the automatic login runs.
    ok &= assets::WriteBmp(src / "LogoBG.src", assets::LabelledBox(400, 240, QColor(20, 40, 110),
                                                                 QString::fromUtf8("登入中，請稍候…")));
    ok &= WriteFileBytes(src / "Screen.att", HoverMap());

    auto dat = assets::IniFile::Open(stage / "Client.dat");
    dat.Set("Application", "FullSize", 0);
    dat.Set("Application", "FullScreen", 0);
    dat.Set("Application", "Client", 0);
    for (int i = 0; i < 3; ++i) {
        const std::string s = Fmt("fcLabel%d", i + 1);
        dat.Set(s, "Left", kLabels[i].left);
        dat.Set(s, "Top", kLabels[i].top);
        dat.Set(s, "Width", i == 1 ? 80 : 120);
        dat.Set(s, "Height", 18);
        dat.Set(s, "Size", 10);
        dat.Set(s, "Color", 0x80FFFF);  // pale yellow, 0x00BBGGRR
        dat.Set(s, "Style", 2);
    }
    dat.Set("ManListPanel", "Left", kWidth);
    dat.Set("ManListPanel", "Top", kHeight);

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
    dat.Set("PanelSeldetMode", "Max", 0);

    for (const auto& b : kLobbyButtons) {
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
    ok &= dat.Save();
    return ok;
}

const assets::Registration reg("skin", WriteSkin);

}  // namespace
