#include "datasets/versions.h"

namespace kzr {
namespace {

constexpr TListaCampos kICMS = "vBC_W03 vICMS_W04";
constexpr TListaCampos kPartilha = "vFCPUFDest_W04c vICMSUFDest_W04e vICMSUFRemet_W04g";
constexpr TListaCampos kST = "vBCST_W05 vST_W06";
constexpr TListaCampos kSTComFCP = "vFCP_W04h vBCST_W05 vST_W06 vFCPST_W06a vFCPSTRet_W06b";
constexpr TListaCampos kMonofasico =
    "qBCMono_W06b1 vICMSMono_W06c qBCMonoReten_W06c1 vICMSMonoReten_W06d qBCMonoRet_W06d1 vICMSMonoRet_W06e";
constexpr TListaCampos kProdutos = "vProd_W07 vFrete_W08 vSeg_W09 vDesc_W10 vII_W11 vIPI_W12";
constexpr TListaCampos kNota = "vPIS_W13 vCOFINS_W14 vOutro_W15 vNF_W16";

constexpr TListaCampos kServicos = "vServ_W18 vBC_W19 vISS_W20 vPIS_W21 vCOFINS_W22";
constexpr TListaCampos kServicos310 =
    "dCompet_W22a vDeducao_W22b vOutro_W22c vDescIncond_W22d vDescCond_W22e vISSRet_W22f cRegTrib_W22g";
constexpr TListaCampos kRetencoes =
    "retTrib{ vRetPIS_W24 vRetCOFINS_W25 vRetCSLL_W26 vBCIRRF_W27 vIRRF_W28 vBCRetPrev_W29 vRetPrev_W30 }";

constexpr TListaCampos kIBSCBS =
    "vBCIBSCBS_W35 "
    "gIBS{ gIBSUF{ vDif_W38 vDevTrib_W39 vIBSUF_W41 } gIBSMun{ vDif_W43 vDevTrib_W44 vIBSMun_W46 } "
    "vIBS_W47 vCredPres_W48 vCredPresCondSus_W49 } "
    "gCBS{ vDif_W53 vDevTrib_W54 vCBS_W56 vCredPres_W56a vCredPresCondSus_W56b } "
    "gMono{ vIBSMono_W58 vCBSMono_W59 vIBSMonoReten_W59a vCBSMonoReten_W59b vIBSMonoRet_W59c vCBSMonoRet_W59d }";

}  // namespace

std::string TkzrNFeCustomDataSet::ConvPartW() {
    return Elemento("total", {Elemento("ICMSTot", {ConvICMSTot()}), ConvOutrosTotais()});
}

std::string TkzrNFeCustomDataSet::ConvICMSTot() { return Campos("W", {kICMS, kST, kProdutos, kNota}); }

std::string TkzrDS_pl006r::ConvICMSTot() { return Campos("W", {kICMS, kST, kProdutos, kNota, "vTotTrib_W16a"}); }

std::string TkzrDS_pl008a::ConvICMSTot() {
    return Campos("W", {kICMS, "vICMSDeson_W04a", kST, kProdutos, kNota, "vTotTrib_W16a"});
}

std::string TkzrDS_pl008g::ConvICMSTot() {
    return Campos("W", {kICMS, "vICMSDeson_W04a", kPartilha, kST, kProdutos, kNota, "vTotTrib_W16a"});
}

std::string TkzrDS_pl009::ConvICMSTot() {
    return Campos(
        "W", {kICMS, "vICMSDeson_W04a", kPartilha, kSTComFCP, kProdutos, "vIPIDevol_W12a", kNota, "vTotTrib_W16a"});
}

std::string TkzrDS_pl009k::ConvICMSTot() {
    return Campos("W", {kICMS, "vICMSDeson_W04a", kPartilha, kSTComFCP, kMonofasico, kProdutos, "vIPIDevol_W12a", kNota,
                        "vTotTrib_W16a"});
}

std::string TkzrNFeCustomDataSet::ConvOutrosTotais() {
    return MontarGrupoXml("ISSQNtot", {Campos("W", {kServicos})}) + Campos("W", {kRetencoes});
}

std::string TkzrDS_pl008a::ConvOutrosTotais() {
    return MontarGrupoXml("ISSQNtot", {Campos("W", {kServicos, kServicos310})}) + Campos("W", {kRetencoes});
}

std::string TkzrDS_pl010a::TotaisDaReforma(TListaCampos estorno) {
    return Juntar({TkzrDS_pl009q::ConvOutrosTotais(), Campos("W", {"ISTot{ vIS_W33 }"}),
                   MontarGrupoXml("IBSCBSTot", {Campos("W", {kIBSCBS, estorno})}), Campos("W", {"vNFTot_W60"})});
}

std::string TkzrDS_pl010a::ConvOutrosTotais() { return TotaisDaReforma(""); }

std::string TkzrDS_pl010b::ConvOutrosTotais() {
    return TotaisDaReforma("gEstornoCred{ vIBSEstCred_W59f vCBSEstCred_W59g }");
}

}  // namespace kzr
