// com-host: a small container for the push-button control. It creates the
// control through the registry, puts it into a window, connects an event
// sink, sets and reads properties, clicks it, types keys and can save a
// picture of itself.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Wren557XControl_TLB.h"
#include "com/Client.h"
#include "com/Dispatch.h"
#include "text/Big5.h"

using namespace com;
namespace tlb = Wren557XControl_TLB;

namespace {

struct Options {
    std::optional<std::string> registerLib, unregisterLib;
    std::string progId = tlb::ProgID_Wren557X;
    std::vector<std::pair<std::string, std::string>> sets;
    bool get = false;
    bool click = false;
    std::vector<int> keys;
    // Written over the key of each key event the sink gets; it has no effect with --no-sink, as no
    // sink is connected then.
    std::optional<int> sinkKey;
    bool sink = true;
    std::string log;
    std::string snap;
};

const char* kUsage =
    "usage: com-host [--register LIB | --unregister LIB] [--progid ID] [--set NAME=VALUE]...\n"
    "                [--get] [--click] [--key N]... [--sink-key N] [--no-sink] [--log FILE]\n"
    "                [--snap FILE.png]\n"
    "The registry is CASINO_COM_REGISTRY (else the per-user file); the Windows folder\n"
    "CASINO_WINDOWS_DIR (else /etc). NAME may be Font.Name, Font.Size and the like.\n";

// Reads a whole string as a number; base 0 takes 65, 0x41 and 0101 alike. Empty text and trailing
// characters are refused. A value too large for long comes back from strtol as its limit, which
// the range test rejects.
std::optional<int> Number(const std::string& s) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 0);
    if (s.empty() || *end != '\0' || v < -32768 || v > 65535) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i forward, so the value is never parsed as an option itself: "--log --get" names a
        // log file "--get".
        auto next = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        std::optional<std::string> v;
        if (a == "--get") {
            o.get = true;
        } else if (a == "--click") {
            o.click = true;
        } else if (a == "--no-sink") {
            o.sink = false;
        } else if (a == "--register" || a == "--unregister" || a == "--progid" || a == "--set" ||
                   a == "--key" || a == "--sink-key" || a == "--log" || a == "--snap") {
            if (!(v = next())) return std::nullopt;
            if (a == "--register") o.registerLib = *v;
            if (a == "--unregister") o.unregisterLib = *v;
            if (a == "--progid") o.progId = *v;
            if (a == "--log") o.log = *v;
            if (a == "--snap") o.snap = *v;
            if (a == "--set") {
                // Splits at the first equals sign, so "A=b=c" sets A to "b=c". An empty value is
                // allowed, an empty name is not.
                size_t eq = v->find('=');
                if (eq == std::string::npos || eq == 0) return std::nullopt;
                o.sets.emplace_back(v->substr(0, eq), v->substr(eq + 1));
            }
            if (a == "--key" || a == "--sink-key") {
                auto n = Number(*v);
                if (!n || *n < 0 || *n > 0xFFFF) return std::nullopt;
                if (a == "--key") {
                    // A typed key is one 8-bit character code for KeyText, while the sink's
                    // replacement may use all 16 bits.
                    if (*n > 0xFF) return std::nullopt;
                    o.keys.push_back(*n);
                } else {
                    o.sinkKey = *n;
                }
            }
        } else {
            return std::nullopt;
        }
    }
    return o;
}

// Writes each line to stdout and to the log file.
class Log {
public:
    explicit Log(const std::string& file) {
        if (!file.empty()) out_.open(file, std::ios::app);
    }
    bool Ok() const { return !out_.is_open() || out_.good(); }
    void Line(const std::string& s) {
        // std::endl flushes, so lines already written survive if the control crashes the process
        // later.
        std::cout << s << std::endl;
        if (out_.is_open()) out_ << s << std::endl;
    }

private:
    std::ofstream out_;
};

// Logs each key the button took.
class KeyWatch : public QObject {
    Q_OBJECT
public:
    explicit KeyWatch(Log& log) : log_(log) {}
public slots:
    void Accepted(int key) { log_.Line("key " + std::to_string(key)); }

private:
    Log& log_;
};

