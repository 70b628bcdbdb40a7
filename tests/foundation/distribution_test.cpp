#include "brax/crypto/signature.h"
#include "brax/xml/document.h"
#include "foundation/access_key.h"
#include "foundation/exceptions.h"
#include "foundation/invoice_distribution.h"
#include "foundation/paired_distribution.h"
#include "foundation/templates.h"
#include "foundation/xml_logs.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "support/authority/sample_invoice.h"
#include "support/sandbox.h"

namespace kzr::testes {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr auto kRecibo = "351000000000001";

std::string Documento(std::string_view raiz, std::string_view conteudo) {
    return Format(R"(<%s xmlns="%s" versao="4.00">%s</%s>)", raiz, kNamespaceNFe, conteudo, raiz);
}

/// The digest of an invoice's `infNFe`, as it stands in a batch.
std::string Digest(std::string_view chave, std::string_view conteudo) {
    const auto infNFe =
        Format(R"(<infNFe xmlns="%s" Id="NFe%s" versao="4.00">%s</infNFe>)", kNamespaceNFe, chave, conteudo);
    return CalcularDigestValue(TDocumentoXml(infNFe).Raiz());
}

/// An invoice whose signature holds the digest of what it says.
std::string Nota(std::string_view chave, std::string_view conteudo = {}) {
    return Format(
        R"(<NFe><infNFe Id="NFe%s" versao="4.00">%s</infNFe><Signature xmlns="http://www.w3.org/2000/09/xmldsig#">)"
        "<DigestValue>%s</DigestValue></Signature></NFe>",
        chave, conteudo, Digest(chave, conteudo));
}

std::string Protocolo(std::string_view chave, int cStat, std::string_view digest) {
    return Format(
        "<protNFe><infProt><chNFe>%s</chNFe><nProt>135260000000001</nProt><digVal>%s</digVal><cStat>%d</cStat>"
        "</infProt></protNFe>",
        chave, digest, cStat);
}

struct Distribution : TSandbox {
    const std::string a = TNotaDeExemplo{1}.Chave();
    const std::string b = TNotaDeExemplo{2}.Chave();
    const std::string c = TNotaDeExemplo{3}.Chave();
    const std::string d = TNotaDeExemplo{4}.Chave();
    TkzrNFeXmlDestinatario gerador{TkzrNFeTemplates::GetTemplate(vm60, "SP", "envioxml_dest.xml"), "Dest", "Log"};

    static void Enviar(std::string_view notas, std::initializer_list<std::string_view> indices) {
        SalvarArquivo(Documento("enviNFe", notas), "Log/lote.xml");
        for (const auto numero : indices) GravarIndiceLote("Dest", numero, "lote.xml");
    }

