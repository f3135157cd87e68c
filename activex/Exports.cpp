// The library's four exports. Everything else is hidden (exports.map).
#include "Wren557XImpl.h"

using namespace Wren557XControl_TLB;

namespace {
// The factory is made when the library loads.
[[maybe_unused]] const bool made = (Wren557XFactory(), true);
}  // namespace

extern "C" {

__attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid,
                                                                 void** object) {
    return com::SafeCall([&] { return com::ServerGetClassObject(clsid, riid, object); });
}

__attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
    return com::SafeCall([] { return com::ServerCanUnloadNow(); });
}

__attribute__((visibility("default"))) HRESULT DllRegisterServer() {
    return com::SafeCall([] { return com::ServerRegister(); });
}

__attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
    return com::SafeCall([] { return com::ServerUnregister(); });
}

}  // extern "C"
