/*
 * Checks the business rules from outside, by saving KD5 texts through the data sets and comparing
 * the error that comes out with the rule expected to stop the invoice, or with an empty text when
 * the rules let it through. Most cases take the valid invoice of a schema package and add a few
 * lines that break one thing. Salvar turns both flags on, converts, keeps the batch in lote_ and
 * returns the error, so a test can look at both. RealInvoices sends invoices from reference files
 * down the same path, each with a day of its own.
 */
#include "datasets/conversion.h"
#include "datasets/converters/kd5.h"
#include "datasets/kd5_writer.h"
#include "rules/rule.h"
#include "support/valid_invoice.h"

// The rules as a user of the datasets meets them.
namespace kzr::testes {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class Rules : public TConversao {
protected:
    /// The error of saving the KD5 with both flags set, if any.
    std::string Salvar(std::string_view kd5, TVersaoEsquema versao, std::string excecoes = {}) {
        // New data sets for each call, so exemptions and a refused invoice do not leak into the
        // next save of the same test.
        TkzrNFeDataSets dataSets(versao, Dicionario(versao), "erros");
        dataSets.ValidaRegrasNegocioNorva = dataSets.ValidaRegrasNegocio = true;
        dataSets.ExcecoesDeRegras = std::move(excecoes);
        auto erro = ErroDe([&] { TkzrNFeConvTXTDataSet(dataSets).Converter(kd5); });
        // Read after ErroDe has caught the exception, so lote_ also shows what a refused invoice
        // left in the batch.
        lote_ = dataSets.TextoDoLote();
        return erro;
    }

    /// The valid invoice with these lines, written here with blanks between them, at the end of its item.
    static std::string Com(std::string_view linhas, TVersaoEsquema versao) {
        // Each blank becomes a line break, so a value given here cannot hold a blank itself. The
        // lines come after those of the valid invoice, which lets "serie_B07=890" take the place
        // of the series already given.
        return Substituir(Kd5DaNotaValida(versao), "SALVARITEM", Substituir(linhas, " ", "\n") + "\nSALVARITEM");
    }

