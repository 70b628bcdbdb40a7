// What the library files for the years a company must keep it: whole, of its own key and kind, with its own protocol.

#include <filesystem>

#include "brax/gov_utils.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "support/host.h"
#include "support/installation.h"

namespace kzr::testes {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// Matches the status element wherever it stands in an answer, so in a query answer either the
// outer status or that of the protocol satisfies it.
auto TemStatus(int cStat) { return HasSubstr(Format("<cStat>%d</cStat>", cStat)); }

// The document goes in unescaped, so it must be well-formed XML without a declaration of its own.
std::string NoEnvelope(std::string_view documento) {
    return Format(R"(<s:Envelope xmlns:s="http://www.w3.org/2003/05/soap-envelope"><s:Body><r>%s</r></s:Body>)"
                  "</s:Envelope>",
                  documento);
}

// The members depend on their order of declaration: the key comes from the invoice, and the three
// paths from the key. The index is the path without a suffix; it exists while a sent invoice still
// waits for its protocol.
struct Filing : TInstalacao {
    const TNotaDeExemplo nota_;
    const std::string chave_ = nota_.Chave();
    const std::string proc_ = "XmlDestinatario/" + chave_ + "-nfe.xml";
    const std::string indice_ = "XmlDestinatario/" + chave_;
    const std::string baixada_ = "Downloads/" + chave_ + "-nfe.xml";

    std::string Assinar(const TNotaDeExemplo& nota) const { return Chamar(::AssinarNota, nota.InfNFe(), ini_, 1); }
    std::string Enviar(std::string_view assinada) const {
        return Chamar(::EnviarNFSincrono, "1", assinada, false, ini_, 1);
    }
    /// Sent, and authorised, but the host never learns of it.
    void EnviarSemResposta(std::string_view assinada) {
        // The fault has to be set before the send, and it is spent on that one request: the tests
        // go on to query the authority without resetting anything.
        autoridade_.Falhar(TFalha::DesligarDepois);
        EXPECT_THAT(FalhaDe(::EnviarNFSincrono, "1", assinada, false, ini_, 1), HasSubstr("Erro ao enviar NF-e"));
    }

    /// The answer to an invoice query that authorises the key with this protocol.
    void ResponderSituacao(std::string_view digVal, std::string_view nProt = "135260000000001",
                           std::string_view xMotivo = "Autorizado o uso da NF-e") {
        // digVal is what ties a protocol to one signed invoice, as two invoices can share a key.
        // The texts are put in unescaped, which lets a test pass markup as nProt or xMotivo.
        const auto infProt = Format(
            "<tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>%s</chNFe>"
            "<dhRecbto>2026-01-05T10:00:00-03:00</dhRecbto><nProt>%s</nProt><digVal>%s</digVal><cStat>100</cStat>"
            "<xMotivo>%s</xMotivo>",
            chave_, nProt, digVal, xMotivo);
        // The prepared answer serves a single request; the next query reaches the authority's own
        // record again.
        autoridade_.Responder(
            {200, NoEnvelope(Format(R"(<retConsSitNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00">)"
                                    "<tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><cStat>100</cStat>"
                                    "<xMotivo>Autorizado o uso da NF-e</xMotivo><cUF>35</cUF>"
                                    "<dhRecbto>2026-01-05T10:00:00-03:00</dhRecbto><chNFe>%s</chNFe>"
                                    R"(<protNFe versao="4.00"><infProt>%s</infProt></protNFe></retConsSitNFe>)",
                                    chave_, infProt))});
    }

    /// The answer of the DF-e distribution service that brings these documents.
    void ResponderDFe(int cStat, const std::vector<std::string>& documentos) {
        std::string lote;
        for (size_t i = 0; i < documentos.size(); ++i) {
            // NSUs count from 1 and are padded to 15 digits, so the first document gets
            // 000000000000001. The schema attribute names procNFe for whatever is passed in, also
            // for summaries and events, so it says nothing reliable about the content.
            lote += Format(R"(<docZip NSU="%15.15d" schema="procNFe_v4.00.xsd">%s</docZip>)", i + 1,
                           TkzrGovUtils::CompactarGZipBase64(documentos[i]));
        }
        // The batch is written whatever the status, so a test can put documents behind a 137 and
        // see that they are left alone.
        autoridade_.Responder(
            {200, NoEnvelope(Format(R"(<retDistDFeInt xmlns="http://www.portalfiscal.inf.br/nfe" versao="1.01">)"
                                    "<tpAmb>2</tpAmb><verAplic>1.0</verAplic><cStat>%d</cStat><xMotivo>x</xMotivo>"
                                    "<dhResp>2026-01-05T10:00:00-03:00</dhResp><ultNSU>000000000000009</ultNSU>"
                                    "<maxNSU>000000000000009</maxNSU><loteDistDFeInt>%s</loteDistDFeInt>"
                                    "</retDistDFeInt>",
                                    cStat, lote))});
    }
    // Gives the error text of the download, which is empty when the call succeeds.
    std::string Baixar() { return FalhaDe(::ConsultarDistribuicaoDFeChave, "35", kCnpjDestinatario, chave_, ini_); }

