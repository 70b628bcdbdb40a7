#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "brax/report/logo.h"
#include "platform/sheet.h"

namespace kzr::relatorio {

/// For the content of an element.
std::string EscaparHtml(std::string_view texto);

/// A page that needs no other file: each sheet is an SVG drawing whose texts can be searched and copied.
std::string GerarHtml(const std::vector<TFolha>& folhas, const TLogotipo* logotipo);

}  // namespace kzr::relatorio
