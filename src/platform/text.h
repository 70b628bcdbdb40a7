#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Text is UTF-8. Letter case is that of ASCII, which is all that tags, keys and codes need.
namespace kzr {

inline constexpr std::string_view kCrLf = "\r\n";

constexpr bool EhDigito(char c) { return c >= '0' && c <= '9'; }
constexpr bool EhMaiuscula(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool EhMinuscula(char c) { return c >= 'a' && c <= 'z'; }
/// A blank or a control character.
constexpr bool EhBranco(char c) { return static_cast<unsigned char>(c) <= ' '; }
/// Whether the UTF-8 text holds a control character, of ASCII (the tab too) or of the C1 range of Unicode.
bool TemControle(std::string_view texto);
constexpr char Maiuscula(char c) { return EhMinuscula(c) ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char Minuscula(char c) { return EhMaiuscula(c) ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Maiusculas(std::string_view texto);
std::string Minusculas(std::string_view texto);

/// The text without blanks and control characters at its ends.
std::string_view Trim(std::string_view texto);
inline bool EmBranco(std::string_view texto) { return Trim(texto).empty(); }

/// True for the empty text too.
bool SomenteDigitos(std::string_view texto);

bool IguaisSemCaixa(std::string_view a, std::string_view b);
/// As `std::string_view::find`, but quick also when the first character is as common as '<' is in XML.
size_t Achar(std::string_view texto, std::string_view trecho, size_t inicio = 0);
size_t AcharSemCaixa(std::string_view texto, std::string_view trecho, size_t inicio = 0);
inline bool Contem(std::string_view texto, std::string_view trecho) { return Achar(texto, trecho) != texto.npos; }
inline bool ContemSemCaixa(std::string_view texto, std::string_view trecho) {
    return AcharSemCaixa(texto, trecho) != texto.npos;
}
/// The number of occurrences that do not overlap.
size_t Contar(std::string_view texto, std::string_view trecho);
/// Whether the text is exactly one of the options.
bool EhUmDe(std::string_view texto, std::initializer_list<std::string_view> opcoes);
/// What stands between the first `abre` and the next `fecha`; empty when either is missing.
std::string_view Entre(std::string_view texto, std::string_view abre, std::string_view fecha);

/// Replaces every occurrence; an empty `de` occurs nowhere.
std::string Substituir(std::string_view texto, std::string_view de, std::string_view para);
std::string SubstituirSemCaixa(std::string_view texto, std::string_view de, std::string_view para);
std::string SubstituirPrimeira(std::string_view texto, std::string_view de, std::string_view para);

/// The pieces between separators, empty ones included; the empty text has none.
std::vector<std::string_view> Dividir(std::string_view texto, std::string_view separador);
/// The lines of a text, ended by CR LF, LF or CR; a break after the last line starts no other.
std::vector<std::string_view> Linhas(std::string_view texto);
/// Takes the first of those lines off the text, with its break.
std::string_view TirarLinha(std::string_view& texto);
/// The lines of a text, each ended by CR LF.
std::string ComLinhasCrLf(std::string_view texto);
std::string JuntarStrings(std::string_view separador, std::span<const std::string> itens);

/// Joins texts of any string type with one allocation.
template <class... Textos>
std::string Concatenar(const Textos&... textos) {
    std::string resultado;
    resultado.reserve((std::string_view(textos).size() + ...));
    (resultado.append(textos), ...);
    return resultado;
}

/// The length in characters.
size_t Comprimento(std::string_view texto);
/// Up to `quantidade` characters from the character `inicio`, counted from 1 as the authority's manuals do.
std::string_view Copiar(std::string_view texto, size_t inicio, size_t quantidade = std::string_view::npos);
/// How much of an outside text a message quotes: enough to recognise it, and never a whole document, which would
/// end in the error log at every call.
inline constexpr size_t kTamanhoCitacao = 256;
/// The text, or its first `kTamanhoCitacao` characters followed by "..." and its size in bytes.
std::string Citar(std::string_view texto);
/// Pads on the left; a longer text is left as it is.
std::string PreencherZeros(std::string_view texto, size_t largura);

/// A decimal integer with an optional sign and leading blanks, or nothing when the text is no such number.
std::optional<int64_t> ParaInt64(std::string_view texto);
std::optional<int32_t> ParaInteiro(std::string_view texto);
/// As `ParaInteiro`, raising `EConvertError`.
int32_t StrToInt(std::string_view texto);

}  // namespace kzr
