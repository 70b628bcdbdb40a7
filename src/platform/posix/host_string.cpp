#include "platform/host_string.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "platform/encoding.h"

// The layout is that of a BSTR: the length in bytes, in 32 bits, stands before the first character.
namespace kzr {

char16_t* NovoTextoDoHost(std::string_view texto) {
    if (texto.empty()) return nullptr;
    const auto largo = ParaUtf16(texto);
    const auto bytes = static_cast<uint32_t>(largo.size() * sizeof(char16_t));
    auto* bloco = static_cast<char*>(::operator new(sizeof bytes + bytes + sizeof(char16_t)));
    std::memcpy(bloco, &bytes, sizeof bytes);
    std::memcpy(bloco + sizeof bytes, largo.c_str(), bytes + sizeof(char16_t));
    return reinterpret_cast<char16_t*>(bloco + sizeof bytes);
}

void LiberarTextoDoHost(char16_t* texto) noexcept {
    if (texto) ::operator delete(reinterpret_cast<char*>(texto) - sizeof(uint32_t));
}

}  // namespace kzr
