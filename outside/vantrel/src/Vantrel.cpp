// cVantrel: life, frames, the connection, players, money, chat and loaders.
#include "Internal.h"
#include "Ani.h"
#include "Sound.h"
#include "VantrelTest.h"

#include "text/Big5.h"
#include "vcl/Application.h"
#include "win/Clock.h"
#include "win/Debug.h"
#include "win/Paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTcpSocket>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace wire = vantrel::wire;

namespace vantrel {

namespace {
bool g_testMode = false;
std::string g_testSource;

bool EnvTestMode() {
    const char* v = std::getenv("CASINO_VANTREL_TEST");
    return v && std::strcmp(v, "1") == 0;
}

void Debug(const std::string& s) { win::OutputDebugString("Vantrel: " + s); }

template <class F>
void Guard(F&& f) {
    TApplication::Guarded(std::function<void()>(std::forward<F>(f)));
}
}  // namespace

// Shows the surface in the owner form; mouse events go through to the form.
class Display : public QWidget {
public:
    Display(QWidget* parent, const Surface& s) : QWidget(parent), surface_(s) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(0, 0, s.Width(), s.Height());
    }
    void paintEvent(QPaintEvent*) override {
        QImage img(reinterpret_cast<const uchar*>(surface_.Pixels().data()), surface_.Width(), surface_.Height(),
                   surface_.Width() * 2, QImage::Format_RGB16);
        QPainter(this).drawImage(rect(), img);
    }

private:
    const Surface& surface_;
};

// Follows the owner form's mouse for the buttons and the money panel.
class MouseFilter : public QObject {
public:
    MouseFilter(QObject* parent, cVantrel::Impl* impl) : QObject(parent), impl_(impl) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            impl_->mouseX = int(m->position().x()), impl_->mouseY = int(m->position().y());
            if (e->type() == QEvent::MouseButtonPress) impl_->MousePress(impl_->mouseX, impl_->mouseY);
        }
        return false;
    }

private:
    cVantrel::Impl* impl_;
};

void SetTestMode(bool on) { g_testMode = on; }
bool TestMode() { return g_testMode || EnvTestMode(); }
void SetTestSourcePath(const std::string& path) { g_testSource = path; }

void StepFrames(cVantrel* f, int count) {
    for (int i = 0; i < count && f->Internal(); ++i) {
        QCoreApplication::processEvents();
        if (f->Internal()) f->Internal()->Tick();
    }
}
const std::vector<uint16_t>& SurfacePixels(cVantrel* f) { return f->Internal()->surface.Pixels(); }
uint16_t Pixel(cVantrel* f, int x, int y) { return f->Internal()->surface.At(x, y); }
bool SavePng(cVantrel* f, const std::string& path) {
    auto& s = f->Internal()->surface;
    QImage img(reinterpret_cast<const uchar*>(s.Pixels().data()), s.Width(), s.Height(), s.Width() * 2,
               QImage::Format_RGB16);
    return img.convertToFormat(QImage::Format_RGB32).save(QString::fromStdString(path), "PNG");
}
const std::vector<SoundEvent>& SoundLog(cVantrel* f) { return f->Internal()->sounds->Log(); }

namespace {
template <class P>
bool WaitFor(P&& pred, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
}  // namespace

bool WaitConnected(cVantrel* f, int timeoutMs) {
    return WaitFor([&] { return f->Internal() && f->Internal()->ready; }, timeoutMs);
}
bool WaitDelivered(cVantrel* f, int count, int timeoutMs) {
    return WaitFor(
        [&] {
            auto* i = f->Internal();
            if (!i) return true;
            if (!i->inbox.empty()) i->Tick();
            return i->delivered >= count;
        },
        timeoutMs);
}
int Delivered(cVantrel* f) { return f->Internal()->delivered; }

}  // namespace vantrel

using vantrel::Debug;

// ---- Impl ----

void PlayerRecord::SetName(std::string_view s) {
    name.fill(0);
    std::memcpy(name.data(), s.data(), std::min(s.size(), name.size() - 1));
}

cVantrel::Impl::Impl(cVantrel* s) : self(s), rx(wire::kPrefixSize + wire::kMaxMessage, 0) {
    testMode = vantrel::TestMode();
    sounds = std::make_unique<vantrel::SoundBank>(testMode);
    graphics = std::make_unique<cGraphics>(new cGraphics::State{this});
    screen = std::make_unique<cScreenReader>(new cScreenReader::State{this, {}});
}

