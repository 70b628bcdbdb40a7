/*
 * Tests the rebuilding of distribution files from a logged request and the authority's answer, and
 * the validation of such files. Invoices and a voiding are first sent to the simulated authority,
 * which gives both the logs and the files in XmlDestinatario that serve as the expected result.
 * Rebuilt documents are compared with those files, checked against the schema and verified by
 * signature. The validation tests then alter an authorised invoice in one respect at a time and
 * check which message comes back, and finally compare the verdict on reference invoices with that
 * of a separate verifier.
 */
#include "platform/format.h"
#include "platform/text.h"
#include "support/host.h"
#include "support/installation.h"

// The events' documents are rebuilt where each is sent, in events_test.cpp.
namespace kzr::testes {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

class Distribution : public TInstalacao {
protected:
    // Number 2 keeps its key apart from that of the default sample, which travels in the same lot
    // in the first test.
    const TNotaDeExemplo nota_{.Numero = 2};
    const std::string arquivo_ = "XmlDestinatario/" + nota_.Chave() + "-nfe.xml";
};

TEST_F(Distribution, InvoiceIsRebuiltFromEachKindOfAnswer) {
    KZR_EXIGIR_REFERENCIA();
    // The wanted invoice is the second in the lot, so a rebuild that took the first one instead of
    // matching the key would fail.
    const auto lote = TNotaDeExemplo{}.Assinada(autoridade_.Emitente) + nota_.Assinada(autoridade_.Emitente);
    const std::string recibo(Entre(Chamar(EnviarNF, "1", lote, 0, ini_, 1), "<nRec>", "<"));
    const auto processado = Chamar(ConsultarRecibo, recibo, ini_, 1);
    const auto situacao = Chamar(ConsultarNF, nota_.Chave(), ini_, 1);
    const auto envio = UltimoArquivoDeLog("env-lot");

    // The answer is given once as the path of a log file and twice as text: the receipt query,
    // which covers the lot, and the status query, which covers one invoice.
    for (const auto& retorno : {UltimoArquivoDeLog("pro-rec"), processado, situacao}) {
        // Without this, the file of the round before could satisfy the comparison with the
        // returned XML.
        ApagarArquivo("refeita.xml");
        const auto xml = Chamar(GerarXMLEnvioDestinatario, nota_.Chave(), envio, retorno, "refeita.xml", ini_);
        EXPECT_EQ(Trim(LerBytes("refeita.xml")), xml);
        // The signed part must equal the filed one byte for byte, since re-serialising it could
        // break the signature.
        EXPECT_EQ(Entre(xml, "<NFe", "</NFe>"), Entre(LerBytes(arquivo_), "<NFe", "</NFe>"));
        EXPECT_THAT(xml, HasSubstr("<chNFe>" + nota_.Chave()));
        EXPECT_TRUE(ValidoNoEsquemaOficial(xml, "4.00-pl010/procNFe_v4.00.xsd"));
        EXPECT_TRUE(AssinaturaConfere(xml));
    }
    EXPECT_EQ(FalhaDe(GerarXMLEnvioDestinatario, nota_.Chave(), envio, "", "", ini_),
              "EkzrCheckParams, Log de consulta de Recibo não informado");
}

TEST_F(Distribution, VoidingIsRebuiltForItsOwnIdOnly) {
    Chamar(InutilizarNF, "", "26", kCnpjEmitente, "55", "1", "10", "12", "Numeros pulados por engano", ini_, 1);
    const auto pedido = UltimoArquivoDeLog("ped-inu");
    const auto retorno = autoridade_.UltimoPedido().Retorno;
    // The Id comes from the logged request, so the first call asks for the voiding that the log
    // really holds; "ID41" below matches nothing in it.
    const std::string id(Entre(LerArquivo(pedido), "Id=\"", "\""));
    EXPECT_EQ(Chamar(GerarXMLInutilizacaoDestinatario, id, pedido, retorno, "", ini_),
              LerBytes(ListarDiretorio("XmlDestinatario").at(0)));
    EXPECT_THAT(FalhaDe(GerarXMLInutilizacaoDestinatario, "ID41", pedido, retorno, "", ini_), HasSubstr("não confere"));
}

TEST_F(Distribution, ValidationChecksTheSchemaAndThatTheProtocolIsTheInvoices) {
    KZR_EXIGIR_REFERENCIA();
    Chamar(EnviarNFSincrono, "1", nota_.Assinada(autoridade_.Emitente), 0, ini_, 1);
    const auto xml = LerArquivo(arquivo_);
    // Besides returning the messages, checks that the two results agree: the verdict is true
    // exactly when no error text was handed out.
    const auto achados = [&](const std::string& documento) {
        char16_t* erros = nullptr;
        const bool valido = Chamar(ValidarArquivoXmlDestinatario, documento, &erros, ini_);
        EXPECT_EQ(valido, erros == nullptr);
        return Recebido(erros);
    };
    // The first argument may be the XML itself or the path of a file that holds it.
    EXPECT_EQ(achados(xml), "");
    EXPECT_EQ(achados(arquivo_), "");
    // Only the protocol's digest changes, and the closing tag is kept, so the document stays well
    // formed and the mismatch is the single finding.
    EXPECT_EQ(achados(Substituir(xml, Concatenar("<digVal>", Entre(xml, "<digVal>", "<")), "<digVal>AAAA")),
              "O DigestValue da nota assinada, difere do digVal do protocolo processado\r\n");
    EXPECT_THAT(achados(Substituir(xml, "<mod>55", "<mod>99")), AllOf(HasSubstr("mod"), EndsWith("\r\n")));
    EXPECT_NE(achados(""), "");
    // A caller that wants just the verdict may pass null for the messages.
    EXPECT_FALSE(Chamar(ValidarArquivoXmlDestinatario, "falta.xml", nullptr, ini_));
}

/// What the validation finds of a distribution document, one message on each line.
std::string Achados(const std::string& xml, const std::string& ini) {
    char16_t* erros = nullptr;
    Chamar(ValidarArquivoXmlDestinatario, xml, &erros, ini);
    return Recebido(erros);
}

/// The document with one character of its SignatureValue changed; as it was when it has none.
std::string ComOutraAssinatura(std::string xml) {
    constexpr std::string_view kValor = "<SignatureValue>";
    if (const size_t posicao = xml.find(kValor); posicao != xml.npos) {
        // Changes the ninth character of the value, and to another Base64 letter: an 'A' becomes
        // 'B' and anything else becomes 'A'. The text therefore always differs, while its length
        // and alphabet remain valid.
        char& caractere = xml[posicao + kValor.size() + 8];
        caractere = caractere == 'A' ? 'B' : 'A';
    }
    return xml;
}

constexpr auto kDigValDifere = "O DigestValue da nota assinada, difere do digVal do protocolo processado";
constexpr auto kDigestDifere = "O infNFe da nota assinada não confere com o DigestValue da sua assinatura";
constexpr auto kAssinaturaDifere = "A assinatura da nota não confere com o certificado que ela traz";
constexpr auto kChaveDifere = "O chNFe do protocolo processado difere da chave da nota assinada";

TEST_F(Distribution, ValidationRefusesWhatWasNotSignedAndAuthorisedAsItStands) {
    KZR_EXIGIR_REFERENCIA();
    Chamar(EnviarNFSincrono, "1", nota_.Assinada(autoridade_.Emitente), 0, ini_, 1);
    const auto xml = LerArquivo(arquivo_);
    const auto outra = TNotaDeExemplo{.Numero = 3}.Chave();
    // Raised and signed anew, by a certificate that the forger holds, with the real digest in a comment before it.
    const auto reassinada = Chamar(AssinarNota, Substituir(nota_.InfNFe(), "<vNF>10.00<", "<vNF>99999.00<"), ini_, 1);
    // A plain text search for the first DigestValue would find the one in this comment, which
    // equals the protocol's digVal, and would accept the document.
    const auto disfarce =
        Format("<!--<Signature><DigestValue>%s</DigestValue></Signature>-->", Entre(xml, "<DigestValue>", "<"));
    // Keeps what stands before "<NFe" and after "</NFe>", which includes the authority's protocol,
    // and puts the newly signed invoice between them.
    const auto forjada =
        Concatenar(xml.substr(0, xml.find("<NFe")), Substituir(reassinada, "<Signature", disfarce + "<Signature"),
                   xml.substr(xml.find("</NFe>") + std::string_view("</NFe>").size()));
    // Xml is the altered document and Achados lists the messages it must cause; each of the other
    // messages must be absent.
    const struct {
        std::string Xml;
        std::vector<std::string> Achados;
    } casos[] = {
        // Raised and renamed after signing: its digest still reads as the protocol's.
        {Substituir(Substituir(xml, "<vNF>10.00<", "<vNF>99999.00<"), "EMITIDA EM AMBIENTE", "EMITIDA POR OUTRO"),
         {kDigestDifere}},
        {ComOutraAssinatura(xml), {kAssinaturaDifere}},
        {Substituir(xml, Concatenar("<chNFe>", nota_.Chave()), Concatenar("<chNFe>", outra)), {kChaveDifere}},
        {forjada, {kDigValDifere}},
    };
    for (const auto& [documento, esperados] : casos) {
        const auto achados = Achados(documento, ini_);
        for (const auto* mensagem : {kDigValDifere, kDigestDifere, kAssinaturaDifere, kChaveDifere}) {
            // Tests both directions: a message must appear when listed and must not when unlisted,
            // so one alteration cannot hide behind the finding of another.
            EXPECT_EQ(Contem(achados, mensagem), std::ranges::count(esperados, mensagem) > 0) << mensagem << achados;
        }
    }
    EXPECT_EQ(Achados(xml, ini_), "");
}

// The verdict of an independent verifier on real invoices, as they came and as they would be forged.
TEST_F(Distribution, ValidationJudgesSignaturesAsXmlsecDoes) {
    KZR_EXIGIR_REFERENCIA();
    for (const auto& arquivo : ListarDiretorio(NaReferencia("invoices"), "*.xml")) {
        const auto xml = LerArquivo(arquivo);
        // The second variant puts a 1 before the total, so 10.00 would read 110.00. The third
        // damages the signature value.
        for (const auto& documento : {xml, Substituir(xml, "<vNF>", "<vNF>1"), ComOutraAssinatura(xml)}) {
            const auto achados = Achados(documento, ini_);
            // Only the two signature messages count here. Findings on the schema or the protocol
            // say nothing about the question put to the other verifier.
            const bool confere = !Contem(achados, kDigestDifere) && !Contem(achados, kAssinaturaDifere);
            EXPECT_EQ(confere, static_cast<bool>(AssinaturaConfere(documento))) << arquivo << achados;
        }
    }
}

}  // namespace
}  // namespace kzr::testes
