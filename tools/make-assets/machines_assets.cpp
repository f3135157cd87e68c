// The machine games' sample media: Dunmoral/Game004 (the fruit machine) and
// Dunmoral/Game006 (the video poker), each with the template's shared
// pictures and tones.
#include <QPainter>
#include <QPen>
#include <array>
#include <string>

#include "assets/Writer.h"

namespace {

using assets::fs::path;

// The reel strips of the fruit machine, as the game lands them.
constexpr std::array<std::array<int, 21>, 3> kStrips = {{
    {1, 3, 4, 7, 6, 5, 7, 2, 5, 7, 6, 2, 3, 5, 7, 1, 6, 5, 4, 8, 6},
    {1, 3, 6, 7, 2, 3, 6, 7, 3, 4, 1, 6, 7, 3, 4, 6, 7, 5, 3, 6, 8},
    {1, 7, 5, 6, 3, 7, 6, 3, 4, 7, 4, 6, 3, 7, 5, 6, 2, 8, 5, 6, 3},
}};
// Indexed directly by the numbers in kStrips, which run from 1 to 8. Entry 0 only keeps index and
// symbol number equal, as no strip holds a 0. A strip value of 9 would read past the end.
const QColor kSymbolColors[9] = {{0, 0, 0},       {220, 40, 40},  {240, 200, 40},
                                 {250, 140, 30},  {140, 60, 180}, {60, 180, 60},
                                 {230, 110, 160}, {60, 120, 230}, {250, 250, 250}};

// The fill is needed because a new QImage holds undefined pixels. RGB32 carries no alpha, so
// whatever a caller leaves unpainted is marked as see-through only by being exactly this green.
QImage Blank(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(assets::kTransparent);
    return img;
}

// Leaves LabelledBox's rounded argument at false, so the box has square corners. The label is a
// UTF-8 literal, and an empty one gives a plain bordered bar.
QImage Box(int w, int h, QColor fill, const char* label, QColor text = Qt::white) {
    return assets::LabelledBox(w, h, fill, QString::fromUtf8(label), text);
}

// The place in the list is the cell's number in the picture. Every frame is w wide, so cell n
// starts at x = n * w; adding a text in the middle shifts all later ones.
QImage Cells(int w, int h, std::initializer_list<std::pair<QColor, const char*>> cells) {
    std::vector<QImage> frames;
    for (const auto& [c, label] : cells) frames.push_back(Box(w, h, c, label));
    return assets::Strip(frames);
}

// The rounded shape leaves its corners and a thin margin green, so the background shows through
// there when the lamp is drawn over the ring.
QImage Lamp(int cell) {
    // 0 dark, 1 idle, 2 lit: the mask glows over the ring's fruit.
    QImage img = Blank(64, 57);
    QPainter p(&img);
    const QColor c = cell == 2   ? QColor(255, 40, 40)
                     : cell == 1 ? QColor(200, 80, 80)
                                 : QColor(90, 20, 20);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(c);
    p.drawRoundedRect(3, 3, 58, 51, 8, 8);
    return img;
}

// Reel is 0 to 2, a row of kStrips. The picture is 23 * 43 = 989 pixels tall, while one full turn
// is 21 * 43 = 903.
QImage Strip(int reel) {
    // 21 cells of 43 pixels and the first two again, for windows past 817.
    constexpr int w = 51, h = 43;
    QImage img(w, h * 23, QImage::Format_RGB32);
    img.fill(QColor(250, 245, 230));
    QPainter p(&img);
    p.setFont(assets::ChineseFont(22, true));
    for (int k = 0; k < 23; ++k) {
        // The remainder makes cells 21 and 22 repeat cells 0 and 1. Reel 0 thus ends 8, 6, 1, 3,
        // and a window that runs over the end of the turn still shows the right symbols.
        const int s = kStrips[size_t(reel)][size_t(k % 21)];
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(kSymbolColors[s]);
        p.drawEllipse(6, k * h + 3, w - 12, h - 6);
        // Symbols 8 (near white) and 2 (yellow) have pale discs on which a white number would be
        // hard to read. A change in kSymbolColors may need a change here.
        p.setPen(s == 8 || s == 2 ? Qt::black : Qt::white);
        p.drawText(QRect(0, k * h, w, h), Qt::AlignCenter, QString::number(s));
    }
    return img;
}

QImage FruitBackground() {
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(QColor(30, 20, 60));
    QPainter p(&img);
    // Runs parallel to ring below: entry i is the number printed in the cell at ring[i]. The
    // values span 0 to 8, the same range as the bet labels at the bottom, not the 1 to 8 of the
    // reel strips.
    constexpr int kFruitOfLamp[30] = {6, 6, 5, 5, 4, 4, 4, 3, 3, 2, 2, 6, 6, 3, 8,
                                      8, 8, 5, 5, 0, 0, 0, 7, 7, 1, 1, 1, 3, 2, 2};
    // Top left corners, clockwise from the upper left and 58 apart: 11 along the top, 4 down the
    // right, 11 back along the bottom, 4 up the left. Each corner appears once, which gives 30.
    const int ring[30][2] = {{100, 122}, {158, 122}, {216, 122}, {274, 122}, {332, 122},
                             {390, 122}, {448, 122}, {506, 122}, {564, 122}, {622, 122},
                             {680, 122}, {680, 180}, {680, 238}, {680, 296}, {680, 354},
                             {680, 412}, {622, 412}, {564, 412}, {506, 412}, {448, 412},
                             {390, 412}, {332, 412}, {274, 412}, {216, 412}, {158, 412},
                             {100, 412}, {100, 354}, {100, 296}, {100, 238}, {100, 180}};
    p.setFont(assets::ChineseFont(20, true));
    for (int i = 0; i < 30; ++i) {
        // The cell is a Lamp picture of 64 x 57 less 4 pixels on each side, hence 56 x 49. Change
        // both sizes together.
        const QRect r(ring[i][0] + 4, ring[i][1] + 4, 56, 49);
        p.setPen(QPen(QColor(200, 200, 220), 1));
        p.setBrush(QColor(60, 50, 100));
        p.drawRect(r);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, QString::number(kFruitOfLamp[i]));
    }
    p.setBrush(QColor(10, 10, 20));
    p.setPen(QPen(QColor(220, 180, 60), 2));
    p.drawRect(300, 250, 236, 100);  // reel windows
    p.setFont(assets::ChineseFont(14));
    p.setPen(QColor(255, 230, 150));
    p.drawText(QRect(384, 200, 120, 18), Qt::AlignLeft, QString::fromUtf8("點數"));
    p.drawText(QRect(150, 300, 60, 18), Qt::AlignLeft, QString::fromUtf8("贏分"));
    p.drawText(QRect(150, 326, 60, 18), Qt::AlignLeft, QString::fromUtf8("獎勵"));
    p.drawText(QRect(580, 282, 80, 18), Qt::AlignLeft, QString::fromUtf8("押注"));
    p.drawText(QRect(600, 30, 120, 18), Qt::AlignLeft, QString::fromUtf8("彩金"));
    p.setPen(QColor(200, 200, 255));
    // The spacing is uneven, so these are listed and not computed; index f is also the number
    // drawn.
    const int betX[9] = {104, 160, 202, 244, 302, 362, 402, 444, 504};
    for (int f = 0; f < 9; ++f)
        p.drawText(QRect(betX[f], 495, 30, 16), Qt::AlignLeft, QString::number(f));
    p.setFont(assets::ChineseFont(28, true));
    p.setPen(QColor(255, 200, 60));
    p.drawText(QRect(0, 40, 800, 40), Qt::AlignCenter, QString::fromUtf8("水果盤"));
    return img;
}

