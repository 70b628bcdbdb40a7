/*
 * Builds the KD5 text of a sample invoice from fixed header, totals and item fragments. The layout
 * picks the opening fragment, the item count scales the totals and repeats the item block, and a
 * last pass turns blanks into line breaks. The issue date stands in both layout fragments and
 * again in the TDataHora, so the three have to change together.
 */
#include "support/valid_invoice.h"

#include "platform/decimal.h"
#include "platform/format.h"
#include "platform/text.h"

namespace kzr::testes {
namespace {

// With blanks for line breaks.

constexpr std::string_view kLeiaute200 = "versao_A02=2.00 dEmi_B09=2017-03-02 ";
constexpr std::string_view kLeiaute310 =
    "versao_A02=3.10 dhEmi_B09=2017-03-02T10:15:00-03:00 idDest_B11a=1 indFinal_B25a=0 indPres_B25b=9 "
    "indIEDest_E16a=1 vICMSDeson_W04a=0.00 ";

constexpr std::string_view kCabecalho =
    "cUF_B02=35 cNF_B03=123 natOp_B04=Venda indPag_B05=0 mod_B06=55 serie_B07=1 nNF_B08=7 tpNF_B11=1 "
    "cMunFG_B12=3550308 tpImp_B21=1 tpEmis_B22=1 tpAmb_B24=2 finNFe_B25=1 procEmi_B26=0 verProc_B27=2.5 "
    "CNPJ_C02=11222333000181 xNome_C03=Torrefação xLgr_C06=Alameda nro_C07=10 xBairro_C09=Mooca cMun_C10=3550308 "
    "xMun_C11=Capital UF_C12=SP CEP_C13=03104000 IE_C17=110042490114 CRT_C21=3 "
    "CNPJ_E02=11444777000161 xNome_E04=Mercearia xLgr_E06=Travessa nro_E07=20 xBairro_E09=Centro cMun_E10=3509502 "
    "xMun_E11=Campinas UF_E12=SP cPais_E14=1058 IE_E17=244000000110 modFrete_X02=0 ";

// The seven %s are filled by position, so their order has to match the arguments in
// Kd5DaNotaValida.
constexpr std::string_view kTotais =
    "vBC_W03=%s vICMS_W04=%s vBCST_W05=0.00 vST_W06=0.00 vProd_W07=%s vFrete_W08=0.00 vSeg_W09=0.00 vDesc_W10=0.00 "
    "vII_W11=0.00 vIPI_W12=0.00 vPIS_W13=%s vCOFINS_W14=%s vOutro_W15=0.00 vNF_W16=%s vTotTrib_W16a=%s ";

// The figures agree with one another: 2.0000 at 50.00 is 100.00, and 18.00 + 1.65 + 7.60 is the
// 27.25 of vTotTrib. A change here must also reach the per-item figures in Kd5DaNotaValida.
constexpr std::string_view kItem =
    "INCLUIRITEM nItem_H02=%d cProd_I02=C1 cEAN_I03=7890000000017 xProd_I04=Café NCM_I05=09012100 CFOP_I08=5102 "
    "uCom_I09=KG qCom_I10=2.0000 vUnCom_I10a=50.00 vProd_I11=100.00 cEANTrib_I12=7890000000017 uTrib_I13=KG "
    "qTrib_I14=2.0000 vUnTrib_I14a=50.00 indTot_I17b=1 vTotTrib_M02=27.25 "
    "orig_N11=0 CST_N12=00 modBC_N13=3 vBC_N15=100.00 pICMS_N16=18.00 vICMS_N17=18.00 "
    "CST_Q06=01 vBC_Q07=100.00 pPIS_Q08=1.65 vPIS_Q09=1.65 "
    "CST_S06=01 vBC_S07=100.00 pCOFINS_S08=7.60 vCOFINS_S11=7.60 SALVARITEM ";

}  // namespace

std::string Kd5DaNotaValida(TVersaoEsquema versao, int itens) {
    // With three items, "1.65" becomes 4.95 and "27.25" becomes 81.75.
    const auto total = [&](std::string_view doItem) { return (TDecimal::Ler(doItem) * itens).Texto(2); };
    auto kd5 = Concatenar("INCLUIR ", versao < pl_008a ? kLeiaute200 : kLeiaute310, kCabecalho,
                          Format(kTotais, total("100"), total("18"), total("100"), total("1.65"), total("7.60"),
                                 total("100"), total("27.25")));
    for (int item = 1; item <= itens; ++item) kd5 += Format(kItem, item);
    // Every blank becomes a line break, so no value may contain one, and a fragment must end in a
    // blank to stay apart from the next.
    return Substituir(kd5 + "SALVAR ", " ", "\n");
}

TDataHora EmissaoDaNotaValida() { return *MontarDataHora(2017, 3, 2, 10, 15); }

}  // namespace kzr::testes
