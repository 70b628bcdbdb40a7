#include "brax/signer_fixture.h"
#include "platform/text.h"

namespace kzr::testes {
namespace {

using testing::HasSubstr;
using Signature = TComCertificado;

std::string AssinaturaDe(std::string_view xml) {
    return Concatenar("<Signature ", Entre(xml, "<Signature ", "</Signature>"), "</Signature>");
}

TEST_F(Signature, VerifiesAndChangesNoOtherByte) {
    // "|" marks where the signature belongs.
    const std::string_view casos[] = {
        R"(<NFe xmlns="urn:nfe"><infNFe versao='4.00' Id="N1"><x a="&quot;&#9;">Ação &amp; &#231; ></x><y/></infNFe>|</NFe>)",
        "<?xml version=\"1.0\"?>\r\n<NFe>\r\n <infNFe Id=\"N1\">a\r\nb<!-- c --><![CDATA[<d>]]></infNFe><supl/>\n|</NFe ><!-- </NFe> -->",
        R"(<lote xmlns:z="urn:z" xmlns:a="urn:a" xml:lang="pt"><a:NFe><infNFe Id="N1" z:b="1"/>|</a:NFe><NFe><infNFe Id="N2"/></NFe></lote>)",
    };
    for (const auto caso : casos) {
        const auto assinado = brax_.Assinar(Substituir(caso, "|", ""), "N1");
        EXPECT_EQ(assinado, Substituir(caso, "|", AssinaturaDe(assinado)));
        EXPECT_TRUE(AssinaturaConfere(assinado));
        EXPECT_FALSE(AssinaturaConfere(Substituir(assinado, "<infNFe ", "<infNFe mais=\"1\" ")));
    }
}

TEST_F(Signature, HasTheFormThatTheOfficialSchemaFixes) {
    const auto assinatura = AssinaturaDe(AssinarNota());
    EXPECT_EQ(assinatura.find_first_of("\r\n\t"), assinatura.npos);
    EXPECT_EQ(Contar(assinatura, "<X509Certificate>"), 1u);
    KZR_EXIGIR_REFERENCIA();
    EXPECT_TRUE(ValidoNoEsquemaOficial(assinatura, "4.00-pl010/xmldsig-core-schema_v1.01.xsd"));
}

TEST_F(Signature, RefusesWhatNoReferenceCouldName) {
    const std::array<std::string_view, 3> casos[] = {
        {R"(<NFe><infNFe Id="N2"/></NFe>)", "N1", "mas tem 0"},
        {R"(<NFe><infNFe Id="N1"/><infNFe Id="N1"/></NFe>)", "N1", "mas tem 2"},
        {R"(<NFe><infNFe/></NFe>)", "", "é inválido"},
        {R"(<NFe><infNFe Id='a"b'/></NFe>)", "a\"b", "é inválido"},
        {R"(<infNFe Id="N1"/>)", "N1", "deve estar dentro"},
        {R"(<NFe xmlns="relativo"><infNFe Id="N1"/></NFe>)", "N1", "forma canônica"},
        {R"(<NFe><infNFe Id="N1"></NFe>)", "N1", "EkzrBraxError"},
    };
    for (const auto& caso : casos) EXPECT_THAT(ErroDe([&] { brax_.Assinar(caso[0], caso[1]); }), HasSubstr(caso[2]));
}

}  // namespace
}  // namespace kzr::testes
