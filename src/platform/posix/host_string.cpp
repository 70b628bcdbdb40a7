#include "platform/host_string.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "platform/encoding.h"

// The layout is that of a BSTR: the length in bytes, in 32 bits, stands before the first character.
namespace kzr {

char16_t* NovoTextoDoHost(std::string_view texto) {
    if (texto.empty()) return nullptr;
    const size_t unidades = TamanhoEmUtf16(texto);
    const auto bytes = static_cast<uint32_t>(unidades * sizeof(char16_t));
    auto* bloco = static_cast<char*>(::operator new(sizeof bytes + bytes + sizeof(char16_t)));
    std::memcpy(bloco, &bytes, sizeof bytes);
    auto* copia = reinterpret_cast<char16_t*>(bloco + sizeof bytes);
    EscreverUtf16(texto, copia);
    copia[unidades] = u'\0';
    return copia;
}

void LiberarTextoDoHost(char16_t* texto) noexcept {
    if (texto) ::operator delete(reinterpret_cast<char*>(texto) - sizeof(uint32_t));
}

}  // namespace kzr