// Collects the result of a whole folder. A failed write clears ok for good but does not stop the
// later ones, so the generator writes what it can and reports failure at the end. The writers
// create dir themselves.
struct Folder {
    path dir;
    bool ok = true;
    // The content is a BMP whatever ending the name has; the callers here use ".src".
    void Pic(const char* name, const QImage& img) { ok &= assets::WriteBmp(dir / name, img); }
    void Tone(const char* name, double hz, int ms) { ok &= assets::WriteTone(dir / name, hz, ms); }
};

// What both machine games carry: notices, the bet limit, buttons and tones.
void WriteTemplateMedia(Folder& f) {
    // Three cells of 144 make a picture 432 wide, with the notice number choosing the cell: 0 too
    // few points, 1 connection ended, 2 waiting for the deal.
    f.Pic("Talk.src", Cells(144, 82,
                            {{QColor(150, 60, 0), "點數不足"},
                             {QColor(150, 0, 0), "連線結束"},
                             {QColor(0, 90, 140), "等待發牌"}}));
    f.Pic("MaxMin.src", Box(144, 82, QColor(120, 0, 120), "押注上限"));
    // Ten cells of 12 pixels, so digit d starts at x = 12 * d: 7 is at 84.
    f.Pic("MaxMinNum.src", assets::DigitStrip(12, 18, QColor(255, 255, 0)));
    f.Pic("BtnRed.src", assets::ButtonStrip(40, 36, "", QColor(200, 30, 30)));
    f.Pic("BtnStart.src",
          assets::ButtonStrip(48, 30, QString::fromUtf8("開始"), QColor(30, 140, 30)));
    f.Pic("BtnExit.src",
          assets::ButtonStrip(58, 30, QString::fromUtf8("離開"), QColor(90, 90, 90)));
    const struct {
        const char* name;
        double hz;
        int ms;
    } tones[] = {
        {"60_press.wav", 880, 60}, {"54_notouch.wav", 180, 120}, {"21_win.wav", 660, 300},
        {"12_loss.wav", 150, 300}, {"run8_pcm.wav", 440, 400},   {"stop7_pcm.wav", 520, 60},
        {"money7.wav", 990, 40},   {"71_back.wav", 600, 50},     {"runOne.wav", 500, 80}};
    // Each tone goes through f.Tone, so a failed WAV also clears the folder's ok.
    for (const auto& t : tones) f.Tone(t.name, t.hz, t.ms);
}

