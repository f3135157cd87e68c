// The mahjong game's sample files: "Game023.scr" in Dunmoral/Game023 with
// every tile place on a plain 800 x 600 table, and beside the program its
// message texts "Game023.msg" and settings "Game023.ini".
#include <cstdio>
#include <fstream>
#include <string>

#include "TilePlaces.h"
#include "assets/Writer.h"

namespace {

using assets::fs::path;
using mahjong::TilePlace;
using mahjong::TilePlaces;

// Where each table's tiles stand at each screen position: the first tile's
// place, the step to the next, and the cell size.
struct Row {
    int x, y, dx, dy, w, h;
};

Row WallRow(int pos, bool high) {
    const int lift = high ? -6 : 0;
    switch (pos) {
        case 0:
            return {188, 420 + lift, 24, 0, 24, 32};
        case 1:
            return {136, 116 + lift, 0, 16, 24, 32};
        case 2:
            return {188, 132 + lift, 24, 0, 24, 32};
        default:
            return {640, 116 + lift, 0, 16, 24, 32};
    }
}

Row HandRow(int pos) {
    switch (pos) {
        case 0:
            return {96, 528, 36, 0, 36, 52};
        case 1:
            return {40, 96, 0, 22, 30, 40};
        case 2:
            return {212, 28, 22, 0, 22, 32};
        default:
            return {730, 96, 0, 22, 30, 40};
    }
}

Row FlowerRow(int pos) {
    switch (pos) {
        case 0:
            return {600, 478, 22, 0, 22, 32};
        case 1:
            return {84, 420, 0, 18, 22, 32};
        case 2:
            return {150, 72, 22, 0, 22, 32};
        default:
            return {690, 60, 0, 18, 22, 32};
    }
}

Row PoolRow(int pos) {
    switch (pos) {
        case 0:
            return {300, 340, 20, 0, 20, 28};
        case 1:
            return {200, 200, 0, 20, 20, 28};
        case 2:
            return {300, 180, 20, 0, 20, 28};
        default:
            return {580, 200, 0, 20, 20, 28};
    }
}

Row ScoreRow(int pos) {
    return {160, 150 + pos * 90, 26, 0, 26, 36};
}

// Pools of 20 lie in two rows of ten.
std::pair<int, int> PoolAt(int pos, int i) {
    const Row r = PoolRow(pos);
    const int row = i / 10, col = i % 10;
    const bool across = r.dx != 0;
    return {r.x + (across ? col * r.dx : row * 30), r.y + (across ? row * 30 : col * r.dy)};
}

std::string Line(const std::string& name, int x, int y, int w, int h, int frame = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " %d %d %d %d %d 0 0 100 100 255 255 255 255", x, y, w, h,
                  frame);
    return name + buf;
}

// The place of one listed tile by its table.
std::string TileLine(const mahjong::TilePlaceName& n, TilePlaces& probe) {
    auto is = [&](auto& table) {
        return n.slot(probe, n.position, n.index) == table.Mutable(n.position, n.index);
    };
    const int p = n.position, i = n.index;
    auto at = [&](Row r, int k, int frame = 0) {
        return Line(n.name, r.x + k * r.dx, r.y + k * r.dy, r.w, r.h, frame);
    };
    if (is(probe.wallLow)) return at(WallRow(p, false), i, 22);
    if (is(probe.wallHigh)) return at(WallRow(p, true), i, 22);
    if (is(probe.handStand) || is(probe.ownStandFace)) {
        // The drawn tile stands apart from the sixteen.
        if (p == 0 && i == 16)
            return Line(n.name, HandRow(0).x + 16 * 36 + 8, HandRow(0).y, 36, 52, 9);
        return at(HandRow(p), i, 11 * p + 9);
    }
    if (is(probe.handSit) || is(probe.sitFace)) return at(HandRow(p), i, 11 * p + 8);
    if (is(probe.flowerBody) || is(probe.flowerFace)) return at(FlowerRow(p), i, 11 * p + 8);
    if (is(probe.kongBody) || is(probe.kongFace)) {
        // Over the middle tile of meld slot i.
        const Row h = HandRow(p);
        return Line(n.name, h.x + (3 * i + 1) * h.dx - (h.dx ? 0 : 12),
                    h.y + (3 * i + 1) * h.dy - (h.dy ? 0 : 12), h.w, h.h, 11 * p + 8);
    }
    if (is(probe.touchBlock)) {
        const Row h = HandRow(0);
        return i == 0 ? Line(n.name, h.x, h.y, 16 * h.dx, h.h)
                      : Line(n.name, h.x + 16 * h.dx + 8, h.y, h.w, h.h);
    }
    if (is(probe.scoreHand)) return at(ScoreRow(p), i, 9);
    if (is(probe.scoreFlower)) return at({ScoreRow(p).x, ScoreRow(p).y + 40, 22, 0, 22, 32}, i, 9);
    if (is(probe.scoreKong))
        return at({ScoreRow(p).x + 26, ScoreRow(p).y - 12, 78, 0, 26, 36}, i, 9);
    const auto [x, y] = PoolAt(p, i);
    return Line(n.name, x, y, 20, 28, 11 * p + 8);
}

bool WriteMahjong(const path& stage) {
    const path media = assets::GameFolder(stage, 23);
    assets::fs::create_directories(media);
    std::ofstream scr(media / "Game023.scr", std::ios::binary);
    scr << "; Game023 screen layout: name x y cellWidth cellHeight frame flag1 flag2 scaleX scaleY "
           "r g b a\r\n";
    TilePlaces probe;
    for (const auto& n : mahjong::TilePlaceNames()) scr << TileLine(n, probe) << "\r\n";
    // The chat line's width stands in its x scale.
    scr << "Talk\\TalkEdit 560 576 0 0 0 0 0 230 100 255 255 255 255\r\n";
    scr << Line("Talk\\TalkArea", 560, 480, 0, 0) << "\r\n";
    if (!scr) return false;

    const path program = stage / "Dunmoral";
    auto msg = assets::IniFile::Open(program / "Game023.msg");
    msg.Set("Main", "Title", "十六張麻將");
    const char* texts[] = {"系統訊息",       "伺服器請您離開牌桌",    "您的金額不足,目前金額:",
                           "連線逾時,代碼:", "牌桌已關閉,請回到大廳", "系統錯誤"};
    for (int i = 0; i < 6; ++i) msg.Set("Message", std::to_string(i), texts[i]);
    auto ini = assets::IniFile::Open(program / "Game023.ini");
    ini.Set("MoneyFunction", "Enable", 1);
    ini.Set("MoneyFunction", "Left", 700);
    ini.Set("MoneyFunction", "top", 8);
    return msg.Save() && ini.Save();
}

const assets::Registration reg("mahjong", WriteMahjong);

}  // namespace
