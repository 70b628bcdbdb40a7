#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "brax/report/logo.h"
#include "platform/sheet.h"

namespace kzr::relatorio {

std::string GerarPdf(const std::vector<TFolha>& folhas, const TLogotipo* logotipo);

/// Of the standard Times fonts, by Windows-1252 code, in thousandths of the size; 0 where there is no character.
const std::array<uint16_t, 256>& LargurasDosCaracteres(bool negrito);

}  // namespace kzr::relatorio
