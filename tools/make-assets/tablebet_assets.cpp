// The sic bo game's sample media in Dunmoral/Game016: the table drawn from
// the same area map the game hits, dice, the box and its animation, chips in
// eight seat colours, digits, panels, buttons and the ten sounds.
#include <QPainter>
#include <QPen>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "RouletteRules.h"
#include "TableDrawing.h"
#include "assets/Writer.h"
#include "tablebet/Tables.h"

namespace {

using assets::fs::path;
using tabledraw::Blank;
using tabledraw::Cells;
using tabledraw::ChipFace;
using tabledraw::Label;

QImage Box(int w, int h, QColor fill, const QString& label) {
    return assets::LabelledBox(w, h, fill, label);
}

// The index is the area number that the lookup gives, so the order here must follow the game's
// numbering: 14 to 27 are the totals 4 to 17, 28 to 42 the pairs 1-2 to 5-6, 43 to 48 the single
// faces, 49 small and 50 big. Entry 0 is a filler, as areas count from 1. The bytes are read with
// QString::fromUtf8, so the file must stay UTF-8.
const char* const kAreaNames[51] = {
    "",    "對1", "對2", "對3", "豹1", "豹2", "豹3", "全豹", "豹4", "豹5", "豹6", "對4", "對5",
    "對6", "4",   "5",   "6",   "7",   "8",   "9",   "10",   "11",  "12",  "13",  "14",  "15",
    "16",  "17",  "1-2", "1-3", "1-4", "1-5", "1-6", "2-3",  "2-4", "2-5", "2-6", "3-4", "3-5",
    "3-6", "4-5", "4-6", "5-6", "1",   "2",   "3",   "4",    "5",   "6",   "小",  "大"};

// The table: every pixel coloured by the area the game finds there, the
// areas' edges drawn, and each area named at its centre.
struct AreaBox {
    // The box starts inside out, so the first pixel found sets all four sides through min and max.
    // An area that is never found keeps r at -1, which is what the callers test before they place
    // a label. All four sides are inclusive.
    int l = 800, t = 600, r = -1, b = -1;
};

// A table picture painted from the area lookup its game hits: each area in
// its fill, its edges outlined; returns each area's bounding box.
template <class AreaAt, class Fill>
std::vector<AreaBox> PaintAreas(QImage& img, int areas, AreaAt areaAt, Fill fill) {
    // One slot more than there are areas lets the area number be the index; slot 0 stays
    // untouched. The index is not checked below, so areaAt must never give a number above areas.
    std::vector<AreaBox> boxes(areas + 1);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            // Pixels outside the areas are skipped and keep the ground colour the caller filled in
            // beforehand.
            const int a = areaAt(x, y);
            if (a <= 0) continue;
            auto& bx = boxes[a];
            bx.l = std::min(bx.l, x), bx.t = std::min(bx.t, y), bx.r = std::max(bx.r, x),
            bx.b = std::max(bx.b, y);
            // A pixel is an edge when one of its four neighbours belongs to something else. At the
            // picture's rim this asks for x or y of -1, 800 or 600, so the lookup has to accept
            // points one step outside. Two areas that touch each draw their own side, which makes
            // the line between them two pixels wide.
            const bool edge = areaAt(x - 1, y) != a || areaAt(x, y - 1) != a ||
                              areaAt(x + 1, y) != a || areaAt(x, y + 1) != a;
            img.setPixelColor(x, y, edge ? QColor(240, 220, 120) : fill(a));
        }
    return boxes;
}

