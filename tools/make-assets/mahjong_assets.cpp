// The mahjong game's sample layout "Game023.scr" in Dunmoral/Game023, every
// tile place and every named place of the table on an 800 x 600 screen, and
// beside the program its message texts "Game023.msg" and settings
// "Game023.ini". The pictures are mahjong_media_assets.cpp's.
#include <cstdio>
#include <fstream>
#include <string>

#include "TilePlaces.h"
#include "assets/Writer.h"

namespace {

using assets::fs::path;
using mahjong::TilePlaces;

// The body sheet (Pawn.src): cells of 64 x 64, 11 a row. Rows: 0 face down,
// 1 face down in the wall's other look, 2 face up, 3 standing front, 4
// standing back. Column 6 takes face set 0.
constexpr int kCol = 6;
constexpr int kDown = kCol, kWall = 11 + kCol, kUp = 22 + kCol, kStand = 33 + kCol,
              kBack = 44 + kCol;
// A lying tile fills (2, 2)-(62, 48) of its cell with the face at (6, 4); a
// standing one (10, 2)-(54, 62).
constexpr int kLieX = 2, kLieY = 2, kStandX = 10, kStandY = 2;

struct P {
    double x = 0, y = 0;
    int frame = 0, scale = 100;
    int w = 0, h = 0;
};

std::string Line(const std::string& name, const P& p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, " %d %d %d %d %d 0 0 %d %d 255 255 255 255", int(p.x), int(p.y),
                  p.w, p.h, p.frame, p.scale, p.scale);
    return name + buf;
}

// A body whose tile shape's top left lands at (x, y).
P Body(double x, double y, int frame, int scale) {
    const bool standing = frame >= 33;
    const double s = scale * 0.01;
    return {x - (standing ? kStandX : kLieX) * s, y - (standing ? kStandY : kLieY) * s, frame,
            scale};
}
// The face over a lying body, where the game puts it (offset 6 of set 0).
P FaceOn(const P& body, int frame = 0) {
    const double s = body.scale * 0.01;
    return {double(int(int(body.x) + 6 * s)), double(int(int(body.y) + 4 * s)), frame, body.scale};
}

// The own hand: sixteen tiles 40 apart, the drawn one 8 further.
constexpr int kOwnX = 20, kOwnY = 536, kOwnPitch = 40, kOwnScale = 90;
double OwnX(int i) {
    return kOwnX + i * kOwnPitch + (i == 16 ? 8 : 0);
}

// Hand, flowers and kongs per position.
P Stand(int pos, int i) {
    switch (pos) {
        case 0:
            return Body(OwnX(i), kOwnY, kStand, kOwnScale);
        case 1:
            return Body(60, 108 + i * 18, kBack, 50);
        case 2:
            return Body(220 + i * 22, 52, kBack, 50);
        default:
            return Body(716, 108 + i * 18, kBack, 50);
    }
}
P Sit(int pos, int i) {
    switch (pos) {
        case 0:
            return Body(OwnX(i) - 2, kOwnY + 12, kUp, 75);
        case 1:
            return Body(56, 108 + i * 18, kUp, 50);
        case 2:
            return Body(216 + i * 22, 58, kUp, 45);
        default:
            return Body(714, 108 + i * 18, kUp, 50);
    }
}
P Flower(int pos, int i) {
    switch (pos) {
        case 0:
            return Body(420 + i * 31, 500, kUp, 50);
        case 1:
            return Body(20, 108 + i * 24, kUp, 50);
        case 2:
            return Body(600 + (i % 4) * 28, 52 + (i / 4) * 22, kUp, 45);
        default:
            return Body(752, 108 + i * 24, kUp, 50);
    }
}
P Kong(int pos, int m) {
    P p = Sit(pos, 3 * m + 1);
    if (pos == 0 || pos == 2)
        p.y -= 10;
    else
        p.x += pos == 1 ? 10 : -10;
    return p;
}
P WallTile(int pos, bool high, int k) {
    const double lift = high ? -6 : 0;
    switch (pos) {
        case 0:
            return Body(184 + k * 24, 432 + lift, kWall, 45);
        case 1:
            return Body(150, 126 + k * 17 + lift, kWall, 45);
        case 2:
            return Body(184 + k * 24, 120 + lift, kWall, 45);
        default:
            return Body(624, 126 + k * 17 + lift, kWall, 45);
    }
}

