// The slot game's sample media set: reel symbols, paylines, digits, buttons,
// animations, sounds and the media settings file `Source` that names them.
#include "assets/Writer.h"

#include "SlotMediaNames.h"
#include "shell/MediaKeys.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using assets::fs::path;
namespace media = slot::media;
namespace mk = kit::keys;
namespace sk = slot::media::keys;

// Draws the slot game's pictures with QPainter, writes them and the tones into one media folder,
// and records in the settings file where each one stands and whether it starts visible. Small
// functions draw single pictures, Frames and Motion repeat them, and SlotWriter saves the result
// together with its keys. WriteSlot drives it all in one pass and saves the settings last. The
// geometry constants here are shared by the symbols, the paylines, the reel animations and the
// line numbers, so a change to one moves them together.
constexpr int kCellW = 120, kCellH = 100, kShiftX = 125, kShiftY = 105;
constexpr int kReelLeft = 88, kReelTop = 96;
// The area spans five reels of three rows. The shift is the cell size plus a 5 px gap and the last
// cell adds no gap, so the area is 4 * 125 + 120 = 620 wide and 2 * 105 + 100 = 310 high.
constexpr int kAreaW = 4 * kShiftX + kCellW, kAreaH = 2 * kShiftY + kCellH;

// Indexed by symbol number, 0 to 10, as is the name table below. The reel blur and the cell
// effects use the same colours, so a new symbol needs an entry in both tables and a higher count
// in every loop over symbols.
const QColor kSymbolColors[11] = {
    {200, 60, 60}, {60, 160, 60}, {60, 90, 200}, {200, 140, 40}, {150, 60, 170}, {40, 160, 170},
    {210, 200, 60}, {230, 110, 160}, {250, 250, 250}, {250, 200, 0}, {120, 40, 20}};
const char* const kSymbolNames[11] = {"櫻桃", "檸檬", "橘子", "葡萄", "西瓜", "鈴鐺", "BAR", "7", "WILD", "SCATTER", "BONUS"};

// Starts a picture in the key colour, so that whatever is not painted over stays that colour.
// Paylines, cell frames and lamps are drawn on it.
QImage Blank(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(assets::kTransparent);
    return img;
}

QImage Box(int w, int h, QColor fill, const QString& label, QColor text = Qt::white) {
    return assets::LabelledBox(w, h, fill, label, text);
}

// The number in the oval is the symbol's index, which is also its cell in the strip, so a reel
// cell can be matched to its code by eye.
QImage Symbol(int s) {
    QImage img = Box(kCellW, kCellH, kSymbolColors[s].darker(160), QString());
    QPainter p(&img);
    p.setBrush(kSymbolColors[s]);
    p.setPen(QPen(Qt::black, 2));
    p.drawEllipse(10, 8, kCellW - 20, kCellH - 34);
    // Symbol 8 has a nearly white oval, on which a white number could not be read.
    p.setPen(s == 8 ? Qt::black : Qt::white);
    p.setFont(assets::ChineseFont(18, true));
    p.drawText(QRect(0, 8, kCellW, kCellH - 34), Qt::AlignCenter, QString::number(s));
    p.setPen(Qt::white);
    p.setFont(assets::ChineseFont(14));
    p.drawText(QRect(0, kCellH - 26, kCellW, 24), Qt::AlignCenter, QString::fromUtf8(kSymbolNames[s]));
    return img;
}

const int kLineRows[20][5] = {
    {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
    {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}, {1, 2, 1, 0, 1},
    {1, 0, 1, 2, 1}, {0, 1, 1, 1, 0}, {2, 1, 1, 1, 2}, {0, 1, 0, 1, 0}, {2, 1, 2, 1, 2},
    {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1}, {0, 0, 2, 0, 0}, {2, 2, 0, 2, 2}, {0, 2, 2, 2, 0}};

QColor LineColor(int n) { return QColor::fromHsv((n * 37) % 360, 230, 255); }

// Rows a line passes through; its picture covers only those, so that a
// drawn line costs few pixels.
int LineTop(int n) { return *std::min_element(kLineRows[n - 1], kLineRows[n - 1] + 5); }
int LineBottom(int n) { return *std::max_element(kLineRows[n - 1], kLineRows[n - 1] + 5); }
// Room above and below the outermost cell centres. The pen is 6 px wide, so without it half of a
// level stroke would fall outside the picture.
constexpr int kLinePad = 6;
int LineY(int n) { return kReelTop + LineTop(n) * kShiftY + kCellH / 2 - kLinePad; }
int LineHeight(int n) { return (LineBottom(n) - LineTop(n)) * kShiftY + 2 * kLinePad; }

// n runs from 1 to 20; other values read outside the row table. The picture is always the full 620
// px wide, which lets the strips be cut at a fixed step, while its height varies with the line.
QImage Payline(int n) {
    QImage img = Blank(kAreaW, LineHeight(n));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(LineColor(n), 6));
    QPoint prev;
    for (int r = 0; r < 5; ++r) {
        // The centre of the cell on reel r, relative to the picture. Subtracting LineTop and
        // adding the pad undoes what LineY puts in, so the point lands on the cell's centre once
        // the picture stands at LineY.
        const QPoint c(r * kShiftX + kCellW / 2, (kLineRows[n - 1][r] - LineTop(n)) * kShiftY + kLinePad);
        // The first reel only sets the starting point; four segments join five centres.
        if (r) p.drawLine(prev, c);
        prev = c;
    }
    return img;
}

