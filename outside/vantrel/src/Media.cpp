// The media classes: pictures, buttons, animations, digits and layouts.
#include "Internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

using vantrel::Rect;

// ---- cTexture ----

int cTexture::GetWidth() const { return m_Data->Width(); }
int cTexture::GetHeight() const { return m_Data->Height(); }

void cTexture::Blit(int x, int y, int srcX, int srcY, int width, int height, float scaleX, float scaleY,
                    uint32_t color) {
    if (!m_Data->owner) return;
    vantrel::DrawParams p;
    p.x = float(x), p.y = float(y);
    p.source = {srcX, srcY, width, height};
    p.scaleX = scaleX, p.scaleY = scaleY;
    // The colour is read as alpha, red, green, blue from the top byte down: 0x80FF0000 gives a
    // 128, r 255, g 0 and b 0.
    p.a = uint8_t(color >> 24), p.r = uint8_t(color >> 16), p.g = uint8_t(color >> 8), p.b = uint8_t(color);
    vantrel::Draw(m_Data->owner->surface, m_Data->Pixels(), p);
}

// ---- cImage ----

Rect cImage::State::CellRect() const {
    // An explicit cut goes before the cell grid, but only with both sides positive.
    if (splite.w > 0 && splite.h > 0) return splite;
    const int w = tex->Width(), h = tex->Height();
    if (cellW <= 0 || cellH <= 0) return {0, 0, w, h};
    // Cells count along the row, then down. A 90 x 60 picture with 30 x 30 cells has 3 columns and
    // 2 rows, so index 4 gives x 30, y 30, and index 9 is held at the last cell, 5. A cell larger
    // than the picture still counts as one column or row.
    int cols = std::max(1, w / cellW), rows = std::max(1, h / cellH);
    int cell = std::clamp(index, 0, cols * rows - 1);
    return {(cell % cols) * cellW, (cell / cols) * cellH, cellW, cellH};
}

Rect cImage::State::ScreenRect() const {
    Rect c = CellRect();
    return {int(std::lround(x)), int(std::lround(y)), int(std::lround(float(c.w) * sx)),
            int(std::lround(float(c.h) * sy))};
}

vantrel::DrawParams cImage::State::Params(int cellOverride) {
    int keep = index;
    // CellRect reads index, so the override is put there for the one call and taken back. With an
    // explicit cut set, the override has no effect.
    if (cellOverride >= 0) index = cellOverride;
    Rect c = CellRect();
    index = keep;
    vantrel::DrawParams p;
    p.x = x, p.y = y, p.source = c, p.scaleX = sx, p.scaleY = sy, p.rotation = rotation;
    // Without a set centre the image turns about the middle of its scaled cell: width 40 at scale
    // 2 gives 40. A centre that was set is used as given and not scaled.
    p.centerX = centerSet ? cx : float(c.w) * sx / 2, p.centerY = centerSet ? cy : float(c.h) * sy / 2;
    p.r = r, p.g = g, p.b = b, p.a = a;
    p.mirrorX = flag1 & 1, p.mirrorY = flag2 & 1;
    return p;
}

void cImage::State::Draw(int cellOverride) {
    if (!owner || !tex) return;
    vantrel::Draw(owner->surface, tex->Pixels(), Params(cellOverride));
    // Storing the frame number lets an image drawn in this frame be told from one that was not.
    renderedFrame = owner->clock.Frame();
}

cImage::~cImage() { delete m_State; }