cVantrel::Impl::~Impl() {
    if (timer) timer->stop();
    if (socket) {
        socket->abort();
        delete socket;
    }
    if (owner && filter) owner->removeEventFilter(filter);
    delete filter;
    delete display.data();
    delete edit.data();
}

std::filesystem::path cVantrel::Impl::Resolve(const char* file) const {
    std::string name = file ? file : "";
    for (char& c : name)
        if (c == '\\') c = '/';
    std::filesystem::path p(name);
    std::error_code ec;
    if (p.is_absolute() || std::filesystem::exists(p, ec)) return p;
    return std::filesystem::path(sourcePath) / p;
}

std::shared_ptr<cTexture::Data> cVantrel::Impl::LoadPicture(const char* file, uint32_t colorKey) {
    auto path = Resolve(file);
    std::string key = path.string() + "|" + std::to_string(colorKey);
    if (auto it = textureCache.find(key); it != textureCache.end())
        if (auto tex = it->second.lock()) return tex;
    auto pic = vantrel::LoadPictureFile(path, colorKey);
    if (pic.width == 0) {
        Debug(path.string() + " is not exists !!");
        return nullptr;
    }
    auto tex = std::make_shared<cTexture::Data>();
    tex->picture = std::move(pic);
    tex->owner = this;
    textureCache[key] = tex;
    return tex;
}

cImage* cVantrel::Impl::AddImage(std::shared_ptr<cTexture::Data> tex, bool button) {
    auto* st = new cImage::State;
    st->owner = this;
    st->tex = std::move(tex);
    st->isButton = button;
    cImage* img = button ? new cButton(st) : new cImage(st);
    images.emplace_back(img);
    if (button) buttons.push_back(static_cast<cButton*>(img));
    return img;
}

void cVantrel::Impl::SendBytes(const std::vector<uint8_t>& msg) {
    if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
    socket->write(reinterpret_cast<const char*>(msg.data()), qint64(msg.size()));
    socket->flush();
}

void cVantrel::Impl::Receive() {
    QByteArray data = socket->readAll();
    reader.Feed({reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size())},
                [this](std::span<const uint8_t> m) { Handle(m); });
    if (reader.Broken()) {
        Debug("a message shorter than its header came from the server; connection closed");
        socket->abort();
    }
}

void cVantrel::Impl::Handle(std::span<const uint8_t> m) {
    const int32_t id = wire::Word(m, 0);
    switch (id) {
    case wire::kLoginReply:
        if (m.size() < wire::kLoginReplySize || wire::Word(m, 16) != 0) {
            Debug("login refused by the game server");
            return;
        }
        handle = wire::Word(m, 20), playerMax = wire::Word(m, 24), table = wire::Word(m, 28);
        players[handle].SetName(user);
        players[handle].sex = wire::Word(m, 32);
        return;
    case wire::kPlayer: {
        if (m.size() < wire::kPlayerSize) return;
        int seat = wire::Word(m, 16);
        if (wire::Word(m, 48) == 0) {
            players.erase(seat);
            return;
        }
        auto& p = players[seat];
        p.SetName(wire::Field(m, 20, wire::kNameWidth));
        p.money = wire::Word(m, 40), p.sex = wire::Word(m, 44);
        return;
    }
    case wire::kRoomParams:
        if (m.size() < wire::kRoomParamsSize) return;
        for (size_t i = 0; i < params.size(); ++i) params[i] = wire::Word(m, 16 + 4 * i);
        return;
    case wire::kReady:
        ready = true;
        return;
    case wire::kMoneyCredit:
        if (m.size() < wire::kMoneyCreditSize) return;
        inbox.emplace_back(m.begin(), m.end());  // handed to the game between frames
        return;
    case wire::kTalk: {
        if (m.size() < wire::kTalkSize) return;
        std::string line = wire::Field(m, 16, wire::kTalkWidth);
        talk.push_back(MakeText(line.c_str(), talkSize, talkColor, 0, talkFont.c_str(), 0));
        while (int(talk.size()) > std::max(1, talkLines)) talk.pop_front();
        return;
    }
    default:
        inbox.emplace_back(m.begin(), m.end());
    }
}

