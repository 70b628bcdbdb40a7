#include "platform/host_call.h"

#include <windows.h>

#include <cstdlib>

namespace kzr {
namespace {

/// An application's error, "KZR". The public header gives it to hosts as KZR_CODIGO_DA_EXCECAO.
constexpr DWORD kCodigoDaExcecao = 0xE04B5A52;

}  // namespace

// A C++ exception means nothing to a host from another compiler.
void LancarAoHost(std::exception_ptr&& falha) {
    falha = nullptr;
    RaiseException(kCodigoDaExcecao, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    std::abort();
}

}  // namespace kzr