QImage Desk() {
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(QColor(0, 90, 40));
    // The fill goes by kind of bet: 1 to 13 and 49 to 50 share one green, then come the totals to
    // 27, the pairs to 42, and what remains is 43 to 48. The tests run in order, so each one
    // relies on those before it.
    const auto boxes = PaintAreas(img, 50, tablebet::SicboAreaAt, [](int a) {
        return a <= 13 || a >= 49 ? QColor(0, 110, 60)
               : a <= 27          ? QColor(0, 100, 90)
               : a <= 42          ? QColor(20, 90, 110)
                                  : QColor(60, 80, 120);
    });
    QPainter p(&img);
    for (int a = 1; a <= 50; ++a) {
        const auto& bx = boxes[a];
        // An area the lookup never gave has no place on the picture, and its box is still inside
        // out.
        if (bx.r < 0) continue;
        // The name goes in a strip 24 pixels high just below the area's top edge. Both sides are
        // inclusive, hence the + 1: l = 100 and r = 149 give a width of 50.
        Label(p, QRect(bx.l, bx.t + 4, bx.r - bx.l + 1, 24), QString::fromUtf8(kAreaNames[a]),
              a >= 49 ? 22 : 13);
    }
    Label(p, QRect(250, 530, 300, 30), QString::fromUtf8("骰寶"), 22, QColor(255, 230, 120));
    return img;
}

// Draws one die face from 1 to 6 over the whole w x h cell. Pips sit on quarter lines, so a spot
// coordinate of 1, 2 or 3 means a quarter, a half or three quarters of the side: at w = 57 that is
// x = 14, 28 or 42.
void Pips(QPainter& p, int face, int w, int h) {
    p.setBrush(Qt::white);
    p.setPen(QPen(Qt::black, 2));
    p.drawRoundedRect(2, 2, w - 4, h - 4, 8, 8);
    // Faces 1 and 4 have red pips, the others black.
    p.setBrush(face == 1 || face == 4 ? QColor(200, 0, 0) : Qt::black);
    p.setPen(Qt::NoPen);
    // Row 0 is empty so that the face itself is the index. Each row must hold at least as many
    // spots as its face, because the loop below draws exactly that many; unused places are zero
    // and are not read.
    static const int spots[7][6][2] = {{},
                                       {{2, 2}},
                                       {{1, 1}, {3, 3}},
                                       {{1, 1}, {2, 2}, {3, 3}},
                                       {{1, 1}, {1, 3}, {3, 1}, {3, 3}},
                                       {{1, 1}, {1, 3}, {2, 2}, {3, 1}, {3, 3}},
                                       {{1, 1}, {1, 2}, {1, 3}, {3, 1}, {3, 2}, {3, 3}}};
    // A tenth of the width, but at least 2: the 57 pixel die gets 5, while the 10 and 14 pixel
    // dice would get 1 and are raised to 2.
    const int r = std::max(2, w / 10);
    for (int i = 0; i < face; ++i)
        p.drawEllipse(QPoint(spots[face][i][0] * w / 4, spots[face][i][1] * h / 4), r, r);
}

QImage Dice(int w, int h) {
    // Cells count from 0 and faces from 1, so face f is in cell f - 1, all six in one row.
    return Cells(6, w, h, 6, [&](int i, QPainter& p) { Pips(p, i + 1, w, h); });
}

// Indexed by the chip sheet's row. Chips asks for eight rows as a plain number, so a change in the
// count here has to be made there too.
const QColor kSeatColours[8] = {{230, 200, 40}, {220, 60, 60},  {60, 120, 230}, {60, 190, 90},
                                {190, 90, 210}, {240, 140, 40}, {60, 200, 200}, {200, 200, 200}};

// Chips: a row per seat colour, one cell per denomination counted from the smallest.
QImage Chips(const std::vector<int>& smallestFirst, int size) {
    const int per = int(smallestFirst.size());
    // The cell number splits into row and column by the count of denominations. With seven of
    // them, cell 9 is row 9 / 7 = 1 and column 9 % 7 = 2: the second seat colour with the value
    // 10. An empty list would divide by zero.
    return Cells(per * 8, size, size, per, [&](int i, QPainter& p) {
        ChipFace(p, QRect(1, 1, size - 3, size - 3), kSeatColours[i / per],
                 QPen(Qt::white, 2, Qt::DashLine), QRect(0, 0, size, size),
                 QString::number(smallestFirst[i % per]), size / 3, Qt::black);
    });
}

