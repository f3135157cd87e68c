// The parts drawn or read through Qt: picture files and texts.
#include "Internal.h"

#include "text/Big5.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace vantrel {

Picture LoadPictureFile(const std::filesystem::path& path, uint32_t colorKey) {
    QImage img(QString::fromStdString(path.string()));
    if (img.isNull()) return {};
    // RGB32 (what 24-bit files decode to) has the layout of ARGB32 with an
    // opaque alpha byte: read as decoded. Rows of 32-bit pixels are packed,
    // so the picture is converted straight from the decoder's buffer, with
    // no copy of a whole picture at four bytes a pixel on the way.
    if (img.format() != QImage::Format_RGB32 && img.format() != QImage::Format_ARGB32)
        img = std::move(img).convertToFormat(QImage::Format_ARGB32);
    if (img.bytesPerLine() != qsizetype(img.width()) * 4) return {};
    // A key with its alpha byte set keys that colour out (0xFF00FF00 = pure green).
    bool keyed = (colorKey >> 24) != 0;
    return FromArgb32(img.width(), img.height(), reinterpret_cast<const uint32_t*>(img.constBits()),
                      keyed, colorKey & 0xFFFFFF);
}

bool PictureFileSize(const std::filesystem::path& path, int& width, int& height) {
    QImageReader reader(QString::fromStdString(path.string()));
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return false;
    width = size.width(), height = size.height();
    return true;
}

namespace {
QString Family(std::string_view fontBig5) {
    if (fontBig5.empty() || fontBig5 == text::B5("細明體") || fontBig5 == text::B5("新細明體"))
        return QStringLiteral("WenQuanYi Micro Hei");
    return text::ToQString(fontBig5);
}
QColor FromColorRef(COLORREF c) { return QColor(int(c & 255), int((c >> 8) & 255), int((c >> 16) & 255)); }
}  // namespace

Picture RenderText(std::string_view big5, int size, COLORREF color, COLORREF back, std::string_view fontBig5,
                   int style) {
    QFont font(Family(fontBig5));
    font.setPixelSize(std::max(1, size));
    font.setStyleStrategy(QFont::NoAntialias);
    QString s = big5 == " " ? QString() : text::ToQString(big5);
    QFontMetrics fm(font);
    const int pad = style == 2 ? 1 : 0;
    int w = std::max(1, fm.horizontalAdvance(s) + 2 * pad), h = std::max(1, fm.height() + 2 * pad);
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    if (!s.isEmpty()) {
        QPainter painter(&img);
        painter.setFont(font);
        if (style == 2) {
            // Style 2: a one-pixel border in the second colour.
            painter.setPen(FromColorRef(back));
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx || dy) painter.drawText(pad + dx, pad + dy + fm.ascent(), s);
        }
        painter.setPen(FromColorRef(color));
        painter.drawText(pad, pad + fm.ascent(), s);
    }
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
        std::copy(row, row + w, px.begin() + ptrdiff_t(y) * w);
    }
    return FromArgb32(w, h, px.data(), false, 0);
}

}  // namespace vantrel
