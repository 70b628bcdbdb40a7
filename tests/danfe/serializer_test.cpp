/*
 * Turns report datasets into JSON and checks two things: the exact text, on a tiny structure with
 * one detail, and the shape, on a full invoice. For the shape the JSON is parsed again and
 * Descrever boils each dataset down to a short string, so that a field added or lost shows as a
 * changed number.
 */
#include "danfe/serializer.h"

#include <nlohmann/json.hpp>

#include "danfe/invoice_data.h"
#include "support/printable.h"

namespace kzr::testes {
namespace {

TEST(ReportJson, NestsTheDetailsAndGivesAnEmptyDatasetOneBlankRow) {
    constexpr TCampoRelatorio kCampos[] = {{"N", 9}};
    const TEstruturaDataSet estrutura("Mestre", kCampos, {}, {{"Filho", kCampos, "N"}});
    TkzrDataSet dados(estrutura);
    dados.Incluir().Definir("N", "\"\\/ç\r\n\x01");
    EXPECT_EQ(
        DatasetsToJson(dados),
        R"([{"Items":[[{"Name":"N","Size":9,"Type":"string","Value":"\"\\\/ç\r\n\u0001"},{"IndexFieldNames":"N;N",)"
        R"("Items":[[{"Name":"N","Size":9,"Type":"string","Value":""}]],"MasterFields":"N","Name":"Filho",)"
        R"("Type":"dataset"}]],"Name":"Mestre"}])");
}

/// The name of a dataset, its index, its number of fields, and its details between brackets.
std::string Descrever(const nlohmann::json& dataset) {
    std::vector<std::string> detalhes;
    // The first row is enough to count the fields, and an empty dataset has one too, the blank
    // one.
    const auto& linha = dataset["Items"][0];
    for (const auto& membro : linha) {
        if (membro["Type"] == "dataset") detalhes.push_back(Descrever(membro));
    }
    // Details sit among the fields of the row, so they are taken off the count; "-" stands for no
    // index.
    const auto nome = Format("%s %s %d", dataset.value("Name", ""), dataset.value("IndexFieldNames", "-"),
                             linha.size() - detalhes.size());
    return detalhes.empty() ? nome : nome + " [" + JuntarStrings(", ", detalhes) + "]";
}

TEST(ReportJson, HoldsTheDatasetsThatTemplatesExpectOfEachManual) {
    const auto descrever = [](TVersaoManual versao) {
        return Descrever(nlohmann::json::parse(
            DatasetsToJson(TkzrNFeDanfeDados::Criar(versao)->CarregarDados(ComProtocolo({}))))[0]);
    };
    // The first %s takes the items' field count and details, the second the payments, which vm50a
    // lacks.
    constexpr auto kForma =
        "Dados - 136 [vol nNF 7, DadosNFeReferenciada nNF 3, DadosNF1AReferenciada nNF 7, "
        "DadosNFProdutorRuralReferenciada nNF 8, DadosCupomFiscalReferenciado nNF 4, DadosCTeReferenciado nNF 2, "
        "DadosItens nNF;Item %s, DadosCobranca nNF;NumDuplicata 5, DadosFatura nNF 5, %s"
        "DadosLocalRetirada nNF 16, DadosLocalEntrega nNF 16, DadosObsCont nNF 3]";
    EXPECT_EQ(descrever(vm50a), Format(kForma, "69 [DadosLotesMedicamento Item 6, DadosVeiculosNovos Item 25]", ""));
    EXPECT_EQ(
        descrever(vm60),
        Format(kForma,
               "89 [DadosLotesRastreabilidade Item 6, DadosVeiculosNovos Item 25, DadosDeclaracoesImportacao Item 17]",
               "DadosPagamento nNF 9, "));
}

}  // namespace
}  // namespace kzr::testes
