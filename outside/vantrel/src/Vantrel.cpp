// cVantrel: its calls handed to the part that does each job.
#include <QDateTime>
#include <cmath>
#include <cstring>

#include "Internal.h"
#include "VantrelTest.h"
#include "bytes/Bytes.h"
#include "win/Clock.h"

using vantrel::Debug;

// ---- Impl ----

cVantrel::Impl::Impl(cVantrel* s)
    : self(s),
      clock(*this),
      sounds(true),  // until Initial knows the mode
      media(*this),
      link(*this),
      money(*this),
      talk(*this),
      screen(std::make_unique<cScreenReader>(new cScreenReader::State{this, {}})),
      view(*this) {}

cVantrel::Impl::~Impl() = default;

// Draws the text into a new image that the caller owns; a null text or font counts as an empty
// string.
std::unique_ptr<cImage> cVantrel::Impl::MakeText(const char* text, int size, COLORREF color,
                                                 COLORREF back, const char* font, int style) {
    auto* st = new cImage::State;
    st->owner = this;
    st->tex = media.Adopt(
        vantrel::RenderText(text ? text : "", size, color, back, font ? font : "", style));
    return std::make_unique<cImage>(st);
}

void cVantrel::Impl::DrawOverlay() {
    money.Draw();
    talk.Draw();
    // Comes last because the first fill covers the whole surface, the money and the chat included.
    // The second one puts a 200 x 20 bar on it.
    if (logo) {
        surface.FillRect({0, 0, surface.Width(), surface.Height()}, vantrel::Rgb565(20, 20, 40));
        surface.FillRect({300, 290, 200, 20}, vantrel::Rgb565(200, 160, 40));
    }
}

// ---- life ----

cVantrel::cVantrel() : m_Impl(new Impl(this)) {}

cVantrel::~cVantrel() {
    Release();
}

void cVantrel::GameScreen() {
    if (m_Impl) m_Impl->DrawOverlay();
}

void cVantrel::WaitSyncOver(int id) {
    if (!m_Impl) return;
    auto m = m_Impl->link.Make(vantrel::wire::kSyncOver, vantrel::wire::kSyncOverSize);
    // The first four bytes after the 16-byte header.
    bytes::Writer(m).I32(16, id);
    m_Impl->link.Send(m);
}

// The size and the command line are checked before initialised is set, so a call refused for
// either may be repeated. The folders, the sound mode and the view are ready before the link
// connects, and the clock starts last, when a frame can find all of them in place.
bool cVantrel::Initial(QWidget* owner, HWND, HINSTANCE, const char* commandLine, bool fullScreen,
                       bool, int width, int height, int, bool) {
    Impl* d = m_Impl;
    if (!d || d->initialised) return false;
    if (width != 800 || height != 600) {
        Debug("only an 800 x 600 surface is offered");
        return false;
    }
    if (!d->link.Parse(commandLine)) return false;
    d->initialised = true;
    d->media.ResetFolders();
    // Until here the bank only records. A sound loaded before this line has no player and stays
    // silent.
    d->sounds.Record(vantrel::TestMode());
    d->view.Attach(owner, fullScreen);
    if (!d->link.Connect()) return false;
    d->clock.Start();
    return true;
}

void cVantrel::Release() {
    Impl* d = m_Impl;
    if (!d) return;
    // Cleared first, so a second Release, such as the one from the destructor, returns at once.
    // From here on only the clock decides when the parts go away, which matters when the game
    // calls this from inside a frame.
    m_Impl = nullptr;
    d->clock.Release();  // at once, or when the frame that called it unwinds
}

void cVantrel::ShowLogo(bool show) {
    m_Impl->logo = show;
}
void cVantrel::SetStop() {
    m_Impl->clock.Stop();
}
void cVantrel::ScreenSnap() {
    // The milliseconds at the end keep two snaps taken within the same second apart.
    QString name = QDateTime::currentDateTime().toString("'Snap'yyyyMMddhhmmsszzz'.png'");
    vantrel::SavePng(
        this, (std::filesystem::path(m_Impl->media.SourcePath()) / name.toStdString()).string());
}
void cVantrel::SetBackgroundColor(uint8_t r, uint8_t g, uint8_t b) {
    m_Impl->background = vantrel::Rgb565(r, g, b);
}
void cVantrel::SetGameNumber(int game) {
    m_Impl->media.SetGame(game);
}
const char* cVantrel::GetSourcePath() {
    return m_Impl->media.SourcePath().c_str();
}
cGraphics* cVantrel::GetGraphics() {
    return &m_Impl->graphics;
}
cScreenReader* cVantrel::GetScreenReader() {
    return m_Impl->screen.get();
}

// ---- connection ----