// Chip buttons: the chosen faces first (bright), then the normal ones, one
// per denomination counted from the smallest.
QImage ChipButtons(const std::vector<int>& smallestFirst) {
    const int n = int(smallestFirst.size());
    // Both halves run through the same values. With seven denominations, cells 0 to 6 are the
    // chosen faces and 7 to 13 the normal ones, so cell 8 shows entry 8 % 7 = 1, the 5; the normal
    // face is always n cells after its chosen one.
    return Cells(2 * n, 38, 38, 2 * n, [&](int i, QPainter& p) {
        const bool chosen = i < n;
        const int v = smallestFirst[i % n];
        ChipFace(p, QRect(1, 1, 35, 35), chosen ? QColor(250, 210, 40) : QColor(150, 120, 40),
                 QPen(chosen ? Qt::white : Qt::black, 2), QRect(0, 0, 38, 38), QString::number(v),
                 11, Qt::black);
    });
}

// Digits 0-9; twelve cells add the point and the money mark.
QImage Digits(int w, int h, QColor c, int cells = 10) {
    // The cell count works as a switch: 12 adds the two marks after the digits, and any other
    // number gives the plain ten. The text size is three quarters of the height, for example 36 in
    // a cell 48 high.
    return assets::TextCells(
        w, h, cells == 12 ? assets::DigitLabels({".", "$"}) : assets::DigitLabels(), c, h * 3 / 4);
}

