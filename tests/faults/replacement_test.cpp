// Files that change between two calls of one host.

#include <filesystem>

#include "faults/faults.h"
#include "platform/text.h"
#include "support/host.h"
#include "support/pdf.h"
#include "support/printable.h"

namespace kzr::testes {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

struct Replacement : TInstalacao {
    std::string Assinante() const {
        const auto assinada = Chamar(::AssinarNota, TNotaDeExemplo{}.InfNFe(), ini_, 1);
        return std::string(Entre(assinada, "<X509Certificate>", "</X509Certificate>"));
    }
};

TEST_F(Replacement, AReplacedCertificateSignsTheNextCallAndAKeptOneWantsItsPassword) {
    EXPECT_EQ(Assinante(), CertificadoEmBase64(autoridade_.Emitente));
    const auto outro = autoridade_.Pki.Cliente({.Nome = "OUTRO TITULAR"});
    SalvarArquivo(outro.Pkcs12(), "certificado.pfx");
    EXPECT_EQ(Assinante(), CertificadoEmBase64(outro));

    Configurar("SenhaCertificado", "senha-errada");
    EXPECT_THAT(FalhaDe(::AssinarNota, TNotaDeExemplo{}.InfNFe(), ini_, 1), StartsWith("EkzrCertStoreException, "));
    EXPECT_THAT(FalhaDe(::StatusDoServico, ini_, 1), StartsWith("EkzrCertStoreException, "));
    Configurar("SenhaCertificado", kSenhaCertificado);
    EXPECT_EQ(Assinante(), CertificadoEmBase64(outro));
    SalvarArquivo(outro.Pkcs12("outra-senha"), "certificado.pfx");
    EXPECT_THAT(FalhaDe(::AssinarNota, TNotaDeExemplo{}.InfNFe(), ini_, 1), StartsWith("EkzrCertStoreException, "));
}

TEST_F(Replacement, AReplacedSchemaOrAFileItIncludesJudgesTheNextRequest) {
    // The invoice that the letter corrects goes out unchecked: its schema is the authority's, which is not shipped.
    const TNotaDeExemplo nota;
    Chamar(::EnviarNFSincrono, "1", Chamar(::AssinarNota, nota.InfNFe(), ini_, 1), false, ini_, 1);
    Configurar("ValidarEsquema", "1");
    const auto trocar = [](const std::string& esquema, std::string_view de, std::string_view para) {
        const auto original = LerArquivo(esquema);
        SalvarArquivo(Substituir(original, de, para), esquema);
        return original;
    };
    EXPECT_THAT(Chamar(::StatusDoServico, ini_, 1), HasSubstr("<cStat>107</cStat>"));
    const std::string status = "Esquemas/vm60/consStatServ_v4.00.xsd";
    const auto original = trocar(status, "value=\"STATUS\"", "value=\"SITUACAO\"");
    EXPECT_THAT(FalhaDe(::StatusDoServico, ini_, 1), HasSubstr("xServ"));
    SalvarArquivo(original, status);
    EXPECT_THAT(Chamar(::StatusDoServico, ini_, 1), HasSubstr("<cStat>107</cStat>"));

    // The letter's schema includes that of the signature, which a SHA-1 digest no longer fits.
    const auto carta = [&](int sequencia) {
        return Chamar(::EnviarCCe, nota.Chave(), "Onde se lê 10 volumes, leia-se 12", "", "35", "1", sequencia, "",
                      ini_);
    };
    EXPECT_THAT(carta(1), HasSubstr("<cStat>135</cStat>"));
    const std::string assinatura = "Esquemas/eventos/assinatura.xsd";
    const auto daAssinatura = trocar(assinatura, "<xs:length value=\"20\" />", "<xs:length value=\"32\" />");
    EXPECT_THAT(ErroDe([&] { carta(2); }), HasSubstr("DigestValue"));
    SalvarArquivo(daAssinatura, assinatura);
    EXPECT_THAT(carta(2), HasSubstr("<cStat>135</cStat>"));
}

TEST_F(Replacement, AReplacedReportTemplateOrAFileItIncludesPrintsTheNextCall) {
    std::filesystem::copy(NaInstalacao("Templates/vm60/Danfe"), casa_.Caminho() + "modelos");
    const auto xml = ComProtocolo(TNotaDeExemplo{});
    const auto exportado = [&] {
        Chamar(::ExportarDanfe, nullptr, xml, "modelos/retrato.rtm", 1, ini_, "saida.pdf");
        return TextoDoPdf("saida.pdf");
    };
    EXPECT_THAT(exportado(), HasSubstr("DESTINATÁRIO / REMETENTE"));
    SalvarArquivo(Substituir(LerArquivo("modelos/danfe.inc"), "DESTINATÁRIO / REMETENTE", "QUEM RECEBE"),
                  "modelos/danfe.inc");
    EXPECT_THAT(exportado(), AllOf(HasSubstr("QUEM RECEBE"), Not(HasSubstr("DESTINATÁRIO / REMETENTE"))));
    SalvarArquivo(Substituir(LerArquivo("modelos/retrato.rtm"), "NATUREZA DA OPERAÇÃO", "NATUREZA DO NEGÓCIO"),
                  "modelos/retrato.rtm");
    EXPECT_THAT(exportado(), AllOf(HasSubstr("NATUREZA DO NEGÓCIO"), HasSubstr("QUEM RECEBE")));
}

}  // namespace
}  // namespace kzr::testes
