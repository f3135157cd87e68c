/*
 * Supplies the basic COM value types: GUID text, result names, BSTR strings and VARIANT values.
 * Strings carry their byte length in front of the text, and the conversions to Big5 and UTF-8 go
 * through UTF-16. VariantChangeType builds its result in a local and swaps it in at the end; its
 * conversions to numbers go through Number, which reduces a value to a 64-bit integer. A VARIANT
 * owns its string or interface reference, so copies duplicate the string or add a reference, and
 * VariantClear gives them up.
 */
#include "com/Types.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "com/Interfaces.h"
#include "text/Big5.h"

namespace com {

bool operator==(const GUID& a, const GUID& b) {
    // Data4 is an array, which == would compare by address, hence memcmp.
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

std::string HResultName(HRESULT hr) {
    struct Name {
        HRESULT hr;
        const char* name;
    };
    static constexpr Name names[] = {
        {S_OK, "S_OK"},
        {S_FALSE, "S_FALSE"},
        {E_NOTIMPL, "E_NOTIMPL"},
        {E_NOINTERFACE, "E_NOINTERFACE"},
        {E_POINTER, "E_POINTER"},
        {E_FAIL, "E_FAIL"},
        {E_UNEXPECTED, "E_UNEXPECTED"},
        {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
        {E_INVALIDARG, "E_INVALIDARG"},
        {CLASS_E_NOAGGREGATION, "CLASS_E_NOAGGREGATION"},
        {CLASS_E_CLASSNOTAVAILABLE, "CLASS_E_CLASSNOTAVAILABLE"},
        {REGDB_E_CLASSNOTREG, "REGDB_E_CLASSNOTREG"},
        {REGDB_E_WRITEREGDB, "REGDB_E_WRITEREGDB"},
        {CO_E_NOTINITIALIZED, "CO_E_NOTINITIALIZED"},
        {CO_E_CLASSSTRING, "CO_E_CLASSSTRING"},
        {CO_E_DLLNOTFOUND, "CO_E_DLLNOTFOUND"},
        {CO_E_ERRORINDLL, "CO_E_ERRORINDLL"},
        {DISP_E_MEMBERNOTFOUND, "DISP_E_MEMBERNOTFOUND"},
        {DISP_E_PARAMNOTFOUND, "DISP_E_PARAMNOTFOUND"},
        {DISP_E_TYPEMISMATCH, "DISP_E_TYPEMISMATCH"},
        {DISP_E_UNKNOWNNAME, "DISP_E_UNKNOWNNAME"},
        {DISP_E_NONAMEDARGS, "DISP_E_NONAMEDARGS"},
        {DISP_E_BADVARTYPE, "DISP_E_BADVARTYPE"},
        {DISP_E_EXCEPTION, "DISP_E_EXCEPTION"},
        {DISP_E_OVERFLOW, "DISP_E_OVERFLOW"},
        {DISP_E_BADPARAMCOUNT, "DISP_E_BADPARAMCOUNT"},
        {DISP_E_PARAMNOTOPTIONAL, "DISP_E_PARAMNOTOPTIONAL"},
        {CONNECT_E_NOCONNECTION, "CONNECT_E_NOCONNECTION"},
        {CONNECT_E_ADVISELIMIT, "CONNECT_E_ADVISELIMIT"},
        {CONNECT_E_CANNOTCONNECT, "CONNECT_E_CANNOTCONNECT"},
    };
    for (const Name& n : names)
        if (n.hr == hr) return n.name;
    // Codes without a table entry print as eight hex digits; "0x", the digits and the terminator
    // take 11 of the 16 bytes.
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(hr));
    return buf;
}

std::optional<GUID> ParseGuid(std::string_view s) {
    // 38 is 32 hex digits, 4 dashes and 2 braces. The fixed length also keeps every index used
    // below inside the text.
    if (s.size() != 38 || s.front() != '{' || s.back() != '}') return std::nullopt;
    // Reads n digits starting at a position and fails on any other character. At most 8 digits are
    // requested, which just fill 32 bits.
    auto hex = [&](size_t at, size_t n, uint32_t& out) {
        out = 0;
        for (size_t i = at; i < at + n; ++i) {
            char c = s[i];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) return false;
            out = out * 16 + static_cast<uint32_t>(d);
        }
        return true;
    };
    if (s[9] != '-' || s[14] != '-' || s[19] != '-' || s[24] != '-') return std::nullopt;
    GUID g;
    uint32_t v = 0;
    if (!hex(1, 8, g.Data1)) return std::nullopt;
    if (!hex(10, 4, v)) return std::nullopt;
    g.Data2 = static_cast<uint16_t>(v);
    if (!hex(15, 4, v)) return std::nullopt;
    g.Data3 = static_cast<uint16_t>(v);
    // Start of each byte pair. The step from 22 to 25 skips the dash at 24.
    const size_t at[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!hex(at[i], 2, v)) return std::nullopt;
        g.Data4[i] = static_cast<uint8_t>(v);
    }
    return g;
}