// Writes the whole set and returns whether every file succeeded. A failed file does not stop the
// run: ok only gathers the results, and since &= does not short-circuit, every later write is
// still tried.
bool WriteSicbo(const path& stage) {
    const path dir = stage / "Dunmoral" / "Game016";
    bool ok = true;
    auto bmp = [&](const char* name, const QImage& img) {
        ok &= assets::WriteBmp(dir / name, img);
    };
    auto box = [&](const char* name, int w, int h, QColor c, const char* label) {
        bmp(name, Box(w, h, c, QString::fromUtf8(label)));
    };
    auto button = [&](const char* name, int w, int h, const char* label, QColor c) {
        bmp(name, assets::ButtonStrip(w, h, QString::fromUtf8(label), c));
    };
    bmp("Desk.src", Desk());
    bmp("Dice_1.src", Dice(57, 60));
    bmp("Dice_2.src", Dice(58, 62));
    bmp("Dice_3.src", Dice(62, 64));
    box("DiceBoxBottom.src", 130, 110, QColor(120, 60, 20), "骰盅");
    // The lid: lifted (1), shaking (0), leaving (3), set down (2); each ends.
    {
        std::vector<QImage> frames;
        // The four frames differ in their number and in the blue part of the fill, which goes 30,
        // 70, 110, 150, so one can tell on screen which is showing.
        for (int i = 0; i < 4; ++i)
            frames.push_back(Box(130, 20, QColor(150, 80, 30 + 40 * i), QString::number(i)));
        std::vector<assets::AniMotion> motions;
        // Motion m uses only frame m, so the frame order above is also the motion order that the
        // game selects by number.
        for (int m = 0; m < 4; ++m) motions.push_back({"", {m, m}, 4});
        ok &= assets::WriteAni(dir / "DiceActionSpr.ani", assets::Strip(frames), 130, 20, motions,
                               {false, assets::AniLayout::LoopLine::Never});
    }
    box("PlayDisp.src", 160, 72, QColor(30, 30, 60), "");
    // Four messages stacked in one column, since one cell goes in each row. Their order is the
    // cell number, so new wording must keep its place.
    bmp("strTake.src", Cells(4, 128, 80, 1, [](int i, QPainter& p) {
            const char* words[] = {"請下注", "停止下注", "等待下一局", "繼續遊戲"};
            p.fillRect(0, 0, 128, 80, QColor(80, 20, 20));
            Label(p, QRect(0, 0, 128, 80), QString::fromUtf8(words[i]), 18);
        }));
    box("WaitPlayer.src", 246, 60, QColor(40, 40, 90), "等待其他玩家");
    box("NoMoney.src", 142, 60, QColor(150, 30, 30), "金額不足");
    box("LinkOff.src", 142, 60, QColor(90, 90, 90), "連線中斷");
    box("BetMaxMsg.src", 142, 60, QColor(150, 90, 20), "超過押注上限");
    box("BetMaxMsg1.src", 142, 60, QColor(150, 90, 20), "超過押注上限");
    box("PlayWin.src", 220, 50, QColor(170, 120, 0), "贏得");
    box("ExitBack.src", 246, 110, QColor(30, 60, 100), "是否繼續遊戲?");
    {
        // Only the heading and the two captions are painted; the score figures are not part of the
        // picture.
        QImage score = Box(800, 600, QColor(20, 30, 50), QString());
        QPainter p(&score);
        Label(p, QRect(0, 100, 800, 60), QString::fromUtf8("遊戲結算"), 32, QColor(255, 220, 120));
        Label(p, QRect(220, 240, 150, 30), QString::fromUtf8("原有分數"), 18);
        Label(p, QRect(220, 300, 150, 30), QString::fromUtf8("目前分數"), 18);
        bmp("ExitScore.src", score);
    }
    bmp("Chip.src", Chips({1, 5, 10, 25, 50, 100, 500}, 24));
    bmp("Chip1.src", Chips({1, 5, 10, 50, 100, 500, 1000, 5000, 10000}, 24));
    // The button sheets take the same lists as Chip.src and Chip1.src, so a column number means
    // the same denomination in the chips and in their buttons. Change a list in both places
    // together.
    bmp("Chip_Button.src", ChipButtons({1, 5, 10, 25, 50, 100, 500}));
    bmp("Chip1_Button.src", ChipButtons({1, 5, 10, 50, 100, 500, 1000, 5000, 10000}));
    box("TimeList.src", 34, 150, QColor(20, 20, 20), "");
    bmp("TimeListDice.src", Dice(10, 10));
    box("OldList.src", 264, 600, QColor(240, 240, 230), "");
    // Three groups in one row of 14: cells 0 to 5 are dice, 6 to 11 red squares with the numbers 1
    // to 6 (cell 6 shows 6 - 5 = 1), 12 is big and 13 small. Big comes first here, whereas the
    // table's areas have small at 49 and big at 50.
    bmp("OldScoreListDice.src", Cells(14, 14, 14, 14, [](int i, QPainter& p) {
            if (i < 6) return Pips(p, i + 1, 14, 14);
            p.fillRect(0, 0, 14, 14,
                       i < 12    ? QColor(200, 0, 0)
                       : i == 12 ? QColor(0, 0, 200)
                                 : QColor(0, 140, 0));
            Label(p, QRect(0, 0, 14, 14),
                  i < 12 ? QString::number(i - 5) : QString::fromUtf8(i == 12 ? "大" : "小"), 10);
        }));
    button("CloseBet.src", 45, 45, "清除", QColor(150, 40, 40));
    button("ReBet.src", 45, 45, "續押", QColor(40, 120, 40));
    button("Yes.src", 81, 38, "是", QColor(40, 120, 40));
    button("No.src", 81, 38, "否", QColor(150, 40, 40));
    button("AllListButton.src", 37, 20, "歷史", QColor(40, 40, 150));
    button("UpPage.src", 26, 12, "^", QColor(40, 40, 150));
    button("DownPage.src", 26, 12, "v", QColor(40, 40, 150));
    button("BtnConfirm.src", 124, 40, "確定", QColor(160, 110, 20));
    button("exit.src", 51, 51, "離開", QColor(120, 40, 40));
    bmp("clockTime.src", Digits(38, 48, QColor(255, 255, 255)));
    {
        QImage make = Blank(44, 34);
        QPainter p(&make);
        p.setPen(QPen(QColor(255, 255, 0), 4));
        p.drawRect(2, 2, 40, 30);
        bmp("Make.src", make);
    }
    box("MyDataBox.src", 110, 38, QColor(67, 56, 56), "");
    box("PlayerID.src", 96, 22, QColor(230, 230, 230), "");
    bmp("ChipNumber.src", Digits(12, 18, QColor(255, 230, 0), 12));
    bmp("MyNowMoneyNumber.src", Digits(12, 18, QColor(255, 255, 255), 12));
    bmp("YouWinNumber.src", Digits(16, 22, QColor(255, 200, 0), 12));
    const char* sounds[] = {"BetStart.mp3",    "Bell_1.mp3",  "Bell_2.mp3", "BetCoinAdd.wav",
                            "BetMoneyMax.wav", "BetStop.mp3", "UWin.mp3",   "ButtonPush.wav",
                            "CoinPut.wav",     "Dice.mp3"};
    // The value steps by 40 from 300 to 660, so no two of the ten sounds are alike. The loop's 10
    // must match the list of names.
    for (int i = 0; i < 10; ++i) ok &= assets::WriteTone(dir / sounds[i], 300 + 40 * i, 150);
    return ok;
}