bool WriteFruit(const path& stage) {
    Folder f{assets::GameFolder(stage, 4)};
    WriteTemplateMedia(f);
    f.Pic("Pelo.src", FruitBackground());
    f.Pic("Tooth.src", Box(68, 20, QColor(80, 80, 80), "自動"));
    f.Pic("ToothPick.src", Box(46, 20, QColor(0, 160, 0), "自動中"));
    // The order must follow Lamp's numbering, since the state picks the cell: at 64 pixels each,
    // the lit lamp starts at x = 128.
    f.Pic("RedMask.src", assets::Strip({Lamp(0), Lamp(1), Lamp(2)}));
    // Files count from 1 and reels from 0, so reel 0 becomes "Fruit1.src". The temporary string
    // lives until the call to Pic ends, which keeps the c_str() pointer valid. Unqualified Strip
    // is the reel drawing above, not assets::Strip.
    for (int r = 0; r < 3; ++r) f.Pic(("Fruit" + std::to_string(r + 1) + ".src").c_str(), Strip(r));
    {
        // Only the top 30 rows are white; the remaining 62 stay green and so count as transparent.
        QImage up = Blank(232, 92);
        QPainter p(&up);
        p.fillRect(0, 0, 232, 30, QColor(255, 255, 255));
        f.Pic("Up3.src", up);
    }
    {
        QImage line(226, 6, QImage::Format_RGB32);
        line.fill(QColor(255, 0, 0));
        f.Pic("RedLine.src", line);
    }
    {
        QImage light = Blank(30, 30);
        QPainter p(&light);
        p.setBrush(QColor(255, 255, 120));
        // Without this the default pen would put a black outline around the disc.
        p.setPen(Qt::NoPen);
        p.drawEllipse(2, 2, 26, 26);
        f.Pic("Light.src", light);
    }
    f.Pic("SeleMultiple.src", Box(40, 22, QColor(255, 220, 0), "倍", Qt::black));
    f.Pic("LightRed.src", Box(110, 10, QColor(255, 0, 0), ""));
    f.Pic("LightDark.src", Box(110, 10, QColor(80, 0, 0), ""));
    f.Pic("NumReds.src", assets::DigitStrip(12, 18, QColor(255, 60, 60)));
    f.Pic("BtnStart.src",
          assets::ButtonStrip(48, 30, QString::fromUtf8("開始"), QColor(30, 140, 30)));
    f.Pic("BtnExit.src",
          assets::ButtonStrip(58, 30, QString::fromUtf8("離開"), QColor(90, 90, 90)));
    f.Pic("BtnLeft.src", assets::ButtonStrip(40, 30, QString::fromUtf8("左"), QColor(30, 30, 160)));
    f.Pic("BtnRight.src",
          assets::ButtonStrip(54, 30, QString::fromUtf8("右"), QColor(30, 30, 160)));
    return f.ok;
}

