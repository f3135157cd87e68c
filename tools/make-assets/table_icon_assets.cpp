// "Game.ico" beside the programs in Dunmoral: the application icon that the
// roulette and baccarat programs (and the mahjong one) load once their
// library has started. One 32 x 32 picture of 32 bits a pixel with its mask,
// the icon form every reader takes.
#include <QImage>
#include <QPainter>
#include <QPen>
#include <cstdint>
#include <fstream>
#include <string>

#include "assets/Writer.h"

namespace {

using assets::fs::path;

constexpr int kSize = 32;

// A chip on a transparent ground.
QImage IconPicture() {
    QImage img(kSize, kSize, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(QColor(190, 30, 30));
    p.setPen(QPen(QColor(250, 220, 90), 3, Qt::DashLine));
    p.drawEllipse(2, 2, kSize - 5, kSize - 5);
    p.setBrush(QColor(0, 110, 60));
    p.setPen(QPen(Qt::white, 1));
    p.drawEllipse(10, 10, kSize - 21, kSize - 21);
    return img;
}

void Put16(std::string& out, uint16_t v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
}
void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

// The icon file: its directory of one entry, the bitmap header (twice the
// height: colours and mask), the BGRA rows bottom up, then the mask rows (a
// set bit is transparent), each padded to four bytes.
std::string IconFile(const QImage& picture) {
    const QImage img = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    const uint32_t maskRow = uint32_t((w + 31) / 32 * 4);
    const uint32_t bitmap = 40 + uint32_t(w * h * 4) + maskRow * uint32_t(h);
    std::string out;
    Put16(out, 0);
    Put16(out, 1);  // an icon
    Put16(out, 1);  // one picture
    out += char(w & 0xFF);
    out += char(h & 0xFF);
    out += char(0);  // no palette
    out += char(0);
    Put16(out, 1);   // planes
    Put16(out, 32);  // bits a pixel
    Put32(out, bitmap);
    Put32(out, 6 + 16);
    Put32(out, 40);
    Put32(out, uint32_t(w));
    Put32(out, uint32_t(2 * h));
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);  // not compressed
    Put32(out, bitmap - 40);
    for (int i = 0; i < 4; ++i) Put32(out, 0);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            out += char(qBlue(c));
            out += char(qGreen(c));
            out += char(qRed(c));
            out += char(qAlpha(c));
        }
    for (int y = h - 1; y >= 0; --y) {
        std::string row(maskRow, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(img.pixel(x, y)) == 0) row[size_t(x / 8)] |= char(0x80 >> (x % 8));
        out += row;
    }
    return out;
}

bool WriteGameIcon(const path& stage) {
    const path dir = stage / "Dunmoral";
    std::error_code ec;
    assets::fs::create_directories(dir, ec);
    std::ofstream f(dir / "Game.ico", std::ios::binary | std::ios::trunc);
    const std::string bytes = IconFile(IconPicture());
    f.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(f.flush());
}

const assets::Registration reg("table-icon", WriteGameIcon);

}  // namespace
