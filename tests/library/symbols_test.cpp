#include "platform/text.h"
#include "support/sandbox.h"

namespace kzr::testes {
namespace {

std::string_view UltimaPalavra(std::string_view texto) { return texto.substr(texto.rfind(' ') + 1); }

TEST(Symbols, AreExactlyTheFunctionsOfTheHeader) {
    const auto cabecalho = LerArquivo(NoRepositorio("include/kzrnfe.h"));
    std::vector<std::string_view> declaradas;
    for (const auto linha : Linhas(cabecalho)) {
        if (linha.starts_with("KZR_API ")) declaradas.push_back(UltimaPalavra(linha.substr(0, linha.find('('))));
    }
    // Hosts are built against these names: none may go.
    EXPECT_EQ(declaradas.size(), 102u);

    const auto [codigo, saida] = Executar({"nm", "--dynamic", "--defined-only", KZRNFE_LIBRARY});
    ASSERT_EQ(codigo, 0) << saida;
    std::vector<std::string_view> exportadas;
    for (const auto linha : Linhas(saida)) exportadas.push_back(UltimaPalavra(linha));
    EXPECT_THAT(exportadas, testing::UnorderedElementsAreArray(declaradas));
}

TEST(Symbols, AreDocumentedAsTheHeaderDeclaresThem) {
    const auto [codigo, saida] = Executar({"python3", NoRepositorio("scripts/document-exports")});
    ASSERT_EQ(codigo, 0) << saida;
    EXPECT_EQ(saida, LerArquivo(NoRepositorio("docs/exports.md")))
        << "run scripts/document-exports > docs/exports.md after changing the header";
}

}  // namespace
}  // namespace kzr::testes
