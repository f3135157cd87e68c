// The blackjack programs' media: the table, the card and chip sheets, the
// pictures, the three-cell buttons and the sounds of Game018 and Game010.
#include <QPainter>

#include "assets/Writer.h"

namespace {

using assets::fs::path;

QImage Filled(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// The card sheet: cells of 66 x 97, ten a row; backs at 0 and 53, faces at
// 1-52 and 61-112, every other cell transparent (128 is the empty place).
QImage CardSheet() {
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
        if (!back && !face) continue;
        p.fillRect(r.adjusted(1, 1, -1, -1),
                   back ? (c == 0 ? QColor(30, 60, 150) : QColor(150, 30, 40)) : Qt::white);
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(1, 1, -2, -2));
        if (face) {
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
        p.drawEllipse(r.adjusted(1, 1, -2, -2));
        p.setFont(assets::ChineseFont(h / 3, true));
        p.drawText(r, Qt::AlignCenter, values[i]);
    }
    return img;
}

bool WriteTable(const path& stage, int game) {
    const path dir = assets::GameFolder(stage, game);
    const bool three = game == 18;
    bool ok = true;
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
        QPainter p(&desk);
        p.setPen(QColor(230, 210, 120));
        p.setFont(assets::ChineseFont(28, true));
        p.drawText(QRect(0, 150, 800, 60), Qt::AlignCenter, QString::fromUtf8("二十一點"));
    }
    bmp("Desk.src", desk);
    bmp("PackCard.src", CardSheet());
    bmp("ChipAll.src", three ? ChipSheet(42, 35, 11) : ChipSheet(40, 39, 9));
    box("PlaseBet.src", 180, 50, QColor(150, 90, 20), "請下注");
    box("insureY-N.src", 182, 60, QColor(40, 40, 90), "要買保險嗎?");
    box("WaitPlayer.src", 182, 60, QColor(40, 40, 90), "等待其他玩家");
    box("Exit-yn.src", 182, 60, QColor(90, 30, 30), "確定離開?");
    box("DrCloseCame.src", 182, 60, QColor(90, 90, 90), "本桌即將關閉");
    box("WaitNext.src", 182, 60, QColor(40, 40, 90), "請等下一局");
    box("PlayerData.src", 120, 80, QColor(30, 30, 60), "");
    box("Score.src", 800, 600, QColor(30, 30, 60), "結算");
    bmp("BetClr.src", Filled(three ? 119 * 3 : 119, 82, QColor(250, 250, 120)));
    const QColor base(60, 60, 140);
    const int bw = three ? 77 : 78, bh = three ? 39 : 70;
    button("DealCard.src", bw, bh, "發牌", base);
    button("ClearBet.src", bw, bh, "清除", base);
    button("ReBet.src", bw, bh, "續押", base);
    button("Hit.src", bw, bh, "要牌", base);
    button("Stand.src", bw, bh, "停牌", base);
    button("Double.src", bw, bh, "加倍", base);
    button("Splite.src", bw, bh, "分牌", base);
    button("ExitButton.src", three ? 89 : 87, three ? 39 : 71, "離開", QColor(140, 40, 40));
    for (const char* chip : {"Chip1Button.src", "Chip2Button.src", "Chip3Button.src"})
        button(chip, three ? 42 : 40, three ? 35 : 39,
               chip[4] == '1'   ? "100"
               : chip[4] == '2' ? "500"
                                : "1000",
               QColor(150, 120, 20));
    button("YesButton.src", three ? 77 : 75, three ? 39 : 53, "是", base);
    button("NoButton.src", three ? 77 : 60, three ? 39 : 49, "否", base);
    if (three) {
        button("InsuranceButton.src", 77, 39, "保險", base);
        button("PassButton.src", 77, 39, "不要", base);
        bmp("ActionMenu1.src", Filled(317, 39 * 2 + 104, QColor(64, 64, 64)));
    } else {
        button("ConFirm.src", 78, 70, "確認", base);
    }
    const char* sounds[] = {"SD-01.wav", "SD-02.wav", "SD-03.wav", "SD-05.wav", "SD-06.wav",
                            "SD-07.wav", "SD-08.wav", "SD-09.wav", "SD-10.wav"};
    for (int i = 0; i < 9; ++i) ok &= assets::WriteTone(dir / sounds[i], 400 + 60 * i, 120);
    if (three)
        ok &= assets::WriteTone(dir / "DEMO01.wav", 220, 400);
    else
        ok &= assets::WriteSilentMp3(dir / "DEMO01.mp3");
    return ok;
}

bool WriteBlackjack(const path& stage) {
    return WriteTable(stage, 18) && WriteTable(stage, 10);
}

const assets::Registration reg("blackjack", WriteBlackjack);

}  // namespace
