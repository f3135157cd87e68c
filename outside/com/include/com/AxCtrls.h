#pragma once
// Stand-ins for the VCL's ActiveX control base and its class factory. The
// control object owns the wrapped widget, one connection point for its event
// interface, and IWidgetSite for the container; its dispatch comes from a
// DispatchTable the control class fills.
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "com/ConnectionPoint.h"
#include "com/Dispatch.h"
#include "com/SafeCall.h"
#include "com/Server.h"

namespace com {

class TActiveXControlFactory;

class TActiveXControl : public IConnectionPointContainer, public IWidgetSite {
public:
    TActiveXControl(const TActiveXControl&) = delete;
    TActiveXControl& operator=(const TActiveXControl&) = delete;

    // The wrapped widget; null once the container destroyed it.
    QWidget* Control() const { return control_; }
    // Creates the wrapped widget and the event point, then InitializeControl.
    void Initialize(const TActiveXControlFactory& factory);
    // The sink of the event interface, or null.
    IDispatch* EventSink() const { return events_ ? events_->Sink() : nullptr; }

    HRESULT EnumConnectionPoints(void** enumerator) override;
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;
    HRESULT SetContainerWidget(QWidget* parent) override;
    HRESULT GetControlWidget(QWidget** widget) override;

protected:
    TActiveXControl();
    virtual ~TActiveXControl();

    virtual void EventSinkChanged(IDispatch* sink) {}
    virtual void DefinePropertyPages() {}
    virtual void InitializeControl() {}
    // Puts the wrapped widget into the container's (null: out of it).
    virtual void EmbedControl(QWidget* parent);

    // The face of the dual interface, and the table its IDispatch serves.
    virtual void* DualInterface() = 0;
    DispatchTable& Table() { return table_; }
    const DispatchTable& Table() const { return table_; }
    // Fires an event to the sink; S_FALSE without one.
    HRESULT FireEvent(DISPID dispid, DISPPARAMS* params = nullptr);

    // Shared by every face's IUnknown.
    HRESULT ControlQueryInterface(REFIID riid, void** object);
    ULONG ControlAddRef() { return ++refs_; }
    ULONG ControlRelease();

private:
    std::atomic<ULONG> refs_{1};
    const TActiveXControlFactory* factory_ = nullptr;
    QPointer<QWidget> control_;
    std::unique_ptr<ConnectionPoint> events_;
    DispatchTable table_;
};

// Joins the control base with its dual interface Dual (an IDispatch).
template <class Dual>
class TActiveXControlImpl : public TActiveXControl, public DispatchFromTable<Dual> {
public:
    HRESULT QueryInterface(REFIID riid, void** object) final {
        return ControlQueryInterface(riid, object);
    }
    ULONG AddRef() final { return ControlAddRef(); }
    ULONG Release() final { return ControlRelease(); }

protected:
    void* DualInterface() override { return static_cast<Dual*>(this); }
    const DispatchTable& DispatchTableOf() const override { return Table(); }
};

// The class factory of one control class. Made once when the library loads
// and kept for its life; it is not counted as an object.
class TActiveXControlFactory final : public IClassFactory {
public:
    using ControlCreator = std::function<TActiveXControl*()>;
    using WidgetCreator = std::function<QWidget*()>;
    TActiveXControlFactory(ControlCreator control, WidgetCreator widget,
                           server::ClassRegistration registration, const IID& dual,
                           const IID& events);
    ~TActiveXControlFactory();

    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
    HRESULT LockServer(BOOL lock) override;

    const server::ClassRegistration& Registration() const { return registration_; }
    const IID& DualIID() const { return dual_; }
    const IID& EventsIID() const { return events_; }
    QWidget* CreateWidget() const { return widget_(); }

private:
    ControlCreator control_;
    WidgetCreator widget_;
    server::ClassRegistration registration_;
    IID dual_;
    IID events_;
};

// The four exports' bodies over every factory the library made.
HRESULT ServerGetClassObject(REFCLSID clsid, REFIID riid, void** object);
HRESULT ServerCanUnloadNow();
HRESULT ServerRegister();
HRESULT ServerUnregister();

}  // namespace com
