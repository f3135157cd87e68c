// The control library as a container meets it: registered into the file
// registry, created through CoCreateInstance, driven through IDispatch and
// its dual table.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "Scratch.h"
#include "Wren557XControl_TLB.h"
#include "com/Client.h"
#include "com/Dispatch.h"
#include "com/Registry.h"

namespace {

using namespace com;
using namespace activex_test;
namespace tlb = Wren557XControl_TLB;

const fs::path kLibrary = CONTROL_LIBRARY;

// Gives each test an empty registry file and windows folder of its own, chosen through the
// environment, while one QApplication serves the whole suite. RegisterLibrary, CoCreateInstance
// and a Registry built without a path all work on that file.
class ControlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "control_test";
        static char* argv[] = {name, nullptr};
        // The control is a widget, so a QCoreApplication would not be enough. Qt allows one
        // application object per process, hence the check.
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    void SetUp() override {
        ::setenv("CASINO_COM_REGISTRY", (dir.path / "registry.ini").c_str(), 1);
        ::setenv("CASINO_WINDOWS_DIR", (dir.path / "windows").c_str(), 1);
        CoInitialize(nullptr);
    }
    void TearDown() override {
        // By now the test body has ended and its local pointers have released their objects, so
        // the library can be let go before COM is shut down.
        CoFreeUnusedLibraries();
        CoUninitialize();
    }
    // Registers the library and creates one control. It uses EXPECT because ASSERT cannot be used
    // in a function that returns a value; after a failure the pointer can be null, so callers
    // check it first. Registering again over existing entries must work, as one test calls this
    // twice.
    ComPtr<tlb::IWren557X> Create() {
        EXPECT_EQ(RegisterLibrary(kLibrary), S_OK);
        ComPtr<tlb::IWren557X> c;
        EXPECT_EQ(CoCreateInstance(tlb::CLASS_Wren557X, nullptr, CLSCTX_INPROC_SERVER,
                                   tlb::IID_IWren557X, c.put_void()),
                  S_OK);
        return c;
    }
    Scratch dir;
};

TEST_F(ControlTest, RegisterThenUnregisterLeavesTheRegistryAsItWas) {
    const fs::path file = dir.path / "registry.ini";
    // An entry of some other class, which has to come through both steps untouched.
    const std::string other = "[CLSID\\{00000000-1111-2222-3333-444444444444}]\n@=Other\n";
    // Without a file beforehand, unregistering must remove the file again; with one, its bytes
    // must be the same as before.
    for (bool existed : {false, true}) {
        SCOPED_TRACE(existed);
        fs::remove(file);
        if (existed) dir.Write("registry.ini", other);
        ASSERT_EQ(RegisterLibrary(kLibrary), S_OK);

        Registry reg(file);
        const std::string cls = "CLSID\\" + FormatGuid(tlb::CLASS_Wren557X);
        // The registry holds the library's resolved path, so a relative or linked kLibrary must be
        // resolved here as well.
        const std::string path = fs::canonical(kLibrary).string();
        EXPECT_EQ(reg.Value(cls + "\\InprocServer32"), path);
        // The usual spelling is ThreadingModel; the lookup must find it in lower case too.
        EXPECT_EQ(reg.Value(cls + "\\InprocServer32", "threadingmodel"), "Apartment");
        EXPECT_EQ(reg.Value(cls + "\\ProgID"), "Wren557XControl.Wren557X");
        EXPECT_TRUE(reg.KeyExists(cls + "\\Control"));
        EXPECT_EQ(reg.Value(cls + "\\MiscStatus"), "0");
        EXPECT_EQ(reg.Value(cls + "\\ToolboxBitmap32"), path + ",1");
        EXPECT_EQ(reg.Value(cls + "\\TypeLib"), FormatGuid(tlb::LIBID_Wren557XControl));
        EXPECT_EQ(reg.Value("Wren557XControl.Wren557X\\CLSID"), FormatGuid(tlb::CLASS_Wren557X));
        EXPECT_EQ(reg.Value("Interface\\" + FormatGuid(tlb::IID_IWren557X)), "IWren557X");
        EXPECT_EQ(reg.Value("Interface\\" + FormatGuid(tlb::DIID_IWren557XEvents)),
                  "IWren557XEvents");
        EXPECT_EQ(reg.Value("TypeLib\\" + FormatGuid(tlb::LIBID_Wren557XControl) + "\\1.0"),
                  "Wren557XControl Library");

        // The second argument turns the call into unregistering.
        ASSERT_EQ(RegisterLibrary(kLibrary, true), S_OK);
        EXPECT_EQ(fs::exists(file), existed);
        if (existed) {
            EXPECT_EQ(Scratch::Read(file), other);
        }
    }
}