void cVantrel::Impl::Deliver(const std::vector<uint8_t>& m) {
    if (wire::Word(m, 0) == wire::kMoneyCredit) {
        int amount = wire::Word(m, 16);
        vantrel::Guard([&] { self->WEBChangeMoney(amount); });
        return;
    }
    // The prefix: a running number, 0, and the message length.
    std::fill(rx.begin(), rx.end(), 0);
    wire::PutI32(reinterpret_cast<uint8_t*>(rx.data()), delivered + 1);
    wire::PutI32(reinterpret_cast<uint8_t*>(rx.data()) + 8, int32_t(m.size()));
    std::memcpy(rx.data() + wire::kPrefixSize, m.data(), m.size());
    ++delivered;
    vantrel::Guard([&] { self->ReceivePacket(rx.data()); });
}

void cVantrel::Impl::Tick() {
    if (stopped || released) return;
    ++inTick;
    ++frame;
    surface.ResetClip();
    surface.Fill(background);
    if (ready) {
        // Server messages go to the game only once it has had its first frame.
        while (logicStarted && !inbox.empty() && !released) {
            auto m = std::move(inbox.front());
            inbox.pop_front();
            Deliver(m);
        }
        if (!released) vantrel::Guard([&] { self->LogicFrame(); });
        logicStarted = true;
        if (!released) {
            surface.ResetClip();
            vantrel::Guard([&] { self->RenderFrame(); });
            surface.ResetClip();
            // Buttons the game did not draw itself this frame.
            for (cButton* b : buttons)
                if (b->m_State->visible && b->m_State->renderedFrame != frame) b->Render();
            self->GameScreen();
        }
        if (!released && waitActive && win::GetTickCount() - waitStart >= waitMs) {
            waitActive = false;
            self->WaitSyncOver(int(waitId));
        }
    }
    --inTick;
    if (released && inTick == 0) {
        delete this;
        return;
    }
    Present();
}

void cVantrel::Impl::Present() {
    if (display && !testMode) display->update();
}

std::string cVantrel::Impl::FormatMoney(int amount) const {
    int unit = params[4] > 1 ? params[4] : 1;
    int decimals = 0;
    for (int u = unit; u >= 10 && u % 10 == 0; u /= 10) ++decimals;
    long long v = amount;
    std::string sign = v < 0 ? "-" : "";
    unsigned long long a = v < 0 ? 0ULL - (unsigned long long)v : (unsigned long long)v;
    std::string s = sign + std::to_string(a / unsigned(unit));
    if (decimals > 0) {
        std::string frac = std::to_string(a % unsigned(unit));
        s += "." + std::string(size_t(decimals) - std::min(frac.size(), size_t(decimals)), '0') + frac;
    }
    return s;
}

std::unique_ptr<cImage> cVantrel::Impl::MakeText(const char* text, int size, COLORREF color, COLORREF back,
                                                 const char* font, int style) {
    auto tex = std::make_shared<cTexture::Data>();
    tex->picture = vantrel::RenderText(text ? text : "", size, color, back, font ? font : "", style);
    tex->owner = this;
    auto* st = new cImage::State;
    st->owner = this;
    st->tex = std::move(tex);
    return std::make_unique<cImage>(st);
}

void cVantrel::Impl::MousePress(int x, int y) {
    if (!moneyVisible || moneyX < 0 || moneyY < 0 || !ready) return;
    auto inside = [&](int bx, int by, int w, int h) { return x >= bx && y >= by && x < bx + w && y < by + h; };
    if (panelOpen) {
        // Any click closes the panel.
        panelOpen = false;
        auto m = wire::Make(wire::kMoneyPanel, wire::kMoneyPanelSize, table, handle);
        SendBytes(m);
        return;
    }
    if (inside(moneyX, moneyY, 64, 24)) {
        panelOpen = true;
        auto m = wire::Make(wire::kMoneyPanel, wire::kMoneyPanelSize, table, handle);
        wire::PutI32(m.data() + 16, 1);
        SendBytes(m);
    }
}

void cVantrel::Impl::DrawOverlay() {
    const uint16_t gold = vantrel::Rgb565(200, 160, 40), dark = vantrel::Rgb565(20, 20, 40);
    if (moneyVisible && moneyX >= 0 && moneyY >= 0) {
        surface.FillRect({moneyX, moneyY, 64, 24}, gold);
        surface.FillRect({moneyX + 2, moneyY + 2, 60, 20}, dark);
        if (!moneyButton) moneyButton = MakeText("$", 16, 0x40A0C8, 0, nullptr, 0);
        moneyButton->SetPosition(float(moneyX + 26), float(moneyY + 3));
        moneyButton->Render();
    }
    if (panelOpen) {
        surface.FillRect({250, 220, 300, 120}, gold);
        surface.FillRect({254, 224, 292, 112}, dark);
        std::string text = FormatMoney(players.count(handle) ? players[handle].money : 0);
        panelText = MakeText(text.c_str(), 24, 0xFFFFFF, 0, nullptr, 0);
        panelText->SetPosition(float(400 - panelText->GetWidth() / 2), 266.0f);
        panelText->Render();
    }
    if (talkVisible) {
        int y = talkY;
        for (auto& line : talk) {
            line->SetPosition(float(talkX), float(y));
            line->Render();
            y += talkSize + 2;
        }
    }
    if (logo) {
        surface.FillRect({0, 0, surface.Width(), surface.Height()}, dark);
        surface.FillRect({300, 290, 200, 20}, gold);
    }
}

