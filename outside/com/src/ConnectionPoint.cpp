/*
 * Connects one event sink to a COM object and forwards events to it. Advise asks the sink for the
 * event interface and stores it, Fire calls it, and Unadvise or the destructor lets it go. The
 * owner hears of changes through the changed_ callback, which gets the new sink or null.
 */
#include "com/ConnectionPoint.h"

#include "com/SafeCall.h"

namespace com {
namespace {
// One connection at a time needs just one cookie. It is nonzero because Advise stores 0 on
// failure.
constexpr DWORD kCookie = 1;
}

ConnectionPoint::ConnectionPoint(IConnectionPointContainer* owner, const IID& events,
                                 SinkChanged changed)
    : owner_(owner), events_(events), changed_(std::move(changed)) {}

ConnectionPoint::~ConnectionPoint() {
    if (sink_) sink_->Release();
}

HRESULT ConnectionPoint::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    if (riid == IUnknown::iid || riid == IConnectionPoint::iid) {
        *object = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid) {
    if (!iid) return E_POINTER;
    *iid = events_;
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
    if (!container) return E_POINTER;
    *container = owner_;
    // The caller receives its own reference and must release it.
    owner_->AddRef();
    return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (cookie) *cookie = 0;
    if (!sink || !cookie) return E_POINTER;
    if (sink_) return CONNECT_E_ADVISELIMIT;
    void* events = nullptr;
    if (FAILED(SafeCall([&] { return sink->QueryInterface(events_, &events); })) || !events)
        return CONNECT_E_CANNOTCONNECT;
    // Takes over the reference that QueryInterface added; Disconnect or the destructor releases
    // it.
    sink_ = static_cast<IDispatch*>(events);
    *cookie = kCookie;
    return SafeCall([&] {
        if (changed_) changed_(sink_);
    });
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie) {
    if (!sink_ || cookie != kCookie) return CONNECT_E_NOCONNECTION;
    Disconnect();
    return S_OK;
}

void ConnectionPoint::Disconnect() {
    IDispatch* old = sink_;
    // Cleared before the callback and the Release, so a nested Disconnect finds no sink and cannot
    // release it twice.
    sink_ = nullptr;
    if (!old) return;
    SafeCall([&] {
        if (changed_) changed_(nullptr);
    });
    old->Release();
}

HRESULT ConnectionPoint::EnumConnections(void** enumerator) {
    if (enumerator) *enumerator = nullptr;
    return E_NOTIMPL;
}

HRESULT ConnectionPoint::Fire(DISPID dispid, DISPPARAMS* params) {
    if (!sink_) return S_FALSE;
    ComPtr<IDispatch> keep(sink_);  // the sink may unadvise itself while it runs
    DISPPARAMS none;
    return SafeCall([&] {
        return keep->Invoke(dispid, IID{}, 0, DISPATCH_METHOD, params ? params : &none, nullptr,
                            nullptr, nullptr);
    });
}

}  // namespace com
