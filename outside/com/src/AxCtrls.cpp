/*
 * Serves ActiveX controls from a library: factories list themselves as they are constructed, and
 * the library's entry functions walk that list to find a class by its id or to write and remove
 * registry keys. A factory creates a control object, has it build its widget and event connection
 * point in Initialize, then asks it for the wanted interface. From then on the control lives by
 * its reference count. Live objects and locks are counted server-wide and decide whether the
 * library may unload.
 */
#include "com/AxCtrls.h"

#include <algorithm>

#include "com/Registry.h"

namespace com {
namespace {

// Built on first use, so a factory that is a global in another source file can join whatever the
// initialisation order. The pointers are not owned.
std::vector<TActiveXControlFactory*>& Factories() {
    static std::vector<TActiveXControlFactory*> factories;
    return factories;
}

}  // namespace

// ---- TActiveXControl

TActiveXControl::TActiveXControl() {
    server::ObjectCreated();
}

// Also runs when Initialize failed halfway, hence the test of events_. The object count falls only
// after the widget is gone.
TActiveXControl::~TActiveXControl() {
    if (events_) events_->Disconnect();
    delete control_.data();
    server::ObjectDestroyed();
}

// The order matters: the widget and the connection point exist before InitializeControl runs, so
// an override can use both.
void TActiveXControl::Initialize(const TActiveXControlFactory& factory) {
    factory_ = &factory;
    control_ = factory.CreateWidget();
    events_ = std::make_unique<ConnectionPoint>(
        static_cast<IConnectionPointContainer*>(this), factory.EventsIID(),
        [this](IDispatch* sink) { EventSinkChanged(sink); });
    InitializeControl();
    DefinePropertyPages();
}

ULONG TActiveXControl::ControlRelease() {
    // The count is kept in a local because refs_ dies with the object.
    ULONG n = --refs_;
    if (n == 0) delete this;
    return n;
}

HRESULT TActiveXControl::ControlQueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // IUnknown and IDispatch give the same pointer as the dual interface, as COM identity needs
    // one IUnknown per object.
    if (riid == IUnknown::iid || riid == IDispatch::iid ||
        (factory_ && riid == factory_->DualIID()))
        *object = DualInterface();
    else if (riid == IConnectionPointContainer::iid)
        *object = static_cast<IConnectionPointContainer*>(this);
    else if (riid == IWidgetSite::iid)
        *object = static_cast<IWidgetSite*>(this);
    else
        return E_NOINTERFACE;
    ControlAddRef();
    return S_OK;
}

HRESULT TActiveXControl::EnumConnectionPoints(void** enumerator) {
    if (enumerator) *enumerator = nullptr;
    return E_NOTIMPL;
}

HRESULT TActiveXControl::FindConnectionPoint(REFIID riid, IConnectionPoint** point) {
    if (!point) return E_POINTER;
    *point = nullptr;
    if (!events_ || !(riid == events_->Events())) return CONNECT_E_NOCONNECTION;
    *point = events_.get();
    // The point counts on its owner, so a caller holding it keeps the whole control alive.
    events_->AddRef();
    return S_OK;
}

HRESULT TActiveXControl::SetContainerWidget(QWidget* parent) {
    return SafeCall([&] {
        if (!control_) return E_UNEXPECTED;
        EmbedControl(parent);
        return S_OK;
    });
}

void TActiveXControl::EmbedControl(QWidget* parent) {
    control_->setParent(parent);
    // Qt hides a widget when its parent changes, so it must be shown again. With a null parent it
    // stays hidden.
    if (parent) control_->show();
}

HRESULT TActiveXControl::GetControlWidget(QWidget** widget) {
    if (!widget) return E_POINTER;
    *widget = control_;
    return control_ ? S_OK : E_UNEXPECTED;
}

HRESULT TActiveXControl::FireEvent(DISPID dispid, DISPPARAMS* params) {
    return events_ ? events_->Fire(dispid, params) : S_FALSE;
}

// ---- TActiveXControlFactory

TActiveXControlFactory::TActiveXControlFactory(ControlCreator control, WidgetCreator widget,
                                               server::ClassRegistration registration,
                                               const IID& dual, const IID& events)
    : control_(std::move(control)),
      widget_(std::move(widget)),
      registration_(std::move(registration)),
      dual_(dual),
      events_(events) {
    Factories().push_back(this);
}

TActiveXControlFactory::~TActiveXControlFactory() {
    auto& f = Factories();
    f.erase(std::remove(f.begin(), f.end(), this), f.end());
}

HRESULT TActiveXControlFactory::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    // No reference is added here: the pointer is good as long as the factory lives.
    if (riid == IUnknown::iid || riid == IClassFactory::iid) {
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT TActiveXControlFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return SafeCall([&] {
        TActiveXControl* control = control_();
        if (!control) return E_OUTOFMEMORY;
        IUnknown* unknown = static_cast<IConnectionPointContainer*>(control);
        // The inner SafeCall turns an exception into a code, so the Release below still runs. On
        // success the count goes 1, 2, 1; on failure 1, 0.
        HRESULT hr = SafeCall([&] { control->Initialize(*this); });
        if (SUCCEEDED(hr)) hr = unknown->QueryInterface(riid, object);
        unknown->Release();  // the creation reference; a failure frees the object
        return hr;
    });
}

HRESULT TActiveXControlFactory::LockServer(BOOL lock) {
    server::LockServer(lock != 0);
    return S_OK;
}

// ---- exports

HRESULT ServerGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    for (TActiveXControlFactory* f : Factories())
        if (f->Registration().clsid == clsid) return f->QueryInterface(riid, object);
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ServerCanUnloadNow() {
    return server::CanUnloadNow();
}

HRESULT ServerRegister() {
    Registry registry;
    const auto module = server::ModulePath();
    for (TActiveXControlFactory* f : Factories()) {
        HRESULT hr = server::RegisterClass(registry, f->Registration(), module);
        // The first failure ends the loop; classes written before it stay registered.
        if (FAILED(hr)) return SELFREG_E_CLASS;
    }
    return S_OK;
}

HRESULT ServerUnregister() {
    Registry registry;
    for (TActiveXControlFactory* f : Factories()) {
        HRESULT hr = server::UnregisterClass(registry, f->Registration());
        if (FAILED(hr)) return SELFREG_E_CLASS;
    }
    return S_OK;
}

}  // namespace com
