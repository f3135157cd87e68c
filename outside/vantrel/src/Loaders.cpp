// The load calls. A file that is missing or cannot be read gives an object
// that does no harm (an empty picture, digits that draw nothing, an
// animation whose motions have ended, a button never hit) and one debug line.
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Ani.h"
#include "Internal.h"

using vantrel::Debug;

namespace {

// Binary mode keeps line ends as they are in the file. An empty file gives true with empty text:
// the copy then sets only the fail state of ss, and str() still works.
bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// The strip holds ten equal cells side by side; a width of 205 gives cells of 20 and leaves the
// last 5 pixels unused. At least one digit is kept so that a number is never cut to nothing.
cNumberImage* NewNumber(cVantrel::Impl* d, std::shared_ptr<cTexture::Data> tex, int digits,
                        int start, int h, int v) {
    auto* s = new cNumberImage::State;
    s->owner = d;
    // The sizes are read before tex is moved away on the next line.
    s->cellW = tex->Width() / 10, s->cellH = tex->Height();
    s->tex = std::move(tex);
    s->digits = std::max(1, digits), s->number = start, s->hAlign = h, s->vAlign = v;
    return d->media.Keep(new cNumberImage(s));
}

// The strip has twelve cells: ten digits, the point and the mark. The point starts out as large as
// a digit, until SetDotSize changes it.
cFloatNumber* NewFloat(cVantrel::Impl* d, std::shared_ptr<cTexture::Data> tex, int digits,
                       int decimals) {
    auto* s = new cFloatNumber::State;
    s->owner = d;
    s->cellW = tex->Width() / 12, s->cellH = tex->Height();
    s->dotW = s->cellW, s->dotH = s->cellH;
    s->digits = std::max(1, digits), s->decimals = std::max(0, decimals);
    auto* pst = new cImage::State;
    // The point is cell 10, so a strip 240 wide has cells of 20 and the cut starts at x 200. tex
    // is copied here and moved only below, so both objects share one texture.
    pst->owner = d, pst->tex = tex, pst->splite = {10 * s->cellW, 0, s->cellW, s->cellH};
    s->point.reset(new cImage(pst));
    s->tex = std::move(tex);
    return d->media.Keep(new cFloatNumber(s));
}

// A strip narrower than its cells draws nothing.
std::shared_ptr<cTexture::Data> Strip(cVantrel::Impl* d, const char* file, uint32_t key,
                                      int cells) {
    auto tex = d->media.Picture(file, key);
    // A strip 9 wide would give digit cells of 9 / 10 = 0. A width of 0 is an empty picture and
    // passes through without a further debug line.
    if (tex->Width() > 0 && tex->Width() < cells) {
        Debug(d->media.Find(file).string() + " is narrower than its " + std::to_string(cells) +
              " cells");
        return d->media.Empty();
    }
    return tex;
}

// Takes over image: the new cImage frees it in its destructor. records and storage have to stay
// together, because the records point into storage.
cAnimate* NewAnimate(cVantrel::Impl* d, std::shared_ptr<const std::vector<sAniMotion>> records,
                     std::shared_ptr<const std::vector<std::vector<int>>> storage,
                     cImage::State* image, int x, int y) {
    auto* s = new cAnimate::State;
    s->owner = d;
    s->records = std::move(records), s->storage = std::move(storage);
    s->image.reset(new cImage(image));
    s->x = x, s->y = y;
    return d->media.Keep(new cAnimate(s));
}

// With null records Motion returns null, so Play does nothing, GetStatus stays 0 and Render draws
// nothing, while the image itself still exists for GetImage.
cAnimate* EndedAnimate(cVantrel::Impl* d, int x, int y) {
    auto* ist = new cImage::State;
    ist->owner = d, ist->tex = d->media.Empty();
    return NewAnimate(d, nullptr, nullptr, ist, x, y);
}

}  // namespace

cImage* cVantrel::LoadFromFile(const char* file, bool, uint32_t colorKey, int) {
    return m_Impl->media.AddImage(m_Impl->media.Picture(file, colorKey));
}

// The copy shares the texture and takes over the cell size, index and cut. Position, colour, scale
// and rotation are not copied. A null image gives an empty picture.
cImage* cVantrel::LoadFromTexture(cImage* image) {
    if (!image) return m_Impl->media.AddImage(m_Impl->media.Empty());
    cImage* copy = m_Impl->media.AddImage(image->m_State->tex);
    auto* s = copy->m_State;
    const auto* o = image->m_State;
    s->cellW = o->cellW, s->cellH = o->cellH, s->index = o->index, s->splite = o->splite;
    return copy;
}

cImage* cVantrel::LoadText(const char* text, int size, COLORREF color, COLORREF back,
                           const char* font, int style) {
    return m_Impl->media.Keep(m_Impl->MakeText(text, size, color, back, font, style));
}

