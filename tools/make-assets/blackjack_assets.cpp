// The blackjack programs' media: the table, the card and chip sheets, the
// pictures, the three-cell buttons and the sounds of Game018 and Game010.
#include <QPainter>

#include "assets/Writer.h"

namespace {

using assets::fs::path;

// Format_RGB32 stores no alpha, so see-through parts of these sheets are painted in the key colour
// kTransparent and not left clear.
QImage Filled(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// The card sheet: cells of 66 x 97, ten a row; backs at 0 and 53, faces at
// 1-52 and 61-112, every other cell transparent (128 is the empty place).
QImage CardSheet() {
    // kCells has to stay a multiple of ten: the height comes from the whole-number division kCells
    // / 10, so a part-filled last row would be lost. 130 cells give a sheet of 660 x 1261.
    constexpr int kW = 66, kH = 97, kCells = 130;
    QImage img(kW * 10, kH * (kCells / 10), QImage::Format_RGB32);
    img.fill(assets::kTransparent);
    QPainter p(&img);
    const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    const char* suits[] = {"S", "H", "D", "C"};
    for (int c = 0; c < kCells; ++c) {
        const QRect r((c % 10) * kW, (c / 10) * kH, kW, kH);
        const bool back = c == 0 || c == 53;
        const bool face = (c >= 1 && c <= 52) || (c >= 61 && c <= 112);
        // Cells 54-60 and 113-129 leave here and keep the key colour filled in above.
        if (!back && !face) continue;
        // The fill stops one pixel short of the cell on each side, so neighbouring cards stay
        // apart by a seam of key colour.
        p.fillRect(r.adjusted(1, 1, -1, -1),
                   back ? (c == 0 ? QColor(30, 60, 150) : QColor(150, 30, 40)) : Qt::white);
        p.setPen(Qt::black);
        // drawRect puts its right and bottom lines one pixel beyond the given size, so -2 here
        // lands the outline on the last filled pixel, where -1 would draw it in the seam.
        p.drawRect(r.adjusted(1, 1, -2, -2));
        if (face) {
            // Both runs of faces fold onto 0-51, so cell 61 shows the same card as cell 1. Cell 14
            // gives n = 13, which is suit 1 and rank 0, printed "AH"; cell 112 gives n = 51,
            // printed "KC".
            const int n = (c > 60 ? c - 60 : c) - 1;
            const int suit = n / 13;
            p.setPen(suit == 1 || suit == 2 ? Qt::red : Qt::black);
            p.setFont(assets::ChineseFont(16, true));
            p.drawText(r.adjusted(4, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                       QString("%1%2").arg(ranks[n % 13], suits[suit]));
        }
    }
    return img;
}

// Draws one ellipse a cell, labelled by position. Both arrays hold eleven entries and are read
// without a check, so cells may be at most 11; a sheet of 9 ends at "10K".
QImage ChipSheet(int w, int h, int cells) {
    const char* values[] = {"1", "5", "10", "50", "100", "500", "1K", "5K", "10K", "50K", "100K"};
    const QColor colours[] = {Qt::white,   Qt::red,      Qt::blue,       Qt::green,
                              Qt::black,   Qt::magenta,  Qt::darkYellow, Qt::darkCyan,
                              Qt::darkRed, Qt::darkBlue, Qt::darkGreen};
    QImage img(w * cells, h, QImage::Format_RGB32);
    img.fill(assets::kTransparent);
    QPainter p(&img);
    for (int i = 0; i < cells; ++i) {
        const QRect r(i * w, 0, w, h);
        p.setBrush(colours[i]);
        p.setPen(QColor(250, 250, 200));
        // The ellipse is outlined as well as filled, so -2 keeps the right and bottom of the
        // outline inside the cell.
        p.drawEllipse(r.adjusted(1, 1, -2, -2));
        p.setFont(assets::ChineseFont(h / 3, true));
        p.drawText(r, Qt::AlignCenter, values[i]);
    }
    return img;
}

// Cells of text side by side on transparent green, one label a cell.
QImage CellStrip(int w, int h, const std::vector<QString>& labels, QColor colour) {
    // The letter height is three quarters of the cell, multiplied before dividing so that small
    // cells lose little: 39 gives 29, and 9 gives 6.
    return assets::TextCells(w, h, labels, colour, h * 3 / 4);
}

// A total cell strip of the history: 32 totals a row, the rows won, lost and
// pushed; cell 0 of the pushed row is the natural mark.
QImage TotalStrip(QColor won) {
    // Labels are stored row by row, so total t of a row is at row * 32 + t. Column 0 is blank in
    // the first two rows, and index 64, the start of the third, holds "BJ". The drawing loop below
    // counts on this order and on exactly 96 entries.
    std::vector<QString> labels;
    for (int row = 0; row < 3; ++row)
        for (int t = 0; t < 32; ++t)
            labels.push_back(row == 2 && t == 0 ? QString("BJ")
                             : t == 0           ? QString()
                                                : QString::number(t));
    QImage img(22 * 32, 20 * 3, QImage::Format_RGB32);
    img.fill(assets::kTransparent);
    QPainter p(&img);
    const QColor colours[] = {won, QColor(200, 60, 60), QColor(200, 200, 200)};
    p.setFont(assets::ChineseFont(13, true));
    for (int i = 0; i < 96; ++i) {
        const QRect r((i % 32) * 22, (i / 32) * 20, 22, 20);
        // The dark plate is drawn for blank labels too; only a one-pixel rim of each cell keeps
        // the key colour.
        p.fillRect(r.adjusted(1, 1, -1, -1), QColor(20, 20, 40));
        // Index 64 is the "BJ" cell, picked out in gold; the other cells take the colour of their
        // row, i / 32.
        p.setPen(i == 64 ? QColor(255, 215, 0) : colours[i / 32]);
        p.drawText(r, Qt::AlignCenter, labels[size_t(i)]);
    }
    return img;
}

// A one-motion animation: its frames side by side and the ".ani" naming them.
bool WriteAnimation(const path& file, const std::vector<QImage>& frames, bool loop) {
    // The motion plays the frames in the order given, as indices 0 to size - 1. The vector must
    // not be empty, because frames[0] supplies the cell size for the whole strip, and so the
    // frames must share one size.
    assets::AniMotion motion{"m0", {}, 4, loop};
    for (size_t i = 0; i < frames.size(); ++i) motion.frames.push_back(int(i));
    return assets::WriteAni(file, assets::Strip(frames), frames[0].width(), frames[0].height(),
                            {motion});
}

// Makes n frames that step through three looks, from full size and plain colour to smaller and
// brighter, and then start again. Frame 3 therefore looks like frame 0.
std::vector<QImage> Pulse(int w, int h, QColor c, const char* label, int n) {
    std::vector<QImage> frames;
    for (int i = 0; i < n; ++i) {
        QImage f(w, h, QImage::Format_RGB32);
        f.fill(assets::kTransparent);
        QPainter p(&f);
        // The inset runs 0, 2, 4. The extra 1 taken from width and height below leaves room for
        // the outline, so a 44-wide frame has boxes 43, 39 and 35 wide.
        const int inset = (i % 3) * 2;
        // lighter(100) leaves the colour as it is; the next two steps are 120 and 140 percent.
        p.setBrush(c.lighter(100 + 20 * (i % 3)));
        p.setPen(Qt::white);
        p.drawRoundedRect(QRect(inset, inset, w - 1 - 2 * inset, h - 1 - 2 * inset), 6, 6);
        p.setFont(assets::ChineseFont(h / 3, true));
        p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, QString::fromUtf8(label));
        frames.push_back(f);
    }
    return frames;
}

// Writes one game's whole folder. Game 18 takes the "three" branches and any other number takes
// the rest, so a new game number would silently get the pictures of game 10.
bool WriteTable(const path& stage, int game) {
    const path dir = assets::GameFolder(stage, game);
    const bool three = game == 18;
    bool ok = true;
    // The result is gathered with &=, which does not short-circuit: after a failed write the
    // remaining files are still tried, and the function returns false at the end. The two helpers
    // below go through this one.
    auto bmp = [&](const char* name, const QImage& img) {
        ok &= assets::WriteBmp(dir / name, img);
    };
    auto box = [&](const char* name, int w, int h, QColor c, const char* label) {
        bmp(name, assets::LabelledBox(w, h, c, QString::fromUtf8(label)));
    };
    auto button = [&](const char* name, int w, int h, const char* label, QColor c) {
        bmp(name, assets::ButtonStrip(w, h, QString::fromUtf8(label), c));
    };
    QImage desk = Filled(800, 600, QColor(20, 100, 50));
    {
        // The inner block ends the painter before the image is handed on for writing.
        QPainter p(&desk);
        p.setPen(QColor(230, 210, 120));
        p.setFont(assets::ChineseFont(28, true));
        p.drawText(QRect(0, 150, 800, 60), Qt::AlignCenter, QString::fromUtf8("二十一點"));
    }
    bmp("Desk.src", desk);
    bmp("PackCard.src", CardSheet());
    // The sheets are 462 x 35 with eleven chips, or 360 x 39 with nine.
    bmp("ChipAll.src", three ? ChipSheet(42, 35, 11) : ChipSheet(40, 39, 9));
    box("PlaseBet.src", 180, 50, QColor(150, 90, 20), "請下注");
    box("insureY-N.src", 182, 60, QColor(40, 40, 90), "要買保險嗎?");
    box("WaitPlayer.src", 182, 60, QColor(40, 40, 90), "等待其他玩家");
    box("Exit-yn.src", 182, 60, QColor(90, 30, 30), "確定離開?");
    box("DrCloseCame.src", 182, 60, QColor(90, 90, 90), "本桌即將關閉");
    box("WaitNext.src", 182, 60, QColor(40, 40, 90), "請等下一局");
    box("PlayerData.src", 120, 80, QColor(30, 30, 60), "");
    {
        // The score panel: its title above the three lines the game writes.
        QImage score = Filled(800, 600, QColor(30, 30, 60));
        QPainter p(&score);
        p.setPen(QColor(230, 210, 120));
        p.setFont(assets::ChineseFont(32, true));
        p.drawText(QRect(0, 90, 800, 60), Qt::AlignCenter, QString::fromUtf8("結算"));
        p.end();
        bmp("Score.src", score);
    }
    bmp("BetClr.src", Filled(three ? 119 * 3 : 119, 82, QColor(250, 250, 120)));
    const QColor base(60, 60, 140);
    // One size shared by the seven play buttons from DealCard to Splite; the buttons after them
    // carry their own.
    const int bw = three ? 77 : 78, bh = three ? 39 : 70;
    button("DealCard.src", bw, bh, "發牌", base);
    button("ClearBet.src", bw, bh, "清除", base);
    button("ReBet.src", bw, bh, "續押", base);
    button("Hit.src", bw, bh, "要牌", base);
    button("Stand.src", bw, bh, "停牌", base);
    button("Double.src", bw, bh, "加倍", base);
    button("Splite.src", bw, bh, "分牌", base);
    button("ExitButton.src", three ? 89 : 87, three ? 39 : 71, "離開", QColor(140, 40, 40));
    // The label is chosen by the fifth character of the file name, the digit in "Chip1Button.src".
    // A renamed file with its digit elsewhere would fall through to "1000".
    for (const char* chip : {"Chip1Button.src", "Chip2Button.src", "Chip3Button.src"})
        button(chip, three ? 42 : 40, three ? 35 : 39,
               chip[4] == '1'   ? "100"
               : chip[4] == '2' ? "500"
                                : "1000",
               QColor(150, 120, 20));
    button("YesButton.src", three ? 77 : 75, three ? 39 : 53, "是", base);
    button("NoButton.src", three ? 77 : 60, three ? 39 : 49, "否", base);
    // The countdown digits: two colours in one strip (the banker table one).
    {
        // The joined strip below is sized for 22 cells, which counts on eleven labels coming back
        // here. Another label would need 22 and the offset of 30 * 11 changed with it.
        std::vector<QString> d = assets::DigitLabels({""});
        if (three) {
            QImage first = CellStrip(30, 39, d, QColor(255, 255, 255));
            QImage second = CellStrip(30, 39, d, QColor(255, 80, 80));
            // A new QImage holds undefined pixels and this one is not filled first, so the two
            // halves, 330 pixels each, must cover it completely.
            QImage both(30 * 22, 39, QImage::Format_RGB32);
            QPainter p(&both);
            p.drawImage(0, 0, first);
            p.drawImage(30 * 11, 0, second);
            p.end();
            bmp("times.src", both);
        } else {
            bmp("times.src", CellStrip(34, 37, d, QColor(255, 255, 255)));
        }
    }
    if (three) {
        button("InsuranceButton.src", 77, 39, "保險", base);
        button("PassButton.src", 77, 39, "不要", base);
        // Two menu backgrounds of 317 x 39, the clock part below them.
        QImage menu = Filled(317, 182, QColor(64, 64, 64));
        {
            QPainter p(&menu);
            // The first background is the plain fill at y 0-38; this lighter band at y 39-77 is
            // the second.
            p.fillRect(0, 39, 317, 39, QColor(90, 90, 90));
            // The clock part takes the last 31 rows, as 151 + 31 = 182, the picture's height.
            p.fillRect(0, 151, 103, 31, QColor(230, 230, 230));
            p.setPen(Qt::black);
            p.setFont(assets::ChineseFont(16, true));
            p.drawText(QRect(0, 151, 103, 31), Qt::AlignCenter, QString::fromUtf8("時間"));
        }
        bmp("ActionMenu1.src", menu);
        bmp("RuleNumber.src",
            CellStrip(8, 9, assets::DigitLabels({"", "-"}), QColor(255, 255, 160)));
        bmp("MyDataNumber.src",
            CellStrip(12, 14, assets::DigitLabels({"", "."}), QColor(255, 255, 255)));
        bmp("List_Back.src", assets::LabelledBox(135, 390, QColor(20, 20, 50), ""));
        bmp("List_Number_R.src",
            CellStrip(10, 17, assets::DigitLabels({"", "-"}), QColor(255, 255, 255)));
        // The two total strips differ only in the colour of the row of wins.
        bmp("List_Number_D.src", TotalStrip(QColor(120, 200, 255)));
        bmp("List_Number_P.src", TotalStrip(QColor(120, 255, 120)));
        {
            // The point sits at its cell's left edge, over the next digit's margin.
            QImage amounts =
                CellStrip(12, 14, assets::DigitLabels({"+", "-", "", ""}), QColor(255, 255, 255));
            // Cell 13 starts at x = 156, so the dot covers x 156-157 and y 10-11. The unnamed
            // painter ends with this statement, before the picture is written.
            QPainter(&amounts).fillRect(12 * 13, 10, 2, 2, Qt::white);
            bmp("More_Number.src", amounts);
        }
        bmp("More_Back1.src", assets::LabelledBox(480, 120, QColor(30, 30, 70), ""));
        bmp("More_Back2.src", assets::LabelledBox(480, 200, QColor(30, 30, 70), ""));
        // Two backs of 86 x 63: the fill gives the left one, and the next statement paints the
        // right one red.
        QImage backs = Filled(86 * 2, 63, QColor(30, 60, 150));
        QPainter(&backs).fillRect(86, 0, 86, 63, QColor(150, 30, 40));
        bmp("CardBack.src", backs);
        box("CardBox.src", 120, 60, QColor(80, 50, 20), "牌靴");
        ok &= WriteAnimation(dir / "SelectCard.ani", Pulse(44, 30, QColor(250, 200, 0), "▼", 6),
                             true);
        ok &= WriteAnimation(dir / "List_Indicate.ani", Pulse(12, 22, QColor(250, 200, 0), "◀", 4),
                             true);
    } else {
        button("ConFirm.src", 78, 70, "確認", base);
        // Here the digit is the eighth character, as in "BtnCoin1.src".
        for (const char* coin : {"BtnCoin1.src", "BtnCoin2.src", "BtnCoin3.src"})
            button(coin, 40, 39,
                   coin[7] == '1'   ? "1"
                   : coin[7] == '2' ? "5"
                                    : "10",
                   QColor(150, 120, 20));
        box("SelectCard.src", 44, 30, QColor(250, 200, 0), "▼");
        // Twelve frames make four rounds of the three-step pulse; both of these play once, while
        // the two animations of the other branch loop.
        ok &= WriteAnimation(dir / "BJEffMax.ani",
                             Pulse(300, 120, QColor(200, 40, 40), "BLACK JACK", 12), false);
        ok &= WriteAnimation(dir / "BJEffMin.ani", Pulse(120, 50, QColor(200, 40, 40), "BJ", 12),
                             false);
    }
    // The numbering has no SD-04. The loop below repeats the count of nine by hand, so a name
    // added here needs the bound raised too.
    const char* sounds[] = {"SD-01.wav", "SD-02.wav", "SD-03.wav", "SD-05.wav", "SD-06.wav",
                            "SD-07.wav", "SD-08.wav", "SD-09.wav", "SD-10.wav"};
    // Each sound gets its own pitch, from 400 for the first to 880 for the ninth, so they can be
    // told apart by ear.
    for (int i = 0; i < 9; ++i) ok &= assets::WriteTone(dir / sounds[i], 400 + 60 * i, 120);
    // DEMO01 differs in format as well as in content: a WAV tone for game 18, a silent MP3 for the
    // other.
    if (three)
        ok &= assets::WriteTone(dir / "DEMO01.wav", 220, 400);
    else
        ok &= assets::WriteSilentMp3(dir / "DEMO01.mp3");
    return ok;
}

bool WriteBlackjack(const path& stage) {
    // Unlike the &= inside WriteTable, this && stops early: if game 18 fails, the folder of game
    // 10 is not written in that run.
    return WriteTable(stage, 18) && WriteTable(stage, 10);
}

// A namespace-scope object, so its constructor runs during program start-up and receives the name
// and the function; nothing else in this file calls WriteBlackjack.
const assets::Registration reg("blackjack", WriteBlackjack);

}  // namespace
