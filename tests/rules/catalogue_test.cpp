/*
 * Makes small changes to a valid invoice and checks exactly which rules of each package then fail.
 * A row's text goes from Casos to Alterada, which turns it into edits of a dataset; TLeituraDaNota
 * wraps that dataset, and each rule's Validar passes or throws. The clock stands at the invoice's
 * own issue time, on which the date limits in the rows depend. Conditions that fail as expected
 * are collected, so that a rule no row can break is reported too.
 */
#include <set>

#include "datasets/conversion.h"
#include "datasets/versions.h"
#include "rules/code_tables.h"
#include "rules/rule.h"
#include "support/authority/sample_invoice.h"
#include "support/valid_invoice.h"

namespace kzr::testes {
namespace {

using TPacotes = std::vector<TVersaoEsquema>;

// A row is built and checked anew for each package in its list. These three cover both field
// layouts, and rows name other packages directly where the outcome differs there.
const TPacotes k40{pl_006j}, k50{pl_006v}, k310{pl_008i2};
const TPacotes k200{pl_006j, pl_006v}, kDesde50{pl_006v, pl_008i2}, kTodos{pl_006j, pl_006v, pl_008i2};

// One row of the table. An empty Regras demands that all rules pass, which is how a limit is
// pinned from its valid side, usually next to a row that lies just beyond it.
struct TCaso {
    /// Changes to the valid invoice. "field=value" is passed over where only the other layout has the field; "+GROUP"
    /// opens a record; "|" makes it an invoice of two items, and goes on to the second; "SALVAR" saves it early.
    std::string Mudancas;
    /// Every "id:code" that the invoice then breaks. Each package is held to those that its list has.
    std::string Regras;
    // The same changes may need two rows with different lists: imported goods with orig_N11=8 pass
    // in these three packages but break GN16:663 in pl_006s.
    TPacotes Pacotes = kTodos;
};

// Zero repetitions give an empty text. The count must not be negative, because the loop stops only
// on reaching zero.
std::string Vezes(int vezes, std::string_view texto) {
    std::string repetido;
    while (vezes--) repetido += texto;
    return repetido;
}

/// The valid invoice's own, unless told otherwise.
std::string Chave(std::string_view uf = "35", std::string_view ano = "17", std::string_view cnpj = "11222333000181",
                  std::string_view modelo = "55") {
    // The parts make 2 + 2 + 2 + 14 + 2 + 21 = 43 digits, and ComDigito adds the check digit.
    // Replacements must keep the width of the default, or the later parts shift.
    return ComDigito(Concatenar(uf, ano, "03", cnpj, modelo, "001000000007100000123"));
}

// Changes only the check digit, and to another digit, so the key keeps its length and its other
// parts: a final 7 becomes 0, and a final 0 becomes 1. The key must not be empty.
std::string Errada(std::string chave) {
    chave.back() = chave.back() == '0' ? '1' : '0';
    return chave;
}

// These helpers give a value under the field names of both layouts, and Alterada passes over the
// name that the package lacks. The closing space matters, because rows join the pieces directly
// and the result is split at spaces.
std::string NFe(const std::string& chave) { return Format("+NREF refNFe_B13=%s refNFe_BA02=%s ", chave, chave); }
std::string CTe(const std::string& chave) { return Format("+NREF refCTe_B20i=%s refCTe_BA19=%s ", chave, chave); }
std::string NF(const std::string& cnpj) { return Format("+NREF CNPJ_B17=%s CNPJ_BA06=%s ", cnpj, cnpj); }
// With the clock on 2 March 2017, 31 January is 30 days back and accepted, while 30 January is 31
// days back and breaks GB09.1:228.
std::string Emitida(const std::string& dia) { return Format("dEmi_B09=%s dhEmi_B09=%sT10:15:00-03:00 ", dia, dia); }

// Pieces are joined from left to right and applied in that order, so a later value for a field
// replaces an earlier one. Rows rely on this: they start from a valid variant and then spoil one
// field of it. Each piece therefore ends in a space, and no value may contain one.
std::vector<TCaso> Casos() {
    // The referenced key is of 2016 and the invoice's own of 2017, so that a plain reference is
    // not taken for one to the invoice itself, which is what BA02.40:316 refuses. The second CNPJ
    // serves where another party is needed.
    const std::string cnpj = "11222333000181", outroCnpj = "11444777000161", chave = Chave("35", "16");
    // Differs from chave in the model and in the check digit that follows from it, so swapping the
    // two breaks only the rules on the model of a referenced key.
    const std::string chaveDoCTe = Chave("35", "16", cnpj, "57");

    // Other valid invoices, and parts of them.
    const std::string complementar = "finNFe_B25=2 ";
    // The two fields belong together: a reason without contingency breaks GB22:556, and
    // tpEmis_B22=9 without a reason breaks GB22.1:557.
    const std::string contingencia = "tpEmis_B22=6 xJust_B29=Queda ";
    // The totals are set to zero along with the item's tax, since otherwise the rules that compare
    // them with the items would fail as well and hide what a row is about.
    const std::string semICMS = "CST_N12=41 vBC_N15= pICMS_N16= vICMS_N17= vBC_W03=0 vICMS_W04=0 ";
    // The registration is cleared together with the indicator. Changing only the indicator to 2
    // leaves the two in conflict and breaks GE17.2:791, as one of the rows shows.
    const std::string naoContribuinte = "indIEDest_E16a=9 IE_E17= ";
    const std::string isento = "indIEDest_E16a=2 IE_E17= ";
    // Moves the recipient alone, while the operation still says that it stays within the state; by
    // itself this breaks GI08.3:521 and GE12.3:773.
    const std::string naBahia = "UF_E12=BA cMun_E10=2927408 ";
    // The recipient's state, idDest_B11a and the first digit of the CFOP have to agree. Changing
    // the last two without the state breaks GI08.5:523 and GE12.2:772.
    const auto interestadual = naBahia + "idDest_B11a=2 CFOP_I08=6102 ";
    // Not valid as it stands: the invoice's usual rate breaks GN16:663 and GN16_04:663. A row
    // mends it with pICMS_N16=4.00 and 4.00 in both the item's tax and the total, or shows a case
    // that is exempt.
    const auto importado = interestadual + "orig_N11=1 ";
    // A recipient abroad has an idEstrangeiro_E03a in place of the CNPJ, which is cleared. The
    // state, town, country and idDest_B11a change together, because several rules compare them
    // with one another.
    const auto exterior =
        naoContribuinte + "UF_E12=EX CNPJ_E02= cMun_E10=9999999 cPais_E14=2496 idDest_B11a=3 idEstrangeiro_E03a=X1 ";
    // The place of departure is given under the names of both layouts. The ICMS is removed because
    // exported goods with another CST break GN12:527.
    const auto exportacao =
        exterior + semICMS +
        "CFOP_I08=7102 UFEmbarq_ZA02=SP xLocEmbarq_ZA03=Santos UFSaidaPais_ZA02=SP xLocExporta_ZA03=Santos ";
    // The customs date is left to the rows. With the clock on 2017-03-02 that day passes and the
    // next breaks GI23.10:376; at the other end 2011-03-03 passes and 2011-03-02 does not.
    const auto importacao = exterior + "tpNF_B11=0 CFOP_I08=3102 CST_O09=03 vII_P04=0.00 nDI_I19=1 ";
    // A fuel CFOP asks for a product code and a carrier: without them the row with only
    // CFOP_I08=5656 breaks GL101:660 and GX04.1:362.
    const std::string combustivel =
        "CFOP_I08=5656 cProdANP_L102=320102001 cProdANP_LA02=320102001 CNPJ_X04=11444777000161 ";
    // This follows semICMS in order to override its empty base and rate. 1000.00 at 18.00% is
    // 180.00; half of it, 90.00, is deferred and 90.00 remains. The rows accept 181.00 for the
    // 180.00 and refuse 181.01, so the margin is 1.00.
    const auto diferido =
        semICMS +
        "CST_N12=51 vBC_N15=1000.00 pICMS_N16=18.00 vICMSOp_N16a=180.00 pDif_N16b=50.00 vICMSDif_N16c=90.00 vICMS_N17=90.00 ";
    // Reason 7 needs both the ISUF and a fitting CFOP: clearing the first and going back to 6102
    // breaks GN28:625, GN28.1:626 and GN28_2:626.
    const auto zonaFranca = interestadual + "motDesICMS_N28=7 ISUF_E18=123456789 CFOP_I08=6110 ";
    // Turns the item into a service, so its value moves from the totals for goods to those for
    // services: vProd_W07 drops to 0 and vServ_W18 becomes 100.00. The tax is 5.00 on a base of
    // 100.00, and the total vISS_W20 has to repeat it.
    const auto servico =
        semICMS +
        "orig_N11= CST_N12= vProd_W07=0 vPIS_W13=0 vCOFINS_W14=0 IM_C19=1 vBC_U02=100.00 vISSQN_U04=5.00 "
        "vServ_W18=100.00 vBC_W19=100.00 vISS_W20=5.00 vPIS_W21=1.65 vCOFINS_W22=7.60 ";
    // The substituted tax adds to the invoice's total: 100.00 + 5.00 = 105.00. The piece alone
    // still breaks N23.10:806 in a package that has this rule, so it is no fully valid starting
    // point.
    const std::string comST = "CST_N12=10 vICMSST_N23=5.00 vST_W06=5.00 vNF_W16=105.00 ";
    // A final consumer in another state who pays no ICMS. For goods sold this way the share in
    // partilha is required, so rows that use this piece without it show the exemptions, such as
    // CFOP 6902 or delivery within the issuer's state.
    const auto consumidor = interestadual + naoContribuinte + "indFinal_B25a=1 ";
    // 2.00% of 1000.00 is 20.00, for the item and again for the total. These fields go to the item
    // whose part of the row they stand in, so a second item added after "|" has no share and
    // breaks GNA01.20:694.
    const auto partilha = consumidor +
                          "vBCUFDest_NA03=1000.00 pFCPUFDest_NA05=2.00 pICMSInter_NA09=7.00 pICMSInterPart_NA11=60.00 "
                          "vFCPUFDest_NA13=20.00 vFCPUFDest_W04c=20.00 ";
    // A row must add the returned invoice, since a return without a reference breaks GB25.7:321.
    // The year in that key matters: one of 2015 alone excuses the missing share, but not when a
    // reference by CNPJ stands beside it.
    const auto devolucao = consumidor + "finNFe_B25=4 CFOP_I08=6202 ";
    // Old, but excused for that by its contingency.
    const auto antiga = [](const std::string& dia) { return "tpEmis_B22=5 " + Emitida(dia); };

    // clang-format off
    return {
        // Identification
        {"SALVAR cDV_B23=X", "GA03:502"},
        {"SALVAR Id_A03=NFe" + Errada(Chave()), "GA03:502 GB23:253"},
        {"mod_B06=65", "GB06.1:450"},
        {"mod_B06=57", "GB06:765 GB06.1:450"},
        {"serie_B07=889", ""},
        {"serie_B07=899", "GB07:266"},
        {"serie_B07=900", ""},
        {"tpImp_B21=4 indPres_B25b=4", "GB21.2:710 GB25b:794"},
        {"cMunFG_B12=3550309", "GB12:270"},
        {"cMunFG_B12=2927408", "GB12.1:271"},
        {"procEmi_B26=3", ""},
        {"procEmi_B26=1", "GB26:451 GD01.2:369"},
        {contingencia + "procEmi_B26=2", "GB26:451 GD01.2:369 GB26.1:370"},
        {"xOrgao_D03=Sefaz", "GD01:403"},

        // Dates, with the clock at 2017-03-02T10:15:00-03:00
        {Emitida("2017-01-31"), ""},
        {Emitida("2017-01-30"), "GB09.1:228"},
        {antiga("2017-01-30"), "GB09.1:228", k40},
        {antiga("2006-09-14"), "", kDesde50},
        {antiga("2006-09-13"), "B09.30:315", kDesde50},
        {antiga("2005-12-31"), "B09.30:315 J02c:615", kDesde50},
        {Emitida("2018-01-01"), "J02c:615 GB09.2:703"},
        {"dhEmi_B09=2017-03-02T10:20:59-03:00", ""},
        {"dhEmi_B09=2017-03-02T10:21:00-03:00", "GB09.2:703"},
        {"dhEmi_B09=2017-03-01T23:58:00-03:00", ""},
        {"dhEmi_B09=2017-03-02T11:15:00-02:00", ""},
        {"dhEmi_B09=2017-03-02T10:15:00-04:00", "GB09.2:703"},
        {"dSaiEnt_B10=2017-03-02 dhSaiEnt_B10=2017-03-02T08:00:00-03:00", ""},
        {"dSaiEnt_B10=2017-03-01 dhSaiEnt_B10=2017-03-01T23:00:00-03:00", "GB10.2:506 GB10.3:506"},
        {"hSaiEnt_B10a=10:00:00", "GB10a:NT"},

        // Contingency
        {"xJust_B29=Queda", "GB22:556"},
        {"tpEmis_B22=9", "GB22.1:557 GB22.1:711"},
        {"tpEmis_B22=7", "GB22.3:570"},
        {contingencia + "dhCont_B28=2017-03-02T23:00:00", "", k200},
        {contingencia + "dhCont_B28=2017-03-03T00:00:00", "GB28:558", k200},
        {contingencia + "dhCont_B28=2017-03-01T23:00:00-03:00", "", k310},
        {contingencia + "dhCont_B28=2017-03-02T10:21:00-03:00", "GB28:558", k310},

        // References
        {NFe(chave) + CTe(chaveDoCTe) + NF(cnpj), ""},
        {NFe(Errada(chave)) + CTe(Errada(chaveDoCTe)) + NF("11222333000182"), "GB13:547 GB20i:552 GB17:548"},
        {"+NREF CNPJ_B20d=1 CNPJ_BA13=1 +NREF CPF_B20e=1 CPF_BA14=1", "GB20d:549 GB20e:550"},
        {NFe(chaveDoCTe) + CTe(chave), "GB13a:679 GB20ia:683"},
        {NFe(Chave()) + NFe(chave), "BA02.40:316"},
        {Vezes(2, NFe(chave) + NF(cnpj)), "GB13b:680 GB20:681"},
        {Vezes(2, "+NREF IE_B20f=1 nNF_B20ha=1 +NREF mod_B20k=2D nCOO_B20m=1 "), "GB20ha:682 GB20m:684", k50},
        {NF(cnpj) + "nNF_B20=12 " + NF(cnpj) + "nNF_B20=1 +NREF IE_B20f=1 nNF_B20ha=12 +NREF IE_B20f=1 nNF_B20ha=1 "
         "+NREF mod_B20k=2D nCOO_B20m=12 +NREF mod_B20k=2D nCOO_B20m=1", "", k50},
        {complementar + NFe(chave), ""},
        {complementar, "GB25:254 GB25.3:254"},
        {complementar + NFe(chave) + NF(cnpj), "GB25.1:255 GB25.4:255"},
        {complementar + NFe(Chave("41", "16", outroCnpj)), "GB25.2:269 GB25.3:678"},
        {complementar + NF(outroCnpj) + "cUF_B15=41", "GB25.2:269 GB25.3:678"},
        {"finNFe_B25=4 CFOP_I08=5202", "GB25.7:321"},
        {"finNFe_B25=4 CFOP_I08=5921", ""},
        {"finNFe_B25=4 CFOP_I08=5921 | CFOP_I08=5202", "GB25.7:321"},
        {"finNFe_B25=4 CFOP_I08=5202 | CFOP_I08=5921", ""},
        {exportacao + "CFOP_I08=7501 " + NF(cnpj), "I08.190:701"},
        {exportacao + "CFOP_I08=7501 " + NFe(chave) + NF(cnpj), ""},

        // The issuer and the recipient
        {"CNPJ_C02=11222333000182 cMun_C10=3550309 IE_C17=", "GC02:207 GC10:272 GC17:229"},
        {"CPF_C02a=12345678900 cMun_C10=2927408", "GC02a:407 GC02a.1:401 GC10.1:273"},
        {"IEST_C18=244000000110", "GC18.40:363"},
        {exportacao + "IEST_C18=1", "GC18.14:347"},
        {"CNPJ_E02= xNome_E04=", "GE02.1:508 GE04:724"},
        {"CNPJ_E02=NULL CPF_E03=12345678909", ""},
        {"CNPJ_E02=1 CPF_E03=1 cMun_E10=3509503", "GE02.2:208 GE03:237 GE10:274"},
        {"cMun_E10=2927408 cPais_E14=", "GE10.1:275 GE14.1:511"},
        {"CNPJ_E02= xNome_E04= xLgr_E06= nro_E07= xBairro_E09= cMun_E10= xMun_E11= UF_E12= cPais_E14= IE_E17= indIEDest_E16a=",
         "GE01:719 GE05:726 GE02.1:508 GE04:724 GE10:274 GE14.1:511 GE12.3:773", k310},
        {"IE_E17=", "GE17.1:728"},
        {naBahia, "GI08.3:521 GE12.3:773"},
        {naBahia + "modFrete_X02=9 indFinal_B25a=1", ""},
        {naBahia + combustivel + "UFCons_L120=SP UFCons_LA06=SP", ""},
        {"idDest_B11a=2 CFOP_I08=6102", "GI08.5:523 GE12.2:772"},
        {"idDest_B11a=2 CFOP_I08=6102 UFCons_LA06=RJ", "", k310},
        {"idDest_B11a=2 CFOP_I08=6102 " + NF(cnpj) + NF(outroCnpj), "", k310},
        {"idDest_B11a=2 CFOP_I08=6102 " + NF(outroCnpj) + NF(cnpj), "GE12.2:772", k310},
        {"idDest_B11a=2 CFOP_I08=6102 CNPJ_E02= CPF_E03=12345678909", "", k310},

        // Foreigners
        {exportacao, ""},
        {exportacao + "CNPJ_E02=11444777000161 cMun_E10=3509502 cPais_E14=1058", "GE02:507 GE10.2:509 GE14:510"},
        {exportacao + "idEstrangeiro_E03a= indIEDest_E16a=1 IE_E17=1", "GE03a:720 GE16.a:790 GE17:210 GE17.3:792"},
        {exportacao + naBahia, "GE12:727 GE10.2:509 GE02.1:508 GI08.2:520", k310},
        {"idEstrangeiro_E03a=X1 cPais_E14=2496", "GE03a.2:722 GE03a.3:723", k310},
        {exterior + "idDest_B11a=2 CFOP_I08=6102", "GE03a.1:721 GE12.1:771 GE14.1:511", k310},
        {exterior + combustivel + "idDest_B11a=2 CFOP_I08=6667 | CFOP_I08=6102", "", k310},

        // Pickup, delivery and carrier
        {"CNPJ_F02=NULL CPF_G02a=null UF_F09=EX cMun_F07=9999999 UF_G09=SP cMun_G07=3550308", ""},
        {"CNPJ_F02=1 CPF_F02a=1 UF_F09=EX cMun_F07=3550308", "GF02:512 GF02a:540 GF07:513"},
        {"CNPJ_G02=1 CPF_G02a=1 UF_G09=EX cMun_G07=3550308", "GG02:514 GG02a:541 GG07:515"},
        {"UF_F09=SP cMun_F07=3550309 cMun_G07=3550308", "GF07.1:276 GG07.2:279"},
        {"UF_G09=SP cMun_G07=3550309 UF_F09=BA cMun_F07=3550308", "GG07.1:279 G07.20:278 GF07.2:277"},
        {"CNPJ_X04=1 CPF_X05=1 IE_X07=1 cMunFG_X17=3550309", "GX04:542 GX05:543 GX07:559 GX17:288"},

        // Products and CFOPs
        {"cEAN_I03=7890000000018 | cEANTrib_I12=", "GI03:611"},
        {"cEANTrib_I12=00000000 NCM_I05=0901", "GI12:612 GI05.2:777 GI05.10:777"},
        {"NCM_I05=00 nRECOPI_LB01=123", "GI05.3:471 GLB01.3:350"},
        {"NCM_I05=00 finNFe_B25=3 vDesc_I17=100.00 vDesc_W10=100.00 vNF_W16=0", ""},
        {"vDesc_I17=100.01 vDesc_W10=100.01 vNF_W16=0", "GI17.10:483"},
        {"CFOP_I08=1102 |", "GI08:518"},
        {"tpNF_B11=0", "GI08.1:519"},
        {naBahia + "tpNF_B11=0 CFOP_I08=1102 indFinal_B25a=1", "GI08.4:522 GI08.4:732"},
        {"idDest_B11a=2", "GI08.5:733 GE12.2:772"},
        {interestadual + "idDest_B11a=1 indFinal_B25a=1", "GI08.10:732"},
        {"CFOP_I08=5202", "GI08.13:328"},
        {"finNFe_B25=4 tpNF_B11=0 CFOP_I08=1949 " + NFe(chave), "GI08.12:327"},
        {"finNFe_B25=4 tpNF_B11=0 CFOP_I08=1949 " + NFe(chave) + naoContribuinte, ""},
        {Vezes(100, "+DI nDI_I19=1 ") + Vezes(120, "+DUP nDup_Y08=1 "), ""},
        {Vezes(101, "+DI nDI_I19=1 ") + Vezes(121, "+DUP nDup_Y08=1 "), "GI01: GY01:"},
        {"nDI_I19=1 " + Vezes(101, "+ADI nAdicao_I26=1 "), "GI18:"},

        // Imports and exports
        {importacao + "dDesemb_I23=2017-03-02", ""},
        {importacao + "dDesemb_I23=2017-03-03", "GI23.10:376"},
        {importacao + "dDesemb_I23=2011-03-03", ""},
        {importacao + "dDesemb_I23=2011-03-02", "GI23.10:376"},
        {importacao + "nDI_I19= CST_O09= vII_P04=", "GI08.7:525 GI08.20:597 GI08.30:599"},
        {importacao + "nDI_I19= CST_O09= vII_P04= CFOP_I08=3553 finNFe_B25=4 " + NFe(chave), ""},
        {importacao + "tpViaTransp_I23a=1 vAFRMM_I23b=NULL tpIntermedio_I23c=2", "GI23.b:330 GI23.d:331 GI23.e:333"},
        {importacao + "CNPJ_I23d=1 CFOP_I08=3127", "GI23d.1:332 GI29.a:334"},
        {"tpNF_B11=0 CFOP_I08=3102 CST_O09=03 vII_P04=0 nDI_I19=1", "GI08.2:520 GI08.5:523 GI08.9:731"},
        {exportacao + "xLocEmbarq_ZA03= xLocExporta_ZA03= UFSaidaPais_ZA02=", "GI08.8:526 GZA01:355"},
        {"xLocDespacho_ZA04=Santos", "GZA01.1:356"},
        {exportacao + "CST_N12=40 CFOP_I08=7127", "GN12:527 GI51:338"},
        {exportacao + "CRT_C21=1 CST_N12= CSOSN_N12a=102", "GN12:527"},
        {exportacao + "CRT_C21=1 CST_N12= CSOSN_N12a=300 chNFe_I54=" + chave, ""},
        {exportacao + "chNFe_I54=" + Errada(chaveDoCTe), "GI54:342 GI54.1:343"},
        {"chNFe_I54=" + chave, "GI50:336"},

        // Fuel
        {combustivel + "nBico_LA12=1 vEncIni_LA15=1000.000 vEncFin_LA16=1000.001", ""},
        {"CFOP_I08=5656 |", "GL101:660 GX04.1:362"},
        {combustivel + "pMixGN_LA03=5.00 CNPJ_X04= CPF_X05=1", "GL102a:461 GX04.1:362 GX05:543"},
        {"nBico_LA12=1 vEncIni_LA15=1000.000 vEncFin_LA16=1000", "GLA11.10:379 GLA16.10:380"},

        // ICMS
        {"pICMS_N16=19.00", ""},
        {"pICMS_N16=19.01", "GN17:528", k200},
        {"pICMS_N16=19.01", "GN17_2:528", k310},
        {complementar + NFe(chave) + "pICMS_N16=0", ""},
        {diferido + "vICMSOp_N16a=181.00", "", k310},
        {diferido + "vICMSOp_N16a=181.01", "GN16a:351 GN17:528", k310},
        {diferido + "pDif_N16b=40.00", "GN16c:352", k310},
        {zonaFranca, ""},
        {zonaFranca + "ISUF_E18= CFOP_I08=6102", "GN28:625 GN28.1:626 GN28_2:626"},
        {zonaFranca + "ISUF_E18= CFOP_I08=2208 tpNF_B11=0 " + complementar + NFe(chave), "", kDesde50},
        {"motDesICMS_N28=8", "GZB02:359"},

        // The 4% on imported goods
        {importado, "GN16:663 GN16_04:663"},
        {importado + "pICMS_N16=4.00 vICMS_N17=4.00 vICMS_W04=4.00", ""},
        {importado + "CFOP_I08=6108", ""},
        {importado + "IE_E17=ISENTO", ""},
        {importado + "tpOp_J02=3", ""},
        {importado + "indIEDest_E16a=9", "GN16:663"},
        {importado + "cProdANP_L102=220101003 cProdANP_LA02=220101003", "GN16_04:663"},
        {importado + antiga("2012-12-31"), "", kDesde50},
        {importado + complementar + NFe(chave), "GN16:663 GN16_04:663"},
        {importado + complementar + NFe(Chave("35", "12")), ""},
        {importado + complementar + NF(cnpj) + "AAMM_B16=1212 AAMM_BA05=1212", ""},
        {importado + "orig_N11=8", ""},
        {importado + "orig_N11=8", "GN16:663", {pl_006s}},

        // Other taxes
        {"CST_O09=52 cEnq_O06=301 | CST_O09=04 cEnq_O06=001", ""},
        {"CST_O09=55 cEnq_O06=301", "GO09_10:388"},
        {"CST_Q06= vBC_Q07= pPIS_Q08= vPIS_Q09= vPIS_W13=0", "GQ01_2:745"},
        {"CST_S06= vBC_S07= pCOFINS_S08= vCOFINS_S11= vCOFINS_W14=0", "GS01_2:748"},
        {servico + naoContribuinte, ""},
        {servico + "IM_C19= cMunFG_U05=3550309 cMun_U14=3550309", "GU01:530 GU05:287 GU05.10:287 U14.10:389"},

        // Totals
        {"vBC_W03=100.50 vSeg_I16=null vSeg_W09=NULL vICMS_W04=18,00", ""},
        {"vBC_W03=100.51", "GW03:531", kDesde50},
        {"vBC_W03=99.00", "", k40},
        {"vBC_W03=98.99 vICMS_W04=0 vBCST_N21=2 vICMSST_N23=2", "GW03:531 GW04:532 GW05:533 GW06:534"},
        {"indTot_I17b=0 vFrete_I15=2 vSeg_I16=2 vDesc_I17=2", "GW07:564 GW08:535 GW09:536 GW10:537"},
        {"vII_P04=2 vIPI_O14=2 vPIS_W13=0 vCOFINS_W14=0 vOutro_I17a=2", "GW11:601 GW12:538 GW13:602 GW14:603 GW15:604"},
        {"vFrete_I15=0.10 | vFrete_I15=0.20 vFrete_W08=0.30", ""},
        {"vFrete_W08=0.01", "GW08:535", kDesde50},
        {"CST_N12=20 vICMSDeson_N27a=2", "GW04.a:795"},
        {servico + "vProd_I11=90 vBC_W19=0 vISS_W20=0 vPIS_W21=0 vCOFINS_W22=0", "GW18:605 GW19:606 GW20:607 GW21:608 GW22:609"},
        {servico + "vDeducao_U07=2 vOutro_W22c=2", ""},
        {servico + "vDeducao_U07=2 vDeducao_W22b=0 vOutro_U08=2 vOutro_W22c=0", "GW22b:364 GW22c:365"},
        {servico + "vDescIncond_U09=2 vDescIncond_W22d=0 vDescCond_U10=2 vDescCond_W22e=0 vISSRet_U11=2 vISSRet_W22f=0",
         "GW22d:366 GW22e:367 GW22f:368"},
        {"vTotTrib_W16a=26.24", "GW16a:685 GW16b:685"},
        {"vTotTrib_W16a=", "GW16b:685"},
        {"vTotTrib_W16a=", "", {pl_006q}},
        {"vNF_W16=100.51", "GW16:610"},
        {comST + "CEST_I05c=1709600 tpOp_J02=2 vNF_W16=100.00", ""},
        {"CST_N12=20 vICMSDeson_N27a=10 vICMSDeson_W04a=10", "", {pl_008a}},
        {"CST_N12=20 vICMSDeson_N27a=10 vICMSDeson_W04a=10 vNF_W16=90.90", "", {pl_008a}},
        {"CST_N12=20 vICMSDeson_N27a=10 vICMSDeson_W04a=10 vNF_W16=99.00", "GW16:610", {pl_008a}},

        // The destination state's share
        {partilha, ""},
        {partilha + "| CFOP_I08=6102", "GNA01.20:694"},
        {consumidor + antiga("2016-06-30"), "", k310},
        {consumidor + "CFOP_I08=6902", ""},
        {consumidor + "UF_G09=SP cMun_G07=3550308", ""},
        {devolucao + NFe(Chave("35", "15")), ""},
        {devolucao + NFe(Chave("35", "15")) + NF(cnpj), "GNA01.20:694"},
        {partilha + "indFinal_B25a=0", "GNA01.30:695"},
        {partilha + "pICMSInter_NA09=4.00", "GNA09.10:697"},
        {partilha + "orig_N11=1", "NA09.20:697"},
        {partilha + "pICMSInter_NA09=18.00", "GNA09.30:698"},
        {partilha + "UF_C12=GO UF_E12=RJ cMun_E10=3304557", "GNA09.30:698"},
        {partilha + "pICMSInterPart_NA11=60.01 pFCPUFDest_NA05=2.002", "NA11.10:699 NA13.10:793", k310},
        {partilha + "vFCPUFDest_W04c=18.99 vICMSUFDest_NA15=2 vICMSUFRemet_NA17=2", "W04c.10:798 W04e.10:799 W04g.10:800"},
        {partilha + "vICMSUFDest_NA15=null vICMSUFRemet_NA17=NULL", ""},
        {interestadual + "pICMSInter_NA09=12.00", "GNA01.30:695 N16.20:693"},
        {consumidor + "nBico_LA12=1 vEncFin_LA16=0 vFCPUFDest_W04c=5 pICMSInter_NA09=18", "", {pl_008f}},

        // Recipients who pay no ICMS, and tax substitution
        {"indIEDest_E16a=2", "GE17.2:791 E16a.30:805"},
        {isento + "vICMSSTRet_N27=1", ""},
        {isento + "vICMSSTRet_N27=1 " + diferido, "N12.80:529", k310},
        {naoContribuinte + "CST_N12=90", "N12.70:508"},
        {naoContribuinte + "CST_N12=90 CFOP_I08=5915 | CST_N12=90", ""},
        {naoContribuinte + "CST_N12= CSOSN_N12a=102 | CST_N12=90", "N12.70:508"},
        {naoContribuinte + "CST_N12= CSOSN_N12a=101", "N12a.70:600"},
        {comST, "N23.10:806"},
        {comST, "", {pl_008f}},
    };
    // clang-format on
}

/// A code that is a note's name goes by its first word.
std::string IdECodigo(const TkzrNFeRule& regra) {
    // Regras is split at spaces, so a code containing one could never be matched whole. With no
    // space, find gives npos and the code stays as it is; an empty code leaves just the name and a
    // colon, as in "GI01:".
    return Concatenar(regra.Name, ":", regra.Codigo.substr(0, regra.Codigo.find(' ')));
}

// Gives both tests the same way of building a changed invoice under a fixed clock.
class Catalogue : public TConversao {
protected:
    // Builds the valid invoice as a list of commands with the changes written into it, then
    // carries them out one by one. The changes thus take effect while their item is still open,
    // ahead of the closing save. The caller owns the result and must keep it for as long as a
    // TLeituraDaNota reads from it.
    static std::unique_ptr<TkzrNFeCustomDataSet> Alterada(std::string_view mudancas, TVersaoEsquema versao) {
        auto nota = CriarDataSet(versao);
        nota->SetXMLDicionario(Dicionario(versao));
        const auto daNota = TDicionario::Abrir(Dicionario(versao), "");
        // A dictionary of the opposite layout, with pl_008a as the dividing line: older packages
        // look in pl_008a, the others in pl_006v. It serves only to recognize names that belong to
        // the other side.
        const auto doOutroLeiaute = TDicionario::Abrir(Dicionario(versao < pl_008a ? pl_008a : pl_006v), "");
        const auto aplicar = [&](std::string_view palavra) {
            // A command has no "=", so find gives npos and the whole word becomes the name.
            const auto nome = palavra.substr(0, palavra.find('='));
            if (palavra == "INCLUIR") return nota->IncluirNFe();
            if (palavra == "INCLUIRITEM") return nota->IncluirItem();
            if (palavra == "SALVAR") return nota->SalvarNFe();
            // Opens a record of the group named after the sign. The assignments that follow fill
            // it, which is why order matters within a row that repeats a group.
            if (palavra.starts_with('+')) return nota->IncluirParte(palavra.substr(1));
            // Joined pieces leave double spaces and so empty words, which are skipped. A name
            // known only to the other layout is skipped too, but a misspelt one is in neither
            // dictionary and goes on to FindField instead of vanishing silently.
            if (nome.empty() || (!daNota->CampoPorNome.contains(nome) && doOutroLeiaute->CampoPorNome.contains(nome)))
                return;
            const auto campo = nota->FindField(nome);
            // The record of the field's own group is put in edit mode first, as a change may
            // concern any group, and one that is already closed after an early save.
            nota->FindDataSet(campo.Grupo().Definicao.Name).Edit();
            // Nothing after "=" gives an empty value, which is how rows clear a field, and "NULL"
            // is handed on as plain text. A word without "=" that gets this far makes substr
            // throw, since the start lies past the end.
            campo.SetAsString(palavra.substr(nome.size() + 1));
        };

        const auto porItem = Dividir(mudancas, "|");
        // One item is asked for per part of the row, so "|" at the end also yields a second,
        // unchanged item. Line breaks become spaces so that a single split separates all commands.
        auto kd5 = Substituir(Kd5DaNotaValida(versao, static_cast<int>(porItem.size())), "\n", " ");
        // Each pass uses up the first SALVARITEM still present, so the parts land in their items
        // in order.
        for (const auto doItem : porItem) kd5 = SubstituirPrimeira(kd5, "SALVARITEM", doItem);
        // A row with its own SALVAR drops the closing one, together with whatever follows it. What
        // the row says after SALVAR then changes an invoice already saved: "SALVAR cDV_B23=X"
        // leaves the wrong digit in place for GA03:502 to find.
        if (Contem(mudancas, "SALVAR")) kd5.erase(kd5.rfind("SALVAR"));
        for (const auto palavra : Dividir(kd5, " ")) aplicar(palavra);
        return nota;
    }