// Nothing here calls WriteSicbo directly; building this object at program start hands it over
// under its name.
const assets::Registration reg("tablebet", WriteSicbo);

// ---- roulette (Game003) ----

QColor NumberColour(int n) {
    // Colour 0 is green, 1 red and the rest black. The table, the wheel ring and the history strip
    // all ask here, so a number has one colour throughout.
    const int c = roulette::PocketColour(n);
    return c == 0 ? QColor(0, 140, 60) : c == 1 ? QColor(190, 30, 30) : QColor(25, 25, 25);
}

// The layout drawn from the outlines the game hits: numbers in their
// colours, the outside bets named, the split, corner, street and line
// strips outlined.
QImage RouletteTable() {
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(QColor(0, 90, 40));
    // Areas 1 to 37 are the numbers 0 to 36, hence a - 1. Red (46) and black (47) are tested
    // before the range up to 49, which would otherwise paint them green. Everything from 50 up is
    // a strip between numbers.
    const auto boxes = PaintAreas(img, roulette::kAreas, tablebet::RouletteAreaAt, [](int a) {
        if (a <= 37) return NumberColour(a - 1);
        if (a == 46) return QColor(190, 30, 30);
        if (a == 47) return QColor(25, 25, 25);
        if (a <= 49) return QColor(0, 110, 60);
        return QColor(0, 100, 70);
    });
    QPainter p(&img);
    // Entry 0 belongs to area 38: three columns, three dozens, then 44 to 49. Red is therefore 46
    // - 38 = 8 and black 9, matching the two fills above.
    const char* outside[] = {"2to1", "2to1", "2to1", "1st 12", "2nd 12", "3rd 12",
                             "1-18", "雙",   "紅",   "黑",     "單",     "19-36"};
    // The loop ends at 49, so the strips above it are outlined but carry no text.
    for (int a = 1; a <= 49; ++a) {
        const auto& bx = boxes[a];
        if (bx.r < 0) continue;
        const QString text = a <= 37 ? QString::number(a - 1) : QString::fromUtf8(outside[a - 38]);
        Label(p, QRect(bx.l, bx.t, bx.r - bx.l + 1, bx.b - bx.t + 1), text, a <= 37 ? 16 : 15);
    }
    Label(p, QRect(480, 40, 200, 40), QString::fromUtf8("輪盤"), 24, QColor(255, 230, 120));
    return img;
}

constexpr int kWheelSize = 400;
constexpr double kPi = 3.14159265358979323846;