    // Without a log the result is empty, so an expectation on its text fails as a plain mismatch
    // instead of on a missing file.
    std::string ErrosRegistrados() const {
        return ArquivoExiste("LogErro/nfe_exception.log") ? LerArquivo("LogErro/nfe_exception.log") : "";
    }

    /// The distribution file of the key verifies, and validates where the official schemas are at hand.
    void ConferirProc(std::string_view xml) const {
        EXPECT_TRUE(AssinaturaConfere(xml));
        if (HaReferencia()) {
            EXPECT_TRUE(ValidoNoEsquemaOficial(xml, "4.00-pl010/procNFe_v4.00.xsd"));
        }
    }
};

// Takes the first DigestValue of the signed invoice, the value that the digVal of its protocol
// must repeat.
std::string Digest(std::string_view assinada) { return std::string(Entre(assinada, "<DigestValue>", "<")); }

TEST_F(Filing, AProtocolIsFiledWithTheLoggedInvoiceThatItAuthorised) {
    // The answer to A is lost; the host signs the key anew as B, whose send is a duplicate.
    const auto a = Assinar(nota_);
    EnviarSemResposta(a);
    const auto b = Assinar(TNotaDeExemplo{.Itens = 2});
    // The case needs two invoices with one key and different digests; with equal digests the wrong
    // invoice could be filed unnoticed.
    ASSERT_THAT(b, AllOf(HasSubstr(chave_), Not(HasSubstr(Digest(a)))));
    EXPECT_THAT(Enviar(b), TemStatus(204));

    EXPECT_THAT(Chamar(::ConsultarNF, chave_, ini_, 1), TemStatus(100));
    const auto proc = LerArquivo(proc_);
    // The protocol carries the digest of A, so A must be found in the log and filed, although B
    // was signed and sent last.
    EXPECT_THAT(proc, AllOf(HasSubstr(a), HasSubstr("<digVal>" + Digest(a) + "</digVal>")));
    ConferirProc(proc);
    // Once the protocol is filed nothing is pending, and the index is gone.
    EXPECT_FALSE(ArquivoExiste(indice_));
}

TEST_F(Filing, AProtocolThatNoLoggedInvoiceDigestsToFilesNothingAndKeepsTheIndex) {
    const auto a = Assinar(nota_);
    EnviarSemResposta(a);
    // The answer authorises the right key, but its digest is not that of the one invoice logged
    // for it.
    ResponderSituacao("u0Ogl1ZILXOTcx8jPHAUk4OFfrs=");
    EXPECT_THAT(Chamar(::ConsultarNF, chave_, ini_, 1), TemStatus(100)) << "the answer still reaches the host";
    EXPECT_FALSE(ArquivoExiste(proc_));
    EXPECT_TRUE(ArquivoExiste(indice_));
    EXPECT_THAT(ErrosRegistrados(), HasSubstr("Nenhuma NF-e da chave " + chave_));

    // The true protocol files it afterwards.
    EXPECT_THAT(Chamar(::ConsultarNF, chave_, ini_, 1), TemStatus(100));
    // The prepared answer is used up, so this second query brought the authority's own protocol,
    // whose digest is that of A. It could be filed because the index had been kept.
    ConferirProc(LerArquivo(proc_));
}