P Pool(int pos, int i) {
    const int r = i / 10, c = i % 10;
    switch (pos) {
        case 0:
            return Body(250 + c * 30, 360 + r * 26, kUp, 50);
        case 1:
            return Body(190 + r * 32, 180 + c * 23, kUp, 50);
        case 2:
            return Body(250 + c * 30, 176 + r * 26, kUp, 50);
        default:
            return Body(552 + r * 32, 180 + c * 23, kUp, 50);
    }
}

// The settlement rows: positions 0, 3, 2, 1 from the top.
int ScoreRowOf(int pos) {
    constexpr int rows[4] = {0, 3, 2, 1};
    return rows[pos & 3];
}
// Below the texts of the row, right of its head; the flowers at its top.
P ScoreTile(int pos, int i) {
    return {double(462 + i * 15), double(123 + 88 * ScoreRowOf(pos) + 73), 9, 100};
}
P ScoreFlower(int pos, int i) {
    return {double(610 + i * 15), double(123 + 88 * ScoreRowOf(pos) + 4), 9, 100};
}
P ScoreKong(int pos, int m) {
    P p = ScoreTile(pos, 3 * m + 1);
    p.y -= 8;
    return p;
}

// The size a tile place draws at, as its cell size in the layout.
P Sized(P p, int w, int h) {
    p.w = w * p.scale / 100, p.h = h * p.scale / 100;
    return p;
}
constexpr int kBodyCell = 64, kFaceW = 52, kFaceH = 35, kOwnFaceW = 40, kOwnFaceH = 52,
              kScoreW = 14, kScoreH = 19;

std::string TileLine(const mahjong::TilePlaceName& n, TilePlaces& probe) {
    auto is = [&](auto& table) {
        return n.slot(probe, n.position, n.index) == table.Mutable(n.position, n.index);
    };
    const int p = n.position, i = n.index;
    const auto body = [&](const P& place) {
        return Line(n.name, Sized(place, kBodyCell, kBodyCell));
    };
    const auto face = [&](const P& place) {
        return Line(n.name, Sized(FaceOn(place), kFaceW, kFaceH));
    };
    const auto score = [&](const P& place) { return Line(n.name, Sized(place, kScoreW, kScoreH)); };
    if (is(probe.wallLow)) return body(WallTile(p, false, i));
    if (is(probe.wallHigh)) return body(WallTile(p, true, i));
    if (is(probe.handStand)) return body(Stand(p, i));
    if (is(probe.handSit)) return body(Sit(p, i));
    if (is(probe.flowerBody)) return body(Flower(p, i));
    if (is(probe.kongBody)) return body(Kong(p, i));
    if (is(probe.sitFace)) return face(Sit(p, i));
    if (is(probe.flowerFace)) return face(Flower(p, i));
    if (is(probe.kongFace)) return face(Kong(p, i));
    if (is(probe.ownStandFace))
        return Line(n.name, Sized({OwnX(i) + 2, kOwnY + 5, 0, kOwnScale}, kOwnFaceW, kOwnFaceH));
    if (is(probe.touchBlock)) {
        // The sixteen and the drawn tile; the cell size is the box.
        const int w = 44 * kOwnScale / 100, h = 60 * kOwnScale / 100;
        return i == 0 ? Line(n.name, {double(kOwnX), double(kOwnY), 0, 100, 16 * kOwnPitch, h})
                      : Line(n.name, {OwnX(16), double(kOwnY), 0, 100, w, h});
    }
    if (is(probe.scoreHand)) return score(ScoreTile(p, i));
    if (is(probe.scoreFlower)) return score(ScoreFlower(p, i));
    if (is(probe.scoreKong)) return score(ScoreKong(p, i));
    if (is(probe.discardBody)) return body(Pool(p, i));
    return face(Pool(p, i));
}

