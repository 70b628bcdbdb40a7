#pragma once

#include <string_view>

namespace kzr {

/// A length-prefixed, zero-terminated UTF-16 copy that the host owns; null for the empty text.
char16_t* NovoTextoDoHost(std::string_view texto);
void LiberarTextoDoHost(char16_t* texto) noexcept;

}  // namespace kzr
