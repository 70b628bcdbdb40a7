#pragma once

#include <string_view>

#include "brax/gov_utils.h"
#include "datasets/converter.h"
#include "foundation/enum_texts.h"
#include "foundation/toolbox.h"
#include "fuzz/harness.h"
#include "platform/text.h"

namespace kzr::fuzz {

/// As a host converts a batch for the latest schema package. Whatever the values hold, each invoice comes out as one
/// line that is a whole `infNFe` element and nothing else.
inline void Converter(std::string_view texto, TModalidade modalidade) {
    const TkzrNFeConverter conversor{Concatenar("Templates/", PastaVersao(VersaoEsquemaToVersaoManual(pl_010e)))};
    const auto notas = conversor.Converter(texto, "4.00", modalidade, pl_010e, false);
    for (const auto nota : Linhas(notas)) {
        Exigir(nota.starts_with("<infNFe ") && TkzrGovUtils::XmlValido(nota), "each invoice is one infNFe element",
               nota);
    }
}

}  // namespace kzr::fuzz