// Every other place the table looks up: name, x, y, cell size, frame.
struct Named {
    const char* name;
    int x, y, w, h, frame;
};
const Named kPlaces[] = {
    {"Infomation\\Round_0", 600, 6, 32, 32, 0},
    {"Infomation\\Round_1", 636, 6, 32, 32, 1},
    {"GetSeat\\SelectPanel", 240, 160, 320, 240, 0},
    {"GetSeat\\Pawn00", 286, 270, 0, 0, kDown},
    {"GetSeat\\Pawn01", 346, 270, 0, 0, kDown},
    {"GetSeat\\Pawn02", 406, 270, 0, 0, kDown},
    {"GetSeat\\Pawn03", 466, 270, 0, 0, kDown},
    {"GetSeat\\Target00", 376, 410, 0, 0, 0},
    {"GetSeat\\Target01", 90, 270, 0, 0, 0},
    {"GetSeat\\Target02", 376, 100, 0, 0, 0},
    {"GetSeat\\Target03", 660, 270, 0, 0, 0},
    {"Operater\\TimePanel", 640, 452, 70, 40, 0},
    {"Operater\\SelectTime", 675, 460, 0, 0, 0},
    {"Score\\BG\\SelectTime", 690, 530, 0, 0, 0},
    {"Dice\\Dice_0", 352, 262, 28, 28, 0},
    {"Dice\\Dice_1", 386, 276, 28, 28, 0},
    {"Dice\\Dice_2", 420, 262, 28, 28, 0},
    {"Dice\\DiceBottom", 340, 250, 120, 70, 0},
    {"Dice\\DiceBottom2", 340, 250, 120, 70, 0},
    {"Operater\\Button00", 262, 462, 60, 28, 0},
    {"Operater\\Button01", 326, 462, 60, 28, 0},
    {"Operater\\Button02", 390, 462, 60, 28, 0},
    {"Operater\\Button03", 454, 462, 60, 28, 0},
    {"Operater\\Button04", 518, 462, 60, 28, 0},
    {"Operater\\Button05", 582, 462, 60, 28, 0},
    {"Operater\\Button_AI", 722, 534, 72, 26, 0},
    {"Operater\\Button_SoundOn", 722, 566, 72, 26, 0},
    {"Operater\\ButtonPanel", 254, 456, 396, 40, 0},
    {"Score\\BG\\Button_Yes", 560, 500, 80, 30, 0},
    {"Score\\BG\\Button_No", 648, 500, 80, 30, 0},
    {"Score\\BG\\Button_UP", 352, 104, 28, 20, 0},
    {"Score\\BG\\Button_DW", 352, 440, 28, 20, 0},
    {"Alert\\Alert_Yes", 316, 300, 80, 30, 0},
    {"Alert\\Alert_No", 404, 300, 80, 30, 0},
    {"ContinueChun\\Down\\ContinueChun", 140, 500, 60, 20, 0},
    {"ContinueChun\\Down\\UserNumber_0", 202, 502, 0, 0, 0},
    {"ContinueChun\\Left\\ContinueChun", 8, 420, 60, 20, 0},
    {"ContinueChun\\Left\\UserNumber_0", 70, 422, 0, 0, 0},
    {"ContinueChun\\Top\\ContinueChun", 330, 92, 60, 20, 0},
    {"ContinueChun\\Top\\UserNumber_0", 392, 94, 0, 0, 0},
    {"ContinueChun\\Right\\ContinueChun", 676, 70, 60, 20, 0},
    {"ContinueChun\\Right\\UserNumber_0", 738, 72, 0, 0, 0},
    {"Infomation\\ExitHint\\ExitHint", 420, 4, 110, 24, 0},
    {"Infomation\\ExitHint\\ExitNumber", 545, 8, 0, 0, 0},
    // Seat panels: the own seat's beside its hand, the others' in a panel.
    {"Infomation\\Name", 8, 500, 0, 0, 0},
    {"Infomation\\Money", 8, 516, 0, 0, 0},
    {"Infomation\\Seat", 260, 502, 0, 0, 0},
    {"Infomation\\Left\\Panel", 4, 444, 124, 54, 0},
    {"Infomation\\Left\\Name", 10, 448, 0, 0, 0},
    {"Infomation\\Left\\Money", 10, 464, 0, 0, 0},
    {"Infomation\\Left\\AI", 96, 478, 0, 0, 0},
    {"Infomation\\Left\\Seat", 10, 478, 0, 0, 0},
    {"Infomation\\Top\\Panel", 196, 2, 124, 48, 0},
    {"Infomation\\Top\\Name", 202, 4, 0, 0, 0},
    {"Infomation\\Top\\Money", 202, 18, 0, 0, 0},
    {"Infomation\\Top\\AI", 288, 30, 0, 0, 0},
    {"Infomation\\Top\\Seat", 202, 30, 0, 0, 0},
    {"Infomation\\Right\\Panel", 672, 2, 124, 54, 0},
    {"Infomation\\Right\\Name", 678, 4, 0, 0, 0},
    {"Infomation\\Right\\Money", 678, 20, 0, 0, 0},
    {"Infomation\\Right\\AI", 764, 36, 0, 0, 0},
    {"Infomation\\Right\\Seat", 678, 36, 0, 0, 0},
    {"BackGround\\Table", 0, 0, 800, 600, 0},
    {"Infomation\\WaterNo", 480, 30, 0, 0, 0},
    {"Infomation\\Tie", 540, 30, 0, 0, 0},
    {"Infomation\\Di", 600, 42, 0, 0, 0},
};