// Runs during static initialisation and enters the generator in the shared map. The name is both
// its key and its place in the order, so it must be unique: a second registration under it would
// replace this one.
const assets::Registration fruitReg("machines_fruit", WriteFruit);

// All 58 cells are 102 x 144, the narrowed ones included, so a strip of them has a fixed pitch.
QImage Card(int cell) {
    // 0-51 the faces, 52 the back, 53-57 the turn narrowing to an edge.
    constexpr int w = 102, h = 144;
    QImage img = Blank(w, h);
    QPainter p(&img);
    // Must return before the rank and suit lookup: cell 52 would give suit 4, past the end of
    // kSuits.
    if (cell == 52 || cell > 52) {
        // Each turn step takes 9 pixels off both sides, so the card stays centred. Cell 53 is 80
        // wide; cell 57 has inset 45 and is 8 wide, from x = 47.
        const int inset = cell > 52 ? (cell - 52) * 9 : 0;
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(QColor(30, 60, 160));
        p.drawRoundedRect(QRect(2 + inset, 2, w - 4 - 2 * inset, h - 4), 8, 8);
        return img;
    }
    static const char* kRanks[13] = {"A", "2", "3",  "4", "5", "6", "7",
                                     "8", "9", "10", "J", "Q", "K"};
    static const char* kSuits[4] = {"♠", "♥", "♣", "♦"};
    // Thirteen ranks to a suit: cell 27 gives rank 1 and suit 2, the 2 of clubs.
    const int rank = cell % 13, suit = cell / 13;
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(250, 250, 250));
    p.drawRoundedRect(QRect(2, 2, w - 4, h - 4), 8, 8);
    // Relies on kSuits alternating black and red, so that odd suits are the red ones. Another
    // order there would colour the cards wrongly.
    p.setPen(suit % 2 ? QColor(200, 0, 0) : Qt::black);
    p.setFont(assets::ChineseFont(30, true));
    p.drawText(QRect(0, 10, w, 50), Qt::AlignCenter, QString::fromUtf8(kRanks[rank]));
    p.setFont(assets::ChineseFont(40));
    p.drawText(QRect(0, 60, w, 70), Qt::AlignCenter, QString::fromUtf8(kSuits[suit]));
    return img;
}

