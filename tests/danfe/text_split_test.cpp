/*
 * Checks two ways of splitting the additional text into what fits the box, Impresso, and the rest,
 * Continuacao. Resumir joins both parts into one short string that shows breaks and heading.
 */
#include "danfe/text_split.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace kzr::testes {
namespace {

constexpr std::string_view kTitulo = "CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES\r\n";

/// With "|" for a line break and ">" for the continuation's heading.
std::string Resumir(const TTextoDividido& texto) {
    return Substituir(texto.Impresso + Substituir(texto.Continuacao, kTitulo, ">"), kCrLf, "|");
}

TEST(AdditionalText, IsCutAtTheLastColumn) {
    EXPECT_EQ(Resumir(QuebrarInfCpl("", 4, 2)), "");
    EXPECT_EQ(Resumir(QuebrarInfCpl("açãoação", 4, 2)), "ação|ação|");
    // A lone CR or LF ends a line. The empty first line uses one of the two rows, abcd the other,
    // and the rest goes on uncut under the heading.
    EXPECT_EQ(Resumir(QuebrarInfCpl("\rabcdefghij\nk", 4, 2)), "|abcd|>efghij|k|");
}

TEST(AdditionalText, IsWrappedBetweenWords) {
    EXPECT_EQ(Resumir(QuebrarTextoAutomatico("", 8, 3)), "");
    EXPECT_EQ(Resumir(QuebrarTextoAutomatico("um\r\ndois  três", 10, 3)), "um dois |três  |");
    // Breaks in the text become blanks, except around the line for the Fisco, which keeps a row to
    // itself.
    EXPECT_EQ(Resumir(QuebrarTextoAutomatico("aaa bbb ccc ddd eee\rObservações destinadas ao Fisco:\rf", 8, 3)),
              "aaa bbb |ccc ddd |>eee |Observações destinadas ao Fisco:|f  ");
    // A word longer than the column stays whole.
    EXPECT_EQ(Resumir(QuebrarTextoAutomatico("inconstitucional", 4, 2)), "inconstitucional ");
}

TEST(AdditionalText, LosesNothingWhateverTheLimits) {
    constexpr std::string_view kTexto = "Pedido 123 entregue\rna doca nº 4\r\rconforme-o-combinado-em-março e só";
    const auto letras = [](std::string texto) {
        // Wrapping may move blanks and breaks, so just the other characters are compared.
        std::erase_if(texto, [](char c) { return EhBranco(c) || c == '|' || c == '>'; });
        return texto;
    };
    for (const auto quebrar : {QuebrarInfCpl, QuebrarTextoAutomatico}) {
        for (size_t colunas = 1; colunas < 40; ++colunas) {
            for (size_t linhas = 1; linhas < 9; ++linhas) {
                ASSERT_EQ(letras(Resumir(quebrar(kTexto, colunas, linhas))), letras(std::string(kTexto)));
            }
        }
    }
}

}  // namespace
}  // namespace kzr::testes
