/*
 * Compares the two server lists, for production and homologation, with published tables in the
 * reference folder. The tables are turned into a lookup of addresses and a list of sections, and
 * from these the values of ten keys are worked out for each section of each list.
 */
#include <map>

#include "platform/ini_file.h"
#include "platform/text.h"
#include "support/sandbox.h"

namespace kzr::testes {
namespace {

using ListasDeServidores = TSandbox;

/// The rows of a table of the reference folder, without its heading.
std::vector<std::vector<std::string>> Tabela(std::string_view nome) {
    const auto texto = LerArquivo(NaReferencia(nome));
    std::vector<std::vector<std::string>> linhas;
    for (const auto linha : Linhas(texto)) {
        const auto campos = Dividir(linha, "\t");
        // Copies the fields into strings of their own, as texto goes away with this function.
        linhas.emplace_back(campos.begin(), campos.end());
    }
    // The heading must be there: begin() + 1 needs at least one row.
    return {linhas.begin() + 1, linhas.end()};
}

TEST_F(ListasDeServidores, GiveEachSectionThePublishedAddressesOfItsAuthorisers) {
    KZR_EXIGIR_REFERENCIA();
    std::map<std::array<std::string, 3>, std::string> publicados;
    // Authoriser, environment and service lead to the address in the sixth column; for a repeated
    // trio the last row wins.
    for (const auto& linha : Tabela("endpoints.tsv")) publicados[{linha[0], linha[1], linha[2]}] = linha[5];
    // Each section with its authoriser and the one that keeps its register.
    std::vector<std::array<std::string, 3>> secoes{{"AN", "AN"}, {"SVCAN", "SVCAN"}, {"SVCRS", "SVCRS"}};
    for (const auto& estado : Tabela("authorisers.tsv")) secoes.push_back({estado[0], estado[2], estado[5]});

    for (const auto& [arquivo, ambiente] :
         {std::pair{"nfeServidoresProd.ini", "production"}, {"nfeServidoresHom.ini", "homologation"}}) {
        const auto lista = TIniFile::Abrir(arquivo);
        for (const auto& [secao, autorizador, cadastro] : secoes) {
            // Indexing the map with an unknown trio gives an empty string, so a service without a
            // published address is expected to be empty in the list. That covers the register of
            // AN, whose third name is left blank. The GTIN address is that of production in both
            // lists.
            const std::pair<std::string, std::string> esperados[] = {
                {"NfeStatusServico4", publicados[{autorizador, ambiente, "status"}]},
                {"NfeRecepcao4", publicados[{autorizador, ambiente, "authorisation"}]},
                {"NfeRetRecepcao4", publicados[{autorizador, ambiente, "receipt-query"}]},
                {"NfeConsulta4", publicados[{autorizador, ambiente, "invoice-query"}]},
                {"NfeInutilizacao4", publicados[{autorizador, ambiente, "voiding"}]},
                {"nfeRecepcaoEvento4", publicados[{autorizador, ambiente, "events"}]},
                {"CadConsulta4", publicados[{cadastro, ambiente, "register-query"}]},
                {"CadConsulta4Soap", EhUmDe(cadastro, {"", "-", "MT"}) ? "" : "2"},
                {"nfeConsultaDFe", publicados[{"AN", ambiente, "distribution"}]},
                {"GTINConsulta1", publicados[{"SVRS", "production", "gtin-query"}]},
            };
            for (const auto& [chave, valor] : esperados) {
                EXPECT_EQ(lista.ReadString(secao, chave), valor) << arquivo << " [" << secao << "] " << chave;
            }
        }
    }
}

}  // namespace
}  // namespace kzr::testes