// ---- cVantrel ----

cVantrel::cVantrel() : m_Impl(new Impl(this)) {}

cVantrel::~cVantrel() {
    if (m_Impl && m_Impl->inTick == 0) delete m_Impl;
}

void cVantrel::GameScreen() {
    if (m_Impl) m_Impl->DrawOverlay();
}

void cVantrel::WaitSyncOver(int id) {
    if (!m_Impl) return;
    auto m = wire::Make(wire::kSyncOver, wire::kSyncOverSize, m_Impl->table, m_Impl->handle);
    wire::PutI32(m.data() + 16, id);
    m_Impl->SendBytes(m);
}

bool cVantrel::Initial(QWidget* owner, HWND, HINSTANCE, const char* commandLine, bool fullScreen, bool, int width,
                       int height, int, bool) {
    Impl* d = m_Impl;
    if (!d || d->owner) return false;
    if (width != 800 || height != 600) {
        Debug("only an 800 x 600 surface is offered");
        return false;
    }
    std::string line = commandLine ? std::string(commandLine, strnlen(commandLine, 4096)) : std::string();
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    if (tokens.empty()) {
        d->offline = d->ready = true;  // started by hand: no server, only the own player
        d->players[0];
    } else {
        char* end = nullptr;
        long port = tokens.size() == 5 ? std::strtol(tokens[3].c_str(), &end, 10) : 0;
        if (tokens.size() != 5 || !end || *end || port < 1 || port > 65535) {
            Debug("command line is not \" user password host port game \"");
            return false;
        }
        d->user = tokens[0], d->password = tokens[1], d->host = tokens[2], d->port = int(port);
        d->game = std::atoi(tokens[4].c_str());
    }
    d->sourcePath = !vantrel::g_testSource.empty() ? vantrel::g_testSource : win::ProgramFolder().string();
    d->owner = owner;
    if (owner) {
        if (fullScreen) owner->move(0, 0);
        owner->setFixedSize(width, height);
        d->display = new vantrel::Display(owner, d->surface);
        d->display->show();
        d->filter = new vantrel::MouseFilter(nullptr, d);
        owner->installEventFilter(d->filter);
        owner->setMouseTracking(true);
    }
    if (!d->offline) {
        d->socket = new QTcpSocket;
        d->socket->connectToHost(QString::fromStdString(d->host), quint16(d->port));
        if (!d->socket->waitForConnected(5000)) {
            Debug("cannot connect to the game server " + d->host + ":" + std::to_string(d->port));
            delete d->socket;
            d->socket = nullptr;
            return false;
        }
        QObject::connect(d->socket, &QTcpSocket::readyRead, [d] { d->Receive(); });
        QObject::connect(d->socket, &QTcpSocket::disconnected, [d] {
            if (d->reader.Pending() > 0) Debug("the connection ended inside a message; it was dropped");
            Debug("game server connection closed");
        });
        auto m = wire::Make(wire::kLogin, wire::kLoginSize);
        wire::PutField(m, 16, wire::kNameWidth, d->user);
        wire::PutField(m, 36, wire::kNameWidth, d->password);
        wire::PutI32(m.data() + 56, d->game);
        d->SendBytes(m);
    }
    if (!d->testMode) {
        d->timer = std::make_unique<QTimer>();
        d->timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(d->timer.get(), &QTimer::timeout, [d] { d->Tick(); });
        d->timer->start(16);
    }
    return true;
}

void cVantrel::Release() {
    Impl* d = m_Impl;
    if (!d) return;
    m_Impl = nullptr;
    if (d->timer) d->timer->stop();
    if (d->inTick > 0) d->released = true;  // deleted when the frame unwinds
    else delete d;
}

