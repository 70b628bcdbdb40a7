#pragma once

#include <string>
#include <vector>

#include "brax/report/logo.h"
#include "platform/sheet.h"

namespace kzr::relatorio {

/// A page that needs no other file: each sheet is an SVG drawing whose texts can be searched and copied.
std::string GerarHtml(const std::vector<TFolha>& folhas, const TLogotipo* logotipo);

}  // namespace kzr::relatorio