// The container's sink for the control's event interface.
class EventSink final : public IDispatch {
public:
    EventSink(Log& log, std::optional<int> key) : log_(log), key_(key) {}
    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        // The event interface is answered with the plain IDispatch pointer, because its events
        // arrive through Invoke.
        if (riid == IUnknown::iid || riid == IDispatch::iid || riid == tlb::DIID_IWren557XEvents) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override { return --refs_; }  // lives on main's stack
    HRESULT GetTypeInfoCount(UINT* n) override {
        if (n) *n = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*,
                   UINT*) override {
        if (id == tlb::DISPID_OnClick) {
            log_.Line("201 OnClick");
            return S_OK;
        }
        // The key comes by reference so that the sink can change it. Any other argument count or
        // type falls through to DISP_E_MEMBERNOTFOUND, and the pointer is never followed.
        if (id == tlb::DISPID_OnKeyPress && p && p->cArgs == 1 &&
            p->rgvarg[0].vt == (VT_I2 | VT_BYREF) && p->rgvarg[0].piVal) {
            int16_t* key = p->rgvarg[0].piVal;
            // Printed as unsigned, so a key stored as -1 shows as 65535.
            std::string line = "202 OnKeyPress " + std::to_string(static_cast<uint16_t>(*key));
            // Storing through the pointer hands the new key back to the caller. A sinkKey of
            // 0xFFFF becomes -1 in the 16-bit slot but is logged as 65535.
            if (key_) {
                *key = static_cast<int16_t>(*key_);
                line += " -> " + std::to_string(*key_);
            }
            log_.Line(line);
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    Log& log_;
    std::optional<int> key_;
    ULONG refs_ = 1;
};

// The 1 returned here becomes the exit code, which keeps these failures apart from the 2 for bad
// usage.
int Fail(const std::string& what, HRESULT hr) {
    std::cerr << "com-host: " << what << ": " << HResultName(hr) << std::endl;
    return 1;
}

std::u16string U16(const std::string& utf8) {
    return QString::fromStdString(utf8).toStdU16String();
}

// Sets one property by name. For "Font.Size" it first fetches the control's font object by its
// dispatch id, then looks up and sets "Size" on that object; other names go straight to the
// control.
HRESULT SetProperty(IDispatch* control, const std::string& name, const std::string& value) {
    ComPtr<IDispatch> target(control);
    std::string member = name;
    if (name.rfind("Font.", 0) == 0) {
        Variant font;
        HRESULT hr = GetProperty(control, tlb::DISPID_Font, font.get());
        if (FAILED(hr)) return hr;
        // A successful call can still carry no object, so type and pointer are both tested before
        // use.
        if (font->vt != VT_DISPATCH || !font->pdispVal) return E_UNEXPECTED;
        // The font variant ends with this block while target is used after it, so target must hold
        // a reference of its own.
        target = ComPtr<IDispatch>(font->pdispVal);
        member = name.substr(5);
    }
    DISPID id;
    // The name is resolved at run time, so a misspelt one fails here, before anything is changed.
    HRESULT hr = DispIdOf(target.get(), U16(member), &id);
    if (FAILED(hr)) return hr;
    Variant v = Variant::Str(U16(value));  // the control converts it to the member's type
    return PutProperty(target.get(), id, *v.get());
}

// Turns a value into text for the log. Objects are caught before the conversion, and a value that
// will not convert gives "(?)" instead of stopping the listing.
std::string Text(const VARIANT& v) {
    Variant s;
    if (v.vt == VT_DISPATCH) return "(object)";
    if (FAILED(VariantChangeType(s.get(), &v, VT_BSTR))) return "(?)";
    return Utf8FromBstr(s->bstrVal);
}

void PrintProperties(IDispatch* control, Log& log) {
    // Walks the type library's member table rather than asking the control which members it has.
    for (const tlb::MemberDesc& m : tlb::IWren557XMembers) {
        // Members without a getter, such as methods, have no value to print.
        if (!(m.kind & tlb::kPropGet)) continue;
        Variant v;
        HRESULT hr = GetProperty(control, m.dispid, v.get());
        // One failing getter is logged with its error name and the listing goes on.
        if (FAILED(hr)) {
            log.Line(std::string(m.name) + " ! " + HResultName(hr));
            continue;
        }
        // A font is shown as its name and size, and a part that cannot be read is left out. A null
        // font pointer fails this test and prints as "(object)" below.
        if (m.dispid == tlb::DISPID_Font && v->vt == VT_DISPATCH && v->pdispVal) {
            for (auto [name, id] :
                 {std::pair{"Name", DISPID_FONT_NAME}, {"Size", DISPID_FONT_SIZE}}) {
                Variant f;
                if (SUCCEEDED(GetProperty(v->pdispVal, id, f.get())))
                    log.Line(std::string("Font.") + name + "=" + Text(*f.get()));
            }
            continue;
        }
        log.Line(std::string(m.name) + "=" + Text(*v.get()));
    }
}

// Types the 8-bit character code: ASCII as itself, a Big5 lead byte as the
// first double-byte character it begins.
QString KeyText(int code) {
    if (code < 0x80) return QString(QChar(code));
    // Big5 trail bytes lie in two ranges, starting at 0x40 and 0xA1, so the start of each is
    // tried. Code 0xA4 with trail 0x40 is the Big5 character U+4E00.
    for (int trail : {0x40, 0xA1}) {
        const char b[] = {static_cast<char>(code), static_cast<char>(trail)};
        const QString s = text::ToQString(std::string_view(b, 2));
        // Accepts only a pair that decoded to one real character; U+FFFD is the mark for bytes
        // that could not be decoded.
        if (s.size() == 1 && s[0] != QChar(0xFFFD)) return s;
    }
    // Neither pair gave a character, so the code is passed on as the Unicode value of the same
    // number.
    return QString(QChar(code));
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = Parse(argc, argv);
    if (!parsed) {
        std::cerr << kUsage;
        return 2;
    }
    const Options& o = *parsed;
    CoInitialize(nullptr);

    if (o.registerLib || o.unregisterLib) {
        // Registering wins when both options are given, and the unregister path is then ignored.
        const bool unreg = !o.registerLib;
        HRESULT hr = RegisterLibrary(unreg ? *o.unregisterLib : *o.registerLib, unreg);
        if (FAILED(hr)) return Fail(unreg ? "DllUnregisterServer" : "DllRegisterServer", hr);
        // Options that need the control make the run continue after registering. Without them it
        // ends before QApplication is built, so it works with no display. A --log or --sink-key
        // alone does not count.
        const bool more = o.get || o.click || !o.keys.empty() || !o.sets.empty() || !o.snap.empty();
        if (unreg || !more) return 0;
    }

    // Registering needs no screen; hosting does.
    QApplication app(argc, argv);
    Log log(o.log);
    if (!log.Ok()) {
        std::cerr << "com-host: cannot write " << o.log << std::endl;
        return 1;
    }
    CLSID clsid;
    HRESULT hr = CLSIDFromString(o.progId, &clsid);
    if (FAILED(hr)) return Fail("CLSIDFromString " + o.progId, hr);
    ComPtr<IDispatch> control;
    // Asks for the control's dual interface but holds it as IDispatch, which works because a dual
    // interface derives from IDispatch.
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, tlb::IID_IWren557X,
                          control.put_void());
    if (FAILED(hr)) return Fail("CoCreateInstance", hr);

    QWidget window;
    window.setWindowTitle("com-host");
    window.resize(120, 50);
    auto site = control.As<IWidgetSite>();
    QWidget* button = nullptr;
    // The order matters: the control is first put into the window, and only then is its widget
    // asked for. Any failing step ends the run, as clicks, keys and the move below need the
    // widget.
    if (!site || FAILED(site->SetContainerWidget(&window)) ||
        FAILED(site->GetControlWidget(&button)) || !button)
        return Fail("IWidgetSite", E_NOINTERFACE);
    button->move(20, 12);
    // The keys the button takes after the sink had its say.
    KeyWatch watch(log);
    // SIGNAL and SLOT are matched as text at run time, so both names and the int parameter must
    // stay exactly as declared. A mismatch still compiles and only makes connect fail.
    QObject::connect(button, SIGNAL(KeyAccepted(int)), &watch, SLOT(Accepted(int)));

    EventSink sink(log, o.sinkKey);
    ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    if (o.sink) {
        auto container = control.As<IConnectionPointContainer>();
        if (!container) return Fail("IConnectionPointContainer", E_NOINTERFACE);
        hr = container->FindConnectionPoint(tlb::DIID_IWren557XEvents, point.put());
        // The cookie identifies this connection and is needed for Unadvise at the end.
        if (SUCCEEDED(hr)) hr = point->Advise(&sink, &cookie);
        if (FAILED(hr)) return Fail("Advise", hr);
    }

    // Runs after the sink is connected, so events fired by a property change are logged too.
    // Values are applied in command-line order, so the last of several for one name stays; the
    // first failure ends the run.
    for (const auto& [name, value] : o.sets) {
        hr = SetProperty(control.get(), name, value);
        if (FAILED(hr)) return Fail("set " + name, hr);
    }
    window.show();
    // Lets the window be laid out and painted before the input below is sent.
    app.processEvents();

    if (o.click) {
        // Aims at the middle of the button, in its own coordinates; a width of 75 gives x = 37.5.
        const QPointF at(button->width() / 2.0, button->height() / 2.0);
        const QPointF global = button->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // For a release, Qt expects the buttons still held after the event, hence NoButton here
        // against LeftButton in the press.
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        // sendEvent returns after the handlers have run; processEvents then handles whatever they
        // posted.
        QApplication::sendEvent(button, &press);
        QApplication::sendEvent(button, &release);
        app.processEvents();
    }
    for (int code : o.keys) {
        // The key code is 0 because the character travels in the event's text. Only a press is
        // sent, without a release.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, KeyText(code));
        QApplication::sendEvent(button, &key);
        app.processEvents();
    }
    // Comes after the click and the keys, so the listing shows what they changed.
    if (o.get) PrintProperties(control.get(), log);
    // Qt picks the image format from the file suffix, so a name with an unknown suffix makes save
    // fail.
    if (!o.snap.empty() && !window.grab().save(QString::fromStdString(o.snap)))
        return Fail("snap " + o.snap, E_FAIL);

    // The sink lives on this stack, so the control has to drop its pointer to it before main
    // returns. The interface pointers go next, as the library can be unloaded only once nothing
    // from it is in use; CoFreeUnusedLibraries must therefore follow them.
    if (point) point->Unadvise(cookie);
    point.Reset();
    site.Reset();
    control.Reset();
    CoFreeUnusedLibraries();
    CoUninitialize();
    return 0;
}

#include "ComHost.moc"