void cImage::Render() {
    if (!m_State->visible) return;
    int cell = -1;
    // This return comes before Draw, so renderedFrame stays old for a button held back here.
    if (m_State->isButton && !m_State->owner->media.ButtonsShown()) return;
    if (m_State->isButton && m_State->enabled) {
        // Hover and pressed looks take cells 1 and 2 when the picture has them.
        int cells = m_State->cellW > 0 ? std::max(1, m_State->tex->Width() / m_State->cellW) : 1;
        // The pressed look needs the pointer still on the button; dragged off, it falls back to
        // its own index. A picture with only two cells shows the hover cell while pressed, and a
        // disabled button keeps its index.
        if (m_State->pressed && m_State->hover && cells > 2) cell = 2;
        else if (m_State->hover && cells > 1) cell = 1;
    }
    m_State->Draw(cell);
}
// The size of the whole picture, without cells or scale; GetCellWidth gives the width of the part
// drawn.
int cImage::GetWidth() { return m_State->tex->Width(); }
int cImage::GetHeight() { return m_State->tex->Height(); }
int cImage::GetCellWidth() { return m_State->CellRect().w; }
int cImage::GetCellHeight() { return m_State->CellRect().h; }
void cImage::SetPosition(float x, float y) { m_State->x = x, m_State->y = y; }
void cImage::MoveBy(float dx, float dy) { m_State->x += dx, m_State->y += dy; }
float cImage::GetX() { return m_State->x; }
float cImage::GetY() { return m_State->y; }
void cImage::SetVisible(bool v) { m_State->visible = v; }
bool cImage::GetVisible() { return m_State->visible; }
void cImage::SetScale(float sx, float sy) { m_State->sx = sx, m_State->sy = sy; }
void cImage::GetScale(float* sx, float* sy) {
    if (sx) *sx = m_State->sx;
    if (sy) *sy = m_State->sy;
}
void cImage::SetRotateCenter(float x, float y) { m_State->cx = x, m_State->cy = y, m_State->centerSet = true; }
void cImage::SetRotation(float radians) { m_State->rotation = radians; }
void cImage::SetColor(int r, int g, int b, int a) {
    // Clamped before narrowing: 300 becomes 255, where the cast alone would give 44.
    m_State->r = uint8_t(std::clamp(r, 0, 255)), m_State->g = uint8_t(std::clamp(g, 0, 255));
    m_State->b = uint8_t(std::clamp(b, 0, 255)), m_State->a = uint8_t(std::clamp(a, 0, 255));
}
uint32_t cImage::GetColor() {
    return uint32_t(m_State->a) << 24 | uint32_t(m_State->r) << 16 | uint32_t(m_State->g) << 8 | m_State->b;
}
void cImage::SetDrawFlag1(uint16_t f) { m_State->flag1 = f; }
void cImage::SetDrawFlag2(uint16_t f) { m_State->flag2 = f; }
// The first flag fills the low half and the second the high half, so both set to 1 give
// 0x00010001. Params looks at the lowest bit of each.
uint32_t cImage::GetDrawFlag() { return uint32_t(m_State->flag1) | uint32_t(m_State->flag2) << 16; }
void cImage::SetIndex(int w, int h) {
    m_State->cellW = std::max(0, w), m_State->cellH = std::max(0, h);
    // CellRect prefers an explicit cut, so one left here would keep the new cells from being used.
    m_State->splite = {};
}
void cImage::SetIndexNo(int cell) { m_State->index = std::max(0, cell); }
int cImage::GetIndexNo() { return m_State->index; }
// A width or height of 0 or less turns the cut off and brings the cells back.
void cImage::SetSplite(int x, int y, int w, int h) { m_State->splite = {x, y, w, h}; }
// The pointer lies inside the shared texture data and lasts only as long as something holds it.
// ReloadText and JoinImages give the image another texture and may free this one.
cTexture* cImage::GetTexture() { return &m_State->tex->texture; }

// ---- cButton ----

int cButton::GetEven() { return m_State->id; }
void cButton::SetEnable(bool e) {
    m_State->enabled = e;
    // Without this the look from before would come back when the button is enabled again.
    if (!e) m_State->hover = m_State->pressed = false;
}
bool cButton::GetEnable() { return m_State->enabled; }
// Off forgets the button's hover, press and pending release, so that a look
// left from before a screen change goes; the button stays usable.
void cButton::SetDownFlag(bool on) {
    // Only switching off has an effect; on leaves everything as it is.
    if (!on) m_State->owner->media.Reset(this);
}
void cButton::SetMoveFlag(bool on) {
    if (!on) m_State->owner->media.Reset(this);
}
void cButton::SetUpFlag(bool on) {
    if (!on) m_State->owner->media.Reset(this);
}

// ---- cAnimate ----

cAnimate::~cAnimate() { delete m_State; }

namespace {
// Null when there are no motions, which callers have to test. The index is clamped, so a result
// that is not null points at a real record.
const sAniMotion* Motion(cAnimate::State* s) {
    if (!s->records || s->records->empty()) return nullptr;
    return &(*s->records)[size_t(std::clamp(s->motion, 0, int(s->records->size()) - 1))];
}
}  // namespace

