#include "platform/host_string.h"

#include <new>

#include "platform/encoding.h"
#include "platform/windows/win32.h"

namespace kzr {

char16_t* NovoTextoDoHost(std::string_view texto) {
    if (texto.empty()) return nullptr;
    auto* copia = reinterpret_cast<char16_t*>(SysAllocStringLen(nullptr, TamanhoEmUtf16(texto)));
    if (!copia) throw std::bad_alloc();
    EscreverUtf16(texto, copia);
    return copia;
}

void LiberarTextoDoHost(char16_t* texto) noexcept { SysFreeString(reinterpret_cast<BSTR>(texto)); }

}  // namespace kzr
