#pragma once
// What a server library keeps: its live objects and locks (for
// DllCanUnloadNow), the path it was loaded from, and the registry keys of a
// control class, written and removed (README.md lists them).
#include <filesystem>
#include <string>
#include <vector>

#include "com/Registry.h"
#include "com/Types.h"

namespace com::server {

void ObjectCreated();
void ObjectDestroyed();
void LockServer(bool lock);
long ObjectCount();
long LockCount();
// S_OK when no object and no lock lives, else S_FALSE.
HRESULT CanUnloadNow();

// The file of the library (or program) this code was linked into.
std::filesystem::path ModulePath();

struct ClassRegistration {
    CLSID clsid;
    std::string progId;       // "Library.Class"
    std::string description;  // the class's help string
    std::string threadingModel = "Apartment";
    bool control = true;
    int miscStatus = 0;
    int toolboxBitmap = 1;
    std::string version = "1.0";  // of the class and its type library
    GUID libId;
    std::string libHelp;
    unsigned libFlags = 0;
    struct Interface {
        IID iid;
        std::string name;
    };
    std::vector<Interface> interfaces;
};

// Writes the class's keys with module as its server. REGDB_E_WRITEREGDB
// when the registry cannot be written.
HRESULT RegisterClass(Registry& registry, const ClassRegistration& c,
                      const std::filesystem::path& module);
// Removes every key RegisterClass writes.
HRESULT UnregisterClass(Registry& registry, const ClassRegistration& c);

}  // namespace com::server
