#pragma once

#include <string>

#include "foundation/types.h"
#include "platform/clock.h"

namespace kzr::testes {

/// The KD5 of a sale within São Paulo that passes every business rule: in layout 2.00 or 3.10, as the package asks.
/// Each item is worth 100.00, with ICMS at 18%, PIS and COFINS.
std::string Kd5DaNotaValida(TVersaoEsquema versao, int itens = 1);

/// When that invoice was issued, 2017-03-02 at 10:15. The rules refuse it unless a `TRelogioFixo` is set near this.
TDataHora EmissaoDaNotaValida();

}  // namespace kzr::testes
