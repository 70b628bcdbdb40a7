#include "foundation/access_key.h"

#include "foundation/codes.h"
#include "platform/text.h"
#include "support/sandbox.h"

namespace kzr::testes {
namespace {

using testing::HasSubstr;
using AccessKey = TSandbox;

constexpr auto kEmissao = "2026-03-15T10:00:00-03:00";

TEST_F(AccessKey, ThoseOfRealInvoicesValidate) {
    KZR_EXIGIR_REFERENCIA();
    const auto notas = ListarDiretorio(NaReferencia("invoices"), "4.00-*.xml");
    ASSERT_FALSE(notas.empty());
    for (const auto& arquivo : notas) {
        auto chave = ChaveDoXml(LerArquivo(arquivo));
        EXPECT_TRUE(ValidarChaveNFe(chave, vm60)) << arquivo;
        chave.back() = chave.back() == '1' ? '2' : '1';
        EXPECT_FALSE(ValidarChaveNFe(chave, vm60)) << arquivo;
    }
}

TEST_F(AccessKey, TakesEveryKindOfIssuer) {
    const std::pair<const char*, const char*> casos[] = {
        {"11222333000181", "11222333000181"}, {"52998224725", "00052998224725"}, {"12abc34501de35", "12ABC34501DE35"}};
    for (const auto& [documento, naChave] : casos) {
        const auto chave = MontarChaveNFe(kEmissao, "35", documento, "55", "1", "123", "1", "1234");
        EXPECT_EQ(chave.substr(0, 43), Concatenar("352603", naChave, "55001000000123100001234"));
        EXPECT_TRUE(ValidarChaveNFe(chave, vm60)) << chave;
    }
    // The Receita's example of an alphanumeric CNPJ, whose digits follow the same rule.
    EXPECT_EQ(CalcularDVModulo11("12ABC34501DE"), "3");
}

TEST_F(AccessKey, TheOlderLayoutHasNineDigitsOfCode) {
    const auto chave = MontarChaveNFeAntiga("2009-05-01", "35", "11222333000181", "55", "1", "7", "987654321");
    const auto partes = DecomporChave(chave, vm30);
    EXPECT_EQ(partes.cNF, "987654321");
    EXPECT_EQ(partes.tpEmis, "");
    EXPECT_TRUE(ValidarChaveNFe(chave, vm30));
}

TEST_F(AccessKey, BadFieldsAreNamed) {
    const auto erro = [](const char* documento, const char* mod, const char* serie, const char* nNF,
                         const char* tpEmis) {
        return ErroDe([&] { MontarChaveNFe(kEmissao, "35", documento, mod, serie, nNF, tpEmis, "1"); });
    };
    EXPECT_EQ(erro("11222333000181", "55", "1000", "1", "1"),
              "EkzrNFeCheckParams, Falha ao montar chave da NFe - Motivo: A série não pode ser maior que 999");
    EXPECT_EQ(erro("12ABC34501DE35", "55", "1000", "1", "1"), "EkzrCheckParams, A série não pode ser maior que 999");
    EXPECT_THAT(erro("11222333000181", "55", "1", "1", ""), HasSubstr("é inesperado"));
    EXPECT_THAT(erro("11222333000181", "55", "1", "x", "1"), HasSubstr(R"(Nota Fiscal "x" deve ser um número)"));
    EXPECT_THAT(erro("11.222.333/0001-81", "55", "1", "1", "1"), HasSubstr("não está em um formato válido"));
    EXPECT_THAT(erro("11222333000181", "55", "1", "1234567890", "1"), HasSubstr("44 posições"));
    EXPECT_THAT(erro("1122233300018", "055", "1", "1", "1"), HasSubstr("44 posições"));
}

TEST_F(AccessKey, OtherCheckDigits) {
    for (const auto* gtin : {"", "7891000315507", "96385074", "036000291452"}) EXPECT_TRUE(ValidarGTIN(gtin)) << gtin;
    for (const auto* gtin : {"7891000315508", "00000000", "123"}) EXPECT_FALSE(ValidarGTIN(gtin)) << gtin;
    for (const auto* codigo : {"3550308", "4314902", "2201919"}) EXPECT_TRUE(ValidarCodigoMunicipio(codigo)) << codigo;
    for (const auto* codigo : {"3550309", "355030"}) EXPECT_FALSE(ValidarCodigoMunicipio(codigo)) << codigo;
}

}  // namespace
}  // namespace kzr::testes
