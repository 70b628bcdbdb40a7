/*
 * Builds the `det` element of each item: the product, its taxes and what follows them.
 * ConvPartItens fixes the frame and calls ConvPartI, ConvImposto and ConvAposImposto, which the
 * package classes redefine or extend. Product data goes through a Produto method that keeps the
 * order of the tags, while the callers supply the field lists. The lists are cut where a later
 * package inserts a field or a group, so merging two of them would leave no place for it.
 */
#include "datasets/versions.h"

namespace kzr {
namespace {

// Ends at the NCM because the NVE records, from another dataset, come right after it in pl008a and
// later.
constexpr TListaCampos kCodigos = "cProd_I02 cEAN_I03 xProd_I04 NCM_I05";
constexpr TListaCampos kCodigosComBarra = "cProd_I02 cEAN_I03 cBarra_I03a xProd_I04 NCM_I05";
constexpr TListaCampos kFabricacao = "CEST_I05c indEscala_I05d CNPJFab_I05e cBenef_I05f";
// Ends at `cEANTrib` so that `cBarraTrib_I12a` can be placed before kTributavel.
constexpr TListaCampos kComercial = "EXTIPI_I06 CFOP_I08 uCom_I09 qCom_I10 vUnCom_I10a vProd_I11 cEANTrib_I12";
constexpr TListaCampos kTributavel =
    "uTrib_I13 qTrib_I14 vUnTrib_I14a vFrete_I15 vSeg_I16 vDesc_I17 vOutro_I17a indTot_I17b";
constexpr TListaCampos kCreditoPresumido = "cCredPresumido_I05h pCredPresumido_I05i vCredPresumido_I05j";

constexpr TListaCampos kCombustivel110 = "cProdANP_L102 CODIF_L103 qTemp_L104";
constexpr TListaCampos kCide110 = "CIDE{ qBCProd_L106 vAliqProd_L107 vCIDE_L108 }";
constexpr TListaCampos kICMSCombustivel = "vBCICMS_L110 vICMS_L111 vBCICMSST_L112 vICMSST_L113";
constexpr TListaCampos kCombustivel310 = "cProdANP_LA02 pMixGN_LA03";
// The number LA03 belongs to `descANP` here and to `pMixGN` in kCombustivel310, so the two lists
// must not be combined.
constexpr TListaCampos kCombustivel400 = "cProdANP_LA02 descANP_LA03 pGLP_LA03a pGNn_LA03b pGNi_LA03c vPart_LA03d";
constexpr TListaCampos kConsumo = "CODIF_LA04 qTemp_LA05 UFCons_LA06 CIDE{ qBCProd_LA08 vAliqProd_LA09 vCIDE_LA10 }";
constexpr TListaCampos kEncerrante = "encerrante{ nBico_LA12 nBomba_LA13 nTanque_LA14 vEncIni_LA15 vEncFin_LA16 }";

}  // namespace

// det

std::string TkzrNFeCustomDataSet::ConvPartItens() {
    // The loop is over H, and the methods called inside read the data of that item. The `imposto`
    // tags are plain text, so they are written even if no tax has content, and ConvImposto returns
    // just what goes between them.
    return PorRegistro("H", [&] {
        return Juntar({ExpandirTemplate("<det @h(nItem_H02)>"), ConvPartI(), "<imposto>", ConvImposto(), "</imposto>",
                       ConvAposImposto(), "</det>"});
    });
}

std::string TkzrNFeCustomDataSet::ConvImposto() {
    return Juntar(
        {ConvPartN(), ConvPartO(), ConvPartP(), ConvPartQ(), ConvPartR(), ConvPartS(), ConvPartT(), ConvPartU()});
}

std::string TkzrDS_pl006e::ConvImposto() {
    // ConvPartU moves from the last place to between ConvPartP and ConvPartQ. The order is the
    // whole difference from the base class.
    return Juntar(
        {ConvPartN(), ConvPartO(), ConvPartP(), ConvPartU(), ConvPartQ(), ConvPartR(), ConvPartS(), ConvPartT()});
}

std::string TkzrDS_pl006r::ConvImposto() {
    // The total of taxes goes before the tax groups, so it is put in front of the parent's text.
    return Juntar({Campos("M", {"vTotTrib_M02"}), TkzrDS_pl006q::ConvImposto()});
}
std::string TkzrDS_pl008g::ConvImposto() { return Juntar({TkzrDS_pl008f::ConvImposto(), ConvPartNA()}); }
std::string TkzrDS_pl010a::ConvImposto() { return Juntar({TkzrDS_pl009q::ConvImposto(), ConvPartUB()}); }

std::string TkzrNFeCustomDataSet::ConvAposImposto() { return GrupoInteiro("V"); }

std::string TkzrDS_pl008a::ConvAposImposto() {
    // `impostoDevol` has to come between `imposto` and the inherited part, so the parent's text
    // goes last here, unlike in pl009i and pl010a.
    return Juntar(
        {Campos("UA", {"impostoDevol{ pDevol_UA02 IPI{ vIPIDevol_UA04 } }"}), TkzrDS_pl006s::ConvAposImposto()});
}

std::string TkzrDS_pl009i::ConvAposImposto() {
    return Juntar({TkzrDS_pl009g::ConvAposImposto(),
                   MontarGrupoXml("obsItem", {ComAtributo("obsCont", "V01", "xCampo_VA03", "xTexto_VA04"),
                                              ComAtributo("obsFisco", "V01", "xCampo_VA06", "xTexto_VA07")})});
}

std::string TkzrDS_pl010a::ConvAposImposto() {
    return Juntar({TkzrDS_pl009q::ConvAposImposto(), GrupoInteiro("VB"),
                   Campos("VC", {"DFeReferenciado{ chaveAcesso_VC02 nItem_VC03 }"})});
}

// prod

std::string TkzrNFeCustomDataSet::ConvPartI() {
    return Elemento("prod", {GrupoInteiro("I"), ConvPartDI(), ConvPartJ(), ConvPartMed(), ConvPartL(), ConvPartL1()});
}

std::string TkzrDS_pl006e::Produto(TListaCampos pedido) {
    return Elemento("prod", {Campos("I", {kCodigos, kComercial, kTributavel}), ConvPartDI(), Campos("I", {pedido}),
                             ConvPartJ(), ConvPartMed(), ConvPartL(), ConvPartL1()});
}

std::string TkzrDS_pl006e::ConvPartI() { return Produto("xPed_I30 nItemPed_I31"); }
std::string TkzrDS_pl006s::ConvPartI() { return Produto("xPed_I30 nItemPed_I31 nFCI_I70"); }

std::string TkzrDS_pl008a::Produto(TListaCampos codigos, TPartes dados, std::string_view rastro,
                                   std::string_view medicamento) {
    // `dados`, `rastro` and `medicamento` arrive as finished XML because their sources vary:
    // pl008a and pl008g pass no batches and take the medicine from ConvPartMed, while pl009 and
    // later pass ConvPartI80 and ConvPartK. The order fields are I60 and I61 here, not I30 and
    // I31.
    return Elemento("prod", {Campos("I", {codigos}), CamposPorRegistro("NVE", "NVE_I05a"), Juntar(dados), ConvPartDI(),
                             ConvDetExport(), Campos("I", {"xPed_I60 nItemPed_I61 nFCI_I70"}), rastro, ConvPartJ(),
                             medicamento, ConvPartL(), ConvPartL1(), Campos("L2", {"nRECOPI_LB01"})});
}

std::string TkzrDS_pl008a::ConvPartI() {
    return Produto(kCodigos, {Campos("I", {kComercial, kTributavel})}, "", ConvPartMed());
}

std::string TkzrDS_pl008g::ConvPartI() {
    return Produto(kCodigos, {Campos("I", {"CEST_I05c", kComercial, kTributavel})}, "", ConvPartMed());
}

std::string TkzrDS_pl009::ConvPartI() {
    return Produto(kCodigos, {Campos("I", {kFabricacao, kComercial, kTributavel})}, ConvPartI80(), ConvPartK());
}

std::string TkzrDS_pl009g::ConvPartI() {
    // `cBarra` and `cBarraTrib` each follow their EAN, one through kCodigosComBarra and the other
    // between kComercial and kTributavel.
    return Produto(kCodigosComBarra, {Campos("I", {kFabricacao, kComercial, "cBarraTrib_I12a", kTributavel})},
                   ConvPartI80(), ConvPartK());
}

std::string TkzrDS_pl009m::ConvPartI() {
    return Produto(
        kCodigosComBarra,
        {Campos("I", {kFabricacao}), ConvPartI05G(), Campos("I", {kComercial, "cBarraTrib_I12a", kTributavel})},
        ConvPartI80(), ConvPartK());
}

std::string TkzrDS_pl010b::ConvPartI() {
    return Produto(
        kCodigosComBarra,
        {Campos("I", {kFabricacao}), ConvPartI05G(),
         Campos("I", {"tpCredPresIBSZFM_I05k", kComercial, "cBarraTrib_I12a", kTributavel, "indBemMovelUsado_I17c"})},
        ConvPartI80(), ConvPartK());
}

// Writes the credit fields directly in `prod`, one set for each record. pl009n changes only this
// step and puts each set in its own `gCred`.
std::string TkzrDS_pl009m::ConvPartI05G() { return CamposPorRegistro("I05G", kCreditoPresumido); }

std::string TkzrDS_pl009n::ConvPartI05G() {
    return PorRegistro("I05G", [&] { return MontarGrupoXml("gCred", {Campos("I05G", {kCreditoPresumido})}); });
}

std::string TkzrNFeCustomDataSet::ConvPartDI() {
    // A declaration without fields of its own is skipped along with its additions. The additions
    // are read inside the loop over DI, so that they land in the declaration they belong to.
    return PorRegistro("DI", [&] {
        const auto declaracao = GrupoInteiro("DI");
        if (declaracao.empty()) return std::string();
        return Elemento("DI",
                        {declaracao, PorRegistro("ADI", [&] { return MontarGrupoXml("adi", {GrupoInteiro("ADI")}); })});
    });
}

std::string TkzrDS_pl008a::ConvDetExport() {
    return PorRegistro("DETEXPORT", [&] {
        return MontarGrupoXml("detExport", {GrupoInteiro("DETEXPORT"), GrupoInteiro("EXPORTIND", "exportInd")});
    });
}

std::string TkzrDS_pl009::ConvPartI80() {
    return CamposPorRegistro("I80", "rastro{ nLote_I81 qLote_I82 dFab_I83 dVal_I84 cAgreg_I85 }");
}

std::string TkzrDS_pl009::ConvPartK() { return Campos("K", {"med{ cProdANVISA_K01a xMotivoIsencao_K01b vPMC_K06 }"}); }

// comb

std::string TkzrNFeCustomDataSet::ConvPartL1() {
    // The ICMS part is a separate method because pl005c keeps its fields and renames the group
    // from `ICMS` to `ICMSComb`.
    return MontarGrupoXml("comb", {Campos("L1", {kCombustivel110, kCide110}), ConvPartL1ICMS(),
                                   Campos("L1", {"ICMSInter{ vBCICMSSTDest_L115 vICMSSTDest_L116 }",
                                                 "ICMSCons{ vBCICMSSTCons_L118 vICMSSTCons_L119 UFCons_L120 }"})});
}

std::string TkzrNFeCustomDataSet::ConvPartL1ICMS() {
    return MontarGrupoXml("ICMS", {Campos("L1", {kICMSCombustivel})});
}
std::string TkzrDS_pl005c::ConvPartL1ICMS() { return MontarGrupoXml("ICMSComb", {Campos("L1", {kICMSCombustivel})}); }

std::string TkzrDS_pl006e::ConvPartL1() {
    // The ICMS groups are gone, and `UFCons_L120`, which the base class writes inside `ICMSCons`,
    // now stands alone before `CIDE`.
    return MontarGrupoXml("comb", {Campos("L1", {kCombustivel110, "UFCons_L120", kCide110})});
}

std::string TkzrDS_pl008a::ConvPartL1() { return MontarGrupoXml("comb", {Campos("L1", {kCombustivel310, kConsumo})}); }

std::string TkzrDS_pl008g::ConvPartL1() {
    return MontarGrupoXml("comb", {Campos("L1", {kCombustivel310, kConsumo, kEncerrante})});
}

std::string TkzrDS_pl009::ConvPartL1() {
    return MontarGrupoXml("comb", {Campos("L1", {kCombustivel400, kConsumo, kEncerrante})});
}

std::string TkzrDS_pl009k::ConvPartL1() {
    // `pBio` and the origins follow the pump readings. The origins may be several, one `origComb`
    // for each LA18 record, and all of them stay inside the same `comb`.
    return MontarGrupoXml("comb", {Campos("L1", {kCombustivel400, kConsumo, kEncerrante, "pBio_LA17"}),
                                   CamposPorRegistro("LA18", "origComb{ indImport_LA19 cUFOrig_LA20 pOrig_LA21 }")});
}

}  // namespace kzr
