#include "platform/host_string.h"

#include <new>

#include "platform/windows/win32.h"

namespace kzr {

char16_t* NovoTextoDoHost(std::string_view texto) {
    if (texto.empty()) return nullptr;
    const auto largo = so::Largo(texto);
    BSTR copia = SysAllocStringLen(largo.data(), largo.size());
    if (!copia) throw std::bad_alloc();
    return reinterpret_cast<char16_t*>(copia);
}

void LiberarTextoDoHost(char16_t* texto) noexcept { SysFreeString(reinterpret_cast<BSTR>(texto)); }

}  // namespace kzr
