#include "brax/validator.h"
#include "nfe/nfe.h"
#include "platform/text.h"
#include "support/peers/scripted_server.h"
#include "support/sandbox.h"

namespace kzr::testes {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

using Auditor = TSandbox;

constexpr char kDoisErros[] = R"(<consStatServ xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00">)"
                              "<tpAmb>3</tpAmb><cUF>34</cUF><xServ>STATUS</xServ></consStatServ>";

TEST_F(Auditor, IsTheHostsAndGetsOnlyTheFoldersThatItLacks) {
    TkzrNFe nfe;
    const auto auditar = [&] { nfe.AuditarXml(kDoisErros, "", "", false, false); };
    EXPECT_EQ(ErroDe(auditar), "EkzrNFeException, Componente Quorvex não instanciado");

    TkzrQuorvex auditor{.DiretorioEsquemas = "Esquemas/vm60"};
    nfe.ComponenteAuditor = &auditor;
    nfe.SetDiretorioTemplates("Meus");
    EXPECT_THAT(ErroDe(auditar),
                HasSubstr("Diretório para regras não encontrado. " + casa_.Caminho() + "Meus/Auditor"));

    SalvarArquivo("[AUDITOR]\nWidthHtml=800", "Meus/Auditor/AuditorConfig.ini");
    auditar();
    EXPECT_EQ(auditor.TotalRejeicao, "2");
    EXPECT_EQ(auditor.DiretorioEsquemas, "Esquemas/vm60");
    EXPECT_EQ(std::pair(auditor.WidthHtml, auditor.HeigthHtml), std::pair(800, 500));
}

TEST_F(Auditor, AnswersInTextWithALineForEachError) {
    const auto laudo =
        TkzrQuorvex{.ExibirRegrasValidacao = true, .DiretorioEsquemas = "Esquemas"}.Validar(kDoisErros, "");
    EXPECT_THAT(Linhas(laudo),
                testing::ElementsAre(StartsWith("Rejeição: Element 'tpAmb'"), StartsWith("Rejeição: Element 'cUF'"),
                                     "Esquema: consStatServ_v4.00.xsd"));
}

TEST_F(Auditor, AsAClientLogsInAndTakesNoFailureForAReport) {
    const TPki pki;
    const TServidorRoteirizado servidor(pki.Servidor(), pki.Raiz(), [](const TPedidoRecebido& pedido) {
        if (!Contem(pedido.Cabecalho, "Basic YW5hOnNlZ3JlZG8=")) return TReacao{RespostaHttp(401)};
        return TReacao{RespostaHttp(200, Contem(pedido.Corpo, "Xml=&") ? "" : "Rejei\xE7\xE3o")};
    });
    TkzrQuorvex auditor{.ModoOperacao = moCliente, .Login = "ana", .Senha = "errada"};
    const auto erro = [&](std::string_view xml) { return ErroDe([&] { auditor.Validar(xml, ""); }); };
    EXPECT_THAT(erro("<a/>"), EndsWith("não foi informado"));
    {
        const TVariavel endereco("KZRNFE_VALIDATOR_URL", "https://validador.example");
        EXPECT_EQ(auditor.Endereco(), "https://validador.example:8181/validadorgui/validar");
    }
    auditor.Servidor = servidor.Url("/", "http");
    EXPECT_THAT(erro("<a/>"), AllOf(HasSubstr("(401)"), testing::Not(HasSubstr("errada"))));
    auditor.Senha = "segredo";
    EXPECT_EQ(auditor.Validar("<a/>", ""), "Rejeição");
    EXPECT_THAT(erro(""), EndsWith("resposta vazia"));
}

}  // namespace
}  // namespace kzr::testes
