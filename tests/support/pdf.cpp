/*
 * Runs pdftotext, pdftoppm and zbarimg on a PDF and returns what they found, passing their results
 * through files in a private folder.
 */
#include "support/pdf.h"

#include <algorithm>

#include "platform/paths.h"
#include "platform/text.h"
#include "support/sandbox.h"

namespace kzr::testes {

std::string TextoDoPdf(std::string_view arquivo) {
    const TDiretorioPrivado pasta;
    const auto texto = pasta.Caminho() + "texto";
    // Executar joins both output streams, so a mere warning from pdftotext fails the test too.
    EXPECT_EQ(Executar({"pdftotext", "-raw", "-nodiag", CaminhoCompleto(arquivo), texto}).saida, "");
    return LerBytes(texto);
}

std::vector<std::string> PaginasDoPdf(std::string_view arquivo) {
    const auto texto = TextoDoPdf(arquivo);
    std::vector<std::string> paginas;
    for (const auto pagina : Dividir(texto, "\f")) paginas.emplace_back(Trim(pagina));
    // The form feed ends a page rather than separating two, so "a\fb\f" splits into "a", "b" and
    // an empty piece, which is dropped here.
    if (!paginas.empty()) paginas.pop_back();
    return paginas;
}

std::vector<std::string> CodigosDeBarrasDoPdf(std::string_view arquivo, int pagina) {
    const TDiretorioPrivado pasta;
    const auto imagem = pasta.Caminho() + "pagina";
    const auto numero = std::to_string(pagina);
    EXPECT_EQ(
        Executar({"pdftoppm", "-r", "300", "-gray", "-singlefile", "-f", numero, CaminhoCompleto(arquivo), imagem})
            .codigo,
        0);
    const auto lidos =
        Executar({"zbarimg", "--quiet", "--raw", "--nodbus", "-Sdisable", "-Scode128.enable", imagem + ".pgm"}).saida;
    const auto linhas = Linhas(lidos);
    std::vector<std::string> codigos(linhas.begin(), linhas.end());
    std::ranges::sort(codigos);
    return codigos;
}

}  // namespace kzr::testes
