/*
 * Runs the small text helpers of the foundation and brax headers on literal input and compares
 * their answers: exception logs, tag reading, escaping, dates, version folders and built-in
 * templates. Texts is just another name for TSandbox, so the cases share no state of their own.
 * The log case differs from the rest: it provokes exceptions first and then reads back the files
 * they left behind.
 */
#include "brax/gov_utils.h"
#include "foundation/dates.h"
#include "foundation/exceptions.h"
#include "foundation/templates.h"
#include "foundation/toolbox.h"
#include "foundation/xml_text.h"
#include "platform/text.h"
#include "support/sandbox.h"

namespace kzr::testes {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;
using Texts = TSandbox;

TEST_F(Texts, EachBranchOfExceptionsHasItsOwnLog) {
    // With the clock fixed, the stamp can be compared whole: 42 ms more than 14:03:07 must print
    // as 14:03:07:042.
    const TRelogioFixo relogio(*MontarDataHora(2026, 12, 19, 14, 3, 7) + std::chrono::milliseconds(42));
    ErroDe([] { throw EkzrNFeConvKD5("uma\r\nlinha", "erros"); });
    ErroDe([] { throw EkzrEventoCheckParams("evento", "erros"); });
    ErroDe([] { throw EkzrException("raiz", "erros"); });
    // MatchesRegex has to match the whole file, so this also proves that the other two exceptions
    // wrote nothing here. The \r and the \n of the message each become a blank, which keeps an
    // entry on one line.
    EXPECT_THAT(LerArquivo("erros/nfe_exception.log"),
                MatchesRegex(R"(\[19/12/2026 14:03:07:042\] [0-9]+ - EkzrNFeConvKD5 : uma  linha)"
                             "\r\n"));
    EXPECT_THAT(LerArquivo("erros/nfeeventos_exception.log"), HasSubstr("EkzrEventoCheckParams : evento"));
}

TEST_F(Texts, ATagIsReadOnlyFromItsOwnPlainStartTag) {
    const auto xml =
        R"(<ret xmlns="http://www.portalfiscal.inf.br/nfe"><cStatus>1</cStatus><cStat>103</cStat><p Id="1">x</p></ret>)";
    // cStatus comes first and starts with the same letters; a prefix match would answer 1.
    EXPECT_EQ(GetTagValue2("ret", "cStat", xml), "103");
    // This start tag carries an attribute, so it does not count as plain and the answer is empty.
    EXPECT_EQ(GetTagValue("p", xml), "");
    EXPECT_EQ(TkzrNFeXmlUtils::ContarInfNFe("<infNFe Id='1'></infNFe><infNFeSupl></infNFeSupl>"), 1);
}

TEST_F(Texts, EscapingLetsNoMarkupThroughAndIsDoneOnce) {
    const std::pair<const char*, const char*> casos[] = {
        {R"(A & B <"d'água">)", "A &amp; B &lt;&quot;d&apos;água&quot;&gt;"},
        {"&amp; &#8208; &#39 &#1; &nbsp;", "&amp; &#8208; &#39; &amp;#1; &amp;nbsp;"},
        {"CDATA[</xJust><x>", "CDATA[&lt;/xJust&gt;&lt;x&gt;"},
        {"<![CDATA[<b>]]><i><![CDATA[<", "<![CDATA[<b>]]>&lt;i&gt;&lt;![CDATA[&lt;"},
    };
    for (const auto& [texto, escapado] : casos) {
        EXPECT_EQ(EscaparXml(texto), escapado);
        // Escaping an already escaped text must change nothing.
        EXPECT_EQ(EscaparXml(escapado), escapado);
        EXPECT_TRUE(TkzrGovUtils::XmlValido(Concatenar("<a>", escapado, "</a>")));
    }
}

TEST_F(Texts, DatesAreReadByPosition) {
    EXPECT_EQ(DataNFeToDataBRVersao("2026-03-05T07:08:09-03:00", "3.10"), "05/03/2026");
    EXPECT_EQ(HoraDaDataHora("2026-03-05T07:08:09-03:00"), "07:08:09");
    // One-digit parts shift the positions, so the date is refused rather than misread.
    EXPECT_THAT(ErroDe([] { DataNFeToDataBR("2026-3-5"); }), HasSubstr("data inválida"));
    EXPECT_THAT(ErroDe([] { StrToDataNFe("2026-02-30"); }), HasSubstr("data inválida"));
    EXPECT_THAT(ErroDe([] { StrToDataNFe("2026-xx-01"); }), HasSubstr("mês inválido"));
}

TEST_F(Texts, OnlyATrueVersionFolderIsCut) {
    EXPECT_EQ(RemoverPastaVersao("C:\\App\\Templates\\VM50a\\"), "C:\\App\\Templates\\");
    EXPECT_EQ(RemoverPastaVersao("/app/Templates/vm50/DPEC"), "/app/Templates/");
    // vm60x is no version, and the vm30 further up is left alone; the path merely gains its final
    // separator.
    EXPECT_EQ(RemoverPastaVersao("/srv/vm30/app/vm60x"), "/srv/vm30/app/vm60x/");
}

TEST_F(Texts, BuiltInTemplatesFollowTheManualAndTheState) {
    const auto modelo = TkzrNFeTemplates::GetTemplate;
    EXPECT_THAT(modelo(vm50a, "SP", "PEDIDO_STATUS.XML", nullptr), HasSubstr(R"(versao="3.10")"));
    EXPECT_THAT(modelo(vm50a, "SP", "evento_cancelar.xml", nullptr), HasSubstr("</tpAmb><CNPJ>%s</CNPJ><chNFe>"));
    EXPECT_THAT(modelo(vm60, "AN", "pedido_enviarnota.xml", nullptr), Not(HasSubstr("indSinc")));
    EXPECT_THAT(modelo(vm60, "AN", "consulta_dest.soap", nullptr), HasSubstr("nfeCabecMsg"));
    // A template that does not exist for this manual gives an empty text, not an exception.
    EXPECT_EQ(modelo(vm60, "SP", "pedido_cancelarnf.xml", nullptr), "");
    EXPECT_EQ(modelo(vm60, "SP", "pedido_status.soap", nullptr),
              R"(<soap:Envelope xmlns:soap="http://www.w3.org/2003/05/soap-envelope" )"
              R"(xmlns:nfes="http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4"><soap:Header/><soap:Body>)"
              "<nfes:nfeDadosMsg>%s</nfes:nfeDadosMsg></soap:Body></soap:Envelope>");
}

}  // namespace
}  // namespace kzr::testes
