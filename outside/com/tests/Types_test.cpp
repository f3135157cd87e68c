/*
 * Checks the basic COM value types: GUID text, counted strings and their Big5 form, VARIANT
 * conversion and copying, and HRESULT names. Conversions run from a table, each into a fresh
 * Variant, so no case can see the result of another. Strings allocated directly are freed by the
 * test that made them.
 */
#include "com/Types.h"

#include <gtest/gtest.h>

#include "com/Interfaces.h"

namespace {

using namespace com;

TEST(Guid, ParsesAndFormatsTheRegistryForm) {
    // constexpr makes the compiler do the parsing, which proves that MakeGuid can be used for
    // constants.
    constexpr GUID g = MakeGuid("{3D2DD751-653B-4E38-8799-1E762982FCBE}");
    EXPECT_EQ(g.Data1, 0x3D2DD751u);
    EXPECT_EQ(g.Data2, 0x653B);
    // The last two groups are stored byte by byte in text order, so 8799 starts Data4 with 0x87
    // and the final BE is its eighth byte.
    EXPECT_EQ(g.Data4[0], 0x87);
    EXPECT_EQ(g.Data4[7], 0xBE);
    EXPECT_EQ(FormatGuid(g), "{3D2DD751-653B-4E38-8799-1E762982FCBE}");
    EXPECT_EQ(ParseGuid("{3d2dd751-653b-4e38-8799-1e762982fcbe}"), g);
    // Besides the empty text, the entries have no braces, a digit too few, G as a digit, + in
    // place of a dash, or text after the closing brace.
    for (const char* bad :
         {"", "3D2DD751-653B-4E38-8799-1E762982FCBE", "{3D2DD751-653B-4E38-8799-1E762982FCB}",
          "{3D2DD751-653B-4E38-8799-1E762982FCBG}", "{3D2DD751+653B-4E38-8799-1E762982FCBE}",
          "{3D2DD751-653B-4E38-8799-1E762982FCBE}x"})
        EXPECT_FALSE(ParseGuid(bad)) << bad;
}

TEST(Bstr, KeepsLengthAndEmbeddedZeros) {
    const char16_t text[] = {u'a', 0, u'b'};
    // The length is passed in because a search for the terminating zero would stop after the first
    // letter.
    BSTR s = SysAllocStringLen(text, 3);
    EXPECT_EQ(SysStringLen(s), 3u);
    EXPECT_EQ(Utf16FromBstr(s), std::u16string(text, 3));
    SysFreeString(s);
    // A null BSTR is a valid empty string in COM, so reading one must not fail.
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(Utf16FromBstr(nullptr), u"");
    // Each character takes two bytes in Big5, and the second may look like ASCII: 0x54 is also T.
    // Decoding has to go by pairs.
    BSTR b = BstrFromBig5("\xBD\x54\xA9\x77");  // 確定
    EXPECT_EQ(Utf16FromBstr(b), u"確定");
    EXPECT_EQ(Big5FromBstr(b), "\xBD\x54\xA9\x77");
    SysFreeString(b);
}

TEST(Variant, ChangesTypeAsAutomationDoes) {
    struct Case {
        const char* what;
        Variant from;
        VARTYPE to;
        HRESULT hr;
        int64_t value;  // of I2, I4, BOOL, CY
        std::u16string text = {};
    };
    int16_t byRef = 233;
    Variant ref;
    ref->vt = VT_I2 | VT_BYREF;
    ref->piVal = &byRef;
    // VARIANT_TRUE is -1, so a nonzero number becomes -1 and true turns into -1 as I4. CY counts
    // ten-thousandths, which makes 12 into 120000. I2 covers -32768 to 32767, so 40000 overflows.
    Case cases[] = {
        {"I2 to BOOL nonzero", Variant::I2(1), VT_BOOL, S_OK, -1},
        {"I4 to BOOL zero", Variant::I4(0), VT_BOOL, S_OK, 0},
        {"BOOL to I4", Variant::Bool(true), VT_I4, S_OK, -1},
        {"I4 to I2 fits", Variant::I4(-32768), VT_I2, S_OK, -32768},
        {"I4 to I2 overflows", Variant::I4(40000), VT_I2, DISP_E_OVERFLOW, 0},
        {"text to I2", Variant::Str(u"-12"), VT_I2, S_OK, -12},
        {"hex text is not a number", Variant::Str(u"0x10"), VT_I2, DISP_E_TYPEMISMATCH, 0},
        {"text to BOOL", Variant::Str(u"True"), VT_BOOL, S_OK, -1},
        {"word to BOOL", Variant::Str(u"yes"), VT_BOOL, DISP_E_TYPEMISMATCH, 0},
        {"I2 to CY", Variant::I2(12), VT_CY, S_OK, 120000},
        {"EMPTY to I4", Variant(), VT_I4, S_OK, 0},
        {"BOOL to text", Variant::Bool(false), VT_BSTR, S_OK, 0, u"False"},
        {"I4 to text", Variant::I4(-5), VT_BSTR, S_OK, 0, u"-5"},
        {"I2 to DISPATCH", Variant::I2(1), VT_DISPATCH, DISP_E_TYPEMISMATCH, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        Variant out;
        ASSERT_EQ(VariantChangeType(out.get(), c.from.get(), c.to), c.hr);
        if (FAILED(c.hr)) {
            // A failed conversion must not leave a type behind, or a later clear could treat an
            // unset field as a string to free.
            EXPECT_EQ(out->vt, VT_EMPTY);
            continue;
        }
        EXPECT_EQ(out->vt, c.to);
        // The values share storage, so only the field that matches vt may be read.
        switch (c.to) {
            case VT_I2:
                EXPECT_EQ(out->iVal, c.value);
                break;
            case VT_I4:
                EXPECT_EQ(out->lVal, c.value);
                break;
            case VT_BOOL:
                EXPECT_EQ(out->boolVal, c.value);
                break;
            case VT_CY:
                EXPECT_EQ(out->cyVal.int64, c.value);
                break;
            case VT_BSTR:
                EXPECT_EQ(Utf16FromBstr(out->bstrVal), c.text);
                break;
        }
    }
    Variant read;
    // ref holds the address of byRef, so the conversion has to follow the pointer to find 233.
    ASSERT_EQ(VariantChangeType(read.get(), ref.get(), VT_I4), S_OK);
    EXPECT_EQ(read->lVal, 233);
    ref->vt = VT_EMPTY;  // borrowed pointer; nothing to free
    Variant cy;
    cy->vt = VT_CY;
    cy->cyVal.int64 = 125000;
    Variant cyText;
    ASSERT_EQ(VariantChangeType(cyText.get(), cy.get(), VT_BSTR), S_OK);
    // 125000 / 10000 is 12.5; the unused decimal places are not printed.
    EXPECT_EQ(Utf16FromBstr(cyText->bstrVal), u"12.5");
}

TEST(Variant, CopyOwnsItsOwnText) {
    Variant a = Variant::Str(u"abc");
    Variant b;
    ASSERT_EQ(VariantCopy(b.get(), a.get()), S_OK);
    EXPECT_NE(a->bstrVal, b->bstrVal);
    // If the copy shared its text with a, this call would free it and the next line would read
    // released memory.
    VariantClear(a.get());
    EXPECT_EQ(Utf16FromBstr(b->bstrVal), u"abc");
}

TEST(HResult, NamesKnownCodes) {
    EXPECT_EQ(HResultName(REGDB_E_CLASSNOTREG), "REGDB_E_CLASSNOTREG");
    // A code without a known name falls back to 0x and eight hex digits.
    EXPECT_EQ(HResultName(MakeHResult(0x80001234)), "0x80001234");
    EXPECT_TRUE(FAILED(CONNECT_E_CANNOTCONNECT));
    // Success depends on the top bit alone, so S_FALSE passes although it is not S_OK.
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
}

}  // namespace