// A point at angle degrees clockwise from the top, radius r from the centre.
QPointF OnWheel(double degrees, double r, double centre = kWheelSize / 2.0) {
    // The picture's y grows downwards, so subtracting the cosine puts 0 degrees at the top and the
    // sine makes angles run clockwise. For example 90 degrees at radius 165 gives (365, 200), to
    // the right of the centre.
    const double rad = degrees * kPi / 180.0;
    return {centre + r * std::sin(rad), centre - r * std::cos(rad)};
}

// Picture 1: the numbered ring; pocket n at its angle, the ball rests at the
// ring's inner radius.
QImage WheelRing() {
    QImage img = Blank(kWheelSize, kWheelSize);
    QPainter p(&img);
    // Without smoothing, the shapes' edge pixels are not blends, so the rim of the hole cut below
    // does not mix pocket colours with assets::kTransparent.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRectF outer(10, 10, kWheelSize - 20, kWheelSize - 20);
    for (int n = 0; n <= 36; ++n) {
        // The table's angle runs clockwise from the top, so it is turned into Qt's with 90 - a,
        // and the pie starts half a pocket before that to be centred on it. Pocket angle 0 gives
        // start 1361 and span 156 after truncation, or 9.75 degrees, close to a 37th of the circle
        // (9.73).
        const int a = roulette::kPocketAngle[n];
        // Qt counts from 3 o'clock anticlockwise in 1/16 degrees.
        const int start = int((90 - a - 4.9) * 16), span = int(9.8 * 16);
        p.setPen(QPen(QColor(220, 190, 90), 1));
        p.setBrush(NumberColour(n));
        p.drawPie(outer, start, span);
        // Radius 165 lies between the hole at 118 and the outer edge at 190. The text box is
        // centred on that point and stays upright at every angle.
        const QPointF c = OnWheel(a, 165);
        Label(p, QRect(int(c.x()) - 12, int(c.y()) - 9, 24, 18), QString::number(n), 12);
    }
    p.setPen(Qt::NoPen);
    // The pies reach the centre, so the middle is painted out last; doing it before the loop would
    // let the pies cover it again. The radius of 118 is the same as the hub's disc in WheelHub.
    p.setBrush(assets::kTransparent);
    p.drawEllipse(QPointF(kWheelSize / 2.0, kWheelSize / 2.0), 118, 118);
    return img;
}

QImage WheelHub() {
    // This picture is 4 pixels larger than the ring, so its centre is at 202 instead of 200. To
    // share a centre with the ring, it must be placed 2 pixels further left and up.
    QImage img = Blank(kWheelSize + 4, kWheelSize + 4);
    QPainter p(&img);
    p.setPen(QPen(QColor(200, 170, 60), 3));
    p.setBrush(QColor(120, 70, 30));
    p.drawEllipse(QPointF(202, 202), 118, 118);
    p.setBrush(QColor(210, 180, 80));
    p.drawEllipse(QPointF(202, 202), 30, 30);
    // Four spokes a quarter turn apart, from the rim of the small disc almost to that of the large
    // one. The centre has to be passed, because OnWheel otherwise assumes 200.
    for (int i = 0; i < 4; ++i) p.drawLine(OnWheel(90 * i, 30, 202), OnWheel(90 * i, 110, 202));
    return img;
}

QImage WheelBase() {
    QImage img = Blank(kWheelSize, kWheelSize);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 40, 20));
    p.drawEllipse(QPointF(200, 200), 199, 199);
    return img;
}

QImage WheelShine() {
    QImage img = Blank(kWheelSize, kWheelSize);
    QPainter p(&img);
    p.setPen(QPen(QColor(255, 250, 220), 2));
    // With no brush only the thin ring near the rim is drawn, and the rest stays as Blank left it.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(200, 200), 196, 196);
    return img;
}

