#pragma once

#include <string_view>

namespace kzr {

/// Shows a document, such as a "pdf" or an "html", in the desktop's viewer. Raises `EkzrBraxError`.
void MostrarNoVisualizador(std::string_view conteudo, std::string_view extensao);

}  // namespace kzr
