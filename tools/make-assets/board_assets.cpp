// The rest of the hot-button sample skin: the boards along the bottom edge,
// the hint panels, the animations, and halls for its hot buttons (used when
// a test switches the skin's Client to 1); the halls writer serves both skins.
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "LobbySkins.h"
#include "assets/Writer.h"

namespace {

using assets::fs::path;

// Texts are UTF-8 bytes, turned into QString in GameName. Numbers may share a text, as 11 and 20
// do, so a caption does not identify a game. Entries serve both the boards and the halls.
const std::map<int, const char*> kGameNames = {
    {2, "拉霸"},        {3, "輪盤"},      {4, "水果盤"},    {6, "五張撲克"},
    {8, "老虎機"},      {10, "二十一點"}, {11, "百家樂"},   {12, "梭哈"},
    {13, "撲克十三"},   {15, "大老二"},   {16, "骰寶"},     {18, "皇家二十一點"},
    {19, "五輪二十線"}, {20, "百家樂"},   {21, "五輪九線"}, {23, "十六張麻將"},
    {27, "十三張麻將"}, {28, "新拉霸"},
};

QString GameName(int game) {
    // A const map has no operator[], and find also lets an unlisted number, such as 5, fall back
    // to a general word instead of failing.
    const auto it = kGameNames.find(game);
    return QString::fromUtf8(it == kGameNames.end() ? "遊戲" : it->second);
}

// One buffer shared by all calls of Fmt: each call overwrites the text of the one before.
char Name[64];
// The returned pointer is good only until the next call. Callers turn it into a std::string or a
// path at once, and an expression must not hold two live results. Text beyond 63 characters is
// cut. Formats with a single %d are fine, since printf functions ignore surplus arguments.
const char* Fmt(const char* fmt, int a, int b = 0) {
    std::snprintf(Name, sizeof Name, fmt, a, b);
    return Name;
}

// Hands the same painter back so that the first drawing call can be chained to it.
QPainter& Plain(QPainter& p) {
    // Blended edges would leave pixels that are almost, not quite, pure green.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    return p;
}

// Text on pure green: only the letters show.
QImage TextPicture(int w, int h, const QString& text, QColor ink, int px) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(assets::kTransparent);
    QPainter p(&img);
    Plain(p).setPen(ink);
    p.setFont(assets::ChineseFont(px, true));
    // Text starts at the left edge and is centred in height; a caption too wide for the picture
    // loses its right end.
    p.drawText(QRect(0, 0, w, h), Qt::AlignLeft | Qt::AlignVCenter, text);
    return img;
}

// ---- Boards ------------------------------------------------------------------

constexpr int kRowW = 220, kRowH = 30, kCapH = 20;
constexpr int kPanelW = 200, kPanelH = 12;  // fits below the lobby buttons' row

// A param other than 0 adds " 高額" to the caption and a suffix to the title's file name; 0 means
// neither.
struct BoardRow {
    int game, param;
};
const std::vector<std::vector<BoardRow>> kBoards = {
    {{19, 0}, {4, 0}, {6, 0}},
    {{23, 0}, {10, 0}, {18, 2}},
    {{16, 0}, {3, 0}, {20, 0}},
};
// Read with the same index as kBoards, so a board added there needs a name here, or the loop in
// WriteBoards reads past the end.
const char* const kBoardNames[] = {"電子遊戲", "撲克牌桌", "桌上遊戲"};

// This function has the same name as the struct above and hides it from here on: later code must
// write "struct BoardRow" to mean the type. WriteBoards avoids the matter with auto.
QImage BoardRow() {
    QImage img(kRowW, kRowH, QImage::Format_RGB32);
    img.fill(QColor(30, 40, 80));
    QPainter p(&img);
    Plain(p).setPen(QColor(120, 140, 200));
    p.drawRect(0, 0, kRowW - 1, kRowH - 1);
    return img;
}

// The two-pixel rim stays in the key colour, so only the inner 216 x 26 shows.
QImage BoardMask() {
    QImage img(kRowW, kRowH, QImage::Format_RGB32);
    img.fill(assets::kTransparent);
    QPainter p(&img);
    Plain(p).fillRect(2, 2, kRowW - 4, kRowH - 4, QColor(250, 200, 40));
    return img;
}

