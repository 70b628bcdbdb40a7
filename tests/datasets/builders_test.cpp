/*
 * Feeds short lists of field=value lines to the converter and looks for a fragment of XML in the
 * result, for several schema packages. Conferir runs the tables of the first four tests, where
 * many neighbouring rows differ by just a package or a field, so that a pair shows where the
 * outcome changes. The last test calls the converter itself.
 */
#include "datasets/conversion.h"

// What the packages decide and where they differ. That the newest of each layout are complete, the schemas tell.
namespace kzr::testes {
namespace {

using testing::HasSubstr;

// Trecho may lie anywhere in the result, but without gaps: a fragment with two adjacent tags also
// proves that nothing is written between them.
struct TCaso {
    TVersaoEsquema Versao;
    std::string_view Linhas;
    std::string_view Trecho;
};

class Builders : public TConversao {
protected:
    static void Conferir(std::string_view antes, std::initializer_list<TCaso> casos) {
        for (const auto& [versao, linhas, trecho] : casos) {
            EXPECT_THAT(Nota(Concatenar(antes, linhas), versao), HasSubstr(trecho))
                << VersaoEsquemaToStr(versao) << " " << linhas;
        }
    }
};

// The closing ";" is needed, because Conferir joins the lines of a row directly to this.
constexpr std::string_view kItem = "INCLUIRITEM;nItem_H02=1;";

TEST_F(Builders, TheKeyCarriesTheRightDocument) {
    // The first key reads 35, 2603, the CNPJ, 55, 001, 000000007, 1, 00000123 and the check digit
    // 0. In pl_005a cNF has nine digits and no 1 stands before it. CNPJ_D02 replaces the issuer's
    // CNPJ in pl_006e if CPF_C02a is given too, in pl_008a by itself. A CPF is filled with zeros
    // to 14 places, and a NULL one leaves the CNPJ in the key.
    Conferir(
        "",
        {
            {pl_010e, "",
             R"(<infNFe Id="NFe35260311222333000181550010000000071000001230" versao="4.00"><ide><cUF>35</cUF><cNF>00000123</cNF>)"},
            {pl_010e, "", "<cDV>0</cDV>"},
            {pl_005a, "", "<cNF>000000123</cNF>"},
            {pl_005a, "cNF_B03=987654321", "NFe3526031122233300018155001000000007987654321"},
            {pl_006e, "CNPJ_D02=11444777000161", "NFe35260311222333000181"},
            {pl_006e, "CNPJ_D02=11444777000161;CPF_C02a=12345678909", "NFe35260311444777000161"},
            {pl_008a, "CNPJ_D02=11444777000161", "NFe35260311444777000161"},
            {pl_009, "CNPJ_C02=NULL;CPF_C02a=12345678909", "NFe35260300012345678909"},
            {pl_009, "CPF_C02a=NULL", "NFe35260311222333000181"},
            {pl_010e, "CNPJ_C02=12ABC34501DE35", "NFe35260312ABC34501DE35"},
        });
}

TEST_F(Builders, TheCodesChooseTheIcmsElement) {
    // The code alone does not decide. Code 41 gives ICMS40, but with vBCSTRet_N26 it gives ICMSST
    // in pl_006e and not in pl_009. In pl_009 code 60 turns to ICMSST for product 320102001 and
    // stays ICMS60 for 320102009. With UFST_N24, code 20 gives ICMSPart in pl_010c but not in
    // pl_010b. CSOSN_N12a wins over CST_N12, and pDif_N16c over pDif_N16b.
    Conferir(kItem,
             {
                 {pl_005a, "CST_N12=41", "<ICMS><ICMS40><CST>41</CST></ICMS40></ICMS>"},
                 {pl_005a, "CST_N12=41;INCLUIRITEM;nItem_H02=2;CST_N12=45", "<ICMS><CST>45</CST></ICMS>"},
                 {pl_005c, "CST_N12=02", "<imposto><ICMS></ICMS>"},
                 {pl_006e, "CST_N12=02", "<imposto><PIS></PIS>"},
                 {pl_006e, "CST_N12=41;vICMSSTDest_N32=1", "<ICMS40>"},
                 {pl_006e, "CST_N12=41;vBCSTRet_N26=1", "<ICMSST>"},
                 {pl_009, "CST_N12=41;vBCSTRet_N26=1", "<ICMS40>"},
                 {pl_009, "CST_N12=60;vICMSSTDest_N32=1", "<ICMSST>"},
                 {pl_009, "CST_N12=60;cProdANP_LA02=320102001", "<ICMSST>"},
                 {pl_009, "CST_N12=60;cProdANP_LA02=320102009", "<ICMS60>"},
                 {pl_006e, "CST_N12=90;UFST_N24=MG", "<ICMSPart>"},
                 {pl_006e, "CST_N12=90;UFST_N24=NULL", "<ICMS90>"},
                 {pl_010b, "CST_N12=20;UFST_N24=MG", "<ICMS20>"},
                 {pl_010c, "CST_N12=20;UFST_N24=MG", "<ICMSPart>"},
                 {pl_006e, "CST_N12=00;CSOSN_N12a=103", "<ICMS><ICMSSN102><CSOSN>103</CSOSN></ICMSSN102></ICMS>"},
                 {pl_009j, "CST_N12=61", "<imposto></imposto>"},
                 {pl_009k, "CST_N12=20;indDeduzDeson_N28b=1", "<CST>20</CST></ICMS20>"},
                 {pl_010c, "CST_N12=90;pDif_N16b=1;pDif_N16c=2", "<CST>90</CST><pDif>2</pDif></ICMS90>"},
             });
}

TEST_F(Builders, ItemsDifferByPackage) {
    // The same code can fill a group in one package and leave it empty in another: 49 gives
    // PISOutr in pl_005f, but an empty PIS in pl_005d and pl_006f. In pl_010a, adRemIS_UB07 and
    // vIBS_UB54a are given but must not show between the elements expected.
    Conferir(
        kItem,
        {
            {pl_005d, "CST_Q06=49;CST_S06=05", "<PIS></PIS><COFINS><COFINSNT>"},
            {pl_005f, "CST_Q06=49;CST_S06=05", "</PISOutr></PIS><COFINS></COFINS>"},
            {pl_006f, "CST_Q06=49", "<PIS></PIS>"},
            {pl_008a, "CST_Q06=48;CST_O09=98", "<imposto></imposto>"},
            {pl_005b, "vICMS_L111=1", "<comb><ICMS><vICMS>1</vICMS></ICMS></comb>"},
            {pl_008a, "vIPIDevol_UA04=1",
             "</imposto><impostoDevol><IPI><vIPIDevol>1</vIPIDevol></IPI></impostoDevol></det>"},
            {pl_009m, "cCredPresumido_I05h=1", "<cEAN></cEAN><cCredPresumido>1</cCredPresumido><cEANTrib>"},
            {pl_010a, "pISEspec_UB07=1;adRemIS_UB07=2;vIBS_UB54a=3;cCredPres_UB79=4;qBCMono_UB85=5",
             "<IS><pISEspec>1</pISEspec></IS><IBSCBS><gIBSCBS><gCBSCredPres><cCredPres>4</cCredPres></gCBSCredPres></gIBSCBS>"
             "<gIBSCBSMono><qBCMono>5</qBCMono></gIBSCBSMono></IBSCBS>"},
            {pl_010d, "pDevTrib_UB43a=1;vDevTrib_UB44=2",
             "<imposto><IBSCBS><gIBSCBS><gIBSMun><gDevTrib><vDevTrib>2</vDevTrib></gDevTrib></gIBSMun></gIBSCBS></IBSCBS></imposto>"},
        });
}

TEST_F(Builders, TheHeaderAndTheFooterDifferByPackage) {
    // In pl_008a UF_E12=EX, indIEDest_E16a=9 or idDest_B11a=3 by itself brings an empty
    // idEstrangeiro; a CPF takes its place, and an IE_E17 beside the 9 keeps it out. Where two
    // fields compete, one wins: refNFeSig_BA02a over refNFe_BA02, and tpEnteGov_B02 over
    // tpEnteGov_B32.
    Conferir(
        "",
        {
            {pl_008a, "UF_E12=EX", "<dest><idEstrangeiro/><enderDest>"},
            {pl_008a, "indIEDest_E16a=9", "<dest><idEstrangeiro/>"},
            {pl_008a, "idDest_B11a=3", "<dest><idEstrangeiro/>"},
            {pl_008a, "indIEDest_E16a=9;IE_E17=123", "<dest><enderDest>"},
            {pl_008a, "UF_E12=EX;CPF_E03=12345678909", "<dest><CPF>"},
            {pl_009, "UF_F09=SP;CPF_G02a=1", "<retirada><CNPJ/><UF>SP</UF></retirada><entrega><CPF>1</CPF></entrega>"},
            {pl_009j, "INCLUIRPARTE=NREF;refNFe_BA02=1;refNFeSig_BA02a=2",
             "<NFref><refNFeSig>2</refNFeSig></NFref></ide>"},
            {pl_009, "tBand_YA06=01", "<total><ICMSTot></ICMSTot></total><transp></transp><pag></pag></infNFe>"},
            {pl_006e, "INCLUIRPARTE=FORDIA;dia_ZC05=1;balsa_X25b=B", "<transp><balsa>B</balsa></transp></infNFe>"},
            {pl_010a, "tpOperGov_B34=1;dPrevEntrega_B10a=2026-03-03", "</dhEmi><tpEmis>"},
            {pl_010b, "tpEnteGov_B02=1;tpEnteGov_B32=2", "<gCompraGov><tpEnteGov>1</tpEnteGov></gCompraGov>"},
            {pl_010b, "tpOperGov_B34=1", "<gCompraGov><tpOperGov>1</tpOperGov></gCompraGov>"},
        });
}

TEST_F(Builders, TheExportDictionaryWritesTheEmptyDocumentOfAForeigner) {
    const auto kd5 = Abertura(pl_006j) + "UF_E12=EX\nSALVAR";
    // The converter is called directly because Conferir offers no choice of dictionary. With mdKD5
    // the recipient gets an empty CNPJ element.
    EXPECT_THAT(TkzrNFeConverter{Templates(pl_006j)}.Converter(kd5, "", mdKD5, pl_006j, true),
                HasSubstr("<dest><CNPJ></CNPJ><enderDest>"));
}

}  // namespace
}  // namespace kzr::testes
