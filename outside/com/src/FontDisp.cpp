/*
 * Exposes a TFont as an automation font object and copies such objects back into a TFont. FontDisp
 * fills its dispatch table once, at construction, with handlers that read and write the shared
 * font directly, so a change made through the object reaches every holder of that font. AssignFont
 * works in the other direction and reads any IDispatch by property number. Names are Big5 in the
 * font and UTF-16 in a BSTR, and sizes travel as currency, which counts in units of 1/10000.
 */
#include "com/FontDisp.h"

#include <atomic>

#include "com/Dispatch.h"
#include "com/SafeCall.h"

namespace com {
namespace {

// TFont is only asked whether it is bold, so Weight reads back as one of these two numbers.
constexpr int16_t kNormal = 400;
constexpr int16_t kBold = 700;

// Lives on the heap and deletes itself on the last Release. The handlers in the table capture
// this, so the object must not be copied or moved.
class FontDisp final : public DispatchFromTable<IFontDisp> {
public:
    explicit FontDisp(std::shared_ptr<TFont> font) : font_(std::move(font)) { Build(); }

    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        if (riid == IUnknown::iid || riid == IDispatch::iid || riid == IFontDisp::iid) {
            *object = static_cast<IFontDisp*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        // The count is kept in a local because refs_ no longer exists after the delete.
        ULONG n = --refs_;
        if (n == 0) delete this;
        return n;
    }

private:
    // Adds one boolean property. Passing the getter and setter as member pointers lets one pair of
    // handlers serve all four style flags.
    void Flag(const char* name, DISPID id, bool (TFont::*get)() const, void (TFont::*set)(bool)) {
        table_.Add({name,
                    id,
                    kGet | kPut,
                    VT_BOOL,
                    {},
                    VT_EMPTY,
                    [this, get](VARIANT* r) {
                        r->vt = VT_BOOL;
                        r->boolVal = (font_.get()->*get)() ? VARIANT_TRUE : VARIANT_FALSE;
                        return S_OK;
                    },
                    [this, set](const VARIANT& v) {
                        (font_.get()->*set)(v.boolVal != 0);
                        return S_OK;
                    },
                    {},
                    {}});
    }

    void Build() {
        table_.Add({"Name",
                    DISPID_FONT_NAME,
                    kGet | kPut,
                    VT_BSTR,
                    {},
                    VT_EMPTY,
                    [this](VARIANT* r) {
                        r->vt = VT_BSTR;
                        // The new string belongs to the result, and whoever clears that VARIANT
                        // frees it.
                        r->bstrVal = BstrFromBig5(font_->Name());
                        return S_OK;
                    },
                    [this](const VARIANT& v) {
                        // Reading bstrVal without a type check relies on DispatchTable::Invoke
                        // having converted the value to the declared VT_BSTR. The other setters
                        // depend on this in the same way.
                        font_->SetName(Big5FromBstr(v.bstrVal));
                        return S_OK;
                    },
                    {},
                    {}});
        table_.Add({"Size",
                    DISPID_FONT_SIZE,
                    kGet | kPut,
                    VT_CY,
                    {},
                    VT_EMPTY,
                    [this](VARIANT* r) {
                        r->vt = VT_CY;
                        // Widened to 64 bits before scaling; a size of 12 becomes 120000.
                        r->cyVal.int64 = int64_t(font_->Size()) * 10000;
                        return S_OK;
                    },
                    [this](const VARIANT& v) {
                        // Whole points, rounded; sizes below one point are refused.
                        const int64_t points = (v.cyVal.int64 + 5000) / 10000;
                        // A size of 10.5 arrives as 105000 and gives 110000 / 10000 = 11, while
                        // 0.4 arrives as 4000, gives 0 and is refused.
                        if (points < 1 || points > 1638) return E_INVALIDARG;
                        font_->SetSize(static_cast<int>(points));
                        return S_OK;
                    },
                    {},
                    {}});
        Flag("Bold", DISPID_FONT_BOLD, &TFont::Bold, &TFont::SetBold);
        Flag("Italic", DISPID_FONT_ITALIC, &TFont::Italic, &TFont::SetItalic);
        Flag("Underline", DISPID_FONT_UNDER, &TFont::Underline, &TFont::SetUnderline);
        Flag("Strikethrough", DISPID_FONT_STRIKE, &TFont::StrikeOut, &TFont::SetStrikeOut);
        table_.Add({"Weight",
                    DISPID_FONT_WEIGHT,
                    kGet | kPut,
                    VT_I2,
                    {},
                    VT_EMPTY,
                    [this](VARIANT* r) {
                        r->vt = VT_I2;
                        r->iVal = font_->Bold() ? kBold : kNormal;
                        return S_OK;
                    },
                    [this](const VARIANT& v) {
                        // Everything from 600 up counts as bold: setting 650 reads back as 700,
                        // and setting 500 reads back as 400.
                        font_->SetBold(v.iVal >= 600);
                        return S_OK;
                    },
                    {},
                    {}});
        table_.Add({"Charset",
                    DISPID_FONT_CHARSET,
                    kGet | kPut,
                    VT_I2,
                    {},
                    VT_EMPTY,
                    [this](VARIANT* r) {
                        r->vt = VT_I2;
                        r->iVal = font_->Charset();
                        return S_OK;
                    },
                    [this](const VARIANT& v) {
                        // Checked before the narrowing cast, which would turn 256 into 0.
                        if (v.iVal < 0 || v.iVal > 255) return E_INVALIDARG;
                        font_->SetCharset(static_cast<uint8_t>(v.iVal));
                        return S_OK;
                    },
                    {},
                    {}});
    }

