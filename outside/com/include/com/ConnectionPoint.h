#pragma once
// A connection point for one event interface with room for one sink. It
// lives inside its container object and counts its references there.
#include <functional>

#include "com/Interfaces.h"

namespace com {

class ConnectionPoint final : public IConnectionPoint {
public:
    using SinkChanged = std::function<void(IDispatch* sink)>;
    // owner: the object that holds this point (not counted here).
    ConnectionPoint(IConnectionPointContainer* owner, const IID& events, SinkChanged changed);
    ~ConnectionPoint();
    ConnectionPoint(const ConnectionPoint&) = delete;
    ConnectionPoint& operator=(const ConnectionPoint&) = delete;

    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override { return owner_->AddRef(); }
    ULONG Release() override { return owner_->Release(); }
    HRESULT GetConnectionInterface(IID* iid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
    // A sink without the event interface gets CONNECT_E_CANNOTCONNECT and
    // is not kept; a second sink CONNECT_E_ADVISELIMIT.
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;
    HRESULT EnumConnections(void** enumerator) override;

    const IID& Events() const { return events_; }
    IDispatch* Sink() const { return sink_; }
    // Calls the sink's event; S_FALSE when no sink is connected.
    HRESULT Fire(DISPID dispid, DISPPARAMS* params);
    // Lets the sink go (the owner is going away).
    void Disconnect();

private:
    IConnectionPointContainer* owner_;
    IID events_;
    SinkChanged changed_;
    IDispatch* sink_ = nullptr;
};

}  // namespace com