// Writes the pictures of the boards and sets their keys in dat, but does not save it;
// WriteBoardSkin does that once for all its writers.
bool WriteBoards(const path& src, assets::IniFile& dat) {
    bool ok = assets::WriteBmp(src / "Board.src", BoardRow());
    ok &= assets::WriteBmp(
        src / "Board_Cap.src",
        assets::LabelledBox(kRowW, kCapH, QColor(90, 60, 140), QString::fromUtf8("請選擇遊戲")));
    ok &= assets::WriteBmp(src / "BoardMask.src", BoardMask());
    dat.Set("Panel", "Mode", 0);
    for (size_t n = 0; n < kBoards.size(); ++n) {
        // Kept as a std::string because the Fmt calls below reuse the buffer while this name is
        // still needed.
        const std::string section = Fmt("Panel_%d", int(n));
        dat.Set(section, "Max", (long long)kBoards[n].size());
        ok &= assets::WriteBmp(src / Fmt("Panel_%02d.src", int(n)),
                               assets::LabelledBox(kPanelW, kPanelH, QColor(160, 110, 30),
                                                   QString::fromUtf8(kBoardNames[n]), Qt::white));
        for (size_t i = 0; i < kBoards[n].size(); ++i) {
            const auto& r = kBoards[n][i];
            // The key carries the row's place and the value its game. The third row of the second
            // board, {18, 2}, becomes GameNo_2 = 18 and Param_2 = 2 under Panel_1.
            dat.Set(section, Fmt("GameNo_%d", int(i)), r.game);
            dat.Set(section, Fmt("Param_%d", int(i)), r.param);
            QString label = GameName(r.game);
            if (r.param != 0) label += QString::fromUtf8(" 高額");
            // The same row is written to Title_18_2.src, while {10, 0} goes to Title_10.src.
            // Titles are named by game and param, not by board.
            const path title = src / (r.param != 0 ? Fmt("Title_%02d_%d.src", r.game, r.param)
                                                   : Fmt("Title_%02d.src", r.game));
            ok &= assets::WriteBmp(title, TextPicture(160, 20, label, Qt::white, 15));
        }
    }
    return ok;
}

// ---- Hints and animations ----------------------------------------------------

// Eight frames, four to a row: a light running along a sign.
QImage Marquee() {
    constexpr int w = 110, h = 24;
    QImage img(w * 4, h * 2, QImage::Format_RGB32);
    QPainter p(&img);
    Plain(p);
    for (int f = 0; f < 8; ++f) {
        // Frames fill the first row from the left and then the second: frame 5 is at column 1, row
        // 1.
        const QRect cell((f % 4) * w, (f / 4) * h, w, h);
        p.fillRect(cell, QColor(120, 20, 30));
        // Eight lamps stand 13 pixels apart, the last ending at 101 of 110. Lamp f is the lit one
        // in frame f, so the number of lamps has to match the number of frames.
        for (int d = 0; d < 8; ++d)
            p.fillRect(cell.x() + 4 + d * 13, cell.y() + 2, 6, 3,
                       d == f ? QColor(255, 240, 120) : QColor(90, 60, 20));
        p.setPen(Qt::white);
        p.setFont(assets::ChineseFont(13, true));
        p.drawText(cell.adjusted(0, 4, 0, 0), Qt::AlignCenter, QString::fromUtf8("熱門推薦"));
    }
    return img;
}

// Six frames of a turning star on black, black being the transparent colour.
QImage Star() {
    constexpr int s = 28;
    QImage img(s * 6, s, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    // Without a pen, drawRect covers exactly the given width and height, which keeps each shape
    // within its frame.
    Plain(p).setPen(Qt::NoPen);
    for (int f = 0; f < 6; ++f) {
        // Green falls from 200 to 100 over the six frames, turning the yellow towards orange.
        p.setBrush(QColor(255, 200 - f * 20, 40));
        // The growth runs 0, 3, 6, 6, 3, 0, so the upright bar is 8 to 20 wide and the last frame
        // leads back to the first. At its widest it spans 4 to 24 of the 28 pixels.
        const int grow = f < 3 ? f * 3 : (5 - f) * 3;
        p.drawRect(f * s + 10 - grow, 4, 8 + 2 * grow, 20);
        p.drawRect(f * s + 4, 10, 20, 8);
    }
    return img;
}

bool WriteHintsAndAnimations(const path& src, assets::IniFile& dat) {
    bool ok = assets::WriteBmp(
        src / "HintPanel.src",
        assets::LabelledBox(180, 60, QColor(255, 245, 200), QString(), Qt::black, true));
    // Columns and rows must describe how the strip was drawn: 4 x 2 for the marquee's eight
    // frames, 6 x 1 for the star. The star, on black, has trans set to 1, while the marquee, which
    // fills its cells, has 0.
    struct Animation {
        QImage strip;
        int columns, rows, ms, trans, left, top;
    } const animations[] = {
        // The marquee stands in the row of "熱門遊戲", clear of the VIP hall (500, 66).
        {Marquee(), 4, 2, 150, 0, 250, 80},
        {Star(), 6, 1, 120, 1, 40, 78},
    };
    int n = 0;
    for (const Animation& a : animations) {
        // The section name doubles as the picture's file name, and the number follows the order of
        // the array, from 0.
        const std::string section = Fmt("Animation_%d", n++);
        ok &= assets::WriteBmp(src / (section + ".src"), a.strip);
        dat.Set(section, "Max", a.columns);
        dat.Set(section, "Line", a.rows);
        dat.Set(section, "Timer", a.ms);
        dat.Set(section, "TransColor", a.trans);
        dat.Set(section, "Left", a.left);
        dat.Set(section, "Top", a.top);
    }
    return ok;
}

}  // namespace