    const DispatchTable& DispatchTableOf() const override { return table_; }

    // Starts at one, the reference that the creator owns.
    std::atomic<ULONG> refs_{1};
    std::shared_ptr<TFont> font_;
    DispatchTable table_;
};

}  // namespace

// The caller owns the returned object and must Release it. A null font gives a null result.
IFontDisp* CreateFontDisp(std::shared_ptr<TFont> font) {
    return font ? new FontDisp(std::move(font)) : nullptr;
}

// Copies what can be read. A property that fails to read or convert is skipped and keeps the value
// of a fresh TFont, not the one in the target font, and the call still returns S_OK.
HRESULT AssignFont(IDispatch* from, TFont& font) {
    if (!from) return E_POINTER;
    TFont f;
    Variant v;
    // Each call overwrites the shared v, so its value has to be used before the next read.
    auto read = [&](DISPID id, VARTYPE vt) {
        Variant raw;
        HRESULT hr = GetProperty(from, id, raw.get());
        if (FAILED(hr)) return hr;
        return VariantChangeType(v.get(), raw.get(), vt);
    };
    if (SUCCEEDED(read(DISPID_FONT_NAME, VT_BSTR))) f.SetName(Big5FromBstr(v->bstrVal));
    if (SUCCEEDED(read(DISPID_FONT_SIZE, VT_CY))) f.SetSize(int((v->cyVal.int64 + 5000) / 10000));
    if (SUCCEEDED(read(DISPID_FONT_BOLD, VT_BOOL))) f.SetBold(v->boolVal != 0);
    if (SUCCEEDED(read(DISPID_FONT_ITALIC, VT_BOOL))) f.SetItalic(v->boolVal != 0);
    if (SUCCEEDED(read(DISPID_FONT_UNDER, VT_BOOL))) f.SetUnderline(v->boolVal != 0);
    if (SUCCEEDED(read(DISPID_FONT_STRIKE, VT_BOOL))) f.SetStrikeOut(v->boolVal != 0);
    if (SUCCEEDED(read(DISPID_FONT_CHARSET, VT_I2)) && v->iVal >= 0 && v->iVal <= 255)
        f.SetCharset(static_cast<uint8_t>(v->iVal));
    f.SetColor(font.Color());  // a font object has no colour; the control keeps its own
    // The target is changed in one assignment, after all reads from the other object are done.
    font.Assign(f);
    return S_OK;
}

}  // namespace com