bool cVantrel::ReloadText(cImage* image, const char* text, int size, COLORREF color, COLORREF back,
                          const char* font, int style) {
    if (!image) return false;
    auto* s = image->m_State;
    // Only this image's pointer changes; images made from it by LoadFromTexture keep the old
    // texture.
    s->tex = m_Impl->media.Adopt(
        vantrel::RenderText(text ? text : "", size, color, back, font ? font : "", style));
    // Cells and cut belonged to the old picture; cleared, they make CellRect return the whole new
    // one.
    s->cellW = s->cellH = s->index = 0;
    s->splite = {};
    return true;
}

bool cVantrel::CoverWith(cImage* top) {
    cImage::State* s = top ? top->m_State : nullptr;
    // Buttons are refused because Render picks their cell from hover and press, while Params is
    // called here without an override. Each false return comes before Cover, so the surface is
    // then left as it was.
    if (!s || !s->visible || !s->tex || s->isButton || s->owner != m_Impl) return false;
    vantrel::Rect where;
    if (!vantrel::PaintsWhole(s->tex->Pixels(), s->Params(), where)) return false;
    m_Impl->surface.Cover(where);
    return true;
}

// Advance takes this frame's step, so the cell tested is the one Render shows later in the same
// frame; that later call does not step again. A hidden or ended animation gives null and so false.
bool cVantrel::CoverWith(cAnimate* top) {
    return top && top->m_State->owner == m_Impl && CoverWith(top->m_State->Advance());
}

void cVantrel::EndCover() {
    m_Impl->surface.Uncover();
}

// Paints several images into one new picture and gives it to target. Everything is checked and
// collected first, so a false return leaves target unchanged. Target may itself be among the
// images, since its texture is replaced only after the pixels have been copied.
bool cVantrel::JoinImages(cImage* target, cImage* const* images, int count) {
    if (!target || !images || count <= 0) return false;
    struct Part {
        const vantrel::Picture* pic;
        int sx, sy, w, h, x, y;
    };
    std::vector<Part> parts;
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (int i = 0; i < count; ++i) {
        const cImage::State* s = images[i] ? images[i]->m_State : nullptr;
        if (!s || !s->tex) return false;
        // Pixels are copied one for one, so an image with a tint, scale, rotation or mirror cannot
        // be joined; a single one fails the whole call.
        const bool plain = s->r == 255 && s->g == 255 && s->b == 255 && s->a == 255 && s->sx == 1 &&
                           s->sy == 1 && s->rotation == 0 && !(s->flag1 & 1) && !(s->flag2 & 1) &&
                           !s->isButton;
        if (!plain) return false;
        // The same cut and place as drawing the image does.
        const vantrel::Picture& pic = s->tex->Pixels();
        const vantrel::Rect c = s->CellRect();
        const int sx0 = std::max(0, c.x), sy0 = std::max(0, c.y);
        const int sx1 = std::min(pic.width, c.x + c.w), sy1 = std::min(pic.height, c.y + c.h);
        // An image whose cut lies wholly outside its picture adds nothing, but does not fail the
        // call.
        if (sx1 <= sx0 || sy1 <= sy0) continue;
        // Clipping the cut on the left moves the place by the same amount: an image at x 10 with a
        // cut starting at -4 starts at source column 0 and lands at 14.
        const int x = int(std::lround(s->x + float(sx0 - c.x)));
        const int y = int(std::lround(s->y + float(sy0 - c.y)));
        parts.push_back({&pic, sx0, sy0, sx1 - sx0, sy1 - sy0, x, y});
        x0 = std::min(x0, x), y0 = std::min(y0, y);
        x1 = std::max(x1, x + sx1 - sx0), y1 = std::max(y1, y + sy1 - sy0);
    }
    vantrel::Picture joined;
    if (!parts.empty()) {
        // The joined picture is the box around all parts: one at x 10 with width 20 and one at x
        // 50 with width 5 give x0 10, x1 55 and a width of 45.
        joined.width = x1 - x0, joined.height = y1 - y0;
        joined.pixels.assign(size_t(joined.width) * size_t(joined.height), 0);
        for (const Part& p : parts)
            for (int v = 0; v < p.h; ++v) {
                const uint16_t* from =
                    &p.pic->pixels[size_t(p.sy + v) * size_t(p.pic->width) + size_t(p.sx)];
                uint16_t* to =
                    &joined.pixels[size_t(p.y + v - y0) * size_t(joined.width) + size_t(p.x - x0)];
                // Only pixels with the top bit set are copied. The others keep what an earlier
                // image put there, so later images lie over earlier ones as when drawn in turn.
                for (int u = 0; u < p.w; ++u)
                    if (from[u] & 0x8000) to[u] = from[u];
            }
    }
    vantrel::Index(joined);
    cImage::State* t = target->m_State;
    t->tex = m_Impl->media.Adopt(std::move(joined));
    t->cellW = t->cellH = t->index = 0;
    t->splite = {};
    // The box's corner becomes the target's position, which keeps the parts where they were on
    // screen. The target's own colour, scale and rotation stay as set.
    t->x = parts.empty() ? 0.f : float(x0), t->y = parts.empty() ? 0.f : float(y0);
    return true;
}

