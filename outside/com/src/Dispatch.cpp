/*
 * Implements late-bound calls on a table of members, each with a name, a number, access bits and
 * handlers. A caller turns a name into a number with GetIDsOfNames, then passes that number to
 * Invoke, which checks the arguments, converts them to the declared type and runs the matching
 * handler through SafeCall. The free functions at the end are the calling side, for use on any
 * IDispatch object.
 */
#include "com/Dispatch.h"

#include "com/SafeCall.h"

namespace com {
namespace {

// Ignores case for A to Z only; other characters must match exactly.
bool SameName(std::u16string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i];
        // The unsigned cast keeps a byte of 0x80 or above from being sign-extended into a
        // different character.
        char16_t y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<char16_t>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char16_t>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::u16string_view View(const OLECHAR* s) {
    return s ? std::u16string_view(s) : std::u16string_view();
}

}  // namespace

void DispatchTable::Add(DispatchMember member) {
    members_.push_back(std::move(member));
}

// With duplicate numbers the member added first wins, and the same holds for names below.
const DispatchMember* DispatchTable::Find(DISPID dispid) const {
    for (const DispatchMember& m : members_)
        if (m.dispid == dispid) return &m;
    return nullptr;
}

const DispatchMember* DispatchTable::Find(std::u16string_view name) const {
    for (const DispatchMember& m : members_)
        if (SameName(name, m.name)) return &m;
    return nullptr;
}

// The first name is the member and the rest are its arguments. Every slot gets a value even after
// a failure: a known member with one unknown argument yields its number, then DISPID_UNKNOWN, and
// the call returns DISP_E_UNKNOWNNAME.
HRESULT DispatchTable::GetIDsOfNames(OLECHAR** names, UINT count, DISPID* dispids) const {
    if (!names || !dispids) return E_POINTER;
    if (count == 0) return S_OK;
    HRESULT hr = S_OK;
    const DispatchMember* m = Find(View(names[0]));
    dispids[0] = m ? m->dispid : DISPID_UNKNOWN;
    if (!m) hr = DISP_E_UNKNOWNNAME;
    for (UINT i = 1; i < count; ++i) {
        // The only named argument a member has is its one argument, number 0.
        if (m && !m->argName.empty() && SameName(View(names[i]), m->argName)) {
            dispids[i] = 0;
        } else {
            dispids[i] = DISPID_UNKNOWN;
            hr = DISP_E_UNKNOWNNAME;
        }
    }
    return hr;
}

HRESULT DispatchTable::Invoke(DISPID dispid, WORD flags, DISPPARAMS* params, VARIANT* result,
                              EXCEPINFO* excepInfo, UINT* argErr) const {
    // Checks run before any handler, so a call with bad arguments has no effect on the object.
    const DispatchMember* m = Find(dispid);
    if (!m) return DISP_E_MEMBERNOTFOUND;
    DISPPARAMS none;
    if (!params) params = &none;
    if (params->cArgs > 0 && !params->rgvarg) return E_INVALIDARG;
    if (params->cNamedArgs > params->cArgs ||
        (params->cNamedArgs > 0 && !params->rgdispidNamedArgs))
        return E_INVALIDARG;

    // The handler's code, or DISP_E_EXCEPTION with the code when asked for.
    auto finish = [&](HRESULT hr) {
        // Only a failure from a handler passes through here. The argument errors found earlier are
        // returned directly, without filling excepInfo.
        if (SUCCEEDED(hr)) return hr;
        if (!excepInfo) return hr;
        *excepInfo = EXCEPINFO{};
        excepInfo->scode = hr;
        excepInfo->bstrSource = BstrFromUtf8(m->name);
        return DISP_E_EXCEPTION;
    };
    auto convert = [&](const VARIANT& in, VARTYPE type, VARIANT* out) {
        HRESULT hr = VariantChangeType(out, &in, type);
        // A member takes at most one argument, so the index of the bad one can only be 0.
        if (FAILED(hr) && argErr) *argErr = 0;
        return hr;
    };

    const bool wantsPut = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    // A put is tried first and does not fall back to a method or a get when flags are combined.
    if (wantsPut) {
        // By reference when asked for and offered, else by value.
        const bool byRef = (flags & DISPATCH_PROPERTYPUTREF) && (m->access & kPutRef);
        const bool byValue = !byRef && (flags & DISPATCH_PROPERTYPUT) && (m->access & kPut);
        if (!byRef && !byValue) return DISP_E_MEMBERNOTFOUND;
        // Automation passes the new value of a property as a named argument with the special
        // number DISPID_PROPERTYPUT. PutProperty below builds its call in this form.
        if (params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return params->cNamedArgs == 0 ? DISP_E_PARAMNOTOPTIONAL : DISP_E_PARAMNOTFOUND;
        if (params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
        Variant value;
        HRESULT hr = convert(params->rgvarg[0], m->type, value.get());
        if (FAILED(hr)) return hr;
        return finish(
            SafeCall([&] { return byRef ? m->putRef(*value.get()) : m->put(*value.get()); }));
    }

    Variant out;
    HRESULT hr;
    // Callers may set the method and get flags together. A member without kMethod then goes on to
    // the get branch.
    if ((m->access & kMethod) && (flags & DISPATCH_METHOD)) {
        const UINT wanted = m->argName.empty() ? 0 : 1;
        if (params->cNamedArgs > 0 &&
            (wanted == 0 || params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != 0))
            return wanted == 0 ? DISP_E_NONAMEDARGS : DISP_E_PARAMNOTFOUND;
        if (params->cArgs < wanted) return DISP_E_PARAMNOTOPTIONAL;
        if (params->cArgs > wanted) return DISP_E_BADPARAMCOUNT;
        Variant arg;
        if (wanted) {
            hr = convert(params->rgvarg[0], m->argType, arg.get());
            if (FAILED(hr)) return hr;
        }
        hr = finish(SafeCall([&] { return m->method(wanted ? arg.get() : nullptr, out.get()); }));
    } else if ((m->access & kGet) && (flags & DISPATCH_PROPERTYGET)) {
        if (params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
        hr = finish(SafeCall([&] { return m->get(out.get()); }));
    } else {
        return DISP_E_MEMBERNOTFOUND;
    }
    if (FAILED(hr)) return hr;
    // Handlers may store any nonzero value for true; a 1 leaves here as VARIANT_TRUE, which is -1.
    if (out->vt == VT_BOOL) out->boolVal = out->boolVal ? VARIANT_TRUE : VARIANT_FALSE;
    if (result) {
        // The result must be initialized already, since its old content is freed. The new content
        // is moved: resetting out afterwards leaves the result as sole owner of a string or
        // reference.
        VariantClear(result);
        *result = *out.get();
        *out.get() = VARIANT{};
    }
    return hr;
}

HRESULT GetProperty(IDispatch* object, DISPID dispid, VARIANT* result) {
    if (!object || !result) return E_POINTER;
    DISPPARAMS none;
    // Without an EXCEPINFO, DispatchTable::Invoke hands back the handler's own code instead of
    // DISP_E_EXCEPTION.
    return object->Invoke(dispid, IID{}, 0, DISPATCH_PROPERTYGET, &none, result, nullptr, nullptr);
}

HRESULT PutProperty(IDispatch* object, DISPID dispid, const VARIANT& value, WORD flags) {
    if (!object) return E_POINTER;
    VARIANT arg = value;  // borrowed: the callee does not free its arguments
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&arg, &named, 1, 1};
    return object->Invoke(dispid, IID{}, 0, flags, &params, nullptr, nullptr, nullptr);
}

HRESULT DispIdOf(IDispatch* object, std::u16string_view name, DISPID* dispid) {
    if (!object || !dispid) return E_POINTER;
    // The copy supplies the terminating zero and writable buffer that GetIDsOfNames expects; a
    // view promises neither.
    std::u16string n(name);
    OLECHAR* names[] = {n.data()};
    return object->GetIDsOfNames(IID{}, names, 1, 0, dispid);
}

}  // namespace com
