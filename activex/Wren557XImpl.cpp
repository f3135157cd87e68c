/*
 * Presents a push button as an ActiveX control and carries traffic both ways between it and the
 * container. Calls come in through the dual interface or through a dispatch table whose handlers
 * call those same methods, so both routes share checks and error codes. The methods reach the
 * widget through Button(), which throws once it is gone, and SafeCall turns that into an HRESULT.
 * Outward, the click and key closures fire the event to the connected sink first and act
 * afterwards. The constructor builds the table before a button is attached, which works because
 * handlers look the button up when called.
 */
#include "Wren557XImpl.h"

#include "com/FontDisp.h"
#include "text/Big5.h"
#include "vcl/IniFile.h"
#include "vcl/StdCtrls.h"
#include "win/Debug.h"
#include "win/MessageBox.h"
#include "win/Paths.h"
#include "win/Process.h"

namespace Wren557XControl_TLB {
namespace {

constexpr const char* kIniName = "Ondell.ini";
// Appended to the install path with no separator, so the path has to end in a slash already.
constexpr const char* kProgram = "Patch557.exe";

// VARIANT_TRUE is -1, all bits set; converting a bool directly would give 1, which a caller
// comparing with VARIANT_TRUE would not recognise.
VARIANT_BOOL Bool(bool b) {
    return b ? VARIANT_TRUE : VARIANT_FALSE;
}

// Stops at one character, so "/opt/game//" becomes "/opt/game" while "//" becomes "/" and the root
// is not lost. An empty string comes back unchanged.
std::string WithoutTrailingSlashes(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// A dispatch member from its type-library row; the handlers go through the
// dual interface's own methods.
com::DispatchMember Member(const MemberDesc& d) {
    com::DispatchMember m;
    m.name = d.name;
    m.dispid = d.dispid;
    // Each kind bit is translated on its own, because one row may carry several: Font has all
    // three property bits and ends up with kGet, kPut and kPutRef together.
    m.access = (d.kind & kPropGet ? com::kGet : 0u) | (d.kind & kPropPut ? com::kPut : 0u) |
               (d.kind & kPropPutRef ? com::kPutRef : 0u) | (d.kind & kFunc ? com::kMethod : 0u);
    m.type = d.vt;
    m.argName = d.argName;
    m.argType = d.argVt;
    return m;
}

// Compares the text exactly, case included. A name without a row throws, and since BuildDispatch
// runs in the constructor, one misspelled name there stops every control from being created
// instead of dropping a single member.
const MemberDesc& Desc(const char* name) {
    for (const MemberDesc& d : IWren557XMembers)
        if (std::string_view(d.name) == name) return d;
    throw std::logic_error(name);
}

}  // namespace

TWren557X::TWren557X() {
    BuildDispatch();
}

// button_ is not cleared when the widget dies, so Control() turning null is what reveals a
// destroyed button. The test of button_ itself covers calls that come before InitializeControl has
// run.
TButton& TWren557X::Button() const {
    if (!button_ || !Control()) throw com::ComError(E_UNEXPECTED, "the button is gone");
    return *button_;
}

void TWren557X::InitializeControl() {
    // The cast yields null for a widget of another class as well as for no widget; the factory's
    // second closure makes a TButton, which is what it expects.
    button_ = qobject_cast<TButton*>(Control());
    if (!button_) throw com::ComError(E_UNEXPECTED, "the wrapped control is not a button");
    // Both closures capture a bare this and hold no reference on the control, which is why
    // HandleClick takes one of its own.
    button_->OnClick = [this] { HandleClick(); };
    button_->OnKeyPress = [this](char& key) { HandleKeyPress(key); };
}

void TWren557X::EmbedControl(QWidget* parent) {
    // There is no SafeCall here, so the ComError from a missing button travels on to the caller.
    Button().SetParentWidget(parent);
}

void TWren557X::EventSinkChanged(IDispatch* sink) {
    // The connection point has made sure the sink speaks IWren557XEvents.
    events_ = sink;
}

std::string TWren557X::ReadInstallPath() {
    std::string windows = WithoutTrailingSlashes(win::WindowsDirectory().string());
    // With the root as the Windows folder, the join below would give "//Ondell.ini"; emptied, it
    // gives "/Ondell.ini".
    if (windows == "/") windows.clear();
    TIniFile ini(windows + "/" + kIniName);
    // The empty default makes a missing file, section or key look the same as an empty value, and
    // HandleClick answers all of them with the message box.
    std::string path = ini.ReadString("Wren557Path", "AppPath", "");
    // Must come before back() is called below, which is undefined on an empty string.
    if (path.empty()) return path;
    path = WithoutTrailingSlashes(path);
    // After the stripping only the root still ends in a slash: "/opt/game//" was cut to
    // "/opt/game" and becomes "/opt/game/", while "/" is returned as it is.
    return path.back() == '/' ? path : path + "/";
}

void TWren557X::HandleClick() {
    // The sink may let go of the control while it hears of the click.
    ControlAddRef();
    // Gives the reference back on every way out, exceptions included. It is declared before the
    // other locals and so destroyed after them; its release may delete the control, so nothing may
    // use a member once it has run.
    struct Keep {
        TWren557X* self;
        ~Keep() { self->ControlRelease(); }
    } keep{this};
    if (events_) FireEvent(DISPID_OnClick);
    // Read after the event, so that a sink which rewrites the ini file during the click decides
    // what this same click starts.
    const std::string path = ReadInstallPath();
    if (!path.empty()) {
        // Started with no arguments in its own folder and let go; a missing
        // program, or a folder that is not absolute, starts nothing.
        std::string why;
        // With "/opt/game/" this runs "/opt/game/Patch557.exe" in "/opt/game/". A failure goes to
        // the debug output alone; the message box is kept for the case where no path is recorded.
        if (!win::StartDetached(path + kProgram, path, &why))
            win::OutputDebugString("Wren557X: " + why);
    } else {
        win::MessageBox(Control(), text::B5("您尚未安遊戲主程式，請先安裝。"), text::B5("錯誤訊息"),
                        win::MB_OK);
    }
}

void TWren557X::HandleKeyPress(char& key) {
    // Zero-extended: a byte above 0x7F must not come out as 0xFFxx.
    int16_t value = static_cast<int16_t>(static_cast<unsigned char>(key));
    if (events_) {
        VARIANT arg;
        // By reference: the sink receives a pointer to the local value and may overwrite it. The
        // pointer is good only until FireEvent returns.
        arg.vt = VT_I2 | VT_BYREF;
        arg.piVal = &value;
        DISPPARAMS params{&arg, nullptr, 1, 0};
        FireEvent(DISPID_OnKeyPress, &params);
    }
    // Only the low byte is taken back, so 0x0141 from the sink becomes 0x41 and 0 clears the key.
    // Without a sink the byte comes out as it went in: 0xE9 to 0x00E9 to 0xE9.
    key = static_cast<char>(value & 0xFF);
}

// ---- IWren557X

#define WREN_BOOL_PROPERTY(Name, Getter, Setter)                                \
    HRESULT TWren557X::get_##Name(VARIANT_BOOL* value) {                        \
        if (!value) return E_POINTER;                                           \
        return com::SafeCall([&] { *value = Bool(Button().Getter()); });        \
    }                                                                           \
    HRESULT TWren557X::put_##Name(VARIANT_BOOL value) {                         \
        return com::SafeCall([&] { Button().Setter(value != VARIANT_FALSE); }); \
    }