std::string FormatGuid(const GUID& g) {
    char buf[40];
    // Writes upper case, while ParseGuid takes either case. The 38 characters and the terminator
    // fit in the 40 bytes.
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1,
                  g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4],
                  g.Data4[5], g.Data4[6], g.Data4[7]);
    return buf;
}

// ---- BSTR

namespace {
// Size of the byte count stored directly before the text of each BSTR.
constexpr size_t kPrefix = sizeof(uint32_t);
}

// Lays out the block as byte count, text, terminating zero and returns a pointer to the text. For
// 3 characters it allocates 4 + 6 + 2 = 12 bytes, stores 6 as the count and returns offset 4. The
// caller frees it with SysFreeString.
BSTR SysAllocStringLen(const OLECHAR* s, UINT length) {
    // Keeps the prefix, text and terminator together within 32 bits, so neither the stored count
    // nor the allocation size can wrap.
    if (length > (std::numeric_limits<uint32_t>::max() - kPrefix) / sizeof(OLECHAR) - 1)
        return nullptr;
    const size_t bytes = length * sizeof(OLECHAR);
    auto* block = static_cast<unsigned char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
    if (!block) return nullptr;
    const uint32_t n = static_cast<uint32_t>(bytes);
    std::memcpy(block, &n, kPrefix);
    BSTR text = reinterpret_cast<BSTR>(block + kPrefix);
    // Without a source the text is filled with zeros, for callers that want a buffer of a given
    // length.
    if (s)
        std::memcpy(text, s, bytes);
    else
        std::memset(text, 0, bytes);
    text[length] = 0;
    return text;
}

BSTR SysAllocString(const OLECHAR* s) {
    // Null stays null and does not become an empty string.
    if (!s) return nullptr;
    UINT n = 0;
    while (s[n]) ++n;
    return SysAllocStringLen(s, n);
}

void SysFreeString(BSTR s) {
    // The allocation starts at the prefix, so the pointer is moved back first. Only strings made
    // by the functions above may be passed.
    if (s) std::free(reinterpret_cast<unsigned char*>(s) - kPrefix);
}

// Reads the stored count instead of searching for a zero, so embedded zeros are part of the
// string. The prefix holds bytes; a count of 6 means 3 characters.
UINT SysStringLen(BSTR s) {
    if (!s) return 0;
    uint32_t n;
    std::memcpy(&n, reinterpret_cast<unsigned char*>(s) - kPrefix, kPrefix);
    return n / sizeof(OLECHAR);
}

BSTR BstrFromUtf16(std::u16string_view s) {
    return SysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
}

std::u16string Utf16FromBstr(BSTR s) {
    // A null BSTR reads as an empty string, and the conversions built on this function inherit
    // that.
    return s ? std::u16string(s, SysStringLen(s)) : std::u16string();
}

BSTR BstrFromBig5(std::string_view big5) {
    return BstrFromUtf16(text::ToQString(big5).toStdU16String());
}

std::string Big5FromBstr(BSTR s) {
    return text::FromQString(QString::fromStdU16String(Utf16FromBstr(s)));
}

BSTR BstrFromUtf8(std::string_view utf8) {
    return BstrFromUtf16(
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU16String());
}

std::string Utf8FromBstr(BSTR s) {
    return QString::fromStdU16String(Utf16FromBstr(s)).toStdString();
}