QImage RouletteChips(QColor rim) {
    // The sheet's length follows the game's own list of denominations, so a value added there gets
    // a cell here.
    const int n = int(tablebet::kChipDenominations.size());
    return Cells(n, 24, 26, n, [&](int i, QPainter& p) {
        const int v = tablebet::kChipDenominations[i];
        // The hue moves 40 degrees per denomination, and the remainder keeps it within 0 to 359; a
        // tenth value would repeat the first hue. From 1000 up the label is shortened by whole
        // division, so 5000 reads "5k".
        ChipFace(p, QRect(1, 2, 21, 21), QColor::fromHsv(40 * i % 360, 170, 230),
                 QPen(rim, 2, Qt::DashLine), QRect(0, 0, 24, 26),
                 v >= 1000 ? QString::number(v / 1000) + "k" : QString::number(v), 8, Qt::black);
    });
}

// Button faces of the usual room; "BtnCoin5.src" is the 500 of a level-1 room 3.
constexpr int kButtonValues[5] = {100, 1000, 5000, 10000, 500};
constexpr int kInfoW = 144, kInfoH = 82;

// Works like WriteSicbo: each result is gathered in ok and a failure does not stop the files after
// it. Only the settings file at the end depends on the earlier results.
bool WriteRoulette(const path& stage) {
    const path dir = stage / "Dunmoral" / "Game003";
    bool ok = true;
    auto bmp = [&](const std::string& name, const QImage& img) {
        ok &= assets::WriteBmp(dir / name, img);
    };
    auto box = [&](const char* name, int w, int h, QColor c, const char* label) {
        bmp(name, Box(w, h, c, QString::fromUtf8(label)));
    };
    auto button = [&](const std::string& name, int w, int h, const QString& label, QColor c) {
        bmp(name, assets::ButtonStrip(w, h, label, c));
    };
    bmp("Table.src", RouletteTable());
    bmp("Roulette00.src", WheelShine());
    bmp("Roulette01.src", WheelRing());
    bmp("Roulette02.src", WheelHub());
    bmp("Roulette03.src", WheelBase());
    {
        QImage ball = Blank(16, 16);
        QPainter p(&ball);
        p.setPen(QPen(QColor(150, 150, 150), 1));
        p.setBrush(QColor(250, 250, 250));
        p.drawEllipse(1, 1, 13, 13);
        bmp("Ball.src", ball);
    }
    box("Panel.src", 100, 24, QColor(250, 240, 200), "");
    // Ten digits and then a colon in cell 10.
    bmp("Number.src", Cells(11, 8, 16, 11, [](int i, QPainter& p) {
            Label(p, QRect(0, 0, 8, 16), i < 10 ? QString::number(i) : QString(":"), 12,
                  QColor(30, 30, 30));
        }));
    // The cell number is the pocket number itself, 0 to 36, with no offset, unlike the table's
    // areas, which start at 1.
    bmp("History.src", Cells(37, 16, 32, 37, [](int n, QPainter& p) {
            p.fillRect(0, 0, 16, 32, NumberColour(n));
            Label(p, QRect(0, 0, 16, 32), QString::number(n), 9);
        }));
    bmp("Hint.src", Cells(2, 97, 71, 2, [](int i, QPainter& p) {
            p.fillRect(0, 0, 97, 71, i == 0 ? QColor(30, 120, 40) : QColor(140, 30, 30));
            Label(p, QRect(0, 0, 97, 71), QString::fromUtf8(i == 0 ? "請下注" : "停止下注"), 17);
        }));
    // Cell 0 is the message for too high a bet, cell 1 for too low. The caption takes only rows 6
    // to 45 of 82, so the lower part of the panel stays free.
    bmp("Info.src", Cells(2, kInfoW, kInfoH, 2, [](int i, QPainter& p) {
            p.fillRect(0, 0, kInfoW, kInfoH, QColor(40, 40, 90));
            p.setPen(QPen(QColor(240, 220, 120), 2));
            p.drawRect(1, 1, kInfoW - 3, kInfoH - 3);
            Label(p, QRect(0, 6, kInfoW, 40),
                  QString::fromUtf8(i == 0 ? "超過押注上限" : "未達最低押注"), 16);
        }));
    bmp("InfoNumber.src", Digits(16, 22, QColor(255, 230, 0)));
    bmp("Time.src", Digits(24, 36, QColor(255, 255, 255)));
    bmp("WinNumber.src", Digits(16, 24, QColor(255, 210, 0)));
    box("Win.src", 120, 40, QColor(170, 120, 0), "贏得");
    {
        QImage mark = Blank(48, 50);
        QPainter p(&mark);
        p.setPen(QPen(QColor(255, 255, 0), 4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(3, 3, 42, 44);
        bmp("Mark.src", mark);
    }
    bmp("CoinAll.src", RouletteChips(Qt::white));
    bmp("MoneyStatusAll.src", RouletteChips(QColor(60, 60, 60)));
    box("Wait.src", 320, 120, QColor(20, 20, 40), "");
    {
        // The words are kept apart from their panel, on a blank ground of the same 320 x 120 size,
        // so both line up when drawn at one position.
        QImage word = Blank(320, 120);
        QPainter p(&word);
        Label(p, QRect(0, 0, 320, 120), QString::fromUtf8("請等待下一局"), 26,
              QColor(255, 230, 120));
        bmp("WaitWord.src", word);
    }
    {
        QImage exit = Box(800, 600, QColor(20, 30, 50), QString());
        QPainter p(&exit);
        Label(p, QRect(0, 100, 800, 60), QString::fromUtf8("遊戲結算"), 32, QColor(255, 220, 120));
        Label(p, QRect(200, 238, 150, 30), QString::fromUtf8("原有分數"), 18);
        Label(p, QRect(200, 280, 150, 30), QString::fromUtf8("目前分數"), 18);
        bmp("ExitBG.src", exit);
    }
    box("InfoBlock.src", 190, 78, QColor(10, 30, 20), "");
    // File names count from 1 and the values from 0: BtnCoin1.src shows 100 and BtnCoin5.src shows
    // 500, out of ascending order.
    for (int i = 1; i <= 5; ++i)
        button("BtnCoin" + std::to_string(i) + ".src", 42, 35,
               QString::number(kButtonValues[i - 1]), QColor(150, 110, 30));
    button("BtnConfirm.src", 124, 40, QString::fromUtf8("確定"), QColor(160, 110, 20));
    button("BtnRebet.src", 124, 40, QString::fromUtf8("續押"), QColor(40, 120, 40));
    button("BtnExit.src", 89, 39, QString::fromUtf8("離開"), QColor(120, 40, 40));
    const char* named[] = {"BallStart.wav", "BallStop.wav", "Coin.wav",   "Bell_1.wav",
                           "Bell_2.wav",    "Button.wav",   "BetMax.wav", "BG.wav",
                           "BetStart.wav",  "BetStop.wav"};
    for (int i = 0; i < 10; ++i) ok &= assets::WriteTone(dir / named[i], 300 + 30 * i, 150);
    for (int n = 0; n <= 36; ++n) {
        char file[16];
        // Two digits with a leading zero, No00.wav to No36.wav. Each name is 8 characters and its
        // end mark, well within the 16 bytes.
        std::snprintf(file, sizeof file, "No%02d.wav", n);
        ok &= assets::WriteTone(dir / file, 500 + 10 * n, 200);
    }
    for (const char* f : {"ResultRed.wav", "ResultBlack.wav", "YouWin.wav"})
        ok &= assets::WriteTone(dir / f, 880, 200);
    // The settings file lies beside the Game003 directory, not in it.
    auto ini = assets::IniFile::Open(stage / "Dunmoral" / "Game003.ini");
    ini.Set("MoneyFunction", "Enable", 1);
    ini.Set("MoneyFunction", "Left", 620);
    ini.Set("MoneyFunction", "top", 8);
    // Save is called only if every picture and sound was written, because && stops at a false ok.
    // The result is then that of the save.
    return ok && ini.Save();
}

// Registered under a name of its own, separate from the sic bo set.
const assets::Registration rouletteReg("tablebet_roulette", WriteRoulette);

}  // namespace