void cVantrel::InitialPacket(void* buffer, int length) {
    if (!buffer || length <= 0) return;
    std::span<uint8_t> p(static_cast<uint8_t*>(buffer), size_t(length));
    // The whole buffer is wiped, so the game has to call this before it fills in its own fields. A
    // buffer shorter than the header is left as zeros.
    std::fill(p.begin(), p.end(), uint8_t(0));
    if (p.size() < vantrel::wire::kHeaderSize) return;
    bytes::Writer w(p);
    // The id at offset 0 stays 0 for the game to set. A 24-byte buffer gets 24 here.
    w.I32(4, length);
    w.I32(8, m_Impl->link.table);
    w.I32(12, m_Impl->link.handle);
}

int cVantrel::Send(const void* buffer, int length) {
    // A negative length fails the first comparison, so the cast to size_t below never sees one. A
    // refused message returns 0, a sent one its length.
    if (!buffer || length < int(vantrel::wire::kHeaderSize) ||
        size_t(length) > vantrel::wire::kMaxMessage) {
        Debug("message of " + std::to_string(length) + " bytes not sent");
        return 0;
    }
    const auto* p = static_cast<const uint8_t*>(buffer);
    // Works on a copy, since the length word is rewritten and the caller's buffer is const.
    std::vector<uint8_t> m(p, p + length);
    bytes::Writer(m).I32(4, length);  // the length word always frames what goes out
    m_Impl->link.Send(m);
    return length;
}

int cVantrel::SendSimple(int id) {
    // The message is the bare header, so the result is 16.
    auto m = m_Impl->link.Make(id, vantrel::wire::kHeaderSize);
    return Send(m.data(), int(m.size()));
}

int cVantrel::LoginToServer(int id, int stamp) {
    // The stamp goes to 16, the handle to 20 and the user name to 24, which leaves 20 of the 44
    // bytes for the name.
    auto m = m_Impl->link.Make(id, 44);
    bytes::Writer w(m);
    w.I32(16, stamp);
    w.I32(20, m_Impl->link.handle);
    vantrel::wire::PutField(m, 24, vantrel::wire::kNameWidth, m_Impl->link.User());
    return Send(m.data(), int(m.size()));
}

void cVantrel::CloseFrameSocket() {
    m_Impl->link.Close();
}
bool cVantrel::LinkClosed() {
    return m_Impl->link.Closed();
}
void cVantrel::SetWaitSync(unsigned int id, int seconds) {
    m_Impl->link.SetWait(id, seconds);
}
void cVantrel::ErsWaitSync() {
    m_Impl->link.EraseWait();
}

// ---- players and money ----

int cVantrel::GetPlayerHandle() {
    return m_Impl->link.handle;
}
const char* cVantrel::GetPlayerName(int who) {
    auto* p = m_Impl->link.Player(who);
    // An unknown seat gives a null pointer, not an empty name, so the caller has to test for it.
    // The money and sex calls below give 0 instead.
    return p ? p->name.data() : nullptr;
}
int cVantrel::GetPlayerMoney(int who) {
    auto* p = m_Impl->link.Player(who);
    return p ? p->money : 0;
}
int cVantrel::GetPlayerSex(int who) {
    auto* p = m_Impl->link.Player(who);
    return p ? p->sex : 0;
}
int cVantrel::GetPlayerMax() {
    return m_Impl->link.playerMax;
}
void cVantrel::AddMan(int seat, const char* name, int money, int sex) {
    auto& p = m_Impl->link.Seat(seat);
    // Reads at most 24 bytes, so a fixed-width name field without a terminating zero can be
    // passed. A null name becomes an empty one.
    p.SetName(name ? std::string_view(name, strnlen(name, 24)) : std::string_view());
    p.money = money, p.sex = sex;
}
int cVantrel::GetGameParam(int index) {
    const auto& params = m_Impl->link.params;
    // An index outside the table gives 0, which the caller cannot tell from a stored 0.
    return index >= 0 && index < int(params.size()) ? params[size_t(index)] : 0;
}
void cVantrel::SetPlayerMoneyStatus(int money, int who) {
    auto& link = m_Impl->link;
    // A negative who means the player's own seat: with handle 2, -1 updates seat 2 here and
    // reports seat 2 to the server.
    const int seat = who < 0 ? link.handle : who;
    link.Seat(seat).money = money;
    auto m = link.Make(vantrel::wire::kMoneyStatus, vantrel::wire::kMoneyStatusSize);
    bytes::Writer w(m);
    w.I32(16, money);
    w.I32(20, seat);
    link.Send(m);
}
int cVantrel::GetMoneyStatus() {
    return m_Impl->money.Status();
}
const char* cVantrel::GetMoneyString(int amount) {
    return m_Impl->money.Text(amount);
}
void cVantrel::SetMoneyButton(int x, int y) {
    m_Impl->money.Place(x, y);
}
void cVantrel::SetMoneyVisible(bool v) {
    m_Impl->money.SetVisible(v);
}

// ---- chat ----