// Each line expands to a getter and a setter. The getter rejects a null pointer before touching
// the button and leaves *value alone if the button is gone; the setter takes every nonzero value
// as true, so 1 works as well as -1.
WREN_BOOL_PROPERTY(Cancel, Cancel, SetCancel)
WREN_BOOL_PROPERTY(Default, Default, SetDefault)
WREN_BOOL_PROPERTY(Enabled, Enabled, SetEnabled)
WREN_BOOL_PROPERTY(Visible, Visible, SetVisible)
WREN_BOOL_PROPERTY(WordWrap, WordWrap, SetWordWrap)
WREN_BOOL_PROPERTY(DoubleBuffered, DoubleBuffered, SetDoubleBuffered)
#undef WREN_BOOL_PROPERTY

#define WREN_BOOL_QUERY(Name, Getter)                                    \
    HRESULT TWren557X::Name(VARIANT_BOOL* value) {                       \
        if (!value) return E_POINTER;                                    \
        return com::SafeCall([&] { *value = Bool(Button().Getter()); }); \
    }
WREN_BOOL_QUERY(get_AlignDisabled, AlignDisabled)
WREN_BOOL_QUERY(IsRightToLeft, IsRightToLeft)
WREN_BOOL_QUERY(UseRightToLeftReading, UseRightToLeftReading)
WREN_BOOL_QUERY(UseRightToLeftScrollBar, UseRightToLeftScrollBar)
#undef WREN_BOOL_QUERY

