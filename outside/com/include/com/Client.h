#pragma once
// What a container calls: initialisation, creation by class id or ProgID
// through the registry (InprocServer32, then the library is opened, then its
// DllGetClassObject asked), and unloading of libraries no longer in use.
#include <filesystem>
#include <string_view>

#include "com/Interfaces.h"

namespace com {

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;

// S_OK the first time on a thread, S_FALSE again; each needs a CoUninitialize.
HRESULT CoInitialize(void* reserved);
void CoUninitialize();

HRESULT CLSIDFromProgID(std::string_view progId, CLSID* clsid);
// A class id in its registry form, else a ProgID.
HRESULT CLSIDFromString(std::string_view text, CLSID* clsid);

// REGDB_E_CLASSNOTREG without an InprocServer32 entry (or one that is not an
// absolute path); CO_E_DLLNOTFOUND when the library does not open;
// CO_E_ERRORINDLL when it has no DllGetClassObject; else what the library's
// factory answers.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid,
                         void** object);
// Closes every opened library whose DllCanUnloadNow says S_OK.
void CoFreeUnusedLibraries();

// Opens library and calls its DllRegisterServer (or DllUnregisterServer).
HRESULT RegisterLibrary(const std::filesystem::path& library, bool unregister = false);

}  // namespace com