void cVantrel::ShowLogo(bool show) { m_Impl->logo = show; }
void cVantrel::SetStop() {
    m_Impl->stopped = true;
    if (m_Impl->timer) m_Impl->timer->stop();
}
void cVantrel::ScreenSnap() {
    QString name = QDateTime::currentDateTime().toString("'Snap'yyyyMMddhhmmsszzz'.png'");
    vantrel::SavePng(this, (std::filesystem::path(m_Impl->sourcePath) / name.toStdString()).string());
}
void cVantrel::SetBackgroundColor(uint8_t r, uint8_t g, uint8_t b) { m_Impl->background = vantrel::Rgb565(r, g, b); }
const char* cVantrel::GetSourcePath() { return m_Impl->sourcePath.c_str(); }
cGraphics* cVantrel::GetGraphics() { return m_Impl->graphics.get(); }
cScreenReader* cVantrel::GetScreenReader() { return m_Impl->screen.get(); }

bool cScreenReader::LoadFromFile(const char* path) {
    std::ifstream in(m_State->owner->Resolve(path), std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    m_State->places = vantrel::ParseScreen(ss.str());
    return true;
}

// ---- connection ----

void cVantrel::InitialPacket(void* buffer, int length) {
    if (!buffer || length <= 0) return;
    auto* p = static_cast<uint8_t*>(buffer);
    std::memset(p, 0, size_t(length));
    if (length < int(wire::kHeaderSize)) return;
    wire::PutI32(p + 4, length);
    wire::PutI32(p + 8, m_Impl->table);
    wire::PutI32(p + 12, m_Impl->handle);
}

int cVantrel::Send(const void* buffer, int length) {
    if (!buffer || length < int(wire::kHeaderSize) || size_t(length) > wire::kMaxMessage) {
        Debug("message of " + std::to_string(length) + " bytes not sent");
        return 0;
    }
    std::vector<uint8_t> m(static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + length);
    wire::PutI32(m.data() + 4, length);  // the length word always frames what goes out
    m_Impl->SendBytes(m);
    return length;
}

int cVantrel::SendSimple(int id) {
    auto m = wire::Make(id, wire::kHeaderSize, m_Impl->table, m_Impl->handle);
    return Send(m.data(), int(m.size()));
}

int cVantrel::LoginToServer(int id, int stamp) {
    auto m = wire::Make(id, 44, m_Impl->table, m_Impl->handle);
    wire::PutI32(m.data() + 16, stamp);
    wire::PutI32(m.data() + 20, m_Impl->handle);
    wire::PutField(m, 24, wire::kNameWidth, m_Impl->user);
    return Send(m.data(), int(m.size()));
}

void cVantrel::CloseFrameSocket() {
    if (m_Impl->socket) m_Impl->socket->disconnectFromHost();
}

void cVantrel::SetWaitSync(unsigned int id, int seconds) {
    m_Impl->waitActive = true, m_Impl->waitId = id;
    m_Impl->waitStart = win::GetTickCount(), m_Impl->waitMs = uint32_t(std::max(0, seconds)) * 1000u;
}
void cVantrel::ErsWaitSync() { m_Impl->waitActive = false; }

// ---- players and money ----

int cVantrel::GetPlayerHandle() { return m_Impl->handle; }
const char* cVantrel::GetPlayerName(int who) {
    auto it = m_Impl->players.find(who < 0 ? m_Impl->handle : who);
    return it == m_Impl->players.end() ? nullptr : it->second.name.data();
}
int cVantrel::GetPlayerMoney(int who) {
    auto it = m_Impl->players.find(who < 0 ? m_Impl->handle : who);
    return it == m_Impl->players.end() ? 0 : it->second.money;
}
int cVantrel::GetPlayerSex(int who) {
    auto it = m_Impl->players.find(who < 0 ? m_Impl->handle : who);
    return it == m_Impl->players.end() ? 0 : it->second.sex;
}
int cVantrel::GetPlayerMax() { return m_Impl->playerMax; }
void cVantrel::AddMan(int seat, const char* name, int money, int sex) {
    auto& p = m_Impl->players[seat];
    p.SetName(name ? std::string_view(name, strnlen(name, 24)) : std::string_view());
    p.money = money, p.sex = sex;
}
int cVantrel::GetGameParam(int index) {
    return index >= 0 && index < int(m_Impl->params.size()) ? m_Impl->params[size_t(index)] : 0;
}
void cVantrel::SetPlayerMoneyStatus(int money, int who) {
    int seat = who < 0 ? m_Impl->handle : who;
    m_Impl->players[seat].money = money;
    auto m = wire::Make(wire::kMoneyStatus, wire::kMoneyStatusSize, m_Impl->table, m_Impl->handle);
    wire::PutI32(m.data() + 16, money);
    wire::PutI32(m.data() + 20, seat);
    m_Impl->SendBytes(m);
}
int cVantrel::GetMoneyStatus() { return m_Impl->panelOpen ? 1 : 0; }
const char* cVantrel::GetMoneyString(int amount) {
    m_Impl->moneyText = m_Impl->FormatMoney(amount);
    return m_Impl->moneyText.c_str();
}
void cVantrel::SetMoneyButton(int x, int y) { m_Impl->moneyX = x, m_Impl->moneyY = y; }
void cVantrel::SetMoneyVisible(bool v) { m_Impl->moneyVisible = v; }

// ---- chat ----

void cVantrel::InitialEdit(HWND, HINSTANCE, int x, int y, int width, int height, int maxLength, int fontSize,
                           const char*) {
    Impl* d = m_Impl;
    if (!d->owner || d->edit) return;
    d->edit = new QLineEdit(d->owner);
    d->edit->setGeometry(x, y, std::max(width, 8), std::max(height, fontSize + 6));  // a height of 0 means one line
    d->edit->setMaxLength(std::max(1, maxLength));
    QFont f("WenQuanYi Micro Hei");
    f.setPixelSize(std::max(1, fontSize));
    d->edit->setFont(f);
    d->edit->hide();
    QObject::connect(d->edit, &QLineEdit::returnPressed, [this, d] {
        std::string text = text::FromQString(d->edit->text());
        d->edit->clear();
        if (text.empty()) return;
        std::vector<char> buf(wire::kTalkWidth, 0);
        std::memcpy(buf.data(), text.data(), std::min(text.size(), buf.size() - 1));
        bool handled = false;
        vantrel::Guard([&] { GetTalkMessage(buf.data(), &handled); });
        if (handled || !m_Impl) return;
        auto m = wire::Make(wire::kTalk, wire::kTalkSize, d->table, d->handle);
        wire::PutField(m, 16, wire::kTalkWidth, std::string(buf.data()));
        d->SendBytes(m);
    });
}
void cVantrel::ShowEdit(bool show) {
    if (m_Impl->edit) m_Impl->edit->setVisible(show);
}
void cVantrel::ShowTalk(bool show) { m_Impl->talkVisible = show; }
void cVantrel::ShowButton(bool show) { m_Impl->libraryButtons = show; }
void cVantrel::SetTalkData(int x, int y, int fontSize, int lines, int, const char* font, COLORREF color, COLORREF,
                           COLORREF) {
    Impl* d = m_Impl;
    d->talkX = x, d->talkY = y, d->talkSize = std::max(1, fontSize), d->talkLines = std::max(1, lines);
    d->talkFont = font ? font : "";
    d->talkColor = color;
}
void cVantrel::TalkMessage(const char* text) {
    Impl* d = m_Impl;
    d->talk.push_back(d->MakeText(text, d->talkSize, d->talkColor, 0, d->talkFont.c_str(), 0));
    while (int(d->talk.size()) > d->talkLines) d->talk.pop_front();
}

// ---- loaders ----

cImage* cVantrel::LoadFromFile(const char* file, bool, uint32_t colorKey, int) {
    auto tex = m_Impl->LoadPicture(file, colorKey);
    return tex ? m_Impl->AddImage(std::move(tex)) : nullptr;
}

cImage* cVantrel::LoadFromTexture(cImage* image) {
    if (!image) return nullptr;
    cImage* copy = m_Impl->AddImage(image->m_State->tex);
    auto* s = copy->m_State;
    const auto* o = image->m_State;
    s->cellW = o->cellW, s->cellH = o->cellH, s->index = o->index, s->splite = o->splite;
    return copy;
}

cImage* cVantrel::LoadText(const char* text, int size, COLORREF color, COLORREF back, const char* font, int style) {
    auto img = m_Impl->MakeText(text, size, color, back, font, style);
    cImage* raw = img.get();
    m_Impl->images.push_back(std::move(img));
    return raw;
}

bool cVantrel::ReloadText(cImage* image, const char* text, int size, COLORREF color, COLORREF back, const char* font,
                          int style) {
    if (!image) return false;
    auto tex = std::make_shared<cTexture::Data>();
    tex->picture = vantrel::RenderText(text ? text : "", size, color, back, font ? font : "", style);
    tex->owner = m_Impl;
    image->m_State->tex = std::move(tex);
    image->m_State->cellW = image->m_State->cellH = image->m_State->index = 0;
    image->m_State->splite = {};
    return true;
}

namespace {
cNumberImage* NewNumber(cVantrel::Impl* d, std::shared_ptr<cTexture::Data> tex, int digits, int start, int h, int v) {
    auto* s = new cNumberImage::State;
    s->owner = d;
    s->cellW = tex->picture.width / 10, s->cellH = tex->picture.height;
    s->tex = std::move(tex);
    s->digits = std::max(1, digits), s->number = start, s->hAlign = h, s->vAlign = v;
    d->numbers.emplace_back(new cNumberImage(s));
    return d->numbers.back().get();
}
cFloatNumber* NewFloat(cVantrel::Impl* d, std::shared_ptr<cTexture::Data> tex, int digits, int decimals) {
    auto* s = new cFloatNumber::State;
    s->owner = d;
    s->cellW = tex->picture.width / 12, s->cellH = tex->picture.height;
    s->dotW = s->cellW, s->dotH = s->cellH;
    s->digits = std::max(1, digits), s->decimals = std::max(0, decimals);
    auto* pst = new cImage::State;
    pst->owner = d, pst->tex = tex, pst->splite = {10 * s->cellW, 0, s->cellW, s->cellH};
    s->point.reset(new cImage(pst));
    s->tex = std::move(tex);
    d->floats.emplace_back(new cFloatNumber(s));
    return d->floats.back().get();
}
}  // namespace

cNumberImage* cVantrel::LoadNumber(const char* file, int digits, int start, int h, int v, bool, uint32_t key, int) {
    auto tex = m_Impl->LoadPicture(file, key);
    if (!tex || tex->picture.width < 10) return nullptr;
    return NewNumber(m_Impl, std::move(tex), digits, start, h, v);
}

cNumberImage* cVantrel::LoadNumberImage(cNumberImage* source, int digits, int start, int h, int v, bool, uint32_t,
                                        int) {
    return source ? NewNumber(m_Impl, source->m_State->tex, digits, start, h, v) : nullptr;
}

cFloatNumber* cVantrel::LoadFloatNumber(const char* file, int digits, int decimals) {
    auto tex = m_Impl->LoadPicture(file, 0xFF00FF00);
    if (!tex || tex->picture.width < 12) return nullptr;
    return NewFloat(m_Impl, std::move(tex), digits, decimals);
}

cFloatNumber* cVantrel::LoadFloatNumber(cFloatNumber* source, int digits, int decimals) {
    return source ? NewFloat(m_Impl, source->m_State->tex, digits, decimals) : nullptr;
}

cAnimate* cVantrel::LoadQuorveAnimate(const char* file, int x, int y) {
    auto path = m_Impl->Resolve(file);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug(path.string() + " is not exists !!");
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    auto def = vantrel::ParseAni(ss.str(), &error);
    if (!def) {
        Debug(path.string() + ": " + error);
        return nullptr;
    }
    auto picPath = (path.parent_path() / def->file).string();
    auto tex = m_Impl->LoadPicture(picPath.c_str(), 0xFF00FF00);
    if (!tex) return nullptr;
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
    auto* s = new cAnimate::State;
    s->owner = m_Impl;
    s->records = records;
    s->storage = storage;
    auto* ist = new cImage::State;
    ist->owner = m_Impl, ist->tex = std::move(tex), ist->cellW = def->cellWidth, ist->cellH = def->cellHeight;
    s->image.reset(new cImage(ist));
    s->x = x, s->y = y;
    m_Impl->animations.emplace_back(new cAnimate(s));
    return m_Impl->animations.back().get();
}

cAnimate* cVantrel::LoadQuorveAnimate(cAnimate* source, int x, int y) {
    if (!source) return nullptr;
    const auto* o = source->m_State;
    auto* s = new cAnimate::State;
    s->owner = m_Impl;
    s->records = o->records, s->storage = o->storage;
    auto* ist = new cImage::State(*o->image->m_State);
    ist->visible = true;
    s->image.reset(new cImage(ist));
    s->x = x, s->y = y;
    m_Impl->animations.emplace_back(new cAnimate(s));
    return m_Impl->animations.back().get();
}

cButton* cVantrel::LoadButton(const char* file, int cellWidth, int cellHeight, int x, int y, int id) {
    auto tex = m_Impl->LoadPicture(file, 0xFF00FF00);
    if (!tex) return nullptr;
    auto* b = static_cast<cButton*>(m_Impl->AddImage(std::move(tex), true));
    b->SetIndex(cellWidth, cellHeight);
    b->SetPosition(float(x), float(y));
    b->m_State->id = id;
    return b;
}

// ---- buttons ----

namespace {
cButton* ButtonAt(cVantrel::Impl* d, int x, int y) {
    // The last loaded lies on top.
    for (auto it = d->buttons.rbegin(); it != d->buttons.rend(); ++it) {
        auto* s = (*it)->m_State;
        if (!s->visible || !s->enabled) continue;
        vantrel::Rect r = s->ScreenRect();
        if (x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h) return *it;
    }
    return nullptr;
}
}  // namespace

void cVantrel::CheckButtonMove(int x, int y) {
    Impl* d = m_Impl;
    d->mouseX = x, d->mouseY = y;
    cButton* over = ButtonAt(d, x, y);
    for (cButton* b : d->buttons) b->m_State->hover = (b == over);
}

cButton* cVantrel::CheckButtonDown() {
    Impl* d = m_Impl;
    cButton* b = ButtonAt(d, d->mouseX, d->mouseY);
    if (d->pressed) d->pressed->m_State->pressed = false;
    d->pressed = nullptr;
    if (!b || !b->m_State->downFlag) return nullptr;
    b->m_State->pressed = true, b->m_State->hover = true;
    d->pressed = b;
    return b;
}

cButton* cVantrel::CheckButtonUp() {
    Impl* d = m_Impl;
    cButton* b = ButtonAt(d, d->mouseX, d->mouseY);
    cButton* was = d->pressed;
    if (was) was->m_State->pressed = false;
    d->pressed = nullptr;
    // A click: released over the button it was pressed on.
    if (!b || b != was || !b->m_State->upFlag) return nullptr;
    return b;
}

// ---- motion helpers ----

float cVantrel::GetRadian(float degrees) { return degrees * 3.14159265358979f / 180.0f; }

bool cVantrel::PlayLineMove(cSpriteBase* sprite, float x, float y, float step) {
    if (!sprite) return true;
    float dx = x - sprite->GetX(), dy = y - sprite->GetY();
    float dist = std::sqrt(dx * dx + dy * dy);
    if (dist <= step || step <= 0) {
        sprite->SetPosition(x, y);
        return true;
    }
    sprite->MoveBy(dx / dist * step, dy / dist * step);
    return false;
}

void cVantrel::SetTrail(const int* pairs) {
    m_Impl->trail.clear(), m_Impl->trailPos = 0;
    for (size_t i = 0; pairs && pairs[i] != 255 && i < 4096; ++i) m_Impl->trail.push_back(pairs[i]);
    if (m_Impl->trail.size() % 2) m_Impl->trail.pop_back();
}

bool cVantrel::PlayTrail(cSpriteBase* sprite) {
    Impl* d = m_Impl;
    if (d->trailPos + 1 >= d->trail.size()) return true;
    if (sprite) sprite->MoveBy(float(d->trail[d->trailPos]), float(d->trail[d->trailPos + 1]));
    d->trailPos += 2;
    return d->trailPos + 1 >= d->trail.size();
}

void cVantrel::SetMotion(const int* frames) {
    m_Impl->motionTable.clear(), m_Impl->motionPos = 0;
    for (size_t i = 0; frames && frames[i] != 255 && i < 4096; ++i) m_Impl->motionTable.push_back(frames[i]);
}

bool cVantrel::PlayMotion(cImage* image) {
    Impl* d = m_Impl;
    if (d->motionPos >= d->motionTable.size()) return true;
    if (image) image->SetIndexNo(d->motionTable[d->motionPos]);
    ++d->motionPos;
    return d->motionPos >= d->motionTable.size();
}

// ---- sounds ----

bool cVantrel::SoundLoad(int slot, const char* file) { return m_Impl->sounds->Load(slot, m_Impl->Resolve(file)); }
void cVantrel::SoundVolume(int slot, int volume) { m_Impl->sounds->Volume(slot, volume); }
void cVantrel::SoundPlay(int slot, bool loop) { m_Impl->sounds->Play(slot, loop); }
void cVantrel::SoundPlay(int slot, float from, float to) { m_Impl->sounds->PlayStretch(slot, from, to); }
void cVantrel::SoundStop(int slot) { m_Impl->sounds->Stop(slot); }
bool cVantrel::SoundPlaying(int slot) { return m_Impl->sounds->Playing(slot); }