void cVantrel::InitialEdit(HWND, HINSTANCE, int x, int y, int width, int height, int maxLength,
                           int fontSize, const char*) {
    m_Impl->talk.InitialEdit(x, y, width, height, maxLength, fontSize);
}
void cVantrel::ShowEdit(bool show) {
    m_Impl->talk.ShowEdit(show);
}
void cVantrel::ShowTalk(bool show) {
    m_Impl->talk.Show(show);
}
void cVantrel::ShowButton(bool show) {
    m_Impl->media.ShowButtons(show);
}
void cVantrel::SetTalkData(int x, int y, int fontSize, int lines, int, const char* font,
                           COLORREF color, COLORREF, COLORREF) {
    m_Impl->talk.Configure(x, y, fontSize, lines, font, color);
}
void cVantrel::TalkMessage(const char* text) {
    m_Impl->talk.Add(text);
}

// ---- buttons ----

void cVantrel::CheckButtonMove(int x, int y) {
    m_Impl->media.Move(x, y);
}
cButton* cVantrel::CheckButtonDown() {
    return m_Impl->media.Down();
}
cButton* cVantrel::CheckButtonUp() {
    return m_Impl->media.Up();
}

// ---- motion helpers ----

float cVantrel::GetRadian(float degrees) {
    return degrees * 3.14159265358979f / 180.0f;
}

// Moves the sprite one step nearer and returns true once it stands on the target; meant to be
// called once per frame until then.
bool cVantrel::PlayLineMove(cSpriteBase* sprite, float x, float y, float step) {
    if (!sprite) return true;
    float dx = x - sprite->GetX(), dy = y - sprite->GetY();
    float dist = std::sqrt(dx * dx + dy * dy);
    // Also covers a distance of 0, so the division below never divides by zero. A step of 0 or
    // less jumps to the target, or the move would never end.
    if (dist <= step || step <= 0) {
        sprite->SetPosition(x, y);
        return true;
    }
    // With 30 and 40 to go the distance is 50, so a step of 10 moves the sprite by 6 and 8.
    sprite->MoveBy(dx / dist * step, dy / dist * step);
    return false;
}

namespace {
// A table ended by 255, at most 4096 entries.
void ReadTable(const int* values, std::vector<int>& out) {
    out.clear();
    // A null table gives an empty list. As 255 is the end mark in any place, it can be neither a
    // distance in a trail nor a cell in a motion.
    for (size_t i = 0; values && values[i] != 255 && i < 4096; ++i) out.push_back(values[i]);
}
}  // namespace

void cVantrel::SetTrail(const int* pairs) {
    auto& m = m_Impl->motion;
    ReadTable(pairs, m.trail);
    // Keeps the pairs whole: 3, 0, 5 loses the 5.
    if (m.trail.size() % 2) m.trail.pop_back();
    m.trailPos = 0;
}

// Plays one pair per call and returns true on the call that plays the last one: 2, 0, 2, 0, 255
// gives false, then true. There is one trail and one position for the whole library, so sprites
// that call this in turn share its steps.
bool cVantrel::PlayTrail(cSpriteBase* sprite) {
    auto& m = m_Impl->motion;
    // Adding to the position, not subtracting from the size, keeps an empty table from wrapping
    // round below zero.
    if (m.trailPos + 1 >= m.trail.size()) return true;
    if (sprite) sprite->MoveBy(float(m.trail[m.trailPos]), float(m.trail[m.trailPos + 1]));
    // Moves on even for a null sprite, so a loop waiting for the end still gets there.
    m.trailPos += 2;
    return m.trailPos + 1 >= m.trail.size();
}

void cVantrel::SetMotion(const int* frames) {
    ReadTable(frames, m_Impl->motion.cells);
    m_Impl->motion.cellPos = 0;
}

// Shows one cell per call and, like PlayTrail, returns true together with the last cell. With no
// table set it is true at once.
bool cVantrel::PlayMotion(cImage* image) {
    auto& m = m_Impl->motion;
    if (m.cellPos >= m.cells.size()) return true;
    if (image) image->SetIndexNo(m.cells[m.cellPos]);
    ++m.cellPos;
    return m.cellPos >= m.cells.size();
}

// ---- sounds ----

bool cVantrel::SoundLoad(int slot, const char* file) {
    return m_Impl->sounds.Load(slot, m_Impl->media.Find(file));
}
void cVantrel::SoundVolume(int slot, int volume) {
    m_Impl->sounds.Volume(slot, volume);
}
void cVantrel::SoundPlay(int slot, bool loop) {
    m_Impl->sounds.Play(slot, loop);
}
void cVantrel::SoundPlay(int slot, float from, float to) {
    m_Impl->sounds.PlayStretch(slot, from, to);
}
void cVantrel::SoundStop(int slot) {
    m_Impl->sounds.Stop(slot);
}
bool cVantrel::SoundPlaying(int slot) {
    return m_Impl->sounds.Playing(slot);
}
