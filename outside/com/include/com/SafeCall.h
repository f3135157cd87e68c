#pragma once
// No exception crosses a vtable or an export: every COM entry runs its body
// through SafeCall, which turns an exception into the HRESULT a caller sees.
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "com/Types.h"

namespace com {

// An error with the HRESULT it stands for.
class ComError : public std::runtime_error {
public:
    ComError(HRESULT hr, const std::string& what) : std::runtime_error(what), hr_(hr) {}
    HRESULT Code() const { return hr_; }

private:
    HRESULT hr_;
};

// Runs f; an HRESULT it returns is passed on, a void body gives S_OK. A
// ComError gives its code, running out of memory E_OUTOFMEMORY and any other
// exception E_UNEXPECTED.
template <class F>
HRESULT SafeCall(F&& f) noexcept {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
            f();
            return S_OK;
        } else {
            return f();
        }
    } catch (const ComError& e) {
        return e.Code();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

}  // namespace com
