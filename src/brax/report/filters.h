#pragma once

#include <string>
#include <string_view>

namespace kzr::relatorio {

/// Rewrites a value that is not empty. One that a filter does not understand passes as it is.
using TFiltro = std::string (*)(std::string_view valor, std::string_view argumento);

/// Null when there is no such filter.
TFiltro AcharFiltro(std::string_view nome);

}  // namespace kzr::relatorio
