/*
 * Runs a dispatch table, an exception guard and a connection point against small fakes. Calls made
 * through Fixture travel from DISPPARAMS into the table and on to handlers that change the
 * fixture's own fields, where the tests look for the effect. The fake COM objects do little but
 * count references, so the tests can see who still holds them. Steps inside a test build on each
 * other: later checks rely on the flag, ids, cookies and counts that earlier calls left behind.
 */
#include "com/Dispatch.h"

#include <gtest/gtest.h>

#include "com/ConnectionPoint.h"
#include "com/SafeCall.h"

namespace {

using namespace com;

// A table over plain fields: a bool property, a read-only number, a method
// with one argument and one that throws.
struct Fixture {
    bool flag = false;
    int16_t number = 7;
    int16_t lastArg = 0;
    DispatchTable table;
    // The handlers capture this, so a Fixture has to stay where it was built: a copied table would
    // still change the fields of the original.
    Fixture() {
        table.Add({"Flag",
                   1,
                   kGet | kPut,
                   VT_BOOL,
                   {},
                   VT_EMPTY,
                   [this](VARIANT* r) {
                       r->vt = VT_BOOL;
                       r->boolVal = flag ? 1 : 0;  // normalised by the table
                       return S_OK;
                   },
                   [this](const VARIANT& v) {
                       // Testing against 0 rather than VARIANT_TRUE accepts any nonzero boolVal as
                       // true.
                       flag = v.boolVal != 0;
                       return S_OK;
                   },
                   {},
                   {}});
        // Only kGet is offered and the setter is left empty, so a put must end in
        // DISP_E_MEMBERNOTFOUND before an empty function could be called.
        table.Add({"Number",
                   2,
                   kGet,
                   VT_I2,
                   {},
                   VT_EMPTY,
                   [this](VARIANT* r) {
                       r->vt = VT_I2;
                       r->iVal = number;
                       return S_OK;
                   },
                   {},
                   {},
                   {}});
        table.Add({"Take",
                   3,
                   kMethod,
                   VT_EMPTY,
                   "Value",
                   VT_I2,
                   {},
                   {},
                   {},
                   [this](const VARIANT* a, VARIANT*) {
                       // Reads iVal without looking at vt. It relies on the table to enforce the
                       // declared VT_I2 first, which the text argument case below checks.
                       lastArg = a->iVal;
                       return S_OK;
                   }});
        table.Add(
            {"Fail",
             4,
             kMethod,
             VT_EMPTY,
             {},
             VT_EMPTY,
             {},
             {},
             {},
             [](const VARIANT*, VARIANT*) -> HRESULT { throw ComError(E_ACCESSDENIED, "no"); }});
    }
    // The vectors come by value because DISPPARAMS needs writable pointers, and the copies live
    // until Invoke returns. Passing info or leaving it null decides how a throwing handler is
    // reported.
    HRESULT Call(DISPID id, WORD flags, std::vector<VARIANT> args, std::vector<DISPID> named,
                 VARIANT* result = nullptr, EXCEPINFO* info = nullptr, UINT* argErr = nullptr) {
        DISPPARAMS p{args.data(), named.data(), UINT(args.size()), UINT(named.size())};
        return table.Invoke(id, flags, &p, result, info, argErr);
    }
};

VARIANT I2(int16_t v) {
    VARIANT x;
    x.vt = VT_I2;
    x.iVal = v;
    return x;
}

TEST(DispatchTable, FindsNamesWithoutLetterCase) {
    Fixture f;
    std::u16string a = u"FLAG", b = u"take", c = u"value", d = u"nope";
    OLECHAR* one[] = {a.data()};
    DISPID ids[2] = {};
    EXPECT_EQ(f.table.GetIDsOfNames(one, 1, ids), S_OK);
    EXPECT_EQ(ids[0], 1);
    // The first name is the member and the next one its argument: "take" gives dispid 3 and
    // "value" gives argument position 0.
    OLECHAR* withArg[] = {b.data(), c.data()};
    EXPECT_EQ(f.table.GetIDsOfNames(withArg, 2, ids), S_OK);
    EXPECT_EQ(ids[0], 3);
    EXPECT_EQ(ids[1], 0);
    OLECHAR* unknown[] = {d.data()};
    EXPECT_EQ(f.table.GetIDsOfNames(unknown, 1, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], DISPID_UNKNOWN);
    OLECHAR* badArg[] = {b.data(), d.data()};
    EXPECT_EQ(f.table.GetIDsOfNames(badArg, 2, ids), DISP_E_UNKNOWNNAME);
    // The call before left DISPID_UNKNOWN here, so 3 shows that a known member is still resolved
    // when its argument name is not.
    EXPECT_EQ(ids[0], 3);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
}

TEST(DispatchTable, InvokeChecksAccessArgumentsAndTypes) {
    Fixture f;
    const DISPID put = DISPID_PROPERTYPUT;
    VARIANT text;
    text.vt = VT_BSTR;
    text.bstrVal = BstrFromUtf8("x");
    // All cases share one fixture, and the two S_OK ones leave marks that are checked after the
    // loop: the put sets flag and the named call stores 5 in lastArg. In named, put marks the new
    // value of a property, while 0 is the argument position that GetIDsOfNames reports for
    // "Value".
    struct Case {
        const char* what;
        DISPID id;
        WORD flags;
        std::vector<VARIANT> args;
        std::vector<DISPID> named;
        HRESULT hr;
    } cases[] = {
        {"put", 1, DISPATCH_PROPERTYPUT, {I2(2)}, {put}, S_OK},
        {"put on read-only", 2, DISPATCH_PROPERTYPUT, {I2(2)}, {put}, DISP_E_MEMBERNOTFOUND},
        {"put by reference not offered",
         1,
         DISPATCH_PROPERTYPUTREF,
         {I2(2)},
         {put},
         DISP_E_MEMBERNOTFOUND},
        {"put without the named argument",
         1,
         DISPATCH_PROPERTYPUT,
         {I2(2)},
         {},
         DISP_E_PARAMNOTOPTIONAL},
        {"put with two values",
         1,
         DISPATCH_PROPERTYPUT,
         {I2(1), I2(2)},
         {put},
         DISP_E_BADPARAMCOUNT},
        {"get with an argument", 2, DISPATCH_PROPERTYGET, {I2(1)}, {}, DISP_E_BADPARAMCOUNT},
        {"unknown dispid", 99, DISPATCH_PROPERTYGET, {}, {}, DISP_E_MEMBERNOTFOUND},
        {"method without its argument", 3, DISPATCH_METHOD, {}, {}, DISP_E_PARAMNOTOPTIONAL},
        {"method with a wrong type", 3, DISPATCH_METHOD, {text}, {}, DISP_E_TYPEMISMATCH},
        {"method named argument", 3, DISPATCH_METHOD, {I2(5)}, {0}, S_OK},
        {"get called as method", 2, DISPATCH_METHOD, {}, {}, DISP_E_MEMBERNOTFOUND},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at a number that is no valid index here, so the 0 expected after a type mismatch
        // must have been written by Invoke.
        UINT argErr = 99;
        EXPECT_EQ(f.Call(c.id, c.flags, c.args, c.named, nullptr, nullptr, &argErr), c.hr);
        if (c.hr == DISP_E_TYPEMISMATCH) {
            EXPECT_EQ(argErr, 0u);
        }
    }
    // The vectors hold plain copies of text that share this one string, so it is freed once, after
    // the last case has used it.
    SysFreeString(text.bstrVal);
    EXPECT_TRUE(f.flag);
    EXPECT_EQ(f.lastArg, 5);

    Variant r;
    // Late-bound callers set both flags when the syntax could mean a property or a method. The get
    // bit is enough here, while DISPATCH_METHOD alone was refused for Number above.
    ASSERT_EQ(f.Call(1, DISPATCH_PROPERTYGET | DISPATCH_METHOD, {}, {}, r.get()), S_OK);
    EXPECT_EQ(r->vt, VT_BOOL);
    // The getter wrote 1, so reading VARIANT_TRUE (-1) shows that the value was normalised on its
    // way out.
    EXPECT_EQ(r->boolVal, VARIANT_TRUE);

    // A failing handler: its code, or DISP_E_EXCEPTION with the code inside.
    EXPECT_EQ(f.Call(4, DISPATCH_METHOD, {}, {}), E_ACCESSDENIED);
    EXCEPINFO info;
    EXPECT_EQ(f.Call(4, DISPATCH_METHOD, {}, {}, nullptr, &info), DISP_E_EXCEPTION);
    EXPECT_EQ(info.scode, E_ACCESSDENIED);
    // The source is the name of the member that threw, which tells the caller where the error came
    // from.
    EXPECT_EQ(Utf8FromBstr(info.bstrSource), "Fail");
    SysFreeString(info.bstrSource);
}

TEST(SafeCall, TurnsExceptionsIntoCodes) {
    EXPECT_EQ(SafeCall([] { throw ComError(E_POINTER, "x"); }), E_POINTER);
    EXPECT_EQ(SafeCall([]() -> HRESULT { throw std::bad_alloc(); }), E_OUTOFMEMORY);
    // An int has no exception base class, so only a catch-all handler can turn it into a code.
    EXPECT_EQ(SafeCall([] { throw 5; }), E_UNEXPECTED);
    // A callable that returns nothing counts as S_OK. One that returns a code has it passed on, so
    // S_FALSE is not flattened to S_OK.
    EXPECT_EQ(SafeCall([] {}), S_OK);
    EXPECT_EQ(SafeCall([] { return S_FALSE; }), S_FALSE);
}

// A container that only counts references, with one point.
struct Owner final : IConnectionPointContainer {
    // Starts at 1 for the test's own hold. Release only counts down and deletes nothing, since the
    // object lives on the stack.
    ULONG refs = 1;
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    HRESULT EnumConnectionPoints(void**) override { return E_NOTIMPL; }
    HRESULT FindConnectionPoint(REFIID, IConnectionPoint**) override { return E_NOTIMPL; }
};

struct CountingSink final : IDispatch {
    IID events;
    ULONG refs = 1;
    std::vector<DISPID> fired;
    // Answers to events alone, not even to IDispatch, so Advise can succeed only by asking for the
    // point's own interface. The pointer handed out carries a reference that the receiver must
    // release.
    HRESULT QueryInterface(REFIID riid, void** o) override {
        if (riid == events) {
            *o = this;
            AddRef();
            return S_OK;
        }
        *o = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                   UINT*) override {
        fired.push_back(id);
        return S_OK;
    }
};

TEST(ConnectionPoint, KeepsOneSinkOfItsInterface) {
    const IID events = MakeGuid("{9A2C44D2-CBB9-4D84-9B02-D92DC6D242CB}");
    Owner owner;
    std::vector<IDispatch*> changes;
    // The callback sees each change of sink, with null for a disconnect.
    ConnectionPoint point(&owner, events, [&](IDispatch* s) { changes.push_back(s); });

    CountingSink wrong;
    wrong.events = MakeGuid("{00000000-0000-0000-0000-000000000001}");
    // Preset to a nonzero value so that the 0 below proves a refused Advise clears the cookie.
    DWORD cookie = 5;
    EXPECT_EQ(point.Advise(&wrong, &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
    EXPECT_EQ(wrong.refs, 1u);
    // Having nobody to call is not an error: Fire reports S_FALSE, which still passes SUCCEEDED.
    EXPECT_EQ(point.Fire(201, nullptr), S_FALSE);

    CountingSink sink;
    sink.events = events;
    ASSERT_EQ(point.Advise(&sink, &cookie), S_OK);
    // One reference is the test's own and one belongs to the point; anything higher would be a
    // leaked reference.
    EXPECT_EQ(sink.refs, 2u);
    DWORD second = 9;
    // The limit is one connection, even for a sink that is already connected. A separate variable
    // keeps the valid cookie for Unadvise.
    EXPECT_EQ(point.Advise(&sink, &second), CONNECT_E_ADVISELIMIT);
    EXPECT_EQ(second, 0u);
    EXPECT_EQ(point.Fire(201, nullptr), S_OK);
    // A single entry shows that the Fire made before the connection was not kept and delivered
    // later.
    EXPECT_EQ(sink.fired, std::vector<DISPID>{201});
    EXPECT_EQ(point.Unadvise(cookie + 1), CONNECT_E_NOCONNECTION);
    // sink was declared after point and is destroyed first, so it has to be disconnected before
    // the test ends.
    EXPECT_EQ(point.Unadvise(cookie), S_OK);
    EXPECT_EQ(sink.refs, 1u);
    // Just the successful Advise and Unadvise appear; the refused attempts in between must not
    // reach the callback.
    EXPECT_EQ(changes, (std::vector<IDispatch*>{&sink, nullptr}));
    IID got;
    EXPECT_EQ(point.GetConnectionInterface(&got), S_OK);
    EXPECT_EQ(got, events);
}

}  // namespace
