// The load calls. A file that is missing or cannot be read gives an object
// that does no harm (an empty picture, digits that draw nothing, an
// animation whose motions have ended, a button never hit) and one debug line.
#include <cstring>
#include <fstream>
#include <sstream>

#include "Ani.h"
#include "Internal.h"

using vantrel::Debug;

namespace {

bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

cNumberImage* NewNumber(cVantrel::Impl* d, std::shared_ptr<cTexture::Data> tex, int digits,
                        int start, int h, int v) {
    auto* s = new cNumberImage::State;
    s->owner = d;
    s->cellW = tex->picture.width / 10, s->cellH = tex->picture.height;
    s->tex = std::move(tex);
    s->digits = std::max(1, digits), s->number = start, s->hAlign = h, s->vAlign = v;
    return d->media.Keep(new cNumberImage(s));
}

cFloatNumber* NewFloat(cVantrel::Impl* d, std::shared_ptr<cTexture::Data> tex, int digits,
                       int decimals) {
    auto* s = new cFloatNumber::State;
    s->owner = d;
    s->cellW = tex->picture.width / 12, s->cellH = tex->picture.height;
    s->dotW = s->cellW, s->dotH = s->cellH;
    s->digits = std::max(1, digits), s->decimals = std::max(0, decimals);
    auto* pst = new cImage::State;
    pst->owner = d, pst->tex = tex, pst->splite = {10 * s->cellW, 0, s->cellW, s->cellH};
    s->point.reset(new cImage(pst));
    s->tex = std::move(tex);
    return d->media.Keep(new cFloatNumber(s));
}

// A strip narrower than its cells draws nothing.
std::shared_ptr<cTexture::Data> Strip(cVantrel::Impl* d, const char* file, uint32_t key,
                                      int cells) {
    auto tex = d->media.Picture(file, key);
    if (tex->picture.width > 0 && tex->picture.width < cells) {
        Debug(d->media.Find(file).string() + " is narrower than its " + std::to_string(cells) +
              " cells");
        return d->media.Empty();
    }
    return tex;
}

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

cAnimate* EndedAnimate(cVantrel::Impl* d, int x, int y) {
    auto* ist = new cImage::State;
    ist->owner = d, ist->tex = d->media.Empty();
    return NewAnimate(d, nullptr, nullptr, ist, x, y);
}

}  // namespace

cImage* cVantrel::LoadFromFile(const char* file, bool, uint32_t colorKey, int) {
    return m_Impl->media.AddImage(m_Impl->media.Picture(file, colorKey));
}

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
    s->tex = m_Impl->media.Adopt(
        vantrel::RenderText(text ? text : "", size, color, back, font ? font : "", style));
    s->cellW = s->cellH = s->index = 0;
    s->splite = {};
    return true;
}

cNumberImage* cVantrel::LoadNumber(const char* file, int digits, int start, int h, int v, bool,
                                   uint32_t key, int) {
    return NewNumber(m_Impl, Strip(m_Impl, file, key, 10), digits, start, h, v);
}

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
    auto tex = d->media.Picture((path.parent_path() / def->file).string().c_str(), 0xFF00FF00);
    if (tex->picture.width == 0) return EndedAnimate(d, x, y);  // its debug line is written
    auto storage = std::make_shared<std::vector<std::vector<int>>>();
    for (auto& m : def->motions) storage->push_back(m.frames), storage->push_back(m.delays);
    auto records = std::make_shared<std::vector<sAniMotion>>();
    for (size_t i = 0; i < def->motions.size(); ++i) {
        sAniMotion r{};
        r.number = def->motions[i].number;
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

cAnimate* cVantrel::LoadQuorveAnimate(cAnimate* source, int x, int y) {
    if (!source) return EndedAnimate(m_Impl, x, y);
    const auto* o = source->m_State;
    auto* ist = new cImage::State(*o->image->m_State);
    ist->visible = true;
    return NewAnimate(m_Impl, o->records, o->storage, ist, x, y);
}

cButton* cVantrel::LoadButton(const char* file, int cellWidth, int cellHeight, int x, int y,
                              int id) {
    auto* b = static_cast<cButton*>(
        m_Impl->media.AddImage(m_Impl->media.Picture(file, 0xFF00FF00), true));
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
    m_State->places = vantrel::ParseScreen(text);
    return true;
}