    // As a member it holds the time from before the test body until after it, covering both the
    // building of the invoice and the checks. Moving it would shift the limits that the rows probe
    // to the day or the second.
    TRelogioFixo relogio_{EmissaoDaNotaValida()};
};

// Neither a fragment of a code nor a longer text around one may match. The empty text is refused
// too, though a plain substring search would find it anywhere.
TEST(CodeTables, MatchWholeCodesWhateverTheirCase) {
    EXPECT_TRUE(Consta("es", kUFsNorteNordesteES));
    EXPECT_FALSE(Consta("ES ", kUFsNorteNordesteES));
    EXPECT_FALSE(Consta("", kUFsNorteNordesteES));
    EXPECT_FALSE(Consta("010", kCSTsComST));
    EXPECT_FALSE(Consta("1", kCSTsComST));
}

// Puts bad text into each field of three packages in turn and runs all rules of the package on the
// result. A rule may pass or report a violation; if it fails in another way, the message must end
// in the name of the field that was spoilt, so that a user can find it.
TEST_F(Catalogue, ATextThatIsNoNumberOrDateInAnyFieldRaisesAnErrorNamingThatField) {
    for (const auto versao : {pl_006j, pl_006v, pl_008i2}) {
        for (const auto& grupo : TDicionario::Abrir(Dicionario(versao), "")->Grupos) {
            for (const auto& campo : grupo.Campos) {
                // The first text is neither number nor date. The second has the shape of a date
                // but names 30 February, so it gets past a check that looks only at the form.
                for (const std::string_view texto : {"x", "2017-02-30T10:00:00-03:00"}) {
                    const auto mudanca = Concatenar(campo.FieldName, "=", texto);
                    std::unique_ptr<TkzrNFeCustomDataSet> dataSet;
                    // The datasets refuse some such texts themselves.
                    if (!ErroDe([&] { dataSet = Alterada(mudanca, versao); }).empty()) continue;
                    TLeituraDaNota leitura(*dataSet, versao);
                    for (const auto& regra : RegrasDoManual(versao)) {
                        const auto erro = ErroDe([&] { regra.Validar(TNota(leitura)); });
                        // An ordinary violation is a legitimate answer to bad text, so only other
                        // errors are examined further.
                        if (erro.empty() || erro.starts_with("EkzrNFeRuleException, [")) continue;
                        // The field's name is what follows the last ": ". Without one, npos + 2
                        // wraps round to 1 and the comparison fails, so a message that names no
                        // field is reported as well.
                        EXPECT_TRUE(IguaisSemCaixa(erro.substr(erro.rfind(": ") + 2), campo.FieldName))
                            << VersaoEsquemaToStr(versao) << ", " << regra.Name << ", " << mudanca << ": " << erro;
                    }
                }
            }
        }
    }
}

// Checks both directions: a row must break the rules it cites and no others, and over the whole
// table each rule of each package must have been broken at least once. A new rule therefore needs
// a row here, and a changed limit shows up in the rows on either side of it.
TEST_F(Catalogue, SmallChangesBreakExactlyTheirRulesAndEveryRuleCanBeBroken) {
    // The condition's address is part of the key. Where two packages list the same name and code
    // with different conditions, each condition needs a row of its own; where they share one, a
    // single row serves both.
    std::set<std::pair<std::string, TCondicao*>> quebradas;
    for (const auto& caso : Casos()) {
        // An empty Regras cites nothing: an empty piece can match no rule, because IdECodigo has
        // at least a colon in its result.
        const auto citadas = Dividir(caso.Regras, " ");
        for (const auto versao : caso.Pacotes) {
            SCOPED_TRACE(Concatenar(VersaoEsquemaToStr(versao), ": ", caso.Mudancas));
            const auto dataSet = Alterada(caso.Mudancas, versao);
            TLeituraDaNota leitura(*dataSet, versao);
            // ErroDe catches what each rule throws, so one violation does not keep the later rules
            // from being checked on the same invoice.
            for (const auto& regra : RegrasDoManual(versao)) {
                const auto erro = ErroDe([&] { regra.Validar(TNota(leitura)); });
                // A rule that the row does not cite must raise nothing at all, neither a violation
                // nor a failure to read a field.
                if (std::ranges::count(citadas, IdECodigo(regra)) == 0) {
                    EXPECT_EQ(erro, "");
                    continue;
                }
                // Here the code is compared in full, including the words that IdECodigo cuts off,
                // and the exception's type is part of the text.
                EXPECT_THAT(erro,
                            testing::StartsWith(Format("EkzrNFeRuleException, [%s]: %s - ", regra.Name, regra.Codigo)));
                quebradas.emplace(IdECodigo(regra), regra.Condicao);
            }
        }
    }
    // Walks the whole range of packages, including those that no row runs under. Such a package is
    // covered through the conditions it shares with the ones that were tried, so a condition of
    // its own calls for a row that names it in Pacotes.
    for (int versao = pl_005a; versao <= pl_010e; ++versao) {
        for (const auto& regra : RegrasDoManual(static_cast<TVersaoEsquema>(versao))) {
            // GN28.2 has nothing to test in its layout.
            EXPECT_TRUE(regra.Name == "GN28.2" || quebradas.contains({IdECodigo(regra), regra.Condicao})) << regra.Name;
        }
    }
}

}  // namespace
}  // namespace kzr::testes