void cAnimate::Play() {
    const sAniMotion* m = Motion(m_State);
    if (!m) return;
    // A motion that does not loop and has stopped on its last step starts over. One stopped midway
    // goes on from there: of 5 steps, step 4 goes back to 0 while step 2 is kept.
    if (!m->loop && m_State->step >= m->frameCount - 1 && !m_State->playing) m_State->step = 0;
    m_State->playing = true;
    m_State->wait = 0;
}
void cAnimate::Stop() { m_State->playing = false; }
// Steps the animation and places its image for drawing. Time passes only in frames that call this,
// so an animation left undrawn stands still.
cImage* cAnimate::State::Advance() {
    const sAniMotion* m = Motion(this);
    if (!m || !image) return nullptr;
    // One step of time per surface frame, however often it is drawn.
    if (playing && advancedFrame != owner->clock.Frame()) {
        // The first frame after a motion is chosen only records its number, so the first step gets
        // its full time. With a delay of 2, frames 10 and 11 show step 0 and frame 12 moves on.
        if (advancedFrame != ~uint64_t(0) && ++wait >= m->delays[step]) {
            wait = 0;
            if (step + 1 < m->frameCount) ++step;
            else if (m->loop) step = 0;
            else playing = false;
        }
        advancedFrame = owner->clock.Frame();
    }
    // Tested after the step, so a hidden animation that is still rendered keeps running.
    if (!visible) return nullptr;
    image->SetIndexNo(m->frames[step]);
    image->SetPosition(float(x), float(y));
    return image.get();
}

void cAnimate::Render() {
    if (cImage* image = m_State->Advance()) image->Render();
}
void cAnimate::SetVisible(bool v) { m_State->visible = v; }
bool cAnimate::GetVisible() { return m_State->visible; }
int cAnimate::GetStatus() { return m_State->playing ? 1 : 0; }
// Choosing a motion starts it from step 0 but leaves playing as it was. An unknown number changes
// nothing.
void cAnimate::SetMotionNo(int number) {
    if (!m_State->records) return;
    for (size_t i = 0; i < m_State->records->size(); ++i)
        if ((*m_State->records)[i].number == number) {
            m_State->motion = int(i), m_State->step = 0, m_State->wait = 0;
            // Makes the next Advance count as the motion's first frame, even if one has already
            // run in this frame.
            m_State->advancedFrame = ~uint64_t(0);
            return;
        }
}
void cAnimate::SetMotionNo(const char* name) {
    if (!m_State->records || !name) return;
    for (auto& r : *m_State->records)
        if (std::strcmp(r.name, name) == 0) return SetMotionNo(r.number);
}
int cAnimate::GetMotionNo() {
    const sAniMotion* m = Motion(m_State);
    return m ? m->number : 0;
}
// frame is a position in the motion's sequence, not a cell of the picture; GetRenderIndexNo gives
// the cell shown at that position.
void cAnimate::SetIndexNo(int frame) {
    const sAniMotion* m = Motion(m_State);
    if (!m) return;
    m_State->step = std::clamp(frame, 0, m->frameCount - 1), m_State->wait = 0;
}
int cAnimate::GetIndexNo() { return m_State->step; }
int cAnimate::GetRenderIndexNo() {
    const sAniMotion* m = Motion(m_State);
    return m ? m->frames[m_State->step] : 0;
}
void cAnimate::SetAppear(int x, int y) { m_State->x = x, m_State->y = y; }
void cAnimate::SetAppearAdd(int dx, int dy) { m_State->x += dx, m_State->y += dy; }
int cAnimate::GetX() { return m_State->x; }
int cAnimate::GetY() { return m_State->y; }
// count is set even when the result is null. The array belongs to the animation and is shared with
// its copies, so the caller must not free it.
const sAniMotion* cAnimate::GetAniMotion(int* count) {
    if (count) *count = m_State->records ? int(m_State->records->size()) : 0;
    return m_State->records && !m_State->records->empty() ? m_State->records->data() : nullptr;
}
cImage* cAnimate::GetImage() { return m_State->image.get(); }

// ---- cNumberImage ----

cNumberImage::~cNumberImage() { delete m_State; }

