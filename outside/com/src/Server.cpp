/*
 * Holds what a COM server library needs around its classes: counts that decide whether it may be
 * unloaded, the path of its own module, and the registry entries that let clients find it. Objects
 * and server locks are counted separately, and CanUnloadNow agrees only when both are zero.
 * RegisterClass writes the keys that CoCreateInstance and CLSIDFromProgID look up, and
 * UnregisterClass removes them.
 */
#include "com/Server.h"

#include <dlfcn.h>

#include <atomic>

namespace com::server {
namespace fs = std::filesystem;

namespace {
// Atomic because objects may be created and released on different threads.
std::atomic<long> objects{0};
std::atomic<long> locks{0};

// The automation marshaler every dual and dispatch interface names.
constexpr const char* kDispatchProxy = "{00020424-0000-0000-C000-000000000046}";
}  // namespace

void ObjectCreated() {
    ++objects;
}
void ObjectDestroyed() {
    --objects;
}
// An unlock at zero is ignored, so a surplus one does not cancel a later lock.
void LockServer(bool lock) {
    if (lock)
        ++locks;
    else if (locks > 0)
        --locks;
}
long ObjectCount() {
    return objects;
}
long LockCount() {
    return locks;
}
HRESULT CanUnloadNow() {
    // S_FALSE is a success code too, so callers must compare with S_OK and not use SUCCEEDED.
    return objects == 0 && locks == 0 ? S_OK : S_FALSE;
}

fs::path ModulePath() {
    Dl_info info{};
    // Looking up the address of a function in this module finds the library that contains it, not
    // the program that loaded it.
    if (::dladdr(reinterpret_cast<void*>(&ModulePath), &info) == 0 || !info.dli_fname) return {};
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(info.dli_fname, ec), ec);
    return ec ? fs::path(info.dli_fname) : p;
}

HRESULT RegisterClass(Registry& registry, const ClassRegistration& c, const fs::path& module) {
    const std::string clsid = FormatGuid(c.clsid);
    const std::string libid = FormatGuid(c.libId);
    const std::string cls = "CLSID\\" + clsid;
    const std::string lib = "TypeLib\\" + libid + "\\" + c.version;
    const std::string path = module.string();
    // Each step runs only if those before it succeeded. The first refusal makes the callback
    // return false, and Edit then writes nothing, so a class is never left half registered.
    const bool ok = registry.Edit([&](Registry::Editor& e) {
        bool r = e.SetValue(cls, "", c.description) && e.SetValue(cls + "\\ProgID", "", c.progId) &&
                 e.SetValue(cls + "\\InprocServer32", "", path) &&
                 e.SetValue(cls + "\\InprocServer32", "ThreadingModel", c.threadingModel) &&
                 e.SetValue(cls + "\\TypeLib", "", libid) &&
                 e.SetValue(cls + "\\Version", "", c.version) &&
                 e.SetValue(c.progId, "", c.description) &&
                 e.SetValue(c.progId + "\\CLSID", "", clsid);
        if (c.control)
            r = r && e.CreateKey(cls + "\\Control") &&
                e.SetValue(cls + "\\MiscStatus", "", std::to_string(c.miscStatus)) &&
                e.SetValue(cls + "\\ToolboxBitmap32", "",
                           path + "," + std::to_string(c.toolboxBitmap));
        // For version "1.0" the module path is stored under "TypeLib\{id}\1.0\0\win32".
        r = r && e.SetValue(lib, "", c.libHelp) && e.SetValue(lib + "\\0\\win32", "", path) &&
            e.SetValue(lib + "\\FLAGS", "", std::to_string(c.libFlags)) &&
            e.SetValue(lib + "\\HELPDIR", "", module.parent_path().string());
        for (const auto& i : c.interfaces) {
            const std::string key = "Interface\\" + FormatGuid(i.iid);
            r = r && e.SetValue(key, "", i.name) &&
                e.SetValue(key + "\\ProxyStubClsid32", "", kDispatchProxy) &&
                e.SetValue(key + "\\TypeLib", "", libid) &&
                e.SetValue(key + "\\TypeLib", "Version", c.version);
        }
        return r;
    });
    return ok ? S_OK : REGDB_E_WRITEREGDB;
}

HRESULT UnregisterClass(Registry& registry, const ClassRegistration& c) {
    const bool ok = registry.Edit([&](Registry::Editor& e) {
        e.DeleteTree("CLSID\\" + FormatGuid(c.clsid));
        if (!c.progId.empty()) e.DeleteTree(c.progId);
        // Stops at the library id, so every registered version goes, not just c.version.
        e.DeleteTree("TypeLib\\" + FormatGuid(c.libId));
        for (const auto& i : c.interfaces) e.DeleteTree("Interface\\" + FormatGuid(i.iid));
        // Deleting absent keys is no error, so unregistering twice succeeds.
        return true;
    });
    return ok ? S_OK : REGDB_E_WRITEREGDB;
}

}  // namespace com::server
