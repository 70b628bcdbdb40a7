/*
 * Tests the download of tax documents by distribution query and their filing on disk, against a
 * simulated authority. Documents reach that authority by issuing an invoice and its events through
 * the library, or by publishing hand-built XML. Arquivar then queries from NSU 0 and passes the
 * answer to TratarXMLRetornoDFe, and the tests compare the resulting file names and bytes. Other
 * tests cover the download by key, the unpacking of one document and the argument checks that must
 * fail before a request goes out.
 */
#include "brax/gov_utils.h"
#include "kzrnfe.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "support/host.h"
#include "support/installation.h"

namespace kzr::testes {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using testing::UnorderedElementsAre;

std::vector<std::string> Nomes(std::string_view diretorio) {
    std::vector<std::string> nomes;
    for (const auto& arquivo : ListarDiretorio(diretorio)) nomes.emplace_back(ExtrairNomeArquivo(arquivo));
    return nomes;
}

/// A summary, or an event without its signature and its answer.
std::string Documento(std::string_view raiz, std::string_view chave, std::string_view tpEvento = {}) {
    // Both layouts get the same fields. For procEventoNFe they move down into evento/infEvento, so
    // the key and the event type sit at another depth than in a summary.
    auto campos = Concatenar("<chNFe>", chave, "</chNFe><tpEvento>", tpEvento, "</tpEvento>");
    if (raiz == "procEventoNFe") campos = Concatenar("<evento><infEvento>", campos, "</infEvento></evento>");
    return Concatenar("<", raiz, R"( xmlns="http://www.portalfiscal.inf.br/nfe">)", campos, "</", raiz, ">");
}

// The key is that of the default sample invoice, so documents published by hand under chave_ share
// their key with the one Emitir sends.
class Dfe : public TInstalacao {
protected:
    const std::string chave_ = TNotaDeExemplo{}.Chave();

    std::string Consultar(std::string_view nsu = "0", int somenteEste = 0) {
        return Chamar(ConsultarDistribuicaoDFe, ini_, "35", kCnpjDestinatario, nsu, somenteEste);
    }
    void Baixar(std::string_view chave) { Chamar(ConsultarDistribuicaoDFeChave, "35", kCnpjDestinatario, chave, ini_); }
    // Queries again on every call, from NSU 0, so a second Arquivar also gets the documents that
    // an earlier one filed.
    void Arquivar() { Chamar(TratarXMLRetornoDFe, Consultar(), "Entrada", ini_); }
    /// Issues the invoice, which the authority then distributes with its summary, and gives its distribution file.
    std::string Emitir() {
        Chamar(EnviarNFSincrono, "1", TNotaDeExemplo{}.Assinada(autoridade_.Emitente), 0, ini_, 1);
        return LerArquivo("XmlDestinatario/" + chave_ + "-nfe.xml");
    }
};

TEST_F(Dfe, AnInvoiceItsSummaryAndItsEventsAreFiledUnderTheirNames) {
    // Four sends give the files expected below: the invoice -nfe, the correction -cce, the
    // manifestation -ci-mde and the interested-party event -110150.
    Chamar(EnviarNFSincrono, "1", TNotaDeExemplo{}.Assinada(autoridade_.Emitente), 0, ini_, 1);
    Chamar(EnviarCCe, chave_, "Onde se lê 10 volumes, leia-se 12", "", "35", "1", 1, "", ini_);
    Chamar(EnviarManifestacaoDestinatario, 2, chave_, kCnpjDestinatario, "", "", "", ini_, 1, "");
    Chamar(EnviarAtorInteressado, chave_, "91", "", "1", "35", kCnpjDestinatario, "1.0", 1, 1, 1, "", ini_);

    const auto resposta = Consultar();
    EXPECT_THAT(autoridade_.UltimoPedido().Mensagem, HasSubstr("<distNSU><ultNSU>000000000000000<"));
    // The query by NSU leaves Downloads empty. Filing waits for TratarXMLRetornoDFe, and the empty
    // folder argument there selects XmlDestinatario/DFe/.
    EXPECT_THAT(Nomes("Downloads"), IsEmpty());
    Chamar(TratarXMLRetornoDFe, resposta, "", ini_);

    const auto pasta = std::string("XmlDestinatario/DFe/");
    EXPECT_THAT(Nomes(pasta), UnorderedElementsAre("Resumo", chave_ + "-nfe.xml", chave_ + "-cce.xml",
                                                   chave_ + "-ci-mde.xml", chave_ + "-110150.xml"));
    EXPECT_THAT(LerArquivo(pasta + "Resumo/" + chave_ + ".xml"), HasSubstr("<resNFe "));
    // A signature that still verifies shows that unpacking and saving left the signed content
    // intact.
    EXPECT_TRUE(AssinaturaConfere(LerBytes(pasta + chave_ + "-nfe.xml")));
    EXPECT_TRUE(AssinaturaConfere(LerBytes(pasta + chave_ + "-110150.xml"), "infEvento"));

    // With somenteEste at 1 the NSU names a single document, so one docZip must come back instead
    // of the rest of the queue.
    EXPECT_EQ(Contar(Consultar("000000000000002", 1), "<docZip"), 1);
    Baixar(chave_);
    EXPECT_TRUE(AssinaturaConfere(LerBytes("Downloads/" + chave_ + "-nfe.xml")));
}

TEST_F(Dfe, ASummaryNeverReplacesAFullDocument) {
    // The full event is published ahead of its summary, so a filing that let the last document win
    // would leave the summary in the file.
    autoridade_.Publicar(Documento("procEventoNFe", chave_, "110111"));
    autoridade_.Publicar(Documento("resEvento", chave_, "110111"));
    Arquivar();
    EXPECT_THAT(LerArquivo("Entrada/" + chave_ + "-caneve.xml"), StartsWith("<procEventoNFe "));
}

TEST_F(Dfe, EachDocumentIsFiledByItsParsedKindAndKey) {
    Emitir();
    Arquivar();
    const auto nota = "Entrada/" + chave_ + "-nfe.xml";
    const auto arquivada = LerBytes(nota);
    EXPECT_TRUE(AssinaturaConfere(arquivada));

    const auto outra = TNotaDeExemplo{.Numero = 2}.Chave();
    // Has the key of the invoice already filed, and a line break straight after the root name, so
    // a search for the text "<resNFe " would miss it.
    autoridade_.Publicar(Substituir(Documento("resNFe", chave_), "<resNFe ", "<resNFe\r\n  "));
    // An unsupported kind stands before another summary. The error must name it, and yet the
    // summary of outra, published after it, must be filed.
    autoridade_.Publicar(Documento("retConsSitNFe", chave_));
    // The prefix n: makes the kind and the key readable only through the namespace, not through
    // the literal tag names.
    autoridade_.Publicar(Format(R"(<n:resNFe xmlns:n="http://www.portalfiscal.inf.br/nfe"><n:chNFe>%s</n:chNFe>)"
                                "</n:resNFe>",
                                outra));
    EXPECT_THAT(ErroDe([&] { Arquivar(); }), HasSubstr("um documento retConsSitNFe"));
    EXPECT_EQ(LerBytes(nota), arquivada);
    EXPECT_THAT(LerArquivo("Entrada/Resumo/" + chave_ + ".xml"), StartsWith("<resNFe\r\n"));
    EXPECT_TRUE(ArquivoExiste("Entrada/Resumo/" + outra + ".xml"));
}

TEST_F(Dfe, NoDocumentLeavesTheFolder) {
    // Path parts are tried in the key and in the event type, with both kinds of slash. The fourth
    // document has a valid key, so its refusal must come from tpEvento, and the last one has no
    // key at all.
    autoridade_.Publicar(Documento("resNFe", "..\\..\\fora"));
    autoridade_.Publicar(Documento("resEvento", "1", "/../../fora"));
    autoridade_.Publicar(Documento("procEventoNFe", "../fora", "110110"));
    autoridade_.Publicar(Documento("resEvento", chave_, "/../../fora"));
    autoridade_.Publicar("<semChave/>");
    EXPECT_THAT(ErroDe([&] { Arquivar(); }), AllOf(HasSubstr("chave inválida"), HasSubstr("tpEvento")));
    EXPECT_THAT(Nomes("Entrada"), ElementsAre("Resumo"));
    EXPECT_THAT(Nomes("Entrada/Resumo"), IsEmpty());
    // Looks in the installation's own folder, where a name that climbed out of Entrada could have
    // landed.
    EXPECT_THAT(ListarDiretorio(casa_.Caminho(), "*fora*"), IsEmpty());
}

TEST_F(Dfe, ABrokenOrOversizedDocumentStopsTheFilingAndTheEarlierOnesStay) {
    const auto bom = TkzrGovUtils::CompactarGZipBase64(Emitir());
    // The bad packages are text that is no Base64, a stream cut at 40 characters, an empty
    // element, and 64 MiB of blanks (64 << 20 = 67,108,864 bytes) that compress to very little.
    for (const auto& ruim : {std::string("não é Base64"), bom.substr(0, 40), std::string(),
                             TkzrGovUtils::CompactarGZipBase64(std::string(64 << 20, ' '))}) {
        // Removes the invoice left by the round before, so that finding it below proves this round
        // filed it ahead of the bad document.
        ApagarArquivo("Entrada/" + chave_ + "-nfe.xml");
        const auto resposta =
            Concatenar("<r><cStat>138</cStat><docZip>", bom, "</docZip><docZip>", ruim, "</docZip></r>");
        EXPECT_THAT(ErroDe([&] { Chamar(TratarXMLRetornoDFe, resposta, "Entrada", ini_); }),
                    HasSubstr("Ocorreu um erro ao descompactar o XML: "));
        EXPECT_THAT(Nomes("Entrada"), ElementsAre(chave_ + "-nfe.xml", "Resumo"));
    }

    autoridade_.PublicarDocZip("AAAA", chave_);
    EXPECT_THAT(ErroDe([&] { Baixar(chave_); }), HasSubstr("durante a Consulta de Distribuição DF-e: \""));
}

TEST_F(Dfe, UnpacksOneDocument) {
    // The accented letters show that the text comes back as the same UTF-8 bytes.
    EXPECT_EQ(Chamar(DescompactarXMLZip, TkzrGovUtils::CompactarGZipBase64("<a>Ação</a>"), ini_), "<a>Ação</a>");
    EXPECT_THAT(FalhaDe(DescompactarXMLZip, "AAAA", ini_), StartsWith("EkzrNFeDescompactarXMLException, "));
}

TEST_F(Dfe, AnAnswerWithoutDocumentsWritesNothing) {
    KZR_EXIGIR_REFERENCIA();
    Chamar(TratarXMLRetornoDFe, LerArquivo(NaReferencia("answers/retDistDFeInt-137.xml")), "Entrada", ini_);
    // The folder must not even be created when the answer brings no document.
    EXPECT_FALSE(DiretorioExiste("Entrada"));
}

TEST_F(Dfe, ChecksFailBeforeAnythingIsSent) {
    // Each row holds the state code, the taxpayer number, the NSU and the full error text. The
    // length of the number picks the check: 11 digits go to the CPF rule, 14 to the CNPJ rule, and
    // "123" fits neither.
    const std::array<const char*, 4> casos[] = {
        {"3", kCnpjDestinatario, "0", "EkzrNFeDFeUFInvalidaException, Código da UF deve ter dois digitos."},
        {"SP", kCnpjDestinatario, "0", "EkzrNFeDFeUFInvalidaException, Código da UF deve conter somente números."},
        {"35", kCnpjDestinatario, "", "EkzrNFeDFeNSUInvalidaException, NSU deve conter 15 dígitos."},
        {"35", kCnpjDestinatario, "00000000000000x",
         "EkzrNFeDFeNSUInvalidaException, NSU deve conter somente números."},
        {"35", "123", "0",
         "EkzrNFeDFeCNPJInvalidoException, Para CNPJ utilize 14 dígitos, para CPF utilize 11 dígitos."},
        {"35", "52998224726", "0", "EkzrNFeDFeCPFInvalidoException, CPF é inválido."},
        {"35", "11444777000162", "0", "EkzrNFeDFeCNPJInvalidoException, CNPJ é inválido."},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(ErroDe([&] { Chamar(ConsultarDistribuicaoDFe, ini_, caso[0], caso[1], caso[2], 0); }), caso[3]);
    }
    EXPECT_THAT(ErroDe([&] { Baixar("123"); }), HasSubstr("Chave da consulta precisa ter 44 digitos"));
    // Three characters replace the first three of the key, so the length stays at 44 and the
    // length check passes. The refusal must come from a later check, which names chNFe.
    EXPECT_THAT(ErroDe([&] { Baixar("../" + chave_.substr(3)); }), AllOf(HasSubstr("DF-e: "), HasSubstr("chNFe")));
    EXPECT_THAT(autoridade_.Pedidos(), IsEmpty());
}

}  // namespace
}  // namespace kzr::testes
