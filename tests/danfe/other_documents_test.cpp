/*
 * Reads an event or a summary from XML into a report dataset and compares a handful of its fields,
 * joined with "|", with the exact text expected.
 */
#include "danfe/other_documents.h"

#include "rows.h"

namespace kzr::testes {
namespace {

std::string Carta(int sequencia, std::string_view correcao) {
    return EventoRegistrado(TNotaDeExemplo().Chave(), "110110", sequencia,
                            Format("<xCorrecao>%s</xCorrecao>", correcao));
}

TEST(CorrectionLetterData, IsThatOfTheLastLetter) {
    // The letters come as 1, 3, 2, so the one loaded is that of the highest nSeqEvento, not the
    // last in the text. The "|" inside it is the delimiter passed and turns into a line break.
    EXPECT_EQ(Campos(CarregarCCe(Carta(1, "um") + Carta(3, "a &amp; b|c") + Carta(2, "dois"), "|"),
                     "nSeqEvento xCorrecao nProt xMotivo dhRegEvento CPFCNPJDest"),
              "3|a & b\r\nc|135260000000903|Evento 3 registrado|16/01/2026 09:00:05|11444777000161");
    EXPECT_THAT(Campos(CarregarCCe(Carta(1, std::string(997, '|') + "fim"), "|"), "xCorrecao"),
                testing::EndsWith("fim"));
}

TEST(CancellationData, TellsItsTwoProtocolsApart) {
    const TNotaDeExemplo nota;
    EXPECT_EQ(
        Campos(CarregarCancelamento(Cancelamento(nota), ""),
               "ChaveCancelamento NumProtAutorizacaoNFe NumProtCancelamento Justificativa Motivo"),
        "ID110111" + nota.Chave() + "01|135260000000001|135260000000901|Pedido desfeito por P & Q|Evento 1 registrado");
}

TEST(SummaryData, HasARowForEachSummary) {
    // A number that can't be read gives 0,00, while absent texts and dates stay empty.
    EXPECT_EQ(Campos(CarregarResumo(Resumo({}) + "<resNFe><vNF>x</vNF></resNFe>"), "CNPJ vNF dhEmi dhRecbto"),
              "52998224725|1.500,00|15/01/2026|15/01/2026 10:31:00; |0,00||");
}

}  // namespace
}  // namespace kzr::testes
