// "Ondell.ini" as the installer may have left it: the control's install path
// is empty or an absolute-or-not folder ending in exactly one '/'.
#include <cstdlib>
#include <string>

#include "TempFile.h"
#include "Wren557XImpl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        ::setenv("CASINO_WINDOWS_DIR", fuzz::ScratchDir().c_str(), 1);
        return true;
    }();
    (void)once;
    fuzz::WriteScratch("Ondell.ini", data, size);
    const std::string path = Wren557XControl_TLB::TWren557X::ReadInstallPath();
    if (path.empty()) return 0;
    if (path.back() != '/') std::abort();
    if (path.size() > 1 && path[path.size() - 2] == '/') std::abort();
    return 0;
}
