#pragma once

#include <string>
#include <string_view>

namespace kzr {

inline constexpr char32_t kCaractereInvalido = 0xFFFFFFFF;

/// Takes the first character off a text that is not empty. A malformed sequence gives `kCaractereInvalido` and loses
/// one byte.
char32_t TirarCaractere(std::string_view& texto);
void AcrescentarCaractere(std::string& texto, char32_t caractere);

bool EhUtf8(std::string_view bytes);
std::string_view SemBom(std::string_view texto);

/// How the bytes of a text file are written. Windows programs save "Unicode" text as UTF-16 with a byte-order mark.
enum class TCodificacao { utf8, utf8ComBom, windows1252, utf16le, utf16be };
/// What `DecodificarTexto` takes the bytes for.
TCodificacao CodificacaoDe(std::string_view bytes);
/// The text of a file or of an answer: UTF-16 after its byte-order mark, UTF-8 when it is valid as such, else
/// Windows-1252; without a byte-order mark. Raises `EConvertError` for UTF-16 that is cut or has a lone surrogate.
std::string DecodificarTexto(std::string bytes);
/// The text as `codificacao` writes it, with its byte-order mark; a character that Windows-1252 lacks becomes '?'.
std::string CodificarTexto(std::string_view texto, TCodificacao codificacao);

std::string DeWindows1252(std::string_view bytes);
/// A character that the code page lacks becomes '?'.
std::string ParaWindows1252(std::string_view texto);

/// Raises `EConvertError` for a surrogate without its pair.
std::string DeUtf16(std::u16string_view texto);
/// A malformed sequence becomes U+FFFD.
std::u16string ParaUtf16(std::string_view texto);
/// The same in two steps, for memory that the caller allocates.
size_t TamanhoEmUtf16(std::string_view texto);
void EscreverUtf16(std::string_view texto, char16_t* destino);

/// Replaces accented letters and the ordinal signs by their plain letters.
std::string RemoverAcentos(std::string_view texto);
/// The same for the characters listed only; one that has no plain letter is left out.
std::string RemoverAcentosCaracteres(std::string_view texto, std::string_view caracteres);

}  // namespace kzr
