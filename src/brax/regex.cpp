// The members of TkzrGovUtils that match regular expressions.

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

#include "brax/gov_utils.h"
#include "platform/format.h"

namespace kzr {
namespace {

// An empty view may hold a null pointer, which PCRE2 can reject even with a length of 0.
PCRE2_SPTR Bytes(std::string_view texto) { return reinterpret_cast<PCRE2_SPTR>(texto.empty() ? "" : texto.data()); }

// Serves both compile and match errors, since PCRE2 describes either by its number.
[[noreturn]] void Falhar(std::string_view padrao, int erro) {
    PCRE2_UCHAR motivo[200];
    pcre2_get_error_message(erro, motivo, sizeof motivo);
    throw EkzrBraxError(Format("Falha na expressão regular \"%s\": %s", padrao, reinterpret_cast<const char*>(motivo)));
}

// The result is a view into `texto` and lives no longer than it. Bytes that are not valid UTF-8 in
// the text match nothing instead of failing, and "$" holds only at the very end: "^\d+$" rejects
// "12\n".
std::optional<std::string_view> PrimeiraOcorrencia(std::string_view padrao, std::string_view texto) {
    int erro = 0;
    PCRE2_SIZE posicao = 0;
    const std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> expressao(
        pcre2_compile(Bytes(padrao), padrao.size(), PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_DOLLAR_ENDONLY, &erro,
                      &posicao, nullptr),
        pcre2_code_free);
    if (!expressao) Falhar(padrao, erro);

    // One pair of offsets suffices for the whole match. A pattern with groups then returns 0,
    // which is still a match, so only negative results are errors.
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> achado(
        pcre2_match_data_create(1, nullptr), pcre2_match_data_free);
    erro = pcre2_match(expressao.get(), Bytes(texto), texto.size(), 0, 0, achado.get(), nullptr);
    if (erro == PCRE2_ERROR_NOMATCH) return std::nullopt;
    if (erro < 0) Falhar(padrao, erro);
    const PCRE2_SIZE* limites = pcre2_get_ovector_pointer(achado.get());
    // For "\d+" in "NF 123" the offsets are 3 and 6, giving "123".
    return texto.substr(limites[0], limites[1] - limites[0]);
}

}  // namespace

bool TkzrGovUtils::ValidarRegex(std::string_view padrao, std::string_view texto) {
    return PrimeiraOcorrencia(padrao, texto).has_value();
}

// No match and an empty match both give an empty text.
std::string TkzrGovUtils::ExtrairRegex(std::string_view padrao, std::string_view texto) {
    return std::string(PrimeiraOcorrencia(padrao, texto).value_or(""));
}

}  // namespace kzr