cNumberImage* cVantrel::LoadNumber(const char* file, int digits, int start, int h, int v, bool,
                                   uint32_t key, int) {
    return NewNumber(m_Impl, Strip(m_Impl, file, key, 10), digits, start, h, v);
}

// Shares the source's strip instead of loading a file. A null source gives an empty picture, whose
// cell width of 0 makes Render draw nothing.
cNumberImage* cVantrel::LoadNumberImage(cNumberImage* source, int digits, int start, int h, int v,
                                        bool, uint32_t, int) {
    auto tex = source ? source->m_State->tex : m_Impl->media.Empty();
    return NewNumber(m_Impl, std::move(tex), digits, start, h, v);
}

cFloatNumber* cVantrel::LoadFloatNumber(const char* file, int digits, int decimals) {
    return NewFloat(m_Impl, Strip(m_Impl, file, 0xFF00FF00, 12), digits, decimals);
}

cFloatNumber* cVantrel::LoadFloatNumber(cFloatNumber* source, int digits, int decimals) {
    auto tex = source ? source->m_State->tex : m_Impl->media.Empty();
    return NewFloat(m_Impl, std::move(tex), digits, decimals);
}

cAnimate* cVantrel::LoadQuorveAnimate(const char* file, int x, int y) {
    Impl* d = m_Impl;
    const auto path = d->media.Find(file);
    std::string text, error;
    if (!ReadFile(path, text)) {
        Debug(path.string() + " is not exists !!");
        return EndedAnimate(d, x, y);
    }
    auto def = vantrel::ParseAni(text, &error);
    if (!def) {
        Debug(path.string() + ": " + error);
        return EndedAnimate(d, x, y);
    }
    // The picture's name is taken relative to the folder of the animation file.
    auto tex = d->media.Picture((path.parent_path() / def->file).string().c_str(), 0xFF00FF00);
    if (tex->Width() == 0) return EndedAnimate(d, x, y);  // its debug line is written
    auto storage = std::make_shared<std::vector<std::vector<int>>>();
    // Motion i has its frames at 2 * i and its delays at 2 * i + 1, so motion 3 uses entries 6 and
    // 7. The records below hold bare pointers into these vectors, so storage must live as long as
    // they do and must not be changed.
    for (auto& m : def->motions) storage->push_back(m.frames), storage->push_back(m.delays);
    auto records = std::make_shared<std::vector<sAniMotion>>();
    for (size_t i = 0; i < def->motions.size(); ++i) {
        sAniMotion r{};
        r.number = def->motions[i].number;
        // r was zeroed and the last byte is never written, so the name stays terminated. A longer
        // name is cut, and SetMotionNo then finds it only by the cut form.
        std::strncpy(r.name, def->motions[i].name.c_str(), sizeof r.name - 1);
        r.loop = def->motions[i].loop ? 1 : 0;
        r.frameCount = int(def->motions[i].frames.size());
        r.frames = (*storage)[2 * i].data();
        r.delays = (*storage)[2 * i + 1].data();
        records->push_back(r);
    }
    auto* ist = new cImage::State;
    ist->owner = d, ist->tex = std::move(tex), ist->cellW = def->cellWidth,
    ist->cellH = def->cellHeight;
    return NewAnimate(d, std::move(records), std::move(storage), ist, x, y);
}

// The motion tables are shared, while the image state is copied with its colour, scale and cells.
// Play state is not copied: the new animation starts stopped at step 0 of the first motion.
cAnimate* cVantrel::LoadQuorveAnimate(cAnimate* source, int x, int y) {
    if (!source) return EndedAnimate(m_Impl, x, y);
    const auto* o = source->m_State;
    auto* ist = new cImage::State(*o->image->m_State);
    // Otherwise a source whose image had been hidden would give a copy that never shows.
    ist->visible = true;
    return NewAnimate(m_Impl, o->records, o->storage, ist, x, y);
}

cButton* cVantrel::LoadButton(const char* file, int cellWidth, int cellHeight, int x, int y,
                              int id) {
    auto* b = static_cast<cButton*>(
        m_Impl->media.AddImage(m_Impl->media.Picture(file, 0xFF00FF00), true));
    // A cell width or height of 0 makes the whole picture the button's one look.
    b->SetIndex(cellWidth, cellHeight);
    b->SetPosition(float(x), float(y));
    b->m_State->id = id;
    return b;
}

bool cScreenReader::LoadFromFile(const char* path) {
    const auto file = m_State->owner->media.Find(path);
    std::string text;
    if (!ReadFile(file, text)) {
        Debug(file.string() + " is not exists !!");
        return false;
    }
    // The old layout is replaced only after a successful read. Records handed out by FindImage
    // before this point are gone afterwards.
    m_State->places = vantrel::ParseScreen(text);
    return true;
}
