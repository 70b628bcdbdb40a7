#pragma once

#include <string>
#include <string_view>

namespace kzr {

/// The 20 bytes of the digest that the NF-e standard prescribes.
std::string Sha1(std::string_view bytes);
std::string Sha256(std::string_view bytes);
/// From the cryptographic generator.
std::string BytesAleatorios(int quantos);

/// On one line.
std::string CodificarBase64(std::string_view bytes);
/// White space is passed over; any other stray character raises `EkzrBraxError`.
std::string DecodificarBase64(std::string_view texto);

}  // namespace kzr