    static std::vector<std::string> Arquivos() {
        std::vector<std::string> nomes;
        for (const auto& caminho : ListarDiretorio("Dest")) nomes.emplace_back(ExtrairNomeArquivo(caminho));
        return nomes;
    }
};

TEST_F(Distribution, ARealInvoiceRebuiltFromItsLogsStillVerifies) {
    KZR_EXIGIR_REFERENCIA();
    const auto real = LerArquivo(NaReferencia("invoices/4.00-simples-signed.xml"));
    const auto nota = Concatenar("<NFe ", Entre(real, "<NFe ", "</NFe>"), "</NFe>");
    const auto chave = ChaveDoXml(nota);
    Enviar(nota, {chave});
    gerador.LogRetorno = Documento("retConsSitNFe", Concatenar("<protNFe ", Entre(real, "<protNFe ", "</nfeProc>")));
    gerador.GerarXmlDestinatario(chave);

    const auto proc = LerArquivo("Dest/" + chave + "-nfe.xml");
    EXPECT_THAT(proc, HasSubstr(nota));
    EXPECT_TRUE(AssinaturaConfere(proc));
    EXPECT_TRUE(ValidoNoEsquemaOficial(proc, "4.00-pl009/procNFe_v4.00.xsd"));
}

TEST_F(Distribution, TheRealAnswersAreRead) {
    KZR_EXIGIR_REFERENCIA();
    for (const auto* nome : {"answers/retConsReciNFe-104-100.xml", "answers/retEnviNFe-104-100.xml"}) {
        const auto chaves = TkzrNFeXMLLogs::ListarChavesPorStatus(NaReferencia(nome), 100, "Log");
        ASSERT_EQ(chaves.size(), 1) << nome;
        EXPECT_THAT(TkzrNFeXMLLogs::ObterProtocoloDoLog(chaves[0], NaReferencia(nome), "Log"), HasSubstr("<nProt>"));
    }
    EXPECT_THAT(ObterRetEvento(LerArquivo(NaReferencia("answers/retEnvEvento-128-573.xml"))),
                HasSubstr("<cStat>573</cStat>"));
}

TEST_F(Distribution, AReceiptFilesEachInvoiceByItsVerdict) {
    // The first invoice refers to the second, and must not be taken for it.
    const auto referencia = "<refNFe>" + b + "</refNFe>";
    Enviar(Nota(a, referencia) + Nota(b) + Nota(c) + Nota(d), {kRecibo, a, b, c, d});
    gerador.LogRetornoRecibo =
        Documento("retConsReciNFe", Protocolo(a, 100, Digest(a, referencia)) + Protocolo(b, 150, Digest(b, "")) +
                                        Protocolo(c, 302, Digest(c, "")) + Protocolo(d, 539, Digest(d, "")));
    int avisos = 0;
    gerador.Notificacao = [&](auto) { ++avisos; };
    gerador.GerarXmlDestinatario(kRecibo);

    EXPECT_THAT(Arquivos(), ElementsAre(a + "-nfe.xml", b + "-nfe.xml", d, "Erro-" + c));
    EXPECT_THAT(LerArquivo("Dest/" + b + "-nfe.xml"),
                AllOf(HasSubstr(Digest(b, "") + "</DigestValue>"), Not(HasSubstr(a))));
    EXPECT_THAT(LerArquivo("Dest/Erro-" + c), HasSubstr("O xml não está autorizado, cstat de retorno: 302"));
    EXPECT_EQ(avisos, 3);
}

TEST_F(Distribution, AnInvoiceGetsItsOwnProtocolAndKeepsItsTruePair) {
    gerador.LogRetorno = Documento("retEnviNFe", Protocolo(a, 100, Digest(a, "")) + Protocolo(b, 100, Digest(b, "")));
    Enviar(Nota(b), {b});
    gerador.GerarXmlDestinatario(b);
    const auto certo = LerArquivo("Dest/" + b + "-nfe.xml");
    EXPECT_THAT(certo, HasSubstr("<digVal>" + Digest(b, "") + "</digVal>"));

    // The batch log now holds the key signed anew, and the invoice that the protocol authorised is in no log.
    Enviar(Nota(b, "<natOp>outra</natOp>"), {b});
    EXPECT_THAT(ErroDe([&] { gerador.GerarXmlDestinatario(b); }), HasSubstr("Nenhuma NF-e da chave " + b));
    EXPECT_EQ(LerArquivo("Dest/" + b + "-nfe.xml"), certo);
    EXPECT_TRUE(ArquivoExiste("Dest/" + b));

    Enviar(Nota(c), {c});
    EXPECT_THAT(ErroDe([&] { gerador.GerarXmlDestinatario(c); }), HasSubstr("NFe Id: " + c + " não encontrada"));
}

TEST_F(Distribution, ACancellationIsPairedWithItsOwnSuccessfulAnswer) {
    const auto pedido =
        Documento("envEvento", Format(R"(<evento><infEvento Id="ID110111%s12"><chNFe>%s</chNFe>)"
                                      "<tpEvento>110111</tpEvento><nSeqEvento>12</nSeqEvento></infEvento></evento>",
                                      a, a));
    const auto retorno = [](std::string_view chave, int tipo, int cStat) {
        return Format(
            "<retEvento><infEvento><cStat>%d</cStat><chNFe>%s</chNFe><tpEvento>%d</tpEvento></infEvento></retEvento>",
            cStat, chave, tipo);
    };
    const auto gerar = [&](std::string_view chave, std::string_view retornos) {
        GerarXmlCancelamentoDestinatario(chave, pedido, Documento("retEnvEvento", retornos), "nova/pasta/can.xml",
                                         {"Log", "", "SP", vm60});
    };
    EXPECT_THAT(ErroDe([&] { gerar(b, retorno(a, 110111, 135)); }), HasSubstr("ID informado não confere"));
    EXPECT_THAT(ErroDe([&] { gerar(a, retorno(b, 110111, 135)); }), HasSubstr("log de retorno de cancelamento."));
    EXPECT_THAT(ErroDe([&] { gerar(a, retorno(a, 110110, 135) + retorno(a, 110111, 573)); }),
                HasSubstr("Não se trata de"));
    EXPECT_FALSE(ArquivoExiste("nova/pasta/can.xml"));

    gerar(a, retorno(a, 110110, 135) + retorno(a, 110111, 155));
    EXPECT_THAT(LerArquivo("nova/pasta/can.xml"), AllOf(HasSubstr("</evento><retEvento"), HasSubstr("<cStat>155<")));
}

}  // namespace
}  // namespace kzr::testes