TEST_F(Filing, AProtocolEntersTheDocumentAsElementsWhateverItsTextsHold) {
    const auto a = Assinar(nota_);
    EnviarSemResposta(a);
    // The text holds a comment, and a CDATA section that looks like the end of the element
    // followed by another status.
    const std::string motivo = "Autorizado <!-- nota --> o uso <![CDATA[</xMotivo><cStat>999</cStat> & ]]>da NF-e";
    ResponderSituacao(Digest(a), "135260000000001", motivo);
    Chamar(::ConsultarNF, chave_, ini_, 1);
    const auto proc = LerArquivo(proc_);
    ConferirProc(proc);
    // The comment vanishes and leaves the two blanks around it, while the CDATA content becomes
    // escaped text. No second cStat element arises from it, and the schema still accepts the
    // document.
    EXPECT_THAT(proc, HasSubstr("<xMotivo>Autorizado  o uso &lt;/xMotivo&gt;&lt;cStat&gt;999&lt;/cStat&gt; &amp; da"));

    // A number that is no protocol's: nothing is filed in its name, and the index stays for the true answer.
    ApagarArquivo(proc_);
    // Filing the protocol above removed the index, so the invoice is sent again, with its answer
    // lost, to have one.
    EnviarSemResposta(a);
    // Fifteen digits followed by a quote and an attribute: legal as the text of an element, yet
    // not a protocol number.
    ResponderSituacao(Digest(a), R"(135260000000001" Id="ID1)");
    EXPECT_THAT(Chamar(::ConsultarNF, chave_, ini_, 1), TemStatus(100));
    EXPECT_FALSE(ArquivoExiste(proc_));
    EXPECT_TRUE(ArquivoExiste(indice_));
    EXPECT_THAT(ErrosRegistrados(), HasSubstr("nProt"));
}

TEST_F(Filing, ADownloadFilesOnlyTheInvoiceOfItsKeyWithItsOwnProtocol) {
    const auto outra = TNotaDeExemplo{.Numero = 2};
    Enviar(Assinar(nota_));
    Enviar(Assinar(outra));
    // The file that the send produced serves as the document the service delivers.
    const auto proc = LerArquivo(proc_);
    ResponderDFe(138, {proc});
    EXPECT_EQ(Baixar(), "");
    // Kept as bytes, to show later that a refused download leaves the good file untouched.
    const auto baixada = LerBytes(baixada_);
    EXPECT_TRUE(AssinaturaConfere(baixada));

    const auto resumo = Format(
        R"(<resNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="1.01"><chNFe>%s</chNFe></resNFe>)", chave_);
    const auto evento = Format(R"(<procEventoNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="1.00"><evento>)"
                               "<infEvento><chNFe>%s</chNFe><tpEvento>110110</tpEvento></infEvento></evento>"
                               "</procEventoNFe>",
                               chave_);
    // In order: nothing, a summary, an event, the invoice of another key, the right invoice with a
    // total that no longer fits its signature, and broken XML. The summary and the event name the
    // right key, so the key alone must not be enough.
    const std::vector<std::string> estranhos[] = {
        {""},
        {resumo},
        {evento},
        {LerArquivo("XmlDestinatario/" + outra.Chave() + "-nfe.xml")},
        {Substituir(proc, "<vNF>10.00</vNF>", "<vNF>99999.00</vNF>")},
        {"<nfeProc"},
    };
    for (const auto& documentos : estranhos) {
        SCOPED_TRACE(documentos[0].substr(0, 60));
        ResponderDFe(138, documentos);
        EXPECT_THAT(Baixar(), HasSubstr("não traz o nfeProc da chave " + chave_));
        // The refusal must come before the file is opened for writing, or the earlier download
        // would be lost.
        EXPECT_EQ(LerBytes(baixada_), baixada);
    }

    // Other statuses carry no documents to file.
    ResponderDFe(137, {resumo});
    EXPECT_EQ(Baixar(), "");
    EXPECT_EQ(LerBytes(baixada_), baixada);

    // The invoice is found behind what comes before it.
    ApagarArquivo(baixada_);
    // The search has to go on past documents that do not fit instead of judging the batch by its
    // first entry.
    ResponderDFe(138, {resumo, evento, proc});
    EXPECT_EQ(Baixar(), "");
    EXPECT_EQ(LerBytes(baixada_), baixada);
}

TEST_F(Filing, ADownloadsFolderThatCannotBeMadeIsAnErrorAndNothingGoesElsewhere) {
    // A plain file takes the place of the parent folder, so the configured folder below it cannot
    // be created.
    SalvarArquivo("", "arquivo");
    Configurar("DiretorioDownloads", casa_.Caminho() + "arquivo/Downloads");
    Enviar(Assinar(nota_));
    ResponderDFe(138, {LerArquivo(proc_)});
    EXPECT_THAT(Baixar(), HasSubstr("arquivo/Downloads"));

    std::vector<std::string> copias;
    // The whole home folder is searched, since a fallback to some other place would otherwise go
    // unseen. The copy that the send itself filed is the one allowed.
    for (const auto& entrada : std::filesystem::recursive_directory_iterator(casa_.Caminho())) {
        if (entrada.path().filename() == chave_ + "-nfe.xml") copias.push_back(entrada.path().string());
    }
    EXPECT_THAT(copias, testing::ElementsAre(CaminhoCompleto(proc_)));
}

}  // namespace
}  // namespace kzr::testes
