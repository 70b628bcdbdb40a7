#include "datasets/versions.h"

// The taxes of the consumption-tax reform on an item: IS, and IBS with CBS.
namespace kzr {
namespace {

constexpr TListaCampos kSeletivo =
    "IS{ CSTIS_UB02 cClassTribIS_UB03 vBCIS_UB05 pIS_UB06 pISEspec_UB07 uTrib_UB09 qTrib_UB10 vIS_UB11 }";
constexpr TListaCampos kEstadual =
    "gIBSUF{ pIBSUF_UB18 gDif{ pDif_UB22 vDif_UB23 } gDevTrib{ vDevTrib_UB25 } "
    "gRed{ pRedAliq_UB27 pAliqEfet_UB28 } vIBSUF_UB35 }";
constexpr TListaCampos kMunicipal =
    "gIBSMun{ pIBSMun_UB37 gDif{ pDif_UB41 vDif_UB42 } gDevTrib{ vDevTrib_UB44 } "
    "gRed{ pRedAliq_UB46 pAliqEfet_UB47 } vIBSMun_UB54 }";
constexpr TListaCampos kCBS =
    "gCBS{ pCBS_UB56 gDif{ pDif_UB60 vDif_UB61 } gDevTrib{ vDevTrib_UB63 } "
    "gRed{ pRedAliq_UB65 pAliqEfet_UB66 } vCBS_UB67 }";

constexpr TListaCampos kSeletivo010e =
    "IS{ CSTIS_UB02 cClassTribIS_UB03 vBCIS_UB05 pIS_UB06 adRemIS_UB07 uTrib_UB09 qTrib_UB10 vIS_UB11 }";
constexpr TListaCampos kEstadual010e =
    "gIBSUF{ pIBSUF_UB18 gDif{ pDif_UB22 vDif_UB23 } gDevTrib{ pDevTrib_UB24a vDevTrib_UB25 } "
    "gRed{ pRedAliq_UB27 pAliqEfet_UB28 } vIBSUF_UB35 }";
constexpr TListaCampos kMunicipal010e =
    "gIBSMun{ pIBSMun_UB37 gDif{ pDif_UB41 vDif_UB42 } gDevTrib{ pDevTrib_UB43a vDevTrib_UB44 } "
    "gRed{ pRedAliq_UB46 pAliqEfet_UB47 } vIBSMun_UB54 }";
constexpr TListaCampos kCBS010e =
    "gCBS{ pCBS_UB56 gDif{ pDif_UB60 vDif_UB61 } gDevTrib{ pDevTrib_UB62a vDevTrib_UB63 } "
    "gRed{ pRedAliq_UB65 pAliqEfet_UB66 } "
    "gALCZFMCBS{ tpALCZFMCBS_UB66b nProcSuframa_UB66c pAliqEfetRegCBS_UB66d vTribRegCBS_UB66e } vCBS_UB67 }";

constexpr TListaCampos kTributacaoRegular =
    "gTribRegular{ CSTReg_UB69 cClassTribReg_UB70 pAliqEfetRegIBSUF_UB71 vTribRegIBSUF_UB72 "
    "pAliqEfetRegIBSMun_UB72a vTribRegIBSMun_UB72b pAliqEfetRegCBS_UB72c vTribRegCBS_UB72d }";
constexpr TListaCampos kCompraGovernamental =
    "gTribCompraGov{ pAliqIBSUF_UB82b vTribIBSUF_UB82c pAliqIBSMun_UB82d vTribIBSMun_UB82e "
    "pAliqCBS_UB82f vTribCBS_UB82g }";

constexpr TListaCampos kCreditos010a =
    "gIBSCredPres{ cCredPres_UB74 pCredPres_UB75 vCredPres_UB76 vCredPresCondSus_UB77 } "
    "gCBSCredPres{ cCredPres_UB79 pCredPres_UB80 vCredPres_UB81 vCredPresCondSus_UB82 }";
constexpr TListaCampos kCreditos =
    "gTransfCred{ vIBS_UB107 vCBS_UB108 } "
    "gAjusteCompet{ competApur_UB113 vIBS_UB114 vCBS_UB115 } "
    "gEstornoCred{ vIBSEstCred_UB117 vCBSEstCred_UB118 } "
    "gCredPresOper{ vBCCredPres_UB121 cCredPres_UB122 "
    "gIBSCredPres{ pCredPres_UB124 vCredPres_UB125 vCredPresCondSus_UB126 } "
    "gCBSCredPres{ pCredPres_UB128 vCredPres_UB129 vCredPresCondSus_UB130 } } "
    "gCredPresIBSZFM{ competApur_UB132 tpCredPresIBSZFM_UB133 vCredPresIBSZFM_UB134 }";

constexpr TListaCampos kMonoPadrao = "qBCMono_UB85 adRemIBS_UB86 adRemCBS_UB87 vIBSMono_UB88 vCBSMono_UB89";
constexpr TListaCampos kMonoReten =
    "qBCMonoReten_UB91 adRemIBSReten_UB92 vIBSMonoReten_UB93 adRemCBSReten_UB93a vCBSMonoReten_UB93b";
constexpr TListaCampos kMonoRet =
    "qBCMonoRet_UB95 adRemIBSRet_UB96 vIBSMonoRet_UB97 adRemCBSRet_UB98 vCBSMonoRet_UB98a";
constexpr TListaCampos kMonoDif = "pDifIBS_UB100 vIBSMonoDif_UB101 pDifCBS_UB102 vCBSMonoDif_UB103";
constexpr TListaCampos kMonoTotais = "vTotIBSMonoItem_UB104 vTotCBSMonoItem_UB105";

}  // namespace

std::string TkzrDS_pl010a::ConvPartUB() {
    return PorRegistro("UB", [&] {
        const auto padrao = Campos("UB", {"vBC_UB16", kEstadual, kMunicipal, kCBS, kTributacaoRegular, kCreditos010a});
        const auto monofasico = Campos("UB", {kMonoPadrao, kMonoReten, kMonoRet, kMonoDif, kMonoTotais});
        return Campos("UB", {kSeletivo}) + MontarGrupoXml("IBSCBS", {Campos("UB", {"CST_UB13 cClassTrib_UB14"}),
                                                                     MontarGrupoXml("gIBSCBS", {padrao}),
                                                                     MontarGrupoXml("gIBSCBSMono", {monofasico})});
    });
}

std::string TkzrDS_pl010b::TributosDaReforma(TListaCampos seletivo, TListaCampos estadual, TListaCampos municipal,
                                             TListaCampos cbs) {
    const auto grupo = [&](std::string_view tag, TPartes listas) {
        return MontarGrupoXml(tag, {Campos("UB", listas)});
    };
    return PorRegistro("UB", [&] {
        const auto padrao = grupo(
            "gIBSCBS", {"vBC_UB16", estadual, municipal, "vIBS_UB54a", cbs, kTributacaoRegular, kCompraGovernamental});
        const auto monofasico = MontarGrupoXml(
            "gIBSCBSMono", {grupo("gMonoPadrao", {kMonoPadrao}), grupo("gMonoReten", {kMonoReten}),
                            grupo("gMonoRet", {kMonoRet}), grupo("gMonoDif", {kMonoDif}), Campos("UB", {kMonoTotais})});
        return Campos("UB", {seletivo}) +
               MontarGrupoXml("IBSCBS", {Campos("UB", {"CST_UB13 cClassTrib_UB14 indDoacao_UB14a"}), padrao, monofasico,
                                         Campos("UB", {kCreditos})});
    });
}

std::string TkzrDS_pl010b::ConvPartUB() { return TributosDaReforma(kSeletivo, kEstadual, kMunicipal, kCBS); }

std::string TkzrDS_pl010e::ConvPartUB() {
    return TributosDaReforma(kSeletivo010e, kEstadual010e, kMunicipal010e, kCBS010e);
}

}  // namespace kzr
