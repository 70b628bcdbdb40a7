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

TEST_F(Replacement, AReplacedSchemaJudgesTheNextRequest) {
    Configurar("ValidarEsquema", "1");
    const std::string esquema = "Esquemas/vm60/consStatServ_v4.00.xsd";
    const auto original = LerArquivo(esquema);
    EXPECT_THAT(Chamar(::StatusDoServico, ini_, 1), HasSubstr("<cStat>107</cStat>"));
    SalvarArquivo(Substituir(original, "value=\"STATUS\"", "value=\"SITUACAO\""), esquema);
    EXPECT_THAT(FalhaDe(::StatusDoServico, ini_, 1), HasSubstr("xServ"));
    SalvarArquivo(original, esquema);
    EXPECT_THAT(Chamar(::StatusDoServico, ini_, 1), HasSubstr("<cStat>107</cStat>"));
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