HRESULT TWren557X::get_Caption(BSTR* value) {
    if (!value) return E_POINTER;
    *value = nullptr;
    return com::SafeCall([&] {
        *value = BstrFromBig5(Button().Caption());
        // A null BSTR is a valid way to say "empty string", so null counts as a failed allocation
        // only when the caption has text in it.
        return *value || Button().Caption().empty() ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT TWren557X::put_Caption(BSTR value) {
    return com::SafeCall([&] { Button().SetCaption(Big5FromBstr(value)); });
}

HRESULT TWren557X::get_DragCursor(int16_t* value) {
    if (!value) return E_POINTER;
    return com::SafeCall([&] { *value = Button().DragCursor(); });
}

HRESULT TWren557X::put_DragCursor(int16_t value) {
    return com::SafeCall([&] { Button().SetDragCursor(value); });
}

HRESULT TWren557X::get_DragMode(TxDragMode* value) {
    if (!value) return E_POINTER;
    // Inside this namespace dmAutomatic means the type library's integer constant, not the
    // button's global enumerator of the same name.
    return com::SafeCall([&] { *value = Button().DragMode() == dmAutomatic ? 1 : 0; });
}

HRESULT TWren557X::put_DragMode(TxDragMode value) {
    // Checked before the button is reached: 2 or -1 gives E_INVALIDARG even when the button no
    // longer exists.
    if (value != dmManual && value != dmAutomatic) return E_INVALIDARG;
    return com::SafeCall(
        [&] { Button().SetDragMode(value == dmAutomatic ? ::dmAutomatic : ::dmManual); });
}

HRESULT TWren557X::get_Font(IFontDisp** value) {
    if (!value) return E_POINTER;
    *value = nullptr;
    return com::SafeCall([&] {
        *value = com::CreateFontDisp(Button().FontShared());
        // The result was cleared beforehand, so a caller sees null after each kind of failure,
        // including a ComError from Button().
        return *value ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT TWren557X::put_Font(IFontDisp* value) {
    // The closure returns AssignFont's own HRESULT, so a font that is refused there is reported to
    // the caller.
    return com::SafeCall([&] { return com::AssignFont(value, Button().Font()); });
}

HRESULT TWren557X::putref_Font(IFontDisp* value) {
    // Assigning by value and by reference do the same, so a script may write the property with or
    // without Set.
    return put_Font(value);
}

HRESULT TWren557X::get_VisibleDockClientCount(int32_t* value) {
    if (!value) return E_POINTER;
    return com::SafeCall([&] { *value = Button().VisibleDockClientCount(); });
}

HRESULT TWren557X::DrawTextBiDiModeFlagsReadingOnly(int32_t* value) {
    if (!value) return E_POINTER;
    return com::SafeCall([&] { *value = Button().DrawTextBiDiModeFlagsReadingOnly(); });
}

HRESULT TWren557X::InitiateAction() {
    return com::SafeCall([&] { Button().InitiateAction(); });
}

HRESULT TWren557X::SetSubComponent(VARIANT_BOOL IsSubComponent) {
    return com::SafeCall([&] { Button().SetSubComponent(IsSubComponent != VARIANT_FALSE); });
}

// ---- IDispatch through the same methods

void TWren557X::BuildDispatch() {
    // A null put makes the property read-only. The handlers use boolVal without looking at vt, so
    // they count on the value arriving in the type that Member copied from the row.
    auto boolProp = [this](const char* name, HRESULT (TWren557X::*get)(VARIANT_BOOL*),
                           HRESULT (TWren557X::*put)(VARIANT_BOOL)) {
        com::DispatchMember m = Member(Desc(name));
        // The getter writes straight into the variant's union, so vt has to name the field whose
        // address is passed. The other get handlers below follow the same pattern.
        m.get = [this, get](VARIANT* r) {
            r->vt = VT_BOOL;
            return (this->*get)(&r->boolVal);
        };
        if (put) m.put = [this, put](const VARIANT& v) { return (this->*put)(v.boolVal); };
        Table().Add(std::move(m));
    };
    auto boolFunc = [this](const char* name, HRESULT (TWren557X::*fn)(VARIANT_BOOL*)) {
        com::DispatchMember m = Member(Desc(name));
        // Registered as a method, not a property read, to match the kFunc rows. The result variant
        // is written unconditionally, so the table has to provide one.
        m.method = [this, fn](const VARIANT*, VARIANT* r) {
            r->vt = VT_BOOL;
            return (this->*fn)(&r->boolVal);
        };
        Table().Add(std::move(m));
    };

    boolProp("Cancel", &TWren557X::get_Cancel, &TWren557X::put_Cancel);
    {
        com::DispatchMember m = Member(Desc("Caption"));
        m.get = [this](VARIANT* r) {
            r->vt = VT_BSTR;
            return get_Caption(&r->bstrVal);
        };
        m.put = [this](const VARIANT& v) { return put_Caption(v.bstrVal); };
        Table().Add(std::move(m));
    }
    boolProp("Default", &TWren557X::get_Default, &TWren557X::put_Default);
    {
        com::DispatchMember m = Member(Desc("DragCursor"));
        m.get = [this](VARIANT* r) {
            r->vt = VT_I2;
            return get_DragCursor(&r->iVal);
        };
        m.put = [this](const VARIANT& v) { return put_DragCursor(v.iVal); };
        Table().Add(std::move(m));
    }
    {
        com::DispatchMember m = Member(Desc("DragMode"));
        m.get = [this](VARIANT* r) {
            r->vt = VT_I4;
            // TxDragMode is a plain 32-bit integer, so the variant's lVal can serve directly as
            // the output.
            return get_DragMode(&r->lVal);
        };
        m.put = [this](const VARIANT& v) { return put_DragMode(v.lVal); };
        Table().Add(std::move(m));
    }
    boolProp("Enabled", &TWren557X::get_Enabled, &TWren557X::put_Enabled);
    {
        com::DispatchMember m = Member(Desc("Font"));
        m.get = [this](VARIANT* r) {
            // The variant holds an IDispatch pointer and get_Font wants the address of an
            // IFontDisp pointer, hence the local. When the call fails, f is null and so is the
            // result.
            IFontDisp* f = nullptr;
            HRESULT hr = get_Font(&f);
            r->vt = VT_DISPATCH;
            r->pdispVal = f;
            return hr;
        };
        // Any dispatch object with the font's properties will do.
        auto asFont = [](const VARIANT& v) { return static_cast<IFontDisp*>(v.pdispVal); };
        m.put = [this, asFont](const VARIANT& v) { return put_Font(asFont(v)); };
        m.putRef = [this, asFont](const VARIANT& v) { return putref_Font(asFont(v)); };
        Table().Add(std::move(m));
    }
    boolProp("Visible", &TWren557X::get_Visible, &TWren557X::put_Visible);
    boolProp("WordWrap", &TWren557X::get_WordWrap, &TWren557X::put_WordWrap);
    boolProp("DoubleBuffered", &TWren557X::get_DoubleBuffered, &TWren557X::put_DoubleBuffered);
    // No setter, in keeping with the row, which carries kPropGet alone.
    boolProp("AlignDisabled", &TWren557X::get_AlignDisabled, nullptr);
    {
        com::DispatchMember m = Member(Desc("VisibleDockClientCount"));
        m.get = [this](VARIANT* r) {
            r->vt = VT_I4;
            return get_VisibleDockClientCount(&r->lVal);
        };
        Table().Add(std::move(m));
    }
    {
        com::DispatchMember m = Member(Desc("DrawTextBiDiModeFlagsReadingOnly"));
        m.method = [this](const VARIANT*, VARIANT* r) {
            r->vt = VT_I4;
            return DrawTextBiDiModeFlagsReadingOnly(&r->lVal);
        };
        Table().Add(std::move(m));
    }
    {
        com::DispatchMember m = Member(Desc("InitiateAction"));
        m.method = [this](const VARIANT*, VARIANT*) { return InitiateAction(); };
        Table().Add(std::move(m));
    }
    boolFunc("IsRightToLeft", &TWren557X::IsRightToLeft);
    boolFunc("UseRightToLeftReading", &TWren557X::UseRightToLeftReading);
    boolFunc("UseRightToLeftScrollBar", &TWren557X::UseRightToLeftScrollBar);
    {
        com::DispatchMember m = Member(Desc("SetSubComponent"));
        // Uses arg without a null check: the row declares one VT_BOOL argument, and the handler
        // relies on it being there.
        m.method = [this](const VARIANT* arg, VARIANT*) { return SetSubComponent(arg->boolVal); };
        Table().Add(std::move(m));
    }
}

// ---- the factory

com::TActiveXControlFactory& Wren557XFactory() {
    // Constructed on the first call and reused after that. The first closure makes the control,
    // the second the button it wraps. The registration fields are positional, so their order
    // matters; names, help texts and flags come from the type-library descriptors, which keeps
    // both in step.
    static com::TActiveXControlFactory factory(
        [] { return new TWren557X(); }, [] { return new TButton(); },
        com::server::ClassRegistration{CLASS_Wren557X,
                                       ProgID_Wren557X,
                                       Wren557XDesc.help,
                                       "Apartment",
                                       true,
                                       0,
                                       1,
                                       "1.0",
                                       LIBID_Wren557XControl,
                                       Wren557XControlDesc.help,
                                       Wren557XControlDesc.flags,
                                       {{IID_IWren557X, IWren557XDesc.name},
                                        {DIID_IWren557XEvents, IWren557XEventsDesc.name}}},
        IID_IWren557X, DIID_IWren557XEvents);
    return factory;
}

}  // namespace Wren557XControl_TLB
