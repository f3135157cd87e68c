/*
 * Creates COM objects from shared libraries named in the registry file. CoCreateInstance turns a
 * class id into a library path, opens the library or reuses one already open, asks its
 * DllGetClassObject for a factory and has the factory make the object. Open libraries sit in one
 * process-wide table under a mutex until CoFreeUnusedLibraries finds them idle. A thread must have
 * called CoInitialize before it creates objects.
 */
#include "com/Client.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "com/Registry.h"
#include "com/SafeCall.h"
#include "win/Debug.h"

namespace com {
namespace fs = std::filesystem;

namespace {

using GetClassObjectFn = HRESULT (*)(REFCLSID, REFIID, void**);
using CanUnloadFn = HRESULT (*)();
using RegisterFn = HRESULT (*)();

// Counted per thread, so one thread's CoInitialize does not let another create objects.
thread_local int initCount = 0;

struct Loaded {
    void* handle = nullptr;
    GetClassObjectFn getClassObject = nullptr;
    CanUnloadFn canUnload = nullptr;
};

std::mutex librariesMutex;
// Built on first use. Callers hold librariesMutex while they touch the map or an iterator into it.
std::map<fs::path, Loaded>& Libraries() {
    static std::map<fs::path, Loaded> libraries;
    return libraries;
}

// Opens an absolute path only; never the search path.
void* OpenLibrary(const fs::path& path) {
    if (!path.is_absolute()) return nullptr;
    // RTLD_NOW reports unresolved symbols here instead of at a later call. RTLD_LOCAL keeps the
    // equally named exports of different servers apart.
    void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) win::OutputDebugString(std::string("com: ") + ::dlerror());
    return h;
}

}  // namespace

HRESULT CoInitialize(void*) {
    // Both results are success codes and both raise the count, so each needs its own
    // CoUninitialize.
    return initCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    if (initCount > 0) --initCount;
}

HRESULT CLSIDFromProgID(std::string_view progId, CLSID* clsid) {
    if (!clsid) return E_POINTER;
    *clsid = GUID_NULL;
    // The text becomes part of a key path, where a backslash would select a deeper key.
    if (progId.empty() || progId.find('\\') != std::string_view::npos) return CO_E_CLASSSTRING;
    auto value = Registry().Value(std::string(progId) + "\\CLSID");
    auto g = value ? ParseGuid(*value) : std::nullopt;
    if (!g) return CO_E_CLASSSTRING;
    *clsid = *g;
    return S_OK;
}

HRESULT CLSIDFromString(std::string_view text, CLSID* clsid) {
    if (!clsid) return E_POINTER;
    if (!text.empty() && text.front() == '{') {
        auto g = ParseGuid(text);
        if (!g) return CO_E_CLASSSTRING;
        *clsid = *g;
        return S_OK;
    }
    return CLSIDFromProgID(text, clsid);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid,
                         void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (initCount == 0) return CO_E_NOTINITIALIZED;
    if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
    auto server = Registry().Value("CLSID\\" + FormatGuid(clsid) + "\\InprocServer32");
    if (!server || server->empty() || !fs::path(*server).is_absolute()) return REGDB_E_CLASSNOTREG;
    // Normalizing lets "/a/../b.so" and "/b.so" share one table entry.
    const fs::path path = fs::path(*server).lexically_normal();

    GetClassObjectFn getClassObject = nullptr;
    {
        // Held across lookup and load so that two threads cannot both add the same library. The
        // block ends before the server's code is called, because a factory that itself calls
        // CoCreateInstance would otherwise block on this mutex.
        std::lock_guard<std::mutex> lock(librariesMutex);
        auto it = Libraries().find(path);
        if (it == Libraries().end()) {
            void* h = OpenLibrary(path);
            if (!h) return CO_E_DLLNOTFOUND;
            Loaded l;
            l.handle = h;
            l.getClassObject = reinterpret_cast<GetClassObjectFn>(::dlsym(h, "DllGetClassObject"));
            l.canUnload = reinterpret_cast<CanUnloadFn>(::dlsym(h, "DllCanUnloadNow"));
            if (!l.getClassObject) {
                ::dlclose(h);
                return CO_E_ERRORINDLL;
            }
            it = Libraries().emplace(path, l).first;
        }
        getClassObject = it->second.getClassObject;
    }

    ComPtr<IClassFactory> factory;
    HRESULT hr =
        SafeCall([&] { return getClassObject(clsid, IClassFactory::iid, factory.put_void()); });
    if (FAILED(hr)) return hr;
    if (!factory) return E_UNEXPECTED;
    return SafeCall([&] { return factory->CreateInstance(outer, riid, object); });
}

void CoFreeUnusedLibraries() {
    std::lock_guard<std::mutex> lock(librariesMutex);
    for (auto it = Libraries().begin(); it != Libraries().end();) {
        // A library that does not export DllCanUnloadNow stays loaded.
        const bool idle = it->second.canUnload && it->second.canUnload() == S_OK;
        if (idle) {
            ::dlclose(it->second.handle);
            it = Libraries().erase(it);
        } else {
            ++it;
        }
    }
}

HRESULT RegisterLibrary(const fs::path& library, bool unregister) {
    std::error_code ec;
    const fs::path path = fs::absolute(library, ec).lexically_normal();
    if (ec) return CO_E_DLLNOTFOUND;
    // dlopen counts its openings, so the dlclose below does not unload a library that the table
    // also holds.
    void* h = OpenLibrary(path);
    if (!h) return CO_E_DLLNOTFOUND;
    auto fn = reinterpret_cast<RegisterFn>(
        ::dlsym(h, unregister ? "DllUnregisterServer" : "DllRegisterServer"));
    HRESULT hr = fn ? SafeCall([&] { return fn(); }) : CO_E_ERRORINDLL;
    ::dlclose(h);
    return hr;
}

}  // namespace com