// A strip of frames drawn by fn(frame).
template <class F>
QImage Frames(int count, F fn) {
    std::vector<QImage> f;
    for (int i = 0; i < count; ++i) f.push_back(fn(i));
    return assets::Strip(f);
}

// Digits 0-9; decimal displays add the point and the money mark.
QImage Digits(int w, int h, QColor color, bool decimal = false) {
    return decimal ? assets::DigitStrip(w, h, color, {".", "$"}) : assets::DigitStrip(w, h, color);
}

// The odometer wheel: digits 0-9 stacked, 17 px apart, and 0 again.
QImage Wheel() {
    // 11 digits * 17 px = 187. The second 0 at row 170 lets a window moving down from 9 reach a 0
    // without a jump.
    QImage img(13, 187, QImage::Format_RGB32);
    img.fill(QColor(20, 20, 20));
    QPainter p(&img);
    p.setPen(QColor(255, 220, 0));
    p.setFont(assets::ChineseFont(12, true));
    for (int d = 0; d <= 10; ++d) p.drawText(QRect(0, d * 17, 13, 13), Qt::AlignCenter, QString::number(d % 10));
    return img;
}

// The coin banner strip: 481 rows scrolled by the transfer.
QImage Banner() {
    // A window 35 px high whose top lies between 0 and 480 ends at row 514 at the latest, so it
    // stays inside the 516 rows.
    QImage img(102, 516, QImage::Format_RGB32);
    img.fill(QColor(90, 40, 0));
    QPainter p(&img);
    p.setFont(assets::ChineseFont(14, true));
    // The text repeats every 35 px, the height of the window. The last one starts at 490 and is
    // cut by the bottom edge.
    for (int y = 0; y < 516; y += 35) {
        p.setPen(QColor(255, 210, 0));
        p.drawText(QRect(0, y, 102, 35), Qt::AlignCenter, QString::fromUtf8("得分 ▶"));
    }
    return img;
}

}  // namespace

namespace {

// An animation: its picture (every frame of every motion side by side) and
// the ".ani" text naming the cells of each motion. Bit m of loops makes
// motion m start again after its last frame.
bool WriteSlotAnimation(const path& file, const std::vector<std::vector<QImage>>& motions,
                        unsigned loops) {
    // The frames of all motions go into one list, and each motion keeps the indices of its own.
    // With motions of 6 and 4 frames, the first holds cells 0 to 5 and the second 6 to 9.
    std::vector<QImage> cells;
    std::vector<assets::AniMotion> named;
    int cw = 0, ch = 0;
    for (size_t n = 0; n < motions.size(); ++n) {
        // The shift is defined only for motion numbers below the width of unsigned, so a file must
        // have fewer than 32 motions where that is 32 bits. The largest set here has 11.
        assets::AniMotion m{std::to_string(n), {}, 3, bool((loops >> n) & 1u)};
        // Motions are named by position: m0, m1 and so on.
        m.name.insert(0, 1, 'm');
        for (const auto& f : motions[n]) {
            m.frames.push_back(int(cells.size()));
            cells.push_back(f);
            // The cell size is the largest width and height among all frames, since frames may
            // differ: the breaking egg shrinks from 150 to 60 px in height.
            cw = std::max(cw, f.width()), ch = std::max(ch, f.height());
        }
        named.push_back(std::move(m));
    }
    return assets::WriteAni(file, assets::Strip(cells), cw, ch, named);
}

// Carries the folder, the settings and the result through WriteSlot. Each method that writes a
// file folds its outcome into ok with &=, which still evaluates the right side, so one failure
// does not keep later files from being written. Setting keys does not touch ok; the caller has to
// save ini at the end and fold in that result too.
struct SlotWriter {
    path dir;
    assets::IniFile ini;
    bool ok = true;

    void Bmp(const std::string& name, const QImage& img) { ok &= assets::WriteBmp(dir / name, img); }
    void Set(const std::string& s, const std::string& k, const std::string& v) { ini.Set(s, k, v); }
    // A plain 0 or an int picks this overload, because a number conversion is preferred to
    // building a string from a null pointer. String literals go to the overload above.
    void Set(const std::string& s, const std::string& k, long long v) { ini.Set(s, k, v); }