TEST_F(ControlTest, CreationFailuresHaveTheirCodes) {
    ASSERT_EQ(RegisterLibrary(kLibrary), S_OK);
    const CLSID wrong = MakeGuid("{11111111-2222-3333-4444-555555555555}");
    // Never written to the registry, so creation must fail at the first lookup.
    const CLSID unregistered = MakeGuid("{66666666-2222-3333-4444-555555555555}");
    // A class id the library does not serve, registered to it.
    ASSERT_TRUE(Registry().Edit([&](Registry::Editor& e) {
        return e.SetValue("CLSID\\" + FormatGuid(wrong) + "\\InprocServer32", "",
                          kLibrary.string());
    }));
    // Registered properly, but to a file that does not exist, so the failure comes when the
    // library is loaded.
    const CLSID missingLib = MakeGuid("{77777777-2222-3333-4444-555555555555}");
    ASSERT_TRUE(Registry().Edit([&](Registry::Editor& e) {
        return e.SetValue("CLSID\\" + FormatGuid(missingLib) + "\\InprocServer32", "",
                          (dir.path / "libNone.so").string());
    }));
    // Each case stops at a later or different stage: the library refuses the class, the registry
    // has no entry, or the file cannot be loaded. Each has its own code, so a caller can tell them
    // apart.
    struct Case {
        const char* what;
        CLSID clsid;
        HRESULT hr;
    } cases[] = {
        {"wrong class id", wrong, CLASS_E_CLASSNOTAVAILABLE},
        {"not registered", unregistered, REGDB_E_CLASSNOTREG},
        {"library missing", missingLib, CO_E_DLLNOTFOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComPtr<IUnknown> p;
        EXPECT_EQ(
            CoCreateInstance(c.clsid, nullptr, CLSCTX_INPROC_SERVER, IUnknown::iid, p.put_void()),
            c.hr);
        // After a failure the caller must not be left with a pointer to release.
        EXPECT_FALSE(p);
    }
    CLSID byName;
    EXPECT_EQ(CLSIDFromProgID("Wren557XControl.Wren557X", &byName), S_OK);
    EXPECT_EQ(byName, tlb::CLASS_Wren557X);
    EXPECT_EQ(CLSIDFromProgID("No.Such", &byName), CO_E_CLASSSTRING);
}

TEST_F(ControlTest, CanUnloadOnlyWhenNoObjectOrLockLives) {
    // Loads the library directly instead of through CoCreateInstance, so that its own counts can
    // be watched without the client side holding anything.
    void* lib = ::dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(lib) << ::dlerror();
    using GetClassObject = HRESULT (*)(REFCLSID, REFIID, void**);
    using CanUnload = HRESULT (*)();
    auto get = reinterpret_cast<GetClassObject>(::dlsym(lib, "DllGetClassObject"));
    auto can = reinterpret_cast<CanUnload>(::dlsym(lib, "DllCanUnloadNow"));
    ASSERT_TRUE(get && can);
    // Nothing but the four exports is visible.
    EXPECT_EQ(::dlsym(lib, "_ZN3com6server11ObjectCountEv"), nullptr);

    ComPtr<IClassFactory> factory;
    ASSERT_EQ(get(tlb::CLASS_Wren557X, IClassFactory::iid, factory.put_void()), S_OK);
    // The factory is alive at this point, yet the answer is S_OK: a factory alone does not keep
    // the library loaded, only a lock or an object does.
    EXPECT_EQ(can(), S_OK);
    factory->LockServer(1);
    EXPECT_EQ(can(), S_FALSE);
    factory->LockServer(0);
    EXPECT_EQ(can(), S_OK);
    {
        ComPtr<IDispatch> a, b;
        ASSERT_EQ(factory->CreateInstance(nullptr, IDispatch::iid, a.put_void()), S_OK);
        ASSERT_EQ(factory->CreateInstance(nullptr, tlb::IID_IWren557X, b.put_void()), S_OK);
        EXPECT_EQ(can(), S_FALSE);
        // One of two objects goes and the other still holds the library. b is released at the end
        // of the block, and only then does the answer change.
        a.Reset();
        EXPECT_EQ(can(), S_FALSE);
    }
    EXPECT_EQ(can(), S_OK);
    ComPtr<IUnknown> none;
    // Any outer object that is not null asks for aggregation, which is refused; the factory merely
    // serves as one at hand.
    EXPECT_EQ(factory->CreateInstance(factory.get(), IUnknown::iid, none.put_void()),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(get(MakeGuid("{11111111-2222-3333-4444-555555555555}"), IClassFactory::iid,
                  none.put_void()),
              CLASS_E_CLASSNOTAVAILABLE);
    // Releasing the factory runs code inside the library, so it must come before dlclose.
    factory.Reset();
    ::dlclose(lib);
}

TEST_F(ControlTest, EachNameMapsToItsDispid) {
    auto c = Create();
    ASSERT_TRUE(c);
    // Caption, Enabled and Font carry the negative ids that COM reserves for stock properties; the
    // control's own members count up from 201. The last row shows that case does not matter:
    // "cAPTION" gives -518 like "Caption".
    struct Case {
        const char16_t* name;
        DISPID dispid;
    } cases[] = {
        {u"Cancel", 201},
        {u"Caption", -518},
        {u"Default", 202},
        {u"DragCursor", 203},
        {u"DragMode", 204},
        {u"Enabled", -514},
        {u"Font", -512},
        {u"Visible", 205},
        {u"WordWrap", 206},
        {u"DoubleBuffered", 207},
        {u"AlignDisabled", 208},
        {u"VisibleDockClientCount", 209},
        {u"DrawTextBiDiModeFlagsReadingOnly", 210},
        {u"InitiateAction", 211},
        {u"IsRightToLeft", 212},
        {u"UseRightToLeftReading", 213},
        {u"UseRightToLeftScrollBar", 214},
        {u"SetSubComponent", 215},
        {u"cAPTION", -518},
    };
    for (const Case& k : cases) {
        // Starts at 0, which no row expects, so an id left over from the row before cannot pass.
        DISPID id = 0;
        EXPECT_EQ(DispIdOf(c.get(), k.name, &id), S_OK);
        EXPECT_EQ(id, k.dispid);
    }
    DISPID id = 0;
    EXPECT_EQ(DispIdOf(c.get(), u"Click", &id), DISP_E_UNKNOWNNAME);
    // An unknown name also overwrites the id, here the 0 it started with.
    EXPECT_EQ(id, DISPID_UNKNOWN);
}

TEST_F(ControlTest, PropertiesTravelAsTheirTypes) {
    auto c = Create();
    ASSERT_TRUE(c);
    IDispatch* d = c.get();

    // Caption: Big5 inside, so a character outside CP950 comes back as "?".
    for (auto [in, out] :
         {std::pair<std::u16string, std::u16string>{u"確定", u"確定"}, {u"한", u"?"}, {u"", u""}}) {
        Variant v = Variant::Str(in);
        EXPECT_EQ(PutProperty(d, tlb::DISPID_Caption, *v.get()), S_OK);
        // The getter hands over a string that the caller owns, hence the SysFreeString below.
        BSTR s = nullptr;
        EXPECT_EQ(c->get_Caption(&s), S_OK);
        EXPECT_EQ(Utf16FromBstr(s), out);
        SysFreeString(s);
    }

    // Any nonzero VARIANT_BOOL is true; true reads back as -1.
    struct Put {
        DISPID id;
        Variant value;
        VARTYPE vt;
        int32_t back;
    };
    // The type put in need not be the property's own: the control converts it and reads back in
    // its own type. I4(5) on Cancel comes back as a VT_BOOL of -1, and the text "-12" on
    // DragCursor as a VT_I2 of -12.
    Put puts[] = {
        {tlb::DISPID_Enabled, Variant::I2(0), VT_BOOL, 0},
        {tlb::DISPID_Enabled, Variant::I2(1), VT_BOOL, -1},
        {tlb::DISPID_Cancel, Variant::I4(5), VT_BOOL, -1},
        {tlb::DISPID_DragMode, Variant::I4(1), VT_I4, 1},
        {tlb::DISPID_DragCursor, Variant::I2(-21), VT_I2, -21},
        {tlb::DISPID_DragCursor, Variant::Str(u"-12"), VT_I2, -12},
    };
    for (Put& p : puts) {
        SCOPED_TRACE(p.id);
        EXPECT_EQ(PutProperty(d, p.id, *p.value.get()), S_OK);
        Variant got;
        ASSERT_EQ(GetProperty(d, p.id, got.get()), S_OK);
        EXPECT_EQ(got->vt, p.vt);
        // A VARIANT keeps its value in a union. VT_BOOL and VT_I2 both take the same 16 bits, so
        // iVal reads either; VT_I4 needs lVal.
        EXPECT_EQ(p.vt == VT_I4 ? got->lVal : got->iVal, p.back);
    }
    VARIANT_BOOL b = 0;
    // Goes through the dual table, where no VARIANT is converted on the way. The setter itself
    // must turn 1 into VARIANT_TRUE, which is -1.
    EXPECT_EQ(c->put_Enabled(1), S_OK);
    EXPECT_EQ(c->get_Enabled(&b), S_OK);
    EXPECT_EQ(b, VARIANT_TRUE);

    // Refused: a put on a read-only member, a drag mode out of range, a
    // value of the wrong kind.
    EXPECT_EQ(PutProperty(d, tlb::DISPID_AlignDisabled, *Variant::Bool(true).get()),
              DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(PutProperty(d, tlb::DISPID_VisibleDockClientCount, *Variant::I4(1).get()),
              DISP_E_MEMBERNOTFOUND);
    // 1 was accepted above, 2 is beyond the range.
    EXPECT_EQ(c->put_DragMode(2), E_INVALIDARG);
    // Text is converted where it reads as a number, as "-12" did; "yes" does not.
    EXPECT_EQ(PutProperty(d, tlb::DISPID_Enabled, *Variant::Str(u"yes").get()),
              DISP_E_TYPEMISMATCH);

    // Methods answer as a left-to-right button does.
    struct Call {
        DISPID id;
        VARTYPE vt;
        int32_t value;
    } calls[] = {{tlb::DISPID_IsRightToLeft, VT_BOOL, 0},
                 {tlb::DISPID_DrawTextBiDiModeFlagsReadingOnly, VT_I4, 0},
                 {tlb::DISPID_InitiateAction, VT_EMPTY, 0}};
    // A method without a result must leave the VARIANT as VT_EMPTY, while the other two give their
    // declared type.
    for (const Call& k : calls) {
        Variant r;
        DISPPARAMS none;
        EXPECT_EQ(d->Invoke(k.id, IID{}, 0, DISPATCH_METHOD, &none, r.get(), nullptr, nullptr),
                  S_OK);
        EXPECT_EQ(r->vt, k.vt);
    }
    Variant arg = Variant::Bool(true);
    // The fields are the argument array, the ids of named arguments, and the two counts: one
    // argument, none of them named. The array points into arg, which must live until the call
    // returns.
    DISPPARAMS one{arg.get(), nullptr, 1, 0};
    EXPECT_EQ(d->Invoke(tlb::DISPID_SetSubComponent, IID{}, 0, DISPATCH_METHOD, &one, nullptr,
                        nullptr, nullptr),
              S_OK);
    // The same call without its argument must be refused rather than run with a made-up value.
    DISPPARAMS none;
    EXPECT_EQ(d->Invoke(tlb::DISPID_SetSubComponent, IID{}, 0, DISPATCH_METHOD, &none, nullptr,
                        nullptr, nullptr),
              DISP_E_PARAMNOTOPTIONAL);
}

TEST_F(ControlTest, FontFollowsTheButton) {
    auto c = Create();
    ASSERT_TRUE(c);
    // Looks at the real Qt widget behind the control, so that changes made through COM can be
    // checked where they take effect. The test only borrows it.
    QWidget* button = nullptr;
    auto site = c.As<IWidgetSite>();
    ASSERT_TRUE(site);
    ASSERT_EQ(site->GetControlWidget(&button), S_OK);

    ComPtr<IFontDisp> font;
    ASSERT_EQ(c->get_Font(font.put()), S_OK);
    Variant name, size;
    ASSERT_EQ(GetProperty(font.get(), DISPID_FONT_NAME, name.get()), S_OK);
    ASSERT_EQ(GetProperty(font.get(), DISPID_FONT_SIZE, size.get()), S_OK);
    EXPECT_EQ(Utf16FromBstr(name->bstrVal), u"MS Sans Serif");
    EXPECT_EQ(size->vt, VT_CY);
    // VT_CY is a whole number scaled by 10000, so 80000 is a size of 8 points.
    EXPECT_EQ(size->cyVal.int64, 80000);

    EXPECT_EQ(
        PutProperty(font.get(), DISPID_FONT_NAME, *Variant::Str(u"WenQuanYi Micro Hei").get()),
        S_OK);
    EXPECT_EQ(PutProperty(font.get(), DISPID_FONT_SIZE, *Variant::I2(14).get()), S_OK);
    // No put_Font was needed: writing to the font object changes the button directly.
    EXPECT_EQ(button->font().family(), "WenQuanYi Micro Hei");
    EXPECT_EQ(button->font().pointSize(), 14);

    // Another font object put on the control: the button takes its values.
    ComPtr<IFontDisp> again;
    ASSERT_EQ(c->get_Font(again.put()), S_OK);
    EXPECT_EQ(PutProperty(again.get(), DISPID_FONT_SIZE, *Variant::I2(9).get()), S_OK);
    EXPECT_EQ(c->putref_Font(again.get()), S_OK);
    EXPECT_EQ(button->font().pointSize(), 9);
    Variant seen;
    // The first font object was not touched since 14 was set, yet it now reads 9 points, or 90000.
    // It answers with the control's present font and holds no copy of its own.
    ASSERT_EQ(GetProperty(font.get(), DISPID_FONT_SIZE, seen.get()), S_OK);
    EXPECT_EQ(seen->cyVal.int64, 90000);
    EXPECT_EQ(c->put_Font(nullptr), E_POINTER);

    // A font object outlives the control without harm.
    site.Reset();
    c.Reset();
    EXPECT_EQ(PutProperty(font.get(), DISPID_FONT_SIZE, *Variant::I2(10).get()), S_OK);
}

TEST_F(ControlTest, LibraryUnloadsAndLoadsAgain) {
    // The second round shows that registering, creating and setting a property still work after
    // the first round's clean-up.
    for (int round = 0; round < 2; ++round) {
        auto c = Create();
        ASSERT_TRUE(c);
        Variant v = Variant::Str(u"OK");
        EXPECT_EQ(PutProperty(c.get(), tlb::DISPID_Caption, *v.get()), S_OK);
        // A living object keeps the library in use, so the control must be released before unused
        // libraries are freed.
        c.Reset();
        CoFreeUnusedLibraries();
    }
}

}  // namespace