// Negating in unsigned arithmetic also holds for the lowest int64_t, which has no positive
// counterpart. With 3 digits, 12345 becomes "345", and 7 with zero filling becomes "007".
std::string cNumberImage::State::Text() const {
    // Magnitude only: the strip has no sign. Too many digits keep the low ones.
    uint64_t v = number < 0 ? uint64_t(0) - uint64_t(number) : uint64_t(number);
    std::string t = std::to_string(v);
    if (int(t.size()) > digits) t = t.substr(t.size() - size_t(digits));
    if (fillZero && int(t.size()) < digits) t.insert(0, size_t(digits) - t.size(), '0');
    return t;
}
int cNumberImage::State::TextWidth() const {
    if (cellW <= 0) return 0;  // no strip: nothing is drawn
    int n = int(Text().size());
    // The space goes between digits only: three digits of 20 with a space of 2 take 64. A negative
    // space draws them closer together.
    return n * cellW + std::max(0, n - 1) * space;
}
int cNumberImage::State::Left() const {
    int w = TextWidth();
    // 1 centres the number on x and 2 ends it there: with x 100 and width 64 it starts at 68 or at
    // 36. The width is worked out on each call, so the start moves as the digit count changes.
    return hAlign == 1 ? x - w / 2 : hAlign == 2 ? x - w : x;
}
int cNumberImage::State::Top() const { return vAlign == 1 ? y - cellH / 2 : vAlign == 2 ? y - cellH : y; }

void cNumberImage::SetNumber(int64_t n) { m_State->number = n; }
int64_t cNumberImage::GetNumber() { return m_State->number; }
void cNumberImage::SetAppear(int x, int y) { m_State->x = x, m_State->y = y; }
void cNumberImage::SetVisible(bool v) { m_State->visible = v; }
bool cNumberImage::GetVisible() { return m_State->visible; }
void cNumberImage::SetNumberSpace(int px) { m_State->space = px; }
void cNumberImage::SetFillZero(bool on) { m_State->fillZero = on; }
int cNumberImage::GetWidth() { return m_State->TextWidth(); }
int cNumberImage::GetHeight() { return m_State->cellH; }
int cNumberImage::GetTop() { return m_State->Top(); }
int cNumberImage::GetLeft() { return m_State->Left(); }
void cNumberImage::Render() {
    State* s = m_State;
    // Without a strip the cell width is 0 and there is nothing to cut digits from.
    if (!s->visible || !s->owner || s->cellW <= 0) return;
    int x = s->Left(), y = s->Top();
    for (char c : s->Text()) {
        vantrel::DrawParams p;
        p.x = float(x), p.y = float(y), p.source = {(c - '0') * s->cellW, 0, s->cellW, s->cellH};
        vantrel::Draw(s->owner->surface, s->tex->Pixels(), p);
        x += s->cellW + s->space;
    }
}

// ---- cFloatNumber: strip cells 0-9, then the point, then the money mark ----

cFloatNumber::~cFloatNumber() { delete m_State; }