QImage PokerBackground() {
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(QColor(0, 70, 40));
    QPainter p(&img);
    p.setFont(assets::ChineseFont(14));
    p.setPen(QColor(255, 230, 150));
    p.drawText(QRect(144, 44, 100, 18), Qt::AlignLeft, QString::fromUtf8("點數"));
    p.drawText(QRect(360, 44, 100, 18), Qt::AlignLeft, QString::fromUtf8("贏分"));
    p.drawText(QRect(582, 44, 100, 18), Qt::AlignLeft, QString::fromUtf8("押注"));
    // From the highest hand down; the index is the row in the table, 19 pixels apart, so row 7
    // starts at y = 269.
    static const char* kHandNames[8] = {"同花順", "四條", "葫蘆", "同花",
                                        "順子",   "三條", "兩對", "一對J以上"};
    // Only the brush changes here. The pale yellow pen set above still draws the box's border, the
    // hand names and the title.
    p.setBrush(QColor(0, 40, 20));
    p.drawRect(250, 128, 300, 19 * 8 + 6);
    for (int r = 0; r < 8; ++r)
        p.drawText(QRect(262, 136 + 19 * r, 120, 18), Qt::AlignLeft,
                   QString::fromUtf8(kHandNames[r]));
    p.setFont(assets::ChineseFont(24, true));
    p.drawText(QRect(0, 90, 250, 30), Qt::AlignCenter, QString::fromUtf8("撲克"));
    return img;
}

bool WritePoker(const path& stage) {
    Folder f{assets::GameFolder(stage, 6)};
    // Has to come first: BtnStart.src and BtnExit.src are written again below at 58 x 56, and in
    // the other order the template's 30-pixel-high ones would remain.
    WriteTemplateMedia(f);
    f.Pic("BgPoker.src", PokerBackground());
    // Entirely green, so drawn with the transparent colour it shows nothing.
    f.Pic("Blank.src", Blank(4, 4));
    std::vector<QImage> cards;
    for (int c = 0; c < 58; ++c) cards.push_back(Card(c));
    // Card c starts at x = 102 * c, which puts the back, cell 52, at 5304.
    f.Pic("PokerPai.src", assets::Strip(cards));
    f.Pic("Message.src", Cells(242, 18,
                               {{QColor(0, 0, 90), "請押注"},
                                {QColor(0, 0, 90), "請選擇保留的牌"},
                                {QColor(120, 0, 0), "沒有中獎"},
                                {QColor(0, 110, 0), "恭喜中獎"},
                                {QColor(90, 0, 90), "比大小"},
                                {QColor(160, 110, 0), "彩金"}}));
    {
        // As wide as the table of hands in PokerBackground, 300 pixels, and one pixel taller than
        // its row pitch of 19.
        QImage bar(300, 20, QImage::Format_RGB32);
        bar.fill(QColor(255, 0, 0));
        f.Pic("RedBar.src", bar);
    }
    f.Pic("Hold.src", Box(86, 20, QColor(200, 160, 0), "保留", Qt::black));
    f.Pic("NumRed.src", assets::DigitStrip(12, 18, QColor(255, 60, 60)));
    f.Pic("BtnExit.src",
          assets::ButtonStrip(58, 56, QString::fromUtf8("離開"), QColor(90, 90, 90)));
    f.Pic("BtnStart.src",
          assets::ButtonStrip(58, 56, QString::fromUtf8("開始"), QColor(30, 140, 30)));
    f.Pic("BtnSmall.src",
          assets::ButtonStrip(56, 56, QString::fromUtf8("小"), QColor(30, 30, 160)));
    f.Pic("BtnDouble.src",
          assets::ButtonStrip(56, 56, QString::fromUtf8("比倍"), QColor(160, 30, 160)));
    f.Pic("BtnLarge.src",
          assets::ButtonStrip(56, 56, QString::fromUtf8("大"), QColor(160, 30, 30)));
    f.Pic("BtnGetScore.src",
          assets::ButtonStrip(56, 56, QString::fromUtf8("得分"), QColor(160, 120, 0)));
    f.Pic("BtnMoney10.src", assets::ButtonStrip(28, 32, "10", QColor(0, 100, 160)));
    f.Pic("BtnMoney50.src", assets::ButtonStrip(28, 32, "50", QColor(0, 100, 160)));
    f.Pic("BtnMoney100.src", assets::ButtonStrip(28, 32, "100", QColor(0, 100, 160)));
    return f.ok;
}

// Separate from the fruit machine's entry, so each game's folder succeeds or fails by itself. By
// name it runs after "machines_fruit", though neither reads what the other writes.
const assets::Registration pokerReg("machines_poker", WritePoker);

}  // namespace
