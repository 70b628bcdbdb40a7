#pragma once

#include <string>
#include <string_view>
#include <vector>

// A PDF file as programs that we did not write see it. A complaint of theirs fails the test.
namespace kzr::testes {

/// By pdftotext, in the order in which it was written; a form feed ends each page.
std::string TextoDoPdf(std::string_view arquivo);
/// The same, page by page, trimmed.
std::vector<std::string> PaginasDoPdf(std::string_view arquivo);
/// What zbarimg reads on a page, counted from 1, at 300 dpi; sorted.
std::vector<std::string> CodigosDeBarrasDoPdf(std::string_view arquivo, int pagina = 1);

}  // namespace kzr::testes
