#pragma once

#include <string>
#include <string_view>

namespace kzr {

inline constexpr std::string_view kTituloFisco = "Observações destinadas ao Fisco:";

/// The complementary information, split between its box and the continuation.
struct TTextoDividido {
    /// Each line ends with CR LF.
    std::string Impresso;
    std::string Continuacao;
};

/// Keeps the text's own lines, and cuts a longer one at the last column. Both limits are positive.
TTextoDividido QuebrarInfCpl(std::string_view texto, size_t maxCol, size_t maxRow);
/// Runs the lines together and breaks between words, until the box holds `maxCol` times `maxRow` characters.
TTextoDividido QuebrarTextoAutomatico(std::string_view texto, size_t maxCol, size_t maxRow);

}  // namespace kzr
