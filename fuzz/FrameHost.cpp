/*
 * Draws a strip of test cells pixel by pixel and saves it as a BMP in the scratch folder, where a
 * FrameHost in test mode has its source path.
 */
#include "FrameHost.h"

#include <QImage>

namespace fuzz {

void WriteStrip(const std::string& name, int cellW, int cellH, int cells) {
    QImage img(cellW * cells, cellH, QImage::Format_RGB32);
    for (int i = 0; i < cells; ++i)
        for (int y = 0; y < cellH; ++y)
            for (int x = 0; x < cellW; ++x) img.setPixelColor(i * cellW + x, y, QColor(40 * i % 256, 0, 200));
    // The corners are painted after the fill, which would otherwise cover them.
    for (int i = 0; i < cells; ++i) img.setPixelColor(i * cellW, 0, QColor(0, 255, 0));
    img.save(QString::fromStdString((ScratchDir() / name).string()), "BMP");
}

}  // namespace fuzz