    // Holds the time at the valid invoice's issue for the whole test, so the result does not
    // depend on the day of the run.
    TRelogioFixo relogio_{EmissaoDaNotaValida()};
    std::string lote_;
};

TEST_F(Rules, AValidInvoicePassesTheWholeListUnderEveryPackage) {
    for (int i = pl_006e; i <= pl_008i2; ++i) {
        const auto versao = static_cast<TVersaoEsquema>(i);
        SCOPED_TRACE(VersaoEsquemaToStr(versao));
        // The limits compare enumerators, so they rely on the packages being declared in order:
        // pl_006v still has 102 rules and pl_008i2 has 183.
        EXPECT_EQ(RegrasDoManual(versao).size(), versao <= pl_006j ? 91 : versao <= pl_006v ? 102 : 183);
        EXPECT_EQ(Salvar(Kd5DaNotaValida(versao, 3), versao), "");
        // The plain conversion runs without the flags, so equal batches prove that checking leaves
        // a valid invoice as it was.
        EXPECT_EQ(lote_, Converter(Kd5DaNotaValida(versao, 3), mdKD5, versao));
    }
    EXPECT_EQ(Salvar(Kd5DaNotaValida(pl_008i2, 990), pl_008i2), "");
    for (const auto versao : {pl_006j, pl_006v, pl_008i2}) EXPECT_EQ(Salvar(Kd5DaNotaValida(versao, 0), versao), "");
}

TEST_F(Rules, TheSchemasAcceptThatInvoice) {
    KZR_EXIGIR_REFERENCIA();
    for (const auto& [versao, xsd] : {std::pair{pl_006v, "2.00/nfe_v2.00.xsd"}, {pl_008i2, "3.10/nfe_v3.10.xsd"}}) {
        EXPECT_TRUE(ValidoNoEsquemaOficial(Assinada(Converter(Kd5DaNotaValida(versao, 3), mdKD5, versao)), xsd));
    }
}

TEST_F(Rules, TheFirstBrokenRuleRefusesAnInvoiceThatIsAlreadyInTheBatch) {
    // Breaks two rules at once, GB07 by the series and GI08 by the CFOP, to show that only the
    // first one is reported.
    const auto kd5 = Com("serie_B07=890 CFOP_I08=1102", pl_006j);
    EXPECT_EQ(
        Salvar(kd5, pl_006j),
        "EkzrNFeRuleException, [GB07]: 266 - Rejeição: Série utilizada fora da faixa permitida no WebService (0-899).\r\nVerifique o Campo: serie_B07");
    EXPECT_THAT(lote_, HasSubstr("<serie>890</serie>"));
    EXPECT_THAT(LerArquivo("erros/nfe_exception.log"), HasSubstr("[GB07]"));

    // Exemptions are sensitive to case: "gb07" exempts nothing, while "GB07" lets the run go on to
    // the second broken rule.
    EXPECT_THAT(Salvar(kd5, pl_006j, "gb07"), HasSubstr("[GB07]"));
    EXPECT_THAT(Salvar(kd5, pl_006j, "GB07"), HasSubstr("[GI08]"));
    // The message says [GI08], but the exemption that silences it is written GI08.10.
    EXPECT_EQ(Salvar(kd5, pl_006j, "GB07;GI08.10"), "");
}

TEST_F(Rules, NothingIsCheckedWithoutTheFlagOrAList) {
    EXPECT_THAT(Converter(Com("serie_B07=890", pl_008i2), mdKD5, pl_008i2), HasSubstr("<serie>890</serie>"));
    // Both flags are on here, yet the series that GB07 refuses elsewhere passes under these two
    // packages.
    for (const auto versao : {pl_005f, pl_009})
        EXPECT_EQ(Salvar(Abertura(versao) + "serie_B07=890\nSALVAR", versao), "");
    // Without data sets the controller raises, so a forgotten setup cannot pass for a valid
    // invoice.
    EXPECT_EQ(ErroDe([] { TkzrControllerRulesNFe().Executar(trManual); }),
              "EkzrNFeRuleException, DataSet não configurado para validação da NFe.");
}

TEST_F(Rules, CorrectionsReachTheXml) {
    // The recipient starts with a CNPJ, and the lines given follow it. Each case must save without
    // an error before its batch is looked at.
    const auto corrigida = [&](std::string_view linhas, std::string excecoes = {}) {
        const auto kd5 = Concatenar(Abertura(), "CNPJ_E02=11444777000161\n", Substituir(linhas, " ", "\n"), "\nSALVAR");
        EXPECT_EQ(Salvar(kd5, pl_010e, std::move(excecoes)), "");
        return lote_;
    };
    // The last identification given replaces the CNPJ, and a state of EX turns it into an empty
    // idEstrangeiro. A value of "null" leaves the CNPJ standing.
    EXPECT_THAT(corrigida("CPF_E03=12345678909 UF_E12=EX"), HasSubstr("<dest><idEstrangeiro/><enderDest>"));
    EXPECT_THAT(corrigida("CPF_E03=12345678909"), HasSubstr("<dest><CPF>12345678909</CPF><enderDest>"));
    EXPECT_THAT(corrigida("CPF_E03=null"), HasSubstr("<dest><CNPJ>11444777000161</CNPJ><enderDest>"));
    // The text counts, not the number: "0" is replaced by a code, while "00" is kept and padded to
    // eight zeros.
    EXPECT_THAT(corrigida("cNF_B03=0"), HasSubstr("<cNF>00000007</cNF>"));
    EXPECT_THAT(corrigida("cNF_B03=00"), HasSubstr("<cNF>00000000</cNF>"));
    EXPECT_THAT(corrigida(""), HasSubstr("<verProc>1.0</verProc>"));
    // Corrections answer to the same exemption list as the rules.
    EXPECT_THAT(corrigida("", "Norva4"), Not(HasSubstr("<verProc>1.0</verProc>")));
}

TEST_F(Rules, ATextThatIsNoNumberOrDateEndsTheRunAndNamesItsField) {
    // Each pair holds a line and the class of the exception it must raise. The values are near
    // misses, such as a letter O inside a number, 30 February, hour 25 or a key of four digits.
    constexpr std::pair<std::string_view, std::string_view> kCasos[] = {
        {"vFrete_I15=1.000.00", "EConvertError"},
        {"vNF_W16=cem", "EConvertError"},
        {"cMun_E10=35O9502", "EConvertError"},
        {"cEAN_I03=SEMGTIN.", "EConvertError"},
        {"dDesemb_I23=2017-02-30", "EkzrNFEConvertDateException"},
        {"dhSaiEnt_B10=amanhã", "EkzrNFEConvertDateException"},
        {"dhEmi_B09=2017-03-02", "EkzrNFEConvertHoraException"},
        {"dhEmi_B09=2017-03-02T25:15:00-03:00", "EkzrNFEConvertHoraException"},
        {"dhEmi_B09=2017-03-02T10:15:00.12345", "EkzrNFEConvertHoraException"},
        {"chNFe_I54=3517", "EkzrNFeCheckParams"},
    };
    for (const auto& [linha, classe] : kCasos) {
        const auto erro = Salvar(Com(linha, pl_008i2), pl_008i2, "GI50");
        EXPECT_THAT(erro, StartsWith(Concatenar(classe, ", ")));
        // The part before the equals sign is the field, so "vNF_W16=cem" must end the message with
        // vNF_W16.
        EXPECT_THAT(erro, testing::EndsWith(Concatenar("\r\nVerifique o Campo: ", linha.substr(0, linha.find('=')))));
    }
}

class RealInvoices : public Rules {
protected:
    // The clock lives until the save returns, so the rules run on the day given and not on that of
    // the valid invoice.
    std::string Salvar(std::string_view arquivo, TVersaoEsquema versao, TDataHora dia, std::string excecoes = {}) {
        const auto texto = LerArquivo(NaReferencia(arquivo));
        const TDocumentoXml xml(texto);
        const TRelogioFixo relogio(dia);
        return Rules::Salvar(TEscritorDeKd5(Dicionario(versao)).Kd5(xml.Raiz().Achar("infNFe")), versao,
                             std::move(excecoes));
    }
};

TEST_F(RealInvoices, TheAuthorisedOnePasses) {
    KZR_EXIGIR_REFERENCIA();
    for (const auto versao : {pl_006j, pl_006v}) {
        EXPECT_EQ(Salvar("invoices/2.00-signed.xml", versao, *MontarDataHora(2014, 3, 12, 12)), "");
    }
}

TEST_F(RealInvoices, TheEditedOneIsRefusedForItsEdits) {
    KZR_EXIGIR_REFERENCIA();
    // Its state is 32 but its municipalities lie in 35, both of its issuer's registrations are the same, and its one
    // item is worth far more than the total.
    std::string excecoes;
    // Each round exempts the rule that stopped the round before, which brings the next one to
    // light: once GB12.1 is exempted, GC10.1 shows. The empty id at the end expects no error at
    // all.
    for (const auto* id : {"GB12.1", "GC10.1", "GC18.40", "GW07", ""}) {
        const auto erro = Salvar("invoices/3.10.xml", pl_008i2, *MontarDataHora(2018, 2, 2, 12), excecoes);
        // The last round compares the whole error, so that an unexpected one appears in full when
        // the test fails.
        EXPECT_EQ(*id ? Entre(erro, "[", "]") : erro, id);
        excecoes += id;
    }
}

}  // namespace
}  // namespace kzr::testes
