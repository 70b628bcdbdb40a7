#pragma once

#include <string>
#include <string_view>

#include "foundation/xml_text.h"
#include "platform/text.h"

namespace kzr {

inline constexpr std::string_view kAbreCData = "<![CDATA[";
inline constexpr std::string_view kFechaCData = "]]>";

/// Whether the text is one CDATA section and nothing else, and so may stand in an element as it is.
inline bool EhUmCData(std::string_view texto) {
    return texto.starts_with(kAbreCData) && texto.find(kFechaCData) == texto.size() - kFechaCData.size();
}

/// Leaves no markup. `EscaparXml` spares the brackets of a CDATA section, which neither an attribute nor a cut could
/// bear, and inside which its entities would be read as they are spelt.
inline std::string EscaparTudo(std::string_view texto) {
    return Substituir(Substituir(EscaparXml(texto), "<", "&lt;"), ">", "&gt;");
}

}  // namespace kzr