// ---- Halls -------------------------------------------------------------------

namespace lobbyskin {

namespace {

// Eleven cells, the digits followed by "/" in cell 10.
QImage Digits() {
    constexpr int w = 12, h = 18;
    QImage img(w * 11, h, QImage::Format_RGB32);
    img.fill(assets::kTransparent);
    QPainter p(&img);
    Plain(p).setPen(QColor(255, 230, 120));
    p.setFont(assets::ChineseFont(15, true));
    for (int i = 0; i < 11; ++i)
        p.drawText(QRect(i * w, 0, w, h), Qt::AlignCenter, i < 10 ? QString::number(i) : "/");
    return img;
}

void Place(assets::IniFile& dat, const char* section, QRect r) {
    dat.Set(section, "Left", r.left());
    dat.Set(section, "Top", r.top());
    dat.Set(section, "Width", r.width());
    dat.Set(section, "Height", r.height());
}

}  // namespace

// Writes the layout keys and then each hall's pictures. A hall's position in the span numbers its
// HotButton section, whereas its identifier names its files, so reordering the span changes the
// keys only, apart from icon colours. The caller saves dat.
bool WriteHalls(const path& src, assets::IniFile& dat, std::span<const Hall> halls,
                const HallGrid& grid) {
    const int btnW = grid.firstButton.width(), btnH = grid.firstButton.height();
    bool ok = assets::WriteBmp(src / "TypePanel.src",
                               assets::LabelledBox(grid.panel.width(), grid.panel.height(),
                                                   QColor(40, 30, 70), QString()));
    dat.Set("TypePanel", "Left", grid.panel.left());
    dat.Set("TypePanel", "Top", grid.panel.top());
    dat.Set("TypePanel", "BtnLeft", grid.firstButton.left());
    dat.Set("TypePanel", "BtnTop", grid.firstButton.top());
    dat.Set("TypePanel", "BtnWidth", btnW);
    dat.Set("TypePanel", "BtnHeight", btnH);
    dat.Set("TypePanel", "BtnWidthAdd", grid.stepX);
    dat.Set("TypePanel", "BtnHeightAdd", grid.stepY);
    Place(dat, "LobbyTitle", grid.title);
    Place(dat, "LobbyIcon", grid.icon);
    // The largest letter size that suits the title box, used for hall and game titles alike. A box
    // of 300 x 34 gives min(26, 26, 50) = 26. The box must be more than 8 pixels high for the size
    // to stay positive.
    const int titlePx = std::min({26, grid.title.height() - 8, grid.title.width() / 6});

    ok &= assets::WriteBmp(src / "RoomNumber.src", Digits());
    ok &= assets::WriteBmp(src / "Key.src", assets::LabelledBox(24, 24, QColor(200, 160, 20),
                                                                QString::fromUtf8("鎖")));
    ok &= assets::WriteBmp(src / "TestIcon.src", assets::LabelledBox(24, 24, QColor(40, 150, 90),
                                                                     QString::fromUtf8("試")));
    ok &= assets::WriteBmp(src / "TestMark.src", assets::LabelledBox(60, 20, QColor(40, 150, 90),
                                                                     QString::fromUtf8("試玩")));

    const QColor colours[] = {QColor(170, 50, 50), QColor(40, 120, 70), QColor(50, 80, 170)};
    // Lives across all halls, so a game offered in several, such as 6 in the first and eighth
    // sample halls, has its pictures made once.
    std::map<std::string, bool> written;
    int i = 0;
    for (const Hall& h : halls) {
        // The number goes up for every hall, including those skipped below, so sections stay in
        // step with the span. The icon colour uses i after this increment, which gives the first
        // hall colour 1.
        const std::string section = Fmt("HotButton_%d", i++);
        dat.Set(section, "Updata", 1);
        dat.Set(section, "GameData", h.gameData);
        dat.Set(section, "GameNet", h.gameNet);
        // A hall without a game list, such as one with only a GameNet address, keeps its keys but
        // gets no title, icon or game pictures.
        if (std::string(h.gameData).empty()) continue;
        ok &=
            assets::WriteBmp(src / Fmt("LobbyTitle_%02d.src", h.identifier),
                             TextPicture(grid.title.width(), grid.title.height(),
                                         QString::fromUtf8(h.name), QColor(255, 220, 90), titlePx));
        ok &= assets::WriteBmp(src / Fmt("LobbyIcon_%02d.src", h.identifier),
                               assets::LabelledBox(grid.icon.width(), grid.icon.height(),
                                                   colours[i % 3], QString::number(h.identifier)));
        // Each entry: a number with an optional "(stake)".
        for (const char* s = h.gameData; *s;) {
            int game = 0, param = 0, used = 0;
            // %n stores the characters consumed and does not count towards the result, so 1 means
            // a number was read. For "23,27(2)" the first pass takes 23 and the comma, the second
            // takes 27 and then 2 as param. Text that does not start with a number ends the list
            // without marking a failure.
            if (std::sscanf(s, "%d%n", &game, &used) != 1) break;
            s += used;
            if (*s == '(' && std::sscanf(s, "(%d)%n", &param, &used) == 1) s += used;
            if (*s == ',') ++s;
            // Copied into a string both to outlive the next Fmt call and to serve as the key in
            // written. The param is part of it, so 27 and 27(2) count as two strips.
            const std::string strip =
                param ? Fmt("Game%03d_%d.src", game, param) : Fmt("Game%03d.src", game);
            if (written[strip]) continue;
            written[strip] = true;
            QString label = GameName(game);
            if (param) label += QString::fromUtf8(" 高額");
            ok &= assets::WriteBmp(src / strip,
                                   assets::ButtonStrip(btnW, btnH, label, colours[game % 3]));
            // Named by game alone: a game listed with and without a param writes this file twice
            // with the same content, and so it is with the room image.
            ok &= assets::WriteBmp(src / Fmt("GameTitle_%03d.src", game),
                                   TextPicture(grid.title.width(), grid.title.height(),
                                               GameName(game), Qt::white, titlePx));
            ok &= assets::WriteBmp(
                src / Fmt("RoomImage_%d.src", game),
                assets::LabelledBox(btnW, btnH, colours[game % 3].darker(200), QString()));
        }
    }
    return ok;
}

namespace {

// The hot-button skin's nine hot buttons, by identifier, as halls.
const Hall kHotHalls[] = {
    {19, "五輪二十線 館", "19,28,21,8,2,4,6", ""},
    {23, "十六張麻將 館", "23,27(2)", ""},
    {18, "皇家二十一點 館", "18,10", ""},
    {10, "二十一點 館", "", "http://127.0.0.1/hall"},
    {16, "骰寶 館", "16,3,20", ""},
    {3, "輪盤 館", "3", ""},
    {20, "百家樂 館", "20,11", ""},
    {4, "水果盤 館", "4,6", ""},
    {6, "五張撲克 館", "", ""},
};
// Buttons are 200 x 100, so steps of 220 and 108 leave gaps of 20 and 8. Two columns end at x 610
// and three rows at y 436, inside a panel that reaches 630 and 450.
const HallGrid kHotGrid{QRect(170, 100, 460, 350), QRect(190, 120, 200, 100), 220, 108,
                        QRect(250, 62, 300, 34),   QRect(206, 62, 34, 34)};

}  // namespace

bool WriteBoardSkin(const path& root) {
    const path src = root / "Source";
    // One dat passes through the three writers and is saved after the last of them. The save is
    // tried even when a picture failed, and the result still reports that failure.
    auto dat = assets::IniFile::Open(root / "Client.dat");
    bool ok = WriteBoards(src, dat);
    ok &= WriteHintsAndAnimations(src, dat);
    ok &= WriteHalls(src, dat, kHotHalls, kHotGrid);
    ok &= dat.Save();
    return ok;
}

}  // namespace lobbyskin
