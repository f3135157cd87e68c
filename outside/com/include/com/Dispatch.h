#pragma once
// IDispatch from a table of member descriptions: names found without letter
// case, property get, put and put by reference, and methods with at most one
// argument. Arguments are converted to the member's type before its handler
// sees them; a VARIANT_BOOL result is always -1 or 0.
#include <functional>
#include <string>
#include <vector>

#include "com/Interfaces.h"
#include "com/SafeCall.h"

namespace com {

enum MemberAccess : unsigned {
    kGet = 0x1,
    kPut = 0x2,
    kPutRef = 0x4,
    kMethod = 0x8,
};

struct DispatchMember {
    std::string name;  // ASCII
    DISPID dispid = 0;
    unsigned access = 0;
    VARTYPE type = VT_EMPTY;  // of the property, or of a method's result (EMPTY: none)
    std::string argName;      // a method's argument (empty: none)
    VARTYPE argType = VT_EMPTY;
    // Each handler is called only for an access the member has.
    std::function<HRESULT(VARIANT* result)> get;
    std::function<HRESULT(const VARIANT& value)> put;
    std::function<HRESULT(const VARIANT& value)> putRef;
    std::function<HRESULT(const VARIANT* arg, VARIANT* result)> method;
};

class DispatchTable {
public:
    void Add(DispatchMember member);
    const std::vector<DispatchMember>& Members() const { return members_; }
    const DispatchMember* Find(DISPID dispid) const;
    const DispatchMember* Find(std::u16string_view name) const;

    // names[0] is a member, names[1..] its argument names. Unknown names get
    // DISPID_UNKNOWN and the call DISP_E_UNKNOWNNAME.
    HRESULT GetIDsOfNames(OLECHAR** names, UINT count, DISPID* dispids) const;
    // A failing handler gives DISP_E_EXCEPTION with its code in excepInfo
    // when the caller passed one, else its code.
    HRESULT Invoke(DISPID dispid, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* excepInfo, UINT* argErr) const;

private:
    std::vector<DispatchMember> members_;
};

// The IDispatch methods of interface Intf served by a table. Its own slot
// (DispatchTableOf) comes after the interface's, so the table stays COM's.
template <class Intf>
class DispatchFromTable : public Intf {
public:
    HRESULT GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(REFIID, OLECHAR** names, UINT count, LCID, DISPID* ids) override {
        return SafeCall([&] { return DispatchTableOf().GetIDsOfNames(names, count, ids); });
    }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* info, UINT* argErr) override {
        return SafeCall(
            [&] { return DispatchTableOf().Invoke(id, flags, params, result, info, argErr); });
    }

protected:
    ~DispatchFromTable() = default;
    virtual const DispatchTable& DispatchTableOf() const = 0;
};

// Calls a property get on any IDispatch; the result is the caller's to clear.
HRESULT GetProperty(IDispatch* object, DISPID dispid, VARIANT* result);
// Calls a property put (or put by reference) with one value.
HRESULT PutProperty(IDispatch* object, DISPID dispid, const VARIANT& value,
                    WORD flags = DISPATCH_PROPERTYPUT);
// The dispid of a name; DISP_E_UNKNOWNNAME when there is none.
HRESULT DispIdOf(IDispatch* object, std::u16string_view name, DISPID* dispid);

}  // namespace com
