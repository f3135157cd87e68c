// The baccarat game's sample media in Dunmoral/Game020: the table drawn from
// the same hit rectangles the game tests, the cards, the dealer's hand cut
// into its poses, the dolls, chips, digits, the shoe, the history, the own
// areas' highlights, buttons and the ten sounds; and "Game020.ini" beside
// the program.
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BaccaratRules.h"
#include "BaccaratShow.h"
#include "TableDrawing.h"
#include "assets/Writer.h"
#include "tablebet/Tables.h"

namespace {

using assets::fs::path;
using tabledraw::Blank;
using tabledraw::Cells;
using tabledraw::ChipFace;
using tabledraw::Label;

// Indexed by area number: tie, player, banker. The fills below and the pictures Result1 to Result3
// keep the same order and colours.
const char* const kAreaWords[3] = {"和", "閒", "莊"};
const QColor kAreaFill[3] = {{30, 120, 60}, {30, 70, 150}, {150, 40, 40}};

// right and bottom are exclusive, so the width is the plain difference; a QRect made from two
// corner points would be one pixel larger each way.
QRect ToQRect(const tablebet::Rect& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The table: each seat's three areas exactly where the game hits them.
QImage Table() {
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(QColor(0, 80, 45));
    QPainter p(&img);
    p.setBrush(QColor(0, 95, 55));
    p.setPen(QPen(QColor(200, 170, 90), 3));
    // The ellipse reaches down to y 640 in a picture 600 high, so its lower edge is cut off by the
    // picture.
    p.drawEllipse(QRect(60, 120, 680, 520));
    // The dealer's card places.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(220, 220, 180), 1, Qt::DashLine));
    // Hand 0 is the player's and hand 1 the banker's.
    for (int h = 0; h < 2; ++h) {
        const int x0 = h == 0 ? baccarat::kHand0X : baccarat::kHand1X;
        // The frame begins 20 px left of the first card place and ends at x0 + 2 * kCardSpacing.
        p.drawRect(x0 - 20, baccarat::kCardY - 4, 2 * baccarat::kCardSpacing + 20, 108);
        Label(p, QRect(x0, baccarat::kCardY + 146, 140, 20), QString::fromUtf8(h ? "莊" : "閒"), 16,
              QColor(240, 220, 150));
    }
    for (int s = 0; s < tablebet::kBaccaratSeats; ++s)
        for (int a = 0; a < tablebet::kBaccaratAreas; ++a) {
            const QRect r = ToQRect(tablebet::kBaccaratBetRects[size_t(s)][size_t(a)]);
            p.setBrush(kAreaFill[a]);
            p.setPen(QPen(QColor(240, 220, 120), 2));
            // drawRect's outline runs one pixel beyond a QRect's right and bottom edge, so one is
            // taken off to keep it over the hit area.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            Label(p, r, QString::fromUtf8(kAreaWords[a]), 16);
        }
    Label(p, QRect(250, 560, 300, 30), QString::fromUtf8("百家樂"), 22, QColor(255, 230, 120));
    return img;
}

// The own seat's highlight: its three areas' outlines, from its place.
QImage Sense(int seat) {
    // The picture's origin is the seat's highlight place, and its size reaches to the farthest
    // right and bottom edge of the seat's areas. An area that began left of or above that place
    // would be cut.
    const auto at = baccarat::kSeatPlaces[size_t(seat)].highlight;
    int w = 1, h = 1;
    for (const auto& r : tablebet::kBaccaratBetRects[size_t(seat)])
        w = std::max(w, r.right - at.x), h = std::max(h, r.bottom - at.y);
    QImage img = Blank(w, h);
    QPainter p(&img);
    for (const auto& r : tablebet::kBaccaratBetRects[size_t(seat)]) {
        // Shifts from table to picture coordinates: with the highlight at x 100, an area starting
        // at x 120 is filled from x 20. Drawn at its place, the picture then covers the areas
        // exactly.
        p.fillRect(ToQRect(r).translated(-at.x, -at.y), QColor(255, 255, 160));
    }
    return img;
}

// A card code is suit * 13 + rank, both from 0: code 27 has 27 / 13 = 2 and 27 % 13 = 1, the two
// of clubs.
const char* const kRanks[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
const char* const kSuits[4] = {"♠", "♥", "♣", "♦"};

// Takes its size from the caller, so it serves the full back, the narrowing turning frames and the
// smaller backs in Poke.src. The stripes are 10 px apart and stop short of the rounded rim.
void CardBack(QPainter& p, int w, int h, QColor c) {
    p.setBrush(c);
    p.setPen(QPen(Qt::white, 3));
    p.drawRoundedRect(2, 2, w - 4, h - 4, 8, 8);
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    for (int x = 10; x < w - 6; x += 10) p.drawLine(x, 8, x, h - 8);
}

// Faces 0-51 (the code is also the cell), the back (52), four turning frames.
QImage Cards() {
    // 57 cells at 13 to a row make 5 rows, so each suit fills one row and the back starts the
    // fifth.
    return Cells(57, 102, 144, 13, [](int i, QPainter& p) {
        if (i == baccarat::kCardBack) return CardBack(p, 102, 144, QColor(30, 60, 150));
        if (i > baccarat::kCardBack) {
            // The turning frames 53 to 56 are 82, 62, 42 and 22 px wide.
            const int w = 102 - (i - 52) * 20;
            // Centres the narrowed card: a width of 82 moves it 10 px right. Cells restores the
            // painter after each cell, so the shift does not reach the next one.
            p.translate((102 - w) / 2, 0);
            return CardBack(p, std::max(w, 12), 144, QColor(60, 90, 180));
        }
        p.setBrush(Qt::white);
        p.setPen(QPen(Qt::black, 2));
        p.drawRoundedRect(2, 2, 98, 140, 8, 8);
        // Hearts and diamonds are suits 1 and 3, so an odd suit number means red ink.
        const QColor ink = (i / 13) % 2 ? QColor(200, 0, 0) : Qt::black;
        Label(p, QRect(4, 4, 40, 30), QString::fromUtf8(kRanks[i % 13]), 22, ink);
        Label(p, QRect(0, 40, 102, 70), QString::fromUtf8(kSuits[i / 13]), 48, ink);
    });
}

// The hand at rest and reaching out: every pose's rectangle holds a hand.
QImage Hand() {
    // The sheet is just large enough for the farthest right and bottom edge of the poses, so
    // changing kHandPoses resizes it without further edits here.
    int w = 0, h = 0;
    for (const auto& pose : baccarat::kHandPoses)
        w = std::max(w, pose.sx + pose.w), h = std::max(h, pose.sy + pose.h);
    QImage img = Blank(w, h);
    QPainter p(&img);
    for (size_t i = 0; i < baccarat::kHandPoses.size(); ++i) {
        const auto& pose = baccarat::kHandPoses[i];
        const QRect r(pose.sx, pose.sy, pose.w, pose.h);
        p.setBrush(QColor(235, 195, 160));
        p.setPen(QPen(QColor(120, 80, 50), 2));
        // The hand takes the middle half of the pose down to two thirds of its height, and the
        // dark sleeve below goes on from there. In a pose 120 by 90 the hand spans x 30 to 90 and
        // y 2 to 60, the sleeve x 40 to 80 and y 60 to 88.
        p.drawRoundedRect(r.adjusted(r.width() / 4, 2, -r.width() / 4, -r.height() / 3), 10, 10);
        p.setBrush(QColor(40, 40, 60));
        p.drawRect(r.adjusted(r.width() / 3, r.height() * 2 / 3, -r.width() / 3, -2));
    }
    return img;
}

// Dolls: cells 0-17, idle, ready, won, lost, the other motion and even.
QImage Dolls() {
    return Cells(18, 88, 100, 18, [](int i, QPainter& p) {
        // Cells 12 to 14 are grey and 5 to 10 gold; the others, 0 to 4, 11 and 15 to 17, are red.
        const QColor body = i >= 12 && i <= 14  ? QColor(110, 110, 140)
                            : i >= 5 && i <= 10 ? QColor(230, 170, 40)
                                                : QColor(200, 80, 80);
        p.setBrush(QColor(240, 210, 180));
        p.setPen(QPen(Qt::black, 2));
        // The head drops by 0, 1 or 2 px from cell to cell, so neighbouring frames differ visibly
        // when played.
        p.drawEllipse(QRect(26, 6 + (i % 3), 36, 36));
        p.setBrush(body);
        p.drawRoundedRect(QRect(18, 44, 52, 50), 10, 10);
        Label(p, QRect(18, 50, 52, 30), QString::number(i), 18, Qt::black);
    });
}

QImage Chips() {
    // One colour for each of the nine denominations, in the order of kChipDenominations. The fifth
    // disc is almost black, so its value is written in white.
    const QColor colours[9] = {{200, 200, 200}, {220, 60, 60},  {60, 120, 230},
                               {60, 190, 90},   {30, 30, 30},   {190, 90, 210},
                               {240, 140, 40},  {60, 200, 200}, {230, 200, 40}};
    return Cells(9, 40, 39, 9, [&](int i, QPainter& p) {
        ChipFace(p, QRect(2, 2, 35, 34), colours[i], QPen(Qt::white, 2, Qt::DashLine),
                 QRect(0, 0, 40, 39), QString::number(tablebet::kChipDenominations[size_t(i)]), 11,
                 i == 4 ? Qt::white : Qt::black);
    });
}

QImage ChipButton(int value) {
    std::vector<QImage> frames;
    // The first look is dull gold with a black rim; the second and third are the same bright gold
    // with a white rim.
    for (int look = 0; look < 3; ++look) {
        QImage f = Blank(40, 39);
        QPainter p(&f);
        ChipFace(p, QRect(2, 2, 35, 34), look == 0 ? QColor(150, 120, 40) : QColor(250, 210, 40),
                 QPen(look == 0 ? Qt::black : Qt::white, 2), QRect(0, 0, 40, 39),
                 QString::number(value), 11, Qt::black);
        frames.push_back(f);
    }
    return assets::Strip(frames);
}

QImage Digits() {
    // The cell index is the digit itself. The cell is filled completely, so no transparent pixels
    // remain around the figure.
    return Cells(10, 34, 37, 10, [](int i, QPainter& p) {
        p.fillRect(0, 0, 34, 37, QColor(20, 20, 20));
        Label(p, QRect(0, 0, 34, 37), QString::number(i), 28, QColor(255, 220, 60));
    });
}

QImage Marks() {
    // Green, blue and red follow the order of kAreaFill: tie, player, banker.
    const QColor c[3] = {{40, 200, 60}, {40, 90, 230}, {220, 40, 40}};
    return Cells(3, 9, 9, 3, [&](int i, QPainter& p) {
        p.setBrush(c[i]);
        p.setPen(Qt::NoPen);
        p.drawEllipse(0, 0, 9, 9);
    });
}

QImage HistoryBackground() {
    QImage img(500, 72, QImage::Format_RGB32);
    img.fill(QColor(245, 245, 235));
    QPainter p(&img);
    p.setPen(QColor(180, 180, 180));
    // Two grids of cells 10 wide and 11 high, which hold the 9 px marks: 30 columns from x 12 to
    // 312 and 17 columns from x 323 to 493. The loops include the last index because n columns
    // need n + 1 lines.
    for (int c = 0; c <= 30; ++c) p.drawLine(12 + c * 10, 2, 12 + c * 10, 68);
    for (int c = 0; c <= 17; ++c) p.drawLine(323 + c * 10, 2, 323 + c * 10, 68);
    // Seven lines close six rows, from y 2 to 2 + 6 * 11 = 68, where the vertical lines end too.
    for (int r = 0; r <= 6; ++r) {
        p.drawLine(12, 2 + r * 11, 312, 2 + r * 11);
        p.drawLine(323, 2 + r * 11, 493, 2 + r * 11);
    }
    return img;
}

QImage LeaveScreen() {
    QImage img = assets::LabelledBox(800, 600, QColor(20, 30, 50), QString());
    QPainter p(&img);
    Label(p, QRect(0, 100, 800, 60), QString::fromUtf8("遊戲結算"), 32, QColor(255, 220, 120));
    const char* lines[3] = {"玩家", "原有分數", "目前分數"};
    const int ys[3] = {198, 243, 285};
    // Draws the captions alone, in the column from x 210 to 350; no name or amount is part of the
    // picture. Each caption's box starts 6 px above its y.
    for (int i = 0; i < 3; ++i)
        Label(p, QRect(210, ys[i] - 6, 140, 28), QString::fromUtf8(lines[i]), 18);
    return img;
}

// Failures are gathered with &=, which still runs the call on its right, so one file that cannot
// be written does not keep the others from being made. The result is true only if all writes
// succeeded.
bool WriteBaccarat(const path& stage) {
    const path dir = assets::GameFolder(stage, 20);
    bool ok = true;
    auto bmp = [&](const std::string& name, const QImage& img) {
        // The .src files are ordinary bitmaps; WriteBmp pays no attention to the extension.
        ok &= assets::WriteBmp(dir / name, img);
    };
    auto box = [&](const char* name, int w, int h, QColor c, const char* label) {
        bmp(name, assets::LabelledBox(w, h, c, QString::fromUtf8(label)));
    };
    auto button = [&](const char* name, int w, int h, const char* label, QColor c) {
        bmp(name, assets::ButtonStrip(w, h, QString::fromUtf8(label), c));
    };
    bmp("Table.src", Table());
    box("Panel.src", 180, 72, QColor(30, 30, 60), "");
    box("ChunMark.src", 30, 30, QColor(200, 150, 20), "莊");
    bmp("DollB.src", Dolls());
    bmp("CoinAll.src", Chips());
    // The values appear on the three chip buttons in this order, in BtnCoin1.src to BtnCoin3.src.
    const int values[3] = {100, 500, 1000};
    for (int i = 0; i < 3; ++i)
        bmp("BtnCoin" + std::to_string(i + 1) + ".src", ChipButton(values[i]));
    bmp("Time.src", Digits());
    box("Wait.src", 260, 50, QColor(40, 40, 90), "請等待本局結束");
    box("WaitOtherMan.src", 260, 50, QColor(40, 40, 90), "等待其他玩家");
    bmp("PokeAll.src", Cards());
    box("PokeCase.src", 140, 80, QColor(90, 50, 20), "牌靴");
    // Four card backs side by side that differ only in colour: blue, red, green, purple.
    bmp("Poke.src", Cells(4, 86, 63, 4, [](int i, QPainter& p) {
            const QColor c[4] = {{30, 60, 150}, {150, 30, 30}, {30, 120, 60}, {100, 40, 120}};
            CardBack(p, 86, 63, c[i]);
        }));
    // w and h are the size of one look; the file holds three of them, so this one is 255 by 42.
    button("BtnAgain.src", 85, 42, "續押", QColor(40, 120, 40));
    button("BtnClear.src", 85, 42, "清除", QColor(150, 40, 40));
    button("BtnReady.src", 85, 42, "完成", QColor(160, 110, 20));
    box("Result1.src", 300, 90, QColor(30, 120, 60), "和局");
    box("Result2.src", 300, 90, QColor(30, 70, 150), "閒家贏");
    box("Result3.src", 300, 90, QColor(150, 40, 40), "莊家贏");
    button("BtnExit.src", 89, 39, "離開", QColor(120, 40, 40));
    bmp("ExitBG.src", LeaveScreen());
    button("BtnHistory.src", 25, 71, "路", QColor(40, 40, 150));
    bmp("Hand.src", Hand());
    bmp("HistoryBG.src", HistoryBackground());
    bmp("HistoryMark.src", Marks());
    // The file is numbered by the seat's label plus one, not by its index s, while the picture
    // shows the areas of seat s. A label of 4 gives Sense05.src.
    for (int s = 0; s < 8; ++s) {
        char name[32];
        std::snprintf(name, sizeof name, "Sense%02d.src",
                      baccarat::kSeatPlaces[size_t(s)].label + 1);
        bmp(name, Sense(s));
    }
    for (const char* mp3 : {"Music.mp3", "Coin.mp3", "Win.mp3", "Loss.mp3", "Time.mp3",
                            "ManInto.mp3", "GetPoke.mp3", "OpenPoke.mp3"})
        ok &= assets::WriteSilentMp3(dir / mp3);
    ok &= assets::WriteTone(dir / "ManLeave.wav", 330, 150);
    // Reads the file before changing it, so keys that are already there outlive the three set
    // below. With no file yet, Save creates one holding just this section.
    auto ini = assets::IniFile::Open(stage / "Dunmoral" / "Game020.ini");
    ini.Set("MoneyFunction", "Enable", 1);
    ini.Set("MoneyFunction", "Left", 480);
    ini.Set("MoneyFunction", "top", 566);
    ok &= ini.Save();
    return ok;
}

// Constructed before main, this object enters the writer under its name, which is why nothing else
// in this file refers to WriteBaccarat.
const assets::Registration reg("baccarat", WriteBaccarat);

}  // namespace