// ---- VARIANT

void VariantInit(VARIANT* v) {
    // Overwrites without freeing, so it is meant for a fresh VARIANT or one whose content has been
    // given up.
    v->vt = VT_EMPTY;
    v->raw = 0;
}

HRESULT VariantClear(VARIANT* v) {
    if (!v) return E_INVALIDARG;
    switch (v->vt) {
        case VT_BSTR:
            SysFreeString(v->bstrVal);
            break;
        case VT_DISPATCH:
        case VT_UNKNOWN:
            if (v->punkVal) v->punkVal->Release();
            break;
        // Plain numbers own nothing, and a by-reference value points to memory that belongs to
        // someone else.
        default:
            break;
    }
    VariantInit(v);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src) {
    if (!dest || !src) return E_INVALIDARG;
    // Clearing dest would otherwise destroy the source.
    if (dest == src) return S_OK;
    // Starts as a bitwise copy; the branches below then give it its own string or reference.
    VARIANT copy = *src;
    if (src->vt == VT_BSTR && src->bstrVal) {
        copy.bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
        if (!copy.bstrVal) return E_OUTOFMEMORY;
    } else if ((src->vt == VT_DISPATCH || src->vt == VT_UNKNOWN) && src->punkVal) {
        src->punkVal->AddRef();
    }
    // Comes after the copy is complete. A failed allocation leaves dest as it was, and an object
    // held by both sides cannot lose its last reference in between.
    VariantClear(dest);
    *dest = copy;
    return S_OK;
}

