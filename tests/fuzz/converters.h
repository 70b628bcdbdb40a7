#pragma once

#include <string_view>

#include "datasets/converter.h"
#include "foundation/enum_texts.h"
#include "foundation/toolbox.h"
#include "fuzz/harness.h"
#include "platform/text.h"

namespace kzr::fuzz {

/// As a host converts a batch for the latest schema package.
inline void Converter(std::string_view texto, TModalidade modalidade) {
    const TkzrNFeConverter conversor{Concatenar("Templates/", PastaVersao(VersaoEsquemaToVersaoManual(pl_010e)))};
    conversor.Converter(texto, "4.00", modalidade, pl_010e, false);
}

}  // namespace kzr::fuzz