std::string cFloatNumber::State::Text() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, decimals), std::fabs(number));
    std::string t = buf;
    size_t dot = t.find('.');
    size_t intLen = dot == std::string::npos ? t.size() : dot;
    // digits limits the part before the point and the decimals stay: 123.45 with 2 digits and 2
    // decimals becomes "23.45". The sign has already been dropped by fabs.
    if (int(intLen) > digits) t = t.substr(intLen - size_t(digits));
    return t;
}
void cFloatNumber::SetNumber(double n) { m_State->number = n; }
double cFloatNumber::GetNumber() { return m_State->number; }
void cFloatNumber::SetAppear(int x, int y) { m_State->x = x, m_State->y = y; }
void cFloatNumber::SetVisible(bool v) { m_State->visible = v; }
bool cFloatNumber::GetVisible() { return m_State->visible; }
void cFloatNumber::ShowMark(bool on) { m_State->mark = on; }
int cFloatNumber::GetDotWidth() { return m_State->dotW; }
int cFloatNumber::GetDotHeight() { return m_State->dotH; }
void cFloatNumber::SetDotSize(int w, int h) { m_State->dotW = std::max(0, w), m_State->dotH = std::max(0, h); }
cImage* cFloatNumber::GetPointImage() { return m_State->point.get(); }
int cFloatNumber::GetWidth() {
    // Has to add up the same steps as Render: the mark and each digit take a full cell, the point
    // takes dotW.
    int w = m_State->mark ? m_State->cellW : 0;
    for (char c : m_State->Text()) w += c == '.' ? m_State->dotW : m_State->cellW;
    return w;
}
void cFloatNumber::Render() {
    State* s = m_State;
    if (!s->visible || !s->owner) return;
    int x = s->x;
    // Draws one whole cell, then moves x on by w. For the point w is dotW, so what follows may
    // overlap the rest of its cell.
    auto cell = [&](int index, int w, int dy) {
        vantrel::DrawParams p;
        p.x = float(x), p.y = float(s->y + dy), p.source = {index * s->cellW, 0, s->cellW, s->cellH};
        vantrel::Draw(s->owner->surface, s->tex->Pixels(), p);
        x += w;
    };
    if (s->mark) cell(11, s->cellW, 0);
    for (char c : s->Text()) {
        // The point's cell is moved down by what dotH lacks of the cell height: 30 - 10 puts it 20
        // lower. At the starting size the shift is 0.
        if (c == '.') cell(10, s->dotW, s->cellH - s->dotH);
        else cell(c - '0', s->cellW, 0);
    }
}

// ---- cGraphics ----

int cGraphics::GetWidth() { return m_State->owner->surface.Width(); }
int cGraphics::GetHeight() { return m_State->owner->surface.Height(); }

// ---- cScreenReader: lines "name x y cellW cellH frame flag1 flag2 scaleX scaleY r g b a" ----

namespace vantrel {
std::map<std::string, ScreenImageRecord, std::less<>> ParseScreen(std::string_view text) {
    std::map<std::string, ScreenImageRecord, std::less<>> out;
    std::istringstream in{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Files are read in binary, so a line ending in CR LF still carries its CR here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream ls(line);
        std::string name;
        // Blank lines and those starting with ; or # are passed over without a debug line, but
        // still count in the line number.
        if (!(ls >> name) || name[0] == ';' || name[0] == '#') continue;
        // Values a line leaves out keep these: "door 10 20" gets no cell size, frame 0, no flags,
        // scale 100 and colour 255 throughout.
        long v[13] = {0, 0, 0, 0, 0, 0, 0, 100, 100, 255, 255, 255, 255};
        int n = 0;
        while (n < 13 && ls >> v[n]) ++n;
        std::string rest;
        // Refuses a line with fewer than two numbers, one where reading stopped at something other
        // than its end, as in "door 10 20 x", and one with text after the thirteenth number.
        if (n < 2 || (n < 13 && !ls.eof()) || (ls >> rest)) {
            Debug("layout line " + std::to_string(number) + " is not \"name x y ...\": " + line);
            continue;
        }
        ScreenImageRecord r{};
        r.x = int32_t(v[0]), r.y = int32_t(v[1]), r.cellWidth = int32_t(v[2]),
        r.cellHeight = int32_t(v[3]);
        r.frame = int32_t(v[4]), r.drawFlag1 = uint16_t(v[5]), r.drawFlag2 = uint16_t(v[6]);
        r.scaleX = int32_t(v[7]), r.scaleY = int32_t(v[8]);
        r.red = uint8_t(v[9]), r.green = uint8_t(v[10]), r.blue = uint8_t(v[11]),
        r.alpha = uint8_t(v[12]);
        auto [it, added] = out.emplace(name, r);
        if (!added) {
            Debug("layout line " + std::to_string(number) + " names " + name +
                  " again; the first counts");
            continue;
        }
        // The name points at the map's own key. Map nodes stay in place through later inserts and
        // when the whole map is moved, but in a copied map the records would still point at the
        // first map's keys.
        it->second.name = it->first.c_str();
    }
    return out;
}
}  // namespace vantrel

cScreenReader::~cScreenReader() {
    delete m_State;
}
// Gives the stored record itself, so a change the caller makes is seen by later lookups. Names
// match exactly, with letter case.
ScreenImageRecord* cScreenReader::FindImage(const char* name) {
    if (!name) return nullptr;
    auto it = m_State->places.find(std::string_view(name));
    return it == m_State->places.end() ? nullptr : &it->second;
}