bool WriteMahjong(const path& stage) {
    const path media = assets::GameFolder(stage, 23);
    assets::fs::create_directories(media);
    std::ofstream scr(media / "Game023.scr", std::ios::binary);
    scr << "; Game023 screen layout: name x y cellWidth cellHeight frame flag1 flag2 scaleX scaleY "
           "r g b a\r\n";
    TilePlaces probe;
    for (const auto& n : mahjong::TilePlaceNames()) scr << TileLine(n, probe) << "\r\n";
    for (const Named& n : kPlaces)
        scr << Line(n.name, {double(n.x), double(n.y), n.frame, 100, n.w, n.h}) << "\r\n";
    // The chat line's width stands in its x scale; the side panels are tinted.
    scr << "Talk\\TalkEdit 4 64 0 0 0 0 0 186 100 255 255 255 255\r\n";
    scr << "Talk\\TalkArea 4 4 0 0 0 0 0 100 100 255 255 255 255\r\n";
    if (!scr) return false;

    const path program = stage / "Dunmoral";
    auto msg = assets::IniFile::Open(program / "Game023.msg");
    msg.Set("Main", "Title", "十六張麻將");
    const char* texts[] = {"系統訊息",       "伺服器請您離開牌桌",    "您的金額不足,目前金額:",
                           "連線逾時,代碼:", "牌桌已關閉,請回到大廳", "系統錯誤"};
    for (int i = 0; i < 6; ++i) msg.Set("Message", std::to_string(i), texts[i]);
    auto ini = assets::IniFile::Open(program / "Game023.ini");
    ini.Set("MoneyFunction", "Enable", 1);
    ini.Set("MoneyFunction", "Left", 724);
    ini.Set("MoneyFunction", "top", 504);
    return msg.Save() && ini.Save();
}

const assets::Registration reg("mahjong", WriteMahjong);

}  // namespace
