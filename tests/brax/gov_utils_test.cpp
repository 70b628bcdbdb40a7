#include "brax/gov_utils.h"

#include <filesystem>

#include "platform/paths.h"
#include "platform/text.h"
#include "support/sandbox.h"

namespace kzr::testes {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Utils = TkzrGovUtils;
using GovUtils = TSandbox;

TEST_F(GovUtils, NormalisedXmlHasNoBreaksAndNothingBetweenTags) {
    const std::pair<const char*, const char*> casos[] = {
        {"<?xml version=\"1.0\"?>\r\n<a>\n  <b>x  y</b> <c\n d=\"1\"/>\t</a>\n", "<a><b>x  y</b><c d=\"1\"/></a>"},
        {"<a>\n  uma\r\n  linha\n</a>", "<a>uma linha</a>"},
        {"<a><![CDATA[<b> <c>]]> </a>", "<a><![CDATA[<b> <c>]]></a>"},
        {"a > b & c", "a > b & c"},
    };
    for (const auto& [xml, normal] : casos) EXPECT_EQ(Utils::NormalizarXml(xml), normal);
}

TEST_F(GovUtils, ANodeKeepsItsBytesAndGainsOnlyTheNamespacesItUses) {
    const auto xml =
        R"(<s:E xmlns:s="urn:s" xmlns="urn:n"><!--<a>--><a  x='>'><b></b>&quot;<![CDATA[</a>]]></a><a/></s:E>)";
    EXPECT_THAT(Utils::XPathLista(xml, "//n:a", R"(xmlns:n="urn:n")", false),
                ElementsAre(R"(<a xmlns="urn:n"  x='>'><b></b>&quot;<![CDATA[</a>]]></a>)", R"(<a xmlns="urn:n"/>)"));
    EXPECT_EQ(Utils::XPathValor(xml, "*/*", "", true), "\"</a>");
    EXPECT_EQ(Utils::XPathValor(xml, "//@y", "", true), std::nullopt);
}

TEST_F(GovUtils, HostileXmlIsRefusedQuietly) {
    SalvarArquivo("segredo", "segredo.txt");
    testing::internal::CaptureStderr();
    const auto externa = "<!DOCTYPE a [<!ENTITY e SYSTEM '" + CaminhoCompleto("segredo.txt") + "'>]><a>&e;</a>";
    EXPECT_THAT(ErroDe([&] { Utils::XPathValor(externa, "a", "", true); }), HasSubstr("DOCTYPE"));
    EXPECT_THAT(ErroDe([] { Utils::NamespaceRaiz("<a>\n<b></a>"); }), HasSubstr("linha 2"));
    std::string fundo;
    for (int i = 0; i < 100'000; ++i) fundo += "<a>";
    for (const auto& xml : {fundo, std::string("<a/>\0<", 6), std::string("<x:a/>"), std::string()}) {
        EXPECT_FALSE(Utils::XmlValido(xml));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(GovUtils, ReadsTagsAsText) {
    const auto xml = R"(<r><cStatX>0</cStatX><cStat>104</cStat><p a="1"><cStat>100</cStat><cStat>2</cStat></p></r>)";
    EXPECT_EQ(Utils::LerTag("cStat", xml), "104");
    EXPECT_EQ(Utils::LerTag("cStat", xml, "p", 1), "2");
    EXPECT_EQ(Utils::LerTag("cStat", xml, "q"), "");
    EXPECT_EQ(Utils::DecodificarTextoXml("&amp;lt; &#xE7;&#227; &#xD800; & b;"), "&lt; çã &#xD800; & b;");
}

TEST_F(GovUtils, SchemaChecksFollowTheFilesAndNeverPassWithoutThem) {
    const auto esquema = [](std::string_view corpo) {
        return Concatenar(R"(<schema xmlns="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:n">)", corpo,
                          "</schema>");
    };
    const std::string pasta = "esquemas 100% ação/";
    SalvarArquivo(esquema(R"(<include schemaLocation="tipos.xsd"/>)"), pasta + "n_v1.xsd");
    Utils utils;
    const auto validar = [&] { utils.ValidarEsquemaDiretorio(R"(<n xmlns="urn:n" versao="1"/>)", pasta); };
    EXPECT_THAT(ErroDe(validar), HasSubstr("tipos.xsd"));

    SalvarArquivo(esquema(R"(<element name="n"/>)"), pasta + "tipos.xsd");
    EXPECT_EQ(ErroDe(validar), "");
    SalvarArquivo(esquema(R"(<element name="n" type="int"/>)"), pasta + "tipos.xsd");
    EXPECT_THAT(ErroDe(validar), HasSubstr("n_v1.xsd"));
    EXPECT_THAT(utils.ObterErrosValidacao(), HasSubstr("attribute 'versao' is not allowed"));
}

TEST_F(GovUtils, UnpacksWhatGzipPackedAndRefusesBombs) {
    EXPECT_EQ(Utils::DescompactarXml(Executar({"sh", "-c", "printf '<a>ç</a>' | gzip | base64 -w 8"}).saida),
              "<a>ç</a>");
    const auto bomba = Utils::CompactarGZipBase64(std::string(17'000'000, ' '));
    EXPECT_THAT(ErroDe([&] { Utils::DescompactarXml(bomba); }), HasSubstr("passa de"));
    EXPECT_THAT(ErroDe([&] { Utils::DescompactarXml(bomba.substr(0, 100)); }), HasSubstr("incompleto"));
    EXPECT_THAT(ErroDe([&] { Utils::DescompactarXml("<xml>"); }), HasSubstr("Base64"));
}

TEST_F(GovUtils, CipheredTextNeedsItsOwnersKeyAndShowsTampering) {
    auto cifrado = Utils::CifrarTexto("pin 1234");
    EXPECT_THAT(cifrado, Not(HasSubstr("1234")));
    EXPECT_EQ(Utils::DecifrarTexto(cifrado), "pin 1234");
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(CaminhoCompleto("config/kzrnfe/chave")).permissions(),
              perms::owner_read | perms::owner_write);
    cifrado[20] = cifrado[20] == 'A' ? 'B' : 'A';
    EXPECT_THROW(Utils::DecifrarTexto(cifrado), EkzrBraxError);
}

TEST_F(GovUtils, ChecksTaxpayerNumbers) {
    for (const auto* cnpj : {"11222333000181", "12ABC34501DE35"}) EXPECT_TRUE(Utils::ValidarCNPJ(cnpj));
    for (const auto* cnpj : {"11222333000182", "12ABC34501DE45", "00000000000000", ""}) {
        EXPECT_FALSE(Utils::ValidarCNPJ(cnpj));
    }
    EXPECT_TRUE(Utils::ValidarCPF("52998224725"));
    EXPECT_FALSE(Utils::ValidarCPF("52998224726"));
    // The example of technical note 2018.005.
    EXPECT_EQ(
        Utils::CalcularHashCSRT("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO41180678393592000146558900000006041028190697"),
        "aWv6LeEM4X6u4+qBI2OYZ8grigw=");
}

}  // namespace
}  // namespace kzr::testes
