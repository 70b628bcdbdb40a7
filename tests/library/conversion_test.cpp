/*
 * Converts KD5 and TXT invoices to XML through the exported function and checks the schema package
 * used, the encodings read and the modes refused. The manual set in the installation's ini governs
 * the result, so a test must call Configurar before the conversion that depends on it. The first
 * case carries the converted note on through signing and sending.
 */
#include "platform/encoding.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "support/host.h"
#include "support/installation.h"

namespace kzr::testes {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class Conversion : public TInstalacao {
protected:
    // A template lets versao be either null, which leaves the package to the manual, or a name.
    // The text may be a file's path, as exemplo_ is, or the content itself.
    template <class Versao = std::nullptr_t>
    std::string Converter(const std::string& texto, int modalidade, Versao versao = nullptr) const {
        return Chamar(::ConverterLoteParaXml, texto, ini_, modalidade, versao, nullptr, nullptr);
    }

    const std::string exemplo_ = NoRepositorio("examples/nota.kd5");
};

TEST_F(Conversion, TheExampleIsConvertedSignedAndAuthorised) {
    const auto assinada = Chamar(::AssinarNota, Converter(exemplo_, 1), ini_, 1);
    EXPECT_TRUE(AssinaturaConfere(assinada));
    EXPECT_THAT(Chamar(::EnviarNFSincrono, "1", assinada, 0, ini_, 1), HasSubstr("<cStat>100</cStat>"));
}

TEST_F(Conversion, ThePackageIsTheManualsUnlessOneOfItsOthersIsNamed) {
    // The packages are told apart by what follows gIBSMun: vIBS here, gCBS under pl_010a.
    EXPECT_THAT(Converter(exemplo_, 1), HasSubstr("</gIBSMun><vIBS>"));
    EXPECT_THAT(Converter(exemplo_, 1, "pl_010a"), HasSubstr("</gIBSMun><gCBS>"));

    Configurar("VersaoManual", "5.0a");
    EXPECT_THAT(
        Converter("A|3.10|\nB|35|1|Venda|0|55|1|7|2026-03-02T10:15:00-03:00||1|1|3550308|1|1|\nC02|11222333000181|", 2),
        HasSubstr("<indPag>0</indPag><mod>55</mod>"));
    EXPECT_EQ(
        ErroDe([&] { Converter(exemplo_, 1, "pl_009q"); }),
        "EkzrNFeVersaoEsquemaException, Versão esquema não condiz com a versão manual definida, utilize "
        "( pl_008a, pl_008b, pl_008c, pl_008d, pl_008e, pl_008f, pl_008g, pl_008h, pl_008i, pl_008i1, pl_008i2 ).");
}

TEST_F(Conversion, TextFilesWithAUtf16MarkAreReadAsUtf16) {
    const auto kd5 = LerArquivo(exemplo_);
    // Without a letter outside ASCII, a wrong decoding could pass unnoticed; C3 is the UTF-8 lead
    // byte of letters such as ã.
    ASSERT_NE(kd5.find("\xC3"), kd5.npos) << "the example should hold accented letters";
    const auto txt =
        "A|3.10|\r\nB|35|1|Venda à vista|0|55|1|7|2026-03-02T10:15:00-03:00||1|1|3550308|1|1|\r\n"
        "C02|11222333000181|\r\n";
    const auto esperadoKd5 = Converter(exemplo_, 1);
    Configurar("VersaoManual", "5.0a");
    const auto esperadoTxt = Converter(txt, 2);
    ASSERT_THAT(esperadoTxt, HasSubstr("<natOp>Venda à vista</natOp>"));

    // Taken while the manual is 5.0a. Writing it back at the start of a round undoes the 6.0 that
    // the round before left, and puts the ini itself in the encoding under test.
    const auto ini = LerArquivo(ini_);
    for (const auto codificacao : {TCodificacao::utf16le, TCodificacao::utf16be, TCodificacao::utf8ComBom}) {
        SCOPED_TRACE(static_cast<int>(codificacao));
        SalvarArquivo(CodificarTexto(ini, codificacao), ini_);
        SalvarArquivo(CodificarTexto(txt, codificacao), "nota.txt");
        EXPECT_EQ(Converter(CaminhoCompleto("nota.txt"), 2), esperadoTxt) << Chamar(::GetUltimoErro);
        Configurar("VersaoManual", "6.0");
        SalvarArquivo(CodificarTexto(kd5, codificacao), "nota.kd5");
        EXPECT_EQ(Converter(CaminhoCompleto("nota.kd5"), 1), esperadoKd5) << Chamar(::GetUltimoErro);
    }
}

TEST_F(Conversion, OnlyKd5AndTxtAreOffered) {
    EXPECT_THAT(ErroDe([&] { Converter(exemplo_, 0); }),
                StartsWith("EkzrNFeException, Modalidade de conversão está obsoleta"));
    // 257 is 256 + 1: cut to eight bits it would pass for mode 1.
    for (const int modalidade : {3, -1, 257}) {
        EXPECT_EQ(ErroDe([&] { Converter(exemplo_, modalidade); }),
                  Format("EkzrNFeCheckParams, Modalidade de conversão inválida: %d. Utilize: [1] Kd5 - Norvalique / "
                         "[2] Rec - Sefaz",
                         modalidade));
    }
}

}  // namespace
}  // namespace kzr::testes