    // The keys and the file name come from the same arguments, so the settings cannot name a
    // picture other than the one just written. visible is the state at the start, 0 or 1.
    void Picture(const std::string& sec, const std::string& file, const QImage& img, int left, int top, int visible) {
        Bmp(file, img);
        Set(sec, mk::kFileName, file);
        Set(sec, mk::kLeft, left);
        Set(sec, mk::kTop, top);
        Set(sec, mk::kVisible, visible);
    }
    void Button(const std::string& sec, const std::string& file, const QString& label, QColor c, int w, int h,
                int left, int top, int no, int visible) {
        // w and h size the strip and are also stored as keys below, so the picture and the
        // settings agree on the size of the button.
        Bmp(file, assets::ButtonStrip(w, h, label, c));
        Set(sec, mk::kFileName, file);
        Set(sec, mk::kWidth, w);
        Set(sec, mk::kHight, h);
        Set(sec, mk::kLeft, left);
        Set(sec, mk::kTop, top);
        Set(sec, mk::kButtonNo, no);
        Set(sec, mk::kVisible, visible);
    }
    // Sets no file name. A caller that wants one sets it itself, and several sections go without,
    // such as the second free spin counter.
    void DigitKeys(const std::string& sec, int number, int left, int top, int visible) {
        Set(sec, mk::kNumber, number);
        Set(sec, mk::kStart, 0);
        Set(sec, mk::kHAlignment, 2);
        Set(sec, mk::kVAlignment, 0);
        Set(sec, mk::kLeft, left);
        Set(sec, mk::kTop, top);
        Set(sec, mk::kVisible, visible);
    }
    // With a null file no file name key is written. mark picks at most one extra key, set to 0, by
    // comparing text and not pointers; a null or unknown mark adds none.
    void Decimal(const std::string& sec, const std::string* file, int number, int dec, int left, int top, int visible,
                 const char* mark) {
        if (file) Set(sec, mk::kFileName, *file);
        Set(sec, mk::kNumber, number);
        Set(sec, mk::kDecNumber, dec);
        Set(sec, mk::kStart, 0);
        Set(sec, mk::kHAlignment, 2);
        Set(sec, mk::kVAlignment, 0);
        if (mark && std::string(mark) == sk::kMoneyMack) Set(sec, mark, 0);
        Set(sec, mk::kLeft, left);
        Set(sec, mk::kTop, top);
        Set(sec, mk::kVisible, visible);
        if (mark && std::string(mark) == sk::kShowMack) Set(sec, mark, 0);
    }
    // motion is the number of the motion to start with and must exist in motions. loops is the bit
    // mask of WriteSlotAnimation; its default 0 lets every motion end after its last frame.
    void Animation(const std::string& sec, const std::string& file, const std::vector<std::vector<QImage>>& motions,
                   int left, int top, int motion, int visible, unsigned loops = 0) {
        ok &= WriteSlotAnimation(dir / file, motions, loops);
        Set(sec, mk::kFileName, file);
        Set(sec, mk::kLeft, left);
        Set(sec, mk::kTop, top);
        Set(sec, mk::kMotionNo, motion);
        Set(sec, mk::kVisible, visible);
    }
};

// One motion of `frames` frames drawn by fn(frame).
template <class F>
std::vector<QImage> Motion(int frames, F fn) {
    // Like Frames, but the pictures stay separate, because WriteSlotAnimation has to count and
    // measure them before it joins them.
    std::vector<QImage> m;
    for (int i = 0; i < frames; ++i) m.push_back(fn(i));
    return m;
}

bool WriteSlot(const path& stage) {
    // The library looks for media sets beside the program.
    const path dir = assets::GameFolder(stage, 19) / kit::Numbered(media::kSetFolder, 1);
    // From here on, files go beside the settings file, and the keys hold bare file names without a
    // folder.
    SlotWriter w{dir, assets::IniFile::Open(dir / media::kSettingsFile)};

    w.Set(media::kMinGame2, sk::kMode, 2);
    w.Set(media::kGameNane, sk::kName, "五輪二十線");
    w.Set(media::kSetMoneyPos, sk::kPosX, 700);
    w.Set(media::kSetMoneyPos, sk::kPosY, 10);
    w.Set(media::kBGBackColor, sk::kRed, 0);
    w.Set(media::kBGBackColor, sk::kGreen, 0);
    w.Set(media::kBGBackColor, sk::kBlue, 40);

    // Sounds: a tone each, the music longer.
    const std::string mu = media::kMusic;
    w.ok &= assets::WriteTone(dir / "bgm.wav", 220, 800);
    w.ok &= assets::WriteTone(dir / "bonusbgm.wav", 330, 800);
    w.Set(mu, sk::kBGM, "bgm.wav");
    w.Set(mu, sk::kBGMVolume, 80);
    w.Set(mu, sk::kBonusBGM, "bonusbgm.wav");
    w.Set(mu, sk::kBonusBGMVolume, 80);
    // The tone value rises by 25 with each number, from 325 for sound 1 to 1100 for sound 32, so
    // no two sounds are alike.
    for (int n = 1; n <= 32; ++n) {
        const std::string f = "sound" + std::to_string(n) + ".wav";
        w.ok &= assets::WriteTone(dir / f, 300 + 25 * n, 120);
        w.Set(mu, kit::Numbered(sk::kSoundN, n), f);
        // Set inside the loop so that the key directly follows the one for sound 2.
        if (n == 2) w.Set(mu, sk::kWheelLoop, 1);
    }

    // Screens and notices.
    w.Picture(media::kLinkOff, "linkoff.bmp", Box(360, 60, QColor(150, 0, 0), "連線中斷"), 220, 250, 0);
    w.Picture(media::kNoBetMin, "nobetmin.bmp", Box(300, 50, QColor(160, 80, 0), "低於最低押注"), 250, 400, 0);
    w.Bmp("msgdigits.bmp", Digits(14, 20, Qt::white));
    w.Set(media::kMsgNumber, mk::kFileName, "msgdigits.bmp");
    // The position lies inside the notice box above, which covers x 250 to 549 and y 400 to 449.
    w.DigitKeys(media::kMsgNumber, 4, 490, 415, 0);
    {
        QImage end = Box(800, 600, QColor(20, 20, 60), QString());
        QPainter p(&end);
        p.setPen(Qt::white);
        p.setFont(assets::ChineseFont(36, true));
        p.drawText(QRect(0, 60, 800, 60), Qt::AlignCenter, QString::fromUtf8("遊戲結束"));
        p.setFont(assets::ChineseFont(22));
        // The three captions stand at y 200, 260 and 320. The end score text keys further down use
        // the same heights with x 360, just right of this column, so the two places must be
        // changed together.
        p.drawText(QRect(150, 200, 200, 40), Qt::AlignLeft, QString::fromUtf8("玩家"));
        p.drawText(QRect(150, 260, 200, 40), Qt::AlignLeft, QString::fromUtf8("開始點數"));
        p.drawText(QRect(150, 320, 200, 40), Qt::AlignLeft, QString::fromUtf8("結束點數"));
        // The painter holds the image as its device until it ends, so it is ended before the image
        // is passed on to be written.
        p.end();
        w.Picture(media::kEndScore, "endscore.bmp", end, 0, 0, 0);
    }
    {
        // The machine front below the reels; the rest of the screen is the
        // background colour, which costs nothing to draw.
        QImage desk = Box(800, 190, QColor(60, 20, 90), QString());
        QPainter p(&desk);
        p.setFont(assets::ChineseFont(13));
        p.setPen(Qt::white);
        const char* labels[] = {"線數", "單線押注", "總押注", "贏分", "點數"};
        // Captions are 156 px apart and appear on screen at y 428, 410 for the desk plus 18. The
        // number displays for lines, line bet, total bet, win and credit stand under them at y 450
        // in the same order.
        for (int i = 0; i < 5; ++i) p.drawText(QRect(20 + i * 156, 18, 150, 18), Qt::AlignCenter, QString::fromUtf8(labels[i]));
        p.end();
        w.Picture(media::kDesk, "desk.bmp", desk, 0, 410, 1);
    }
    // This page and the next are 520 px high, so the hidden back and jackpot help buttons placed
    // at y 540 lie below them.
    w.Picture(media::kHelp, "help.bmp", Box(800, 520, QColor(0, 60, 60), "賠率表"), 0, 0, 0);
    w.Picture(media::kReadJackpot, "readjackpot.bmp", Box(800, 520, QColor(60, 60, 0), "彩金說明"), 0, 0, 0);
    w.Picture(media::kMinGame, "mingame.bmp", Box(800, 600, QColor(0, 40, 80), "選擇免費遊戲"), 0, 0, 0);
    w.Picture(media::kFreeSpinTab, "freespintab.bmp", Box(300, 120, QColor(0, 80, 40), "免費遊戲 次數 倍數"), 250, 360, 0);
    w.Picture(media::kFreeSpin01, "freespin01.bmp", Box(240, 28, QColor(120, 0, 120), "免費遊戲"), 280, 1, 0);
    w.Picture(media::kFreeBG, "freebg.bmp", Box(800, 30, QColor(90, 0, 90), QString()), 0, 0, 0);

    // The jackpot odometer wheels and the coin banner.
    w.Bmp("wheel.bmp", Wheel());
    for (int i = 0; i < 3; ++i) {
        const std::string sec = kit::Numbered(media::kSWAPNUMBERN, i);
        // The file name is given to section 0 only; the other two describe the same cell of the
        // same picture.
        if (i == 0) w.Set(sec, mk::kFileName, "wheel.bmp");
        w.Set(sec, mk::kSpliteLeft, 0);
        w.Set(sec, mk::kSpliteTop, 0);
        w.Set(sec, mk::kWidth, 13);
        w.Set(sec, mk::kHight, 13);
        // Section 0 is the rightmost wheel: the lefts are 500, 486 and 472, a 13 px cell and a 1
        // px gap.
        w.Set(sec, mk::kLeft, 500 - i * 14);
        w.Set(sec, mk::kTop, 40);
        w.Set(sec, mk::kVisible, 1);
    }
    w.Bmp("chipmove.bmp", Banner());
    {
        const std::string sec = media::kChipMove;
        w.Set(sec, mk::kFileName, "chipmove.bmp");
        w.Set(sec, mk::kSpliteLeft, 0);
        // The window starts at the lowest position of the scroll, rows 480 to 514.
        w.Set(sec, mk::kSpliteTop, 480);
        w.Set(sec, mk::kWidth, 102);
        w.Set(sec, mk::kHight, 35);
        // The banner covers x 349 to 450 and has the same top and height as the coin port picture
        // at x 452, so it seems to run into the port.
        w.Set(sec, mk::kLeft, 349);
        w.Set(sec, mk::kTop, 412);
        w.Set(sec, mk::kVisible, 1);
    }

    // Paylines: five files, one frame per line side by side.
    for (auto [first, last] : {std::pair{1, 7}, {8, 10}, {11, 14}, {15, 18}, {19, 20}}) {
        std::vector<QImage> f;
        for (int n = first; n <= last; ++n) f.push_back(Payline(n));
        const std::string file = "line" + std::to_string(first) + ".bmp";
        w.Bmp(file, assets::Strip(f));
        for (int n = first; n <= last; ++n) {
            const std::string sec = kit::Numbered(media::kLinkLineN, n);
            // Only the first line of a range names the file; the others give just their cut from
            // it.
            if (n == first) w.Set(sec, mk::kFileName, file);
            w.Set(sec, mk::kSpliteSx, (n - first) * kAreaW);
            w.Set(sec, mk::kSpliteSy, 0);
            w.Set(sec, mk::kSpliteWidth, kAreaW);
            w.Set(sec, mk::kSpliteHight, LineHeight(n));
            w.Set(sec, mk::kLeft, kReelLeft);
            w.Set(sec, mk::kTop, LineY(n));
            w.Set(sec, mk::kVisible, 0);
        }
    }

    w.Picture(media::kJackpotCon, "jackpotcon.bmp", Box(120, 24, QColor(160, 0, 0), "JACKPOT"), 240, 34, 1);
    w.Picture(media::kOutChipPort, "outchipport.bmp", Box(40, 35, QColor(120, 70, 0), "$"), 452, 412, 1);
    // Stands at the same place as the port picture above, hidden, and has no picture of its own.
    w.Set(media::kOutChipPortCLR2, mk::kFileName, mk::kAbsent);
    w.Set(media::kOutChipPortCLR2, mk::kLeft, 452);
    w.Set(media::kOutChipPortCLR2, mk::kTop, 412);
    w.Set(media::kOutChipPortCLR2, mk::kVisible, 0);
    {
        QImage bg = Box(340, 64, QColor(40, 0, 0), QString());
        QPainter p(&bg);
        p.setPen(QColor(255, 220, 0));
        p.setFont(assets::ChineseFont(20, true));
        p.drawText(QRect(0, 32, 340, 30), Qt::AlignCenter, QString::fromUtf8("五輪二十線"));
        p.end();
        w.Picture(media::kJackpotBG, "jackpotbg.bmp", bg, 220, 28, 1);
    }

    // The reel cells: 11 symbols side by side.
    w.Bmp("symbols.bmp", Frames(11, Symbol));
    {
        const std::string sec = media::kWheel;
        w.Set(sec, mk::kFileName, "symbols.bmp");
        w.Set(sec, mk::kWidth, kCellW);
        w.Set(sec, mk::kHight, kCellH);
        w.Set(sec, mk::kLeft, kReelLeft);
        w.Set(sec, mk::kTop, kReelTop);
        w.Set(sec, mk::kIndexNo, 0);
        w.Set(sec, sk::kShiftPosX, kShiftX);
        w.Set(sec, sk::kShiftPosY, kShiftY);
        w.Set(sec, mk::kVisible, 1);
    }
    w.Bmp("basemoney.bmp", Frames(2, [](int i) { return Box(90, 20, QColor(0, 90, 0), i ? "點數 x10" : "點數"); }));
    {
        const std::string sec = media::kBaseMoney;
        w.Set(sec, mk::kFileName, "basemoney.bmp");
        w.Set(sec, mk::kWidth, 90);
        w.Set(sec, mk::kHight, 20);
        w.Set(sec, mk::kLeft, 680);
        w.Set(sec, mk::kTop, 405);
        w.Set(sec, mk::kIndexNo, 0);
        w.Set(sec, mk::kVisible, 1);
    }

    // Animations.
    auto reelBlur = [](int f) {
        QImage img = Box(kCellW, kAreaH, QColor(30, 30, 30), QString());
        QPainter p(&img);
        for (int k = 0; k < 4; ++k) {
            // Four bars, three colours and 80 px apart, move down 23 px per frame and wrap at the
            // area's height. Bar 3 of frame 1 has colour (1 + 9) % 11 = 10 and top (23 + 240) %
            // 310 = 263; its lower end is cut by the picture edge.
            const int s = (f + k * 3) % 11;
            p.fillRect(10, ((f * 23 + k * 80) % kAreaH), kCellW - 20, 50, kSymbolColors[s]);
        }
        return img;
    };
    w.Animation(media::kLoop, "loop.ani", {Motion(23, reelBlur)}, kReelLeft, kReelTop, 0, 0, 1);
    w.Set(media::kLoop, sk::kShiftLeft, kShiftX);
    // The last argument 2 has only bit 1 set, so the first motion plays once and the second
    // repeats.
    w.Animation(media::kJackpotAni, "jackpotani.ani",
                {Motion(6, [](int f) { return Box(400, 120, QColor(200, 40 * f, 0), "JACKPOT!"); }),
                 Motion(4, [](int f) { return Box(400, 120, QColor(200, 160, 40 * f), "JACKPOT!"); })},
                200, 200, 0, 0, 2);
    {
        std::vector<std::vector<QImage>> m;
        // One motion per symbol, so the motion number is the symbol number. Only a border is
        // drawn, flashing between yellow and the symbol's lighter colour; the middle keeps the key
        // colour.
        for (int s = 0; s <= 10; ++s)
            m.push_back(Motion(4, [&](int f) {
                QImage img = Blank(kCellW, kCellH);
                QPainter p(&img);
                p.setPen(QPen(f % 2 ? QColor(255, 255, 0) : kSymbolColors[s].lighter(150), 6));
                p.drawRect(3, 3, kCellW - 6, kCellH - 6);
                return img;
            }));
        // ~0u sets every bit, so all 11 motions repeat.
        w.Animation(media::kWheeldeffectAni, "cellfx.ani", m, kReelLeft, kReelTop, 0, 0, ~0u);
        w.Set(media::kWheeldeffectAni, sk::kShiftLeft, kShiftX);
        w.Set(media::kWheeldeffectAni, sk::kShiftTop, kShiftY);
    }
    w.Animation(media::kMinGameDeffectAni, "bonusfx.ani",
                {Motion(8, [](int f) { return Box(500, 100, QColor(0, 100 + 15 * f, 200), "免費遊戲!"); }),
                 Motion(8, [](int f) { return Box(500, 100, QColor(200, 100 + 15 * f, 0), "敲蛋遊戲!"); }),
                 Motion(8, [](int f) { return Box(500, 100, QColor(100 + 15 * f, 200, 0), "敲蛋遊戲!"); })},
                150, 250, 0, 0);
    w.Set(media::kMinGameDeffectAni, sk::kMinGamedeffectCnt, 10);
    {
        std::vector<std::vector<QImage>> m;
        // The motion number is the count of lit lamps: motion 0 has none, motion 3 lights lamps 0,
        // 1 and 2. Lit lamps change between yellow and red in the two frames, unlit ones stay
        // grey.
        for (int l = 0; l <= 4; ++l)
            m.push_back(Motion(2, [&](int f) {
                QImage img = Blank(100, 16);
                QPainter p(&img);
                for (int k = 0; k < 5; ++k)
                    p.fillRect(k * 20 + 2, 2, 16, 12, k < l ? (f ? QColor(255, 60, 0) : QColor(255, 200, 0)) : QColor(60, 60, 60));
                return img;
            }));
        w.Animation(media::kJackpotLEDAni, "jackpotled.ani", m, 540, 36, 0, 1, ~0u);
    }
    w.Animation(media::kFreeSpinsAni, "freespins.ani",
                {Motion(6, [](int f) { return Box(160, 30, QColor(120, 0, 40 * f), "FREE SPINS"); })}, 20, 0, 0, 0, 1);

    // Number displays.
    w.Bmp("bigdigits.bmp", Digits(16, 24, QColor(255, 220, 0), true));
    w.Bmp("digits.bmp", Digits(14, 20, Qt::white));
    w.Bmp("decdigits.bmp", Digits(14, 20, Qt::white, true));
    w.Bmp("smalldigits.bmp", Digits(10, 14, QColor(255, 255, 160)));
    // Named strings because Decimal takes the address of a file name, with null standing for no
    // name.
    const std::string big = "bigdigits.bmp", mid = "decdigits.bmp";
    w.Decimal(media::kJackpotNumberbig, &big, 9, 0, 380, 34, 1, sk::kMoneyMack);
    w.Set(media::kJackpotNumberbig, sk::kSetShowBigJackpot, 1);
    w.Decimal(media::kJackpotnumber, &big, 9, 0, 330, 330, 0, sk::kMoneyMack);
    w.Set(media::kNumberFreeSpin1, mk::kFileName, "digits.bmp");
    w.DigitKeys(media::kNumberFreeSpin1, 2, 200, 5, 0);
    w.DigitKeys(media::kNumberFreeSpin2, 2, 560, 5, 0);
    w.Set(media::kNumberFreeSpinBonus1, mk::kFileName, "bigdigits.bmp");
    // This counter and the next fall inside the free spin table picture, which covers x 250 to 549
    // and y 360 to 479.
    w.DigitKeys(media::kNumberFreeSpinBonus1, 2, 330, 420, 0);
    w.Set(media::kNumberFreeSpinBonus2, mk::kFileName, mk::kAbsent);
    w.DigitKeys(media::kNumberFreeSpinBonus2, 2, 450, 420, 0);
    w.Set(media::kNumberFreeSpinSelectTime, mk::kFileName, mk::kAbsent);
    w.DigitKeys(media::kNumberFreeSpinSelectTime, 2, 390, 300, 0);
    w.Set(media::kNumberFreeSpinSelectTime, sk::kBonusShowTime, 3);
    w.Set(media::kNumberLine, mk::kFileName, "digits.bmp");
    w.DigitKeys(media::kNumberLine, 2, 60, 450, 1);
    w.DigitKeys(media::kNumberLineBet, 3, 210, 450, 1);
    w.Decimal(media::kNumberWinScore, &mid, 8, 0, 500, 450, 1, sk::kShowMack);
    w.Decimal(media::kNumberBET, nullptr, 8, 0, 350, 450, 1, sk::kShowMack);
    w.Decimal(media::kNumberCurrent, nullptr, 9, 0, 650, 450, 1, sk::kShowMack);
    w.Set(media::kNumberCurrent, mk::kFileName, mk::kAbsent);
    w.Set(media::kNumberFreeSpin3, mk::kFileName, mk::kAbsent);
    w.Decimal(media::kNumberFreeSpin3, nullptr, 8, 0, 650, 5, 0, nullptr);
    // Has the same file and place as the win display above but starts hidden, so the two would
    // cover each other if both were shown.
    w.Decimal(media::kNumberReShowWinScore, &mid, 8, 0, 500, 450, 0, sk::kShowMack);
    w.Set(kit::Numbered(media::kNumberLineN, 0), mk::kFileName, "smalldigits.bmp");
    // 96 + 50 + 105 - 7 = 244 centres the 14 px digits on the middle row, whose centre is at y
    // 251.
    w.DigitKeys(kit::Numbered(media::kNumberLineN, 0), 2, 40, kReelTop + kCellH / 2 + kShiftY - 7, 0);
    for (int n = 1; n <= 20; ++n) {
        const int row = kLineRows[n - 1][0];
        const int x = n <= 10 ? 40 : 734, y = kReelTop + row * kShiftY + 10 + ((n - 1) % 10) * 8;
        w.DigitKeys(media::kNumberLine + std::to_string(n), 2, x, y, 0);
    }

    // Buttons: (section, label, colour, x, number).
    struct B {
        const char* sec;
        const char* name;  // of the picture file
        const char* label;
        QColor c;
        int x, y, w, no, visible;
    };
    // The button numbers are all different, and 10 to 15 are left for the selection buttons below.
    // Buttons may share a place if at most one starts visible: automatic play and stop both stand
    // at (570, 520), with stop hidden.
    const std::vector<B> buttons = {
        {media::kButtonPayTable, "payTable", "賠率", QColor(0, 90, 140), 14, 520, 96, 0, 1},
        {media::kButtonBetperLine, "BetperLine", "單線押注", QColor(0, 120, 60), 120, 520, 96, 1, 1},
        {media::kButtonSelectLine, "SelectLine", "選線", QColor(0, 120, 60), 226, 520, 96, 2, 1},
        {media::kButtonMax, "Max", "最大押注", QColor(150, 90, 0), 332, 520, 96, 3, 1},
        {media::kButtonSpin, "Spin", "開始", QColor(180, 0, 0), 438, 510, 120, 4, 1},
        {media::kButtonExit, "Exit", "離開", QColor(90, 90, 90), 690, 520, 96, 17, 1},
        {media::kButtonAutoRun, "AutoRun", "自動", QColor(0, 70, 160), 570, 520, 106, 7, 1},
        {media::kButtonStop, "Stop", "停止", QColor(160, 0, 90), 570, 520, 106, 8, 0},
        {media::kButtonBack, "Back", "返回", QColor(90, 90, 90), 690, 540, 96, 9, 0},
        {media::kButtonJackpotHelp, "JackpotHelp", "彩金說明", QColor(150, 90, 0), 580, 540, 100, 18, 0},
        {media::kButtonJackpotBack, "JackpotBack", "返回", QColor(90, 90, 90), 690, 540, 96, 19, 0},
        {media::kButtonFreeSpinContinue, "FreeSpinContinue", "繼續", QColor(0, 120, 60), 350, 490, 100, 16, 0},
        {media::kButtonBackGame, "BackGame", "回到遊戲", QColor(0, 120, 60), 350, 520, 100, 20, 0},
    };
    for (const auto& b : buttons) {
        const std::string sec = b.sec;
        const std::string file = std::string("btn_") + b.name + ".bmp";
        // The start button is 60 px high, the others 44. The section is compared as a std::string
        // because two char pointers would compare addresses.
        w.Button(sec, file, QString::fromUtf8(b.label), b.c, b.w, b.sec == std::string(media::kButtonSpin) ? 60 : 44, b.x, b.y,
                 b.no, b.visible);
    }
    for (int i = 1; i <= 6; ++i) {
        const std::string sec = kit::Numbered(media::kButtonMinGameSelectN, i);
        // Buttons 1 to 6 get numbers 10 to 15 and stand 125 px apart, from x 40 to 665.
        w.Button(sec, "btn_select" + std::to_string(i) + ".bmp", QString::fromUtf8("選擇 %1").arg(i),
                 QColor(0, 80, 160), 110, 80, 40 + (i - 1) * 125, 200, 9 + i, 0);
    }

    {
        const std::string sec = media::kEndScoreTxet;
        w.Set(sec, sk::kEndScoreTextColorR, 255);
        w.Set(sec, sk::kEndScoreTextColorG, 255);
        w.Set(sec, sk::kEndScoreTextColorB, 0);
        // The text background equals the fill of the end score picture, (20, 20, 60), so the text
        // shows no box around it.
        w.Set(sec, sk::kEndScoreTextBGColorR, 20);
        w.Set(sec, sk::kEndScoreTextBGColorG, 20);
        w.Set(sec, sk::kEndScoreTextBGColorB, 60);
        w.Set(sec, sk::kTextSize, 24);
        const int ys[3] = {200, 260, 320};
        for (int i = 1; i <= 3; ++i) {
            w.Set(sec, kit::Numbered(sk::kEndScoreTextNPosX, i), 360);
            w.Set(sec, kit::Numbered(sk::kEndScoreTextNPosY, i), ys[i - 1]);
            w.Set(sec, kit::Numbered(sk::kTextNVisible, i), 1);
        }
    }

    // The egg game.
    w.Picture(media::kMinGame2BG, "egg_bg.bmp", Box(800, 520, QColor(20, 70, 20), "敲蛋遊戲"), 0, 0, 0);
    w.Picture(media::kMinGame2Front, "egg_front.bmp", Box(800, 40, QColor(60, 30, 0), "選一顆蛋"), 0, 440, 0);
    // Eggs are 120 px wide and 180 px apart, at x 70, 250, 430 and 610. The knocked egg animations
    // and their selection areas below repeat these numbers and must move with them.
    for (int i = 1; i <= 4; ++i)
        w.Picture(kit::Numbered(media::kMinGame2EggN, i), "egg" + std::to_string(i) + ".bmp",
                  Box(120, 150, QColor(230, 220, 190), QString::fromUtf8("蛋 %1").arg(i), Qt::black), 70 + (i - 1) * 180,
                  220, 0);
    w.Decimal(media::kNumberMinGame2Win, &big, 8, 0, 330, 120, 0, nullptr);
    {
        std::vector<std::vector<QImage>> m;
        // Motion 0 is a single still frame; motions 1 to 8 have six frames each.
        for (int k = 0; k <= 8; ++k)
            m.push_back(Motion(k == 0 ? 1 : 6, [&](int f) {
                return Box(80, 60, QColor(120, 80, 40), k == 0 ? "錘" : QString::fromUtf8("錘%1").arg(f), Qt::white);
            }));
        w.Animation(media::kHammerAni, "hammer.ani", m, 360, 130, 0, 0);
    }
    {
        std::vector<std::vector<QImage>> m;
        for (int k = 0; k <= 3; ++k)
            m.push_back(Motion(4, [&](int f) {
                return Box(100, 100, QColor(0, 150 - 20 * k, 40 * f), QString::fromUtf8("恐龍%1").arg(k), Qt::white);
            }));
        w.Animation(kit::Numbered(media::kDinosaurAniN, 1), "dinosaur.ani", m, 80, 240, 0, 0);
        // Only section 1 names the animation file. The others mark theirs as absent but keep their
        // own places, 180 px apart like the eggs.
        for (int i = 2; i <= 4; ++i) {
            const std::string sec = kit::Numbered(media::kDinosaurAniN, i);
            w.Set(sec, mk::kFileName, mk::kAbsent);
            w.Set(sec, mk::kLeft, 80 + (i - 1) * 180);
            w.Set(sec, mk::kTop, 240);
            w.Set(sec, mk::kMotionNo, 0);
            w.Set(sec, mk::kVisible, 0);
        }
    }
    {
        // Motion 0 is an empty picture, motion 1 a yellow frame of the egg's size, and motion 2
        // the egg breaking, its height falling through 150, 120, 90 and 60.
        std::vector<std::vector<QImage>> m = {
            Motion(1, [](int) { return Blank(120, 150); }),
            Motion(1, [](int) {
                QImage img = Blank(120, 150);
                QPainter p(&img);
                p.setPen(QPen(QColor(255, 255, 0), 5));
                p.drawRect(2, 2, 116, 146);
                return img;
            }),
            Motion(4, [](int f) { return Box(120, 150 - 30 * f, QColor(200, 180, 140), "破", Qt::black); })};
        for (int i = 1; i <= 4; ++i) {
            const std::string sec = kit::Numbered(media::kKnockoutEggsAniN, i);
            const int x = 70 + (i - 1) * 180;
            if (i == 1) {
                w.Animation(sec, "knockegg.ani", m, x, 220, 0, 0);
            } else {
                w.Set(sec, mk::kFileName, mk::kAbsent);
                w.Set(sec, mk::kLeft, x);
                w.Set(sec, mk::kTop, 220);
                w.Set(sec, mk::kMotionNo, 0);
                w.Set(sec, mk::kVisible, 0);
            }
            w.Set(sec, sk::kSelectX, x);
            w.Set(sec, sk::kSelectY, 220);
            // The area is exactly the egg's picture: 120 px wide and, from 220 to 370, 150 px
            // high.
            w.Set(sec, sk::kSelectX2, x + 120);
            w.Set(sec, sk::kSelectY2, 370);
        }
    }

    // Saving comes after the last key, since keys set later would not reach the file. Its result
    // joins those of the pictures, sounds and animations.
    w.ok &= w.ini.Save();
    return w.ok;
}

// Puts WriteSlot on the list that main walks; the name is the one main prints if it returns false.
const assets::Registration reg("slot", WriteSlot);

}  // namespace
