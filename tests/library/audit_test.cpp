/*
 * Checks the verdicts of AuditarXml, called as a host calls it. Without an address the document is
 * judged by the schema files of the installation and the verdict comes back as JSON, or also as a
 * report opened on the desktop. With an address, from the call or from the environment, the
 * document is posted to that service and its answer is returned.
 */
#include <nlohmann/json.hpp>

#include "platform/format.h"
#include "platform/text.h"
#include "support/fake_desktop.h"
#include "support/host.h"
#include "support/installation.h"
#include "support/peers/scripted_server.h"

namespace kzr::testes {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Compared as a whole text, so an added field or a changed order breaks the tests.
constexpr char kLimpo[] = R"({"valido":true,"erros":[]})";

// The version decides which schema is looked for: 4.00 leads to consStatServ_v4.00.xsd.
std::string Status(std::string_view versao, std::string_view tpAmb = "2") {
    return MarcarRaiz("consStatServ", versao, Concatenar(Marcar("tpAmb", tpAmb), "<cUF>35</cUF><xServ>STATUS</xServ>"));
}

class Audit : public TInstalacao {
protected:
    std::string Auditar(std::string_view xml, int16_t regras = 0, int16_t exibir = 0) const {
        return Chamar(AuditarXml, xml, "", "", regras, exibir, "", ini_);
    }
};

TEST_F(Audit, JudgesAnInvoiceAtEveryStageByTheOfficialSchema) {
    KZR_EXIGIR_REFERENCIA();
    const TNotaDeExemplo nota;
    const auto assinada = nota.Assinada(autoridade_.Emitente);
    // Sending has to come before the list below, which reads the request that the authority
    // received and the file stored for the recipient.
    Chamar(EnviarNFSincrono, "1", assinada, 0, ini_, 1);
    for (const auto& xml : {nota.InfNFe(), assinada, autoridade_.UltimoPedido().Mensagem,
                            LerArquivo("XmlDestinatario/" + nota.Chave() + "-nfe.xml")}) {
        EXPECT_EQ(Auditar(xml), kLimpo) << xml;

        // Two values are spoilt, so two errors are due. One of them is itself the word Rejeição,
        // and the count of 2 below shows that a value quoted in a message does not add to the
        // prefixes.
        const auto resposta =
            Auditar(Substituir(Substituir(xml, "<mod>55<", "<mod>56<"), "<tpNF>1<", "<tpNF>Rejeição<"));
        const auto laudo = nlohmann::json::parse(resposta);
        EXPECT_EQ(laudo["valido"], false);
        ASSERT_EQ(laudo["erros"].size(), 2u) << resposta;
        EXPECT_EQ(laudo["erros"][0]["elemento"], "mod");
        EXPECT_THAT(laudo["erros"][0]["mensagem"].get<std::string>(), AllOf(StartsWith("Rejeição: "), HasSubstr("56")));
        EXPECT_EQ(Contar(resposta, "Rejeição"), 2u);
    }
    EXPECT_THAT(Auditar(nota.NFe()), HasSubstr("Signature"));
}

TEST_F(Audit, FindsTheSchemaOfAnyManualAndNeverPassesWhatItCouldNotCheck) {
    // Passing -1 as regras adds the name of the schema used to the answer.
    for (const auto* versao : {"1.07", "2.00", "3.10", "4.00"}) {
        EXPECT_EQ(Auditar(Status(versao), -1),
                  Format(R"({"valido":true,"erros":[],"esquema":"consStatServ_v%s.xsd"})", versao));
    }
    for (const auto* texto : {"", "<a>", "<!DOCTYPE a [<!ENTITY e SYSTEM 'nfeConfig.ini'>]><a>&e;</a>"}) {
        EXPECT_THAT(Auditar(texto), HasSubstr("Rejeição: XML inválido")) << texto;
    }
    // A schema that is not found raises an exception, so it cannot be taken for a clean verdict.
    EXPECT_THAT(ErroDe([&] { Auditar(Status("9.00")); }), HasSubstr("não encontrado: consStatServ_v9.00.xsd"));
    Configurar("DiretorioEsquemas", "Falta");
    EXPECT_THAT(ErroDe([&] { Auditar(Status("4.00")); }), HasSubstr("não encontrado: consStatServ_v4.00.xsd"));
}

TEST_F(Audit, ShowsTheReportWithoutTheDocumentsMarkup) {
    const TAreaDeTrabalho area;
    area.Instalar("xdg-open");
    Auditar(Status("4.00", "&lt;script>"), 0, 256);
    EXPECT_THAT(area.Argumentos("xdg-open"), EndsWith(".html\n"));
    EXPECT_THAT(LerArquivo(area.Recebido("xdg-open")),
                AllOf(HasSubstr(">Rejeição: Element 'tpAmb'"), HasSubstr("500px"), HasSubstr("&lt;script>"),
                      Not(HasSubstr("<script"))));
}

TEST_F(Audit, AsksTheServiceThatTheCallOrTheDeploymentNames) {
    const TServidorRoteirizado servidor(
        autoridade_.Pki.Servidor(), autoridade_.Pki.Raiz(), [](const TPedidoRecebido& pedido) {
            // The path stands between the first two blanks of the request line; echoing it shows
            // which address was asked.
            return TReacao{RespostaHttp(200, "Rejeição em " + std::string(Entre(pedido.Cabecalho, " ", " ")))};
        });
    const TVariavel endereco("KZRNFE_VALIDATOR_URL", servidor.Url(""));
    // The variable holds just the base, to which the service's path is added.
    EXPECT_EQ(Auditar("<a/>"), "Rejeição em /validadorgui/validar");
    // An address given in the call wins over the variable and is used with its own path.
    EXPECT_EQ(Chamar(AuditarXml, "<a>é&amp;</a>", "b", servidor.Url("/outro"), 1, 0, "", ini_), "Rejeição em /outro");
    EXPECT_THAT(servidor.Pedidos().back().Corpo,
                StartsWith("Xml=%3Ca%3E%C3%A9%26amp%3B%3C%2Fa%3E&Complemento=b&CodigoProduto=1&Estagio=1&TipoResposta=1"
                           "&LinguagemResposta=1&ExibirRegrasValidacao=1"));
}

}  // namespace
}  // namespace kzr::testes
