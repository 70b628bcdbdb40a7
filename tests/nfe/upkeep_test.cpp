// What the component does beside its operations: the usage counts and the refresh of the server lists.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "brax/crypto/digest.h"
#include "nfe/nfe.h"
#include "nfe/telemetry.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "support/peers/scripted_server.h"
#include "support/sandbox.h"

namespace kzr::testes {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::SizeIs;

// Each test runs in a sandbox holding the root certificate and an a.ini whose CNPJ contains a
// quotation mark, so that the posted JSON has to escape it.
struct Upkeep : TSandbox {
    Upkeep() {
        SalvarArquivo(pki.Raiz(), "icp-brasil.pem");
        SalvarArquivo("[NFE]\nCNPJ=11\"22", "a.ini");
    }

    TPki pki;
    // Servidor calls this for each request, so a test must set it before anything can go out:
    // calling an empty std::function throws. It is declared above servidor so that it outlives it.
    std::function<std::string(std::string_view cabecalho)> responder;
    TServidorRoteirizado servidor{pki.Servidor(), pki.Raiz(), [this](const TPedidoRecebido& pedido) {
                                      return TReacao{responder(pedido.Cabecalho)};
                                  }};
    const std::string contadores = "Log/diagnosticmode/nfe/";

    // Loads the settings once with the clock held on that day of March 2024; the day decides which
    // week's file counts the use.
    static void CarregarEm(int dia) {
        const TRelogioFixo relogio(*MontarDataHora(2024, 3, dia));
        TkzrNFe().LoadConfig("a.ini");
    }
};

TEST_F(Upkeep, NoCountIsLostBetweenThreads) {
    {
        // Leaving this block joins the threads, so the total is read only after all 8 × 25 = 200
        // loads have ended.
        std::vector<std::jthread> threads;
        for (int i = 0; i < 8; ++i) {
            threads.emplace_back([] {
                for (int j = 0; j < 25; ++j) CarregarEm(31);
            });
        }
    }
    EXPECT_EQ(TIniFile::Abrir(contadores + "2024-03-6.ini").ReadInteger("DIAGNOSTIC", "LoadConfig", 0), 200);
}

TEST_F(Upkeep, PastWeeksAreDeletedOnlyOncePosted) {
    CarregarEm(1);
    CarregarEm(2);
    CarregarEm(3);
    // 1 and 2 March 2024 are a Friday and a Saturday and share one file; Sunday the 3rd begins
    // another.
    EXPECT_THAT(ListarDiretorio(contadores, "*.ini"), SizeIs(2)) << "nothing is posted without an address";

    const TVariavel endereco("KZRNFE_TELEMETRY_URL", servidor.Url("", "http"));
    // A refused post must keep the old files, so the week of the 10th brings them to three.
    responder = [](auto) { return RespostaHttp(500); };
    CarregarEm(10);
    EXPECT_THAT(ListarDiretorio(contadores, "*.ini"), SizeIs(3));
    EXPECT_THAT(LerArquivo("LogErro/nfe_exception.log"), HasSubstr("enviar dados para telemetria"));

    responder = [](auto) { return RespostaHttp(200); };
    CarregarEm(17);
    EXPECT_THAT(ListarDiretorio(contadores, "*.ini"),
                testing::ElementsAre(CaminhoCompleto(contadores + "2024-03-4.ini")));
    // One post failed on the 10th, and the three past weeks went out on the 17th, which makes
    // four. Entry 1 is therefore the first week's, with its two loads.
    const auto pedidos = servidor.Pedidos();
    ASSERT_THAT(pedidos, SizeIs(4));
    EXPECT_THAT(pedidos[1].Cabecalho, testing::StartsWith("POST /v2/batch "));
    const auto json = nlohmann::json::parse(DecodificarBase64(pedidos[1].Corpo));
    EXPECT_EQ(json["cnpjEmitente"], "11\"22");
    EXPECT_EQ(json["acoes"], nlohmann::json::parse(R"([{"descricao":"LoadConfig","total":2}])"));
}

TEST_F(Upkeep, StaleServerListsAreReplacedOnlyByTwoGoodOnes) {
    const TVariavel endereco("KZRNFE_SERVER_LISTS_URL", servidor.Url("/listas"));
    const auto producao = LerArquivo("nfeServidoresProd.ini");
    const auto homologacao = LerArquivo("nfeServidoresHom.ini");
    TkzrNFe nfe;
    nfe.LoadConfig("a.ini");
    const auto envelhecer = [&](auto idade) {
        for (const auto& lista : {nfe.ArquivoServidoresProd(), nfe.ArquivoServidoresHom()}) {
            std::filesystem::last_write_time(lista, std::filesystem::file_time_type::clock::now() - idade);
        }
    };
    std::string novaHomologacao = "<html>em manutenção</html>";
    // The lambda reads novaHomologacao by reference, so assigning to it later changes what the
    // server sends.
    responder = [&](auto pedido) {
        return RespostaHttp(200,
                            Contem(pedido, "/listas/nfeServidoresProd.zip") ? producao + "; nova" : novaHomologacao);
    };

    envelhecer(3h + 59min);
    nfe.UpdateIniServidores();
    EXPECT_THAT(servidor.Pedidos(), SizeIs(0));

    // At four hours both lists are fetched, but one reply is HTML, so the good one must not be
    // written either.
    envelhecer(4h);
    nfe.UpdateIniServidores();
    EXPECT_THAT(servidor.Pedidos(), SizeIs(2));
    EXPECT_EQ(LerArquivo("nfeServidoresProd.ini"), producao);
    EXPECT_EQ(LerArquivo("nfeServidoresHom.ini"), homologacao);

    // No ageing is needed here: the refused refresh has to leave the lists stale, so this call
    // fetches again.
    novaHomologacao = homologacao + "; nova";
    nfe.UpdateIniServidores();
    EXPECT_EQ(LerArquivo("nfeServidoresProd.ini"), producao + "; nova");
    EXPECT_EQ(LerArquivo("nfeServidoresHom.ini"), novaHomologacao);
}

}  // namespace
}  // namespace kzr::testes