namespace {

// The number a variant holds; nullopt when it holds none.
std::optional<int64_t> Number(const VARIANT& v, HRESULT& why) {
    // The reason reported for each failure below, except for a number in text that is too large.
    why = DISP_E_TYPEMISMATCH;
    switch (v.vt) {
        case VT_EMPTY:
            return 0;
        case VT_I2:
            return v.iVal;
        case VT_I4:
            return v.lVal;
        case VT_BOOL:
            // True is -1, the same value as VARIANT_TRUE.
            return v.boolVal ? -1 : 0;
        // Currency counts in 1/10000 units: 15000 (1.5) gives 20000 / 10000 = 2, 14999 gives 1,
        // and -15000 gives -2.
        case VT_CY:
            // Rounded half away from zero, as whole units.
            return v.cyVal.int64 >= 0 ? (v.cyVal.int64 + 5000) / 10000
                                      : -((-v.cyVal.int64 + 5000) / 10000);
        case VT_I2 | VT_BYREF:
            if (!v.piVal) return std::nullopt;
            return *v.piVal;
        case VT_BSTR: {
            std::string s = Utf8FromBstr(v.bstrVal);
            // Empty text is a type mismatch, whereas VT_EMPTY above counts as zero.
            if (s.empty()) return std::nullopt;
            char* end = nullptr;
            errno = 0;
            long long n = std::strtoll(s.c_str(), &end, 10);
            // The whole text must be a decimal integer. "12" passes, while "12a" and "1.5" stop
            // early and are refused.
            if (*end != '\0') {
                // "True"/"False" as the system's automation spells them.
                if (s == "True" || s == "true") return -1;
                if (s == "False" || s == "false") return 0;
                return std::nullopt;
            }
            // strtoll returns a clamped value when out of range, so errno, reset before the call,
            // is the way to tell.
            if (errno == ERANGE) {
                why = DISP_E_OVERFLOW;
                return std::nullopt;
            }
            return n;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

// Converts src to the type vt. On failure dest keeps its old value, and dest may be the same
// VARIANT as src because the result is complete before dest is cleared.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, VARTYPE vt) {
    if (!dest || !src) return E_INVALIDARG;
    if (src->vt == vt) return VariantCopy(dest, src);
    VARIANT out;
    VariantInit(&out);
    out.vt = vt;
    HRESULT why = DISP_E_TYPEMISMATCH;
    switch (vt) {
        case VT_EMPTY:
            break;
        case VT_I2: {
            auto n = Number(*src, why);
            if (!n) return why;
            // A value such as 40000 is reported as an overflow instead of being cut to 16 bits.
            if (*n < INT16_MIN || *n > INT16_MAX) return DISP_E_OVERFLOW;
            out.iVal = static_cast<int16_t>(*n);
            break;
        }
        case VT_I4: {
            auto n = Number(*src, why);
            if (!n) return why;
            if (*n < INT32_MIN || *n > INT32_MAX) return DISP_E_OVERFLOW;
            out.lVal = static_cast<int32_t>(*n);
            break;
        }
        case VT_BOOL: {
            auto n = Number(*src, why);
            if (!n) return why;
            out.boolVal = *n ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        }
        case VT_CY: {
            auto n = Number(*src, why);
            if (!n) return why;
            // Tested before multiplying, since signed overflow is undefined.
            if (*n > INT64_MAX / 10000 || *n < INT64_MIN / 10000) return DISP_E_OVERFLOW;
            out.cyVal.int64 = *n * 10000;
            break;
        }
        case VT_BSTR: {
            std::string s;
            if (src->vt == VT_BOOL) {
                s = src->boolVal ? "True" : "False";
            } else if (src->vt == VT_CY) {
                char buf[32];
                const int64_t c = src->cyVal.int64;
                // The magnitude is taken in unsigned arithmetic because the lowest 64-bit value
                // has no positive signed counterpart.
                const uint64_t a = c < 0 ? 0 - static_cast<uint64_t>(c) : static_cast<uint64_t>(c);
                // The four-digit padding keeps inner zeros: 10050 prints as "1.0050" and is
                // trimmed to "1.005". Whole amounts get no decimal point, so 10000 prints as "1".
                if (a % 10000)
                    std::snprintf(buf, sizeof buf, "%s%llu.%04llu", c < 0 ? "-" : "",
                                  static_cast<unsigned long long>(a / 10000),
                                  static_cast<unsigned long long>(a % 10000));
                else
                    std::snprintf(buf, sizeof buf, "%s%llu", c < 0 ? "-" : "",
                                  static_cast<unsigned long long>(a / 10000));
                // Trimming stops at a nonzero digit, which exists whenever there is a decimal
                // point.
                s = buf;
                while (s.find('.') != std::string::npos && s.back() == '0') s.pop_back();
            } else {
                // Strings never arrive here, because equal types were copied at the top. VT_EMPTY
                // becomes "0".
                auto n = Number(*src, why);
                if (!n) return why;
                s = std::to_string(*n);
            }
            out.bstrVal = BstrFromUtf8(s);
            if (!out.bstrVal) return E_OUTOFMEMORY;
            break;
        }
        case VT_DISPATCH:
        case VT_UNKNOWN: {
            // An interface can come only from another interface. QueryInterface adds the reference
            // that the result then owns, and a null pointer converts to null.
            if (src->vt != VT_DISPATCH && src->vt != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
            IUnknown* p = src->punkVal;
            if (p) {
                void* q = nullptr;
                if (FAILED(
                        p->QueryInterface(vt == VT_DISPATCH ? IDispatch::iid : IUnknown::iid, &q)))
                    return DISP_E_TYPEMISMATCH;
                out.punkVal = static_cast<IUnknown*>(q);
            }
            break;
        }
        default:
            return DISP_E_BADVARTYPE;
    }
    // Done last because src may be dest, and clearing it earlier would destroy the value being
    // converted.
    VariantClear(dest);
    *dest = out;
    return S_OK;
}

Variant Variant::I2(int16_t v) {
    Variant r;
    r.v_.vt = VT_I2;
    r.v_.iVal = v;
    return r;
}
Variant Variant::I4(int32_t v) {
    Variant r;
    r.v_.vt = VT_I4;
    r.v_.lVal = v;
    return r;
}
Variant Variant::Bool(bool b) {
    Variant r;
    r.v_.vt = VT_BOOL;
    // Stores -1 for true, not 1, as automation expects.
    r.v_.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    return r;
}
Variant Variant::Str(std::u16string_view s) {
    Variant r;
    r.v_.vt = VT_BSTR;
    // The new string belongs to the returned variant.
    r.v_.bstrVal = BstrFromUtf16(s);
    return r;
}

}  // namespace com
