// Software drawing on the 16-bit surface: pictures are ARGB1555 (bit 15 set =
// opaque), the surface is RGB565. No Qt here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantrel {

// Opaque pixels [begin, end) of one row.
struct Run {
    uint16_t begin, end;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;  // ARGB1555, row by row
    // The opaque runs of each row, so that drawing never reads see-through
    // pixels: row y's are runs[rowStart[y]] up to runs[rowStart[y + 1]].
    // Made by Index; a picture without them is drawn pixel by pixel.
    std::vector<uint32_t> rowStart;
    std::vector<Run> runs;

    uint16_t At(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    bool Indexed() const { return rowStart.size() == std::size_t(height) + 1; }
};

// Finds the opaque runs of a picture; again after its pixels change.
void Index(Picture& picture);

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

class Surface {
public:
    Surface(int width = 800, int height = 600);
    int Width() const { return width_; }
    int Height() const { return height_; }
    void Fill(uint16_t rgb565);
    uint16_t At(int x, int y) const {
        return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
    }
    void Set(int x, int y, uint16_t c) {
        pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = c;
    }
    const std::vector<uint16_t>& Pixels() const { return pixels_; }
    std::vector<uint16_t>& Pixels() { return pixels_; }
    // Drawing stays inside this rectangle (and the surface). Either drops
    // the covers.
    void SetClip(Rect clip);
    void ResetClip();
    Rect Clip() const { return clip_; }
    void FillRect(Rect r, uint16_t rgb565);

    // Places an opaque picture is yet to paint over wholly: an unscaled,
    // unturned draw that lands inside one would be painted over, so it is
    // left out. Until Uncover or the clip changes.
    void Cover(Rect r) { covers_.push_back(r); }
    void Uncover() { covers_.clear(); }
    bool Covered(Rect r) const;

private:
    int width_, height_;
    Rect clip_;
    std::vector<uint16_t> pixels_;
    std::vector<Rect> covers_;
};

// How a picture's rectangle goes onto the surface.
struct DrawParams {
    float x = 0, y = 0;  // where the source rectangle's top left lands
    Rect source;         // part of the picture; w or h 0 = whole picture
    float scaleX = 1, scaleY = 1;
    float rotation = 0;              // radians, clockwise on screen
    float centerX = 0, centerY = 0;  // rotation centre, from the destination's top left (scaled)
    uint8_t r = 255, g = 255, b = 255, a = 255;  // tint multiplies, alpha blends
    bool mirrorX = false, mirrorY = false;
};

void Draw(Surface& surface, const Picture& picture, const DrawParams& p);

// Whether a draw paints every pixel of the place it lands on (unscaled,
// unturned, not blended, its whole source rectangle opaque); where: that
// place, unclipped.
bool PaintsWhole(const Picture& picture, const DrawParams& p, Rect& where);

// Colour conversions.
inline uint16_t Rgb565(int r, int g, int b) {
    return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
inline uint16_t Argb1555(int r, int g, int b, bool opaque) {
    return uint16_t((opaque ? 0x8000 : 0) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}
inline void Split565(uint16_t c, int& r, int& g, int& b) {
    r = ((c >> 11) & 31) * 255 / 31;
    g = ((c >> 5) & 63) * 255 / 63;
    b = (c & 31) * 255 / 31;
}
inline void Split1555(uint16_t c, int& r, int& g, int& b) {
    r = ((c >> 10) & 31) * 255 / 31;
    g = ((c >> 5) & 31) * 255 / 31;
    b = (c & 31) * 255 / 31;
}

// A picture from 32-bit ARGB pixels: alpha below 128 and, when keyed, the
// exact key colour (0x00RRGGBB of the key) become transparent.
Picture FromArgb32(int width, int height, const uint32_t* argb, bool keyed, uint32_t keyRgb);

}  // namespace vantrel
