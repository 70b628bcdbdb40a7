/*
 * Builds the `ICMS` group of an item and the `ICMSUFDest` group. It works in two steps:
 * FormaDoCST, or the CSOSN table, picks the element name from the tax code and from which fields
 * are filled, then ConteudoICMS picks the field lists for that name. Each package class answers
 * for the cases it changed and passes the rest to its parent, so a new element needs an answer in
 * both steps. Field lists are kept in schema order, which is why some packages can append to the
 * parent's text and others must spell out the whole element.
 */
#include <algorithm>
#include <span>

#include "datasets/versions.h"

namespace kzr {
namespace {

struct TForma {
    std::string_view Codigo;
    std::string_view Elemento;
};

// Several codes may share one element: 40, 41 and 50 all give `ICMS40`, and the CST written inside
// tells them apart.
constexpr TForma kPorCST[] = {
    {"00", "ICMS00"}, {"10", "ICMS10"}, {"20", "ICMS20"}, {"30", "ICMS30"}, {"40", "ICMS40"}, {"41", "ICMS40"},
    {"50", "ICMS40"}, {"51", "ICMS51"}, {"60", "ICMS60"}, {"70", "ICMS70"}, {"90", "ICMS90"},
};
// Kept apart from kPorCST so that packages before pl009k do not recognise these codes through the
// common table.
constexpr TForma kMonofasicos[] = {{"02", "ICMS02"}, {"15", "ICMS15"}, {"53", "ICMS53"}, {"61", "ICMS61"}};
// Here 102, 103, 300 and 400 share `ICMSSN102`, and 202 and 203 share `ICMSSN202`.
constexpr TForma kPorCSOSN[] = {
    {"101", "ICMSSN101"}, {"102", "ICMSSN102"}, {"103", "ICMSSN102"}, {"300", "ICMSSN102"}, {"400", "ICMSSN102"},
    {"201", "ICMSSN201"}, {"202", "ICMSSN202"}, {"203", "ICMSSN202"}, {"500", "ICMSSN500"}, {"900", "ICMSSN900"},
};

// Looks for an exact text match, so "0" does not find "00". An unknown code gives an empty view,
// which callers use as the sign to try another table. The result points to a literal of the table
// and not to `codigo`, so it outlives the argument.
std::string_view Forma(std::span<const TForma> formas, std::string_view codigo) {
    const auto achada = std::ranges::find(formas, codigo, &TForma::Codigo);
    return achada == formas.end() ? "" : achada->Elemento;
}

/// The fuels whose ICMS, retained earlier, is passed on to the destination state: under CST 60 they take `ICMSST`.
constexpr std::string_view kCombustiveisComRepasse[] = {
    "210203001", "320101001", "320101002", "320102002", "320102001", "320102003", "320102005", "320201001", "320103001",
    "220102001", "320301001", "320103002", "820101032", "820101026", "820101027", "820101004", "820101005", "820101022",
    "820101031", "820101030", "820101014", "820101006", "820101016", "820101015", "820101025", "820101017", "820101018",
    "820101019", "820101020", "820101021", "420105001", "420101005", "420101004", "420102005", "420102004", "420104001",
    "820101033", "820101034", "420106001", "820101011", "820101003", "820101013", "820101012", "420106002", "830101001",
    "420301004", "420202001", "420301001", "420301002", "410103001", "410101001", "410102001", "430101004", "510101001",
    "510101002", "510102001", "510102002", "510201001", "510201003", "510301003", "510103001", "510301001",
};

constexpr TListaCampos kCST = "orig_N11 CST_N12";
constexpr TListaCampos kCSOSN = "orig_N11 CSOSN_N12a";
constexpr TListaCampos kProprio = "modBC_N13 vBC_N15 pICMS_N16 vICMS_N17";
// The schema puts the reduction before the base in some elements and after it in others.
constexpr TListaCampos kReduzido = "modBC_N13 pRedBC_N14 vBC_N15 pICMS_N16 vICMS_N17";
// Used for `ICMS90`, `ICMSPart` and `ICMSSN900`; swapping it with kReduzido would put `pRedBC` on
// the wrong side of `vBC`.
constexpr TListaCampos kOutros = "modBC_N13 vBC_N15 pRedBC_N14 pICMS_N16 vICMS_N17";
// These field numbers hold for `ICMS51`. The deferral in `ICMS90` of pl010c has the same tags
// under N16b to N16d, so this list cannot serve there.
constexpr TListaCampos kDiferido = "vBC_N15 pICMS_N16 vICMSOp_N16a pDif_N16b vICMSDif_N16c vICMS_N17";
constexpr TListaCampos kST = "modBCST_N18 pMVAST_N19 pRedBCST_N20 vBCST_N21 pICMSST_N22 vICMSST_N23";
constexpr TListaCampos kRetido200 = "vBCSTRet_N26 vICMSSTRet_N27";
constexpr TListaCampos kRetido = "vBCSTRet_N26 pST_N26a vICMSSubstituto_N26b vICMSSTRet_N27";
constexpr TListaCampos kDestino = "vBCSTDest_N31 vICMSSTDest_N32";
constexpr TListaCampos kEfetivo = "pRedBCEfet_N34 vBCEfet_N35 pICMSEfet_N36 vICMSEfet_N37";
constexpr TListaCampos kPartilha = "pBCOp_N25 UFST_N24";
constexpr TListaCampos kCreditoSN = "pCredSN_N29 vCredICMSSN_N30";
constexpr TListaCampos kFCP = "vBCFCP_N17a pFCP_N17b vFCP_N17c";
constexpr TListaCampos kFCPDiferido = "pFCPDif_N17d vFCPDif_N17e vFCPEfet_N17f";
constexpr TListaCampos kFCPST = "vBCFCPST_N23a pFCPST_N23b vFCPST_N23d";
constexpr TListaCampos kFCPRetido = "vBCFCPSTRet_N27a pFCPSTRet_N27b vFCPSTRet_N27d";
// Same tags as kDesonerado but with the value under N27a, the number that kFCPRetido uses for
// another field.
constexpr TListaCampos kDesonerado310 = "vICMSDeson_N27a motDesICMS_N28";
constexpr TListaCampos kDesonerado = "vICMSDeson_N28a motDesICMS_N28";
constexpr TListaCampos kDeduzido = "indDeduzDeson_N28b";
constexpr TListaCampos kSTDesonerado = "vICMSSTDeson_N33a motDesICMSST_N33b";
// Leaves out `vICMSMono_N39`, because `ICMS53` writes it after the deferral and not right after
// the rate.
constexpr TListaCampos kMono = "qBCMono_N37a adRemICMS_N38";
constexpr TListaCampos kMonoRetencao = "qBCMonoReten_N39a adRemICMSReten_N40 vICMSMonoReten_N41";
constexpr TListaCampos kUFDestino =
    "pFCPUFDest_NA05 pICMSUFDest_NA07 pICMSInter_NA09 pICMSInterPart_NA11 "
    "vFCPUFDest_NA13 vICMSUFDest_NA15 vICMSUFRemet_NA17";

}  // namespace

// Which element

std::string TkzrNFeCustomDataSet::ConvPartN() {
    // This class has no field lists for each element: the whole of dataset N goes under the chosen
    // name.
    return Elemento("ICMS", {GrupoInteiro("N", FormaDoCST(Valor("CST_N12")))});
}

// Unlike pl006e, this still calls Elemento for `ICMS` when the CST is unknown, with an empty part
// inside.
std::string TkzrDS_pl005c::ConvPartN() {
    const auto forma = FormaDoCST(Valor("CST_N12"));
    return Elemento("ICMS", {forma.empty() ? "" : Elemento(forma, {ConteudoICMS(forma)})});
}

std::string TkzrDS_pl006e::ConvPartN() {
    // The CSOSN has priority and the CST is looked at only if the CSOSN gives no element. With
    // CSOSN 102 and CST 00 both filled, the result is `ICMSSN102`. If neither is known, the item
    // gets no `ICMS` group at all.
    auto forma = Forma(kPorCSOSN, Valor("CSOSN_N12a"));
    if (forma.empty()) forma = FormaDoCST(Valor("CST_N12"));
    return forma.empty() ? "" : Elemento("ICMS", {Elemento(forma, {ConteudoICMS(forma)})});
}

std::string_view TkzrNFeCustomDataSet::FormaDoCST(std::string_view cst) { return Forma(kPorCST, cst); }

// The code alone is not enough here, so filled fields decide. CST 10 with `UFST_N24` gives
// `ICMSPart`, and without it goes on to the parent. CST 41 with a retained base, a retained value
// or a destination base gives `ICMSST`. These tests must come before the table, which would answer
// with the plain element.
std::string_view TkzrDS_pl006e::FormaDoCST(std::string_view cst) {
    if ((cst == "10" || cst == "90") && Tem("UFST_N24")) return "ICMSPart";
    if (cst == "41" && (Tem("vBCSTRet_N26") || Tem("vICMSSTRet_N27") || Tem("vBCSTDest_N31"))) return "ICMSST";
    return TkzrDS_pl005d::FormaDoCST(cst);
}

// Takes 41 and 60 away from the parent, since the rule differs: retained values alone no longer
// lead to `ICMSST`; a destination base or value is needed. CST 41 with just `vBCSTRet_N26` is
// therefore `ICMS40` here and `ICMSST` in pl006e.
std::string_view TkzrDS_pl009::FormaDoCST(std::string_view cst) {
    if (cst != "41" && cst != "60") return TkzrDS_pl008i2::FormaDoCST(cst);
    // For CST 60 a listed fuel is enough, even with no destination value filled: 210203001 gives
    // `ICMSST`, while a product outside the list stays in `ICMS60`. The list is not consulted for
    // CST 41.
    const bool repasse = Tem("vBCSTDest_N31") || Tem("vICMSSTDest_N32") ||
                         (cst == "60" && std::ranges::count(kCombustiveisComRepasse, Valor("cProdANP_LA02")) > 0);
    return repasse ? "ICMSST" : Forma(kPorCST, cst);
}

// The single-phase codes do not occur in kPorCST, so asking for them first hides no other code.
std::string_view TkzrDS_pl009k::FormaDoCST(std::string_view cst) {
    const auto forma = Forma(kMonofasicos, cst);
    return forma.empty() ? TkzrDS_pl009j::FormaDoCST(cst) : forma;
}

// Adds CST 20 to the codes that `UFST_N24` turns into `ICMSPart`; 10 and 90 are still left to the
// parent.
std::string_view TkzrDS_pl010c::FormaDoCST(std::string_view cst) {
    return cst == "20" && Tem("UFST_N24") ? "ICMSPart" : TkzrDS_pl010b::FormaDoCST(cst);
}

// Which fields: each package lists the elements that it changed

std::string TkzrDS_pl005c::ConteudoICMS(std::string_view forma) {
    // An element not named below gets just the origin and the CST, as `ICMS40` does in this
    // package.
    if (forma == "ICMS00") return Campos("N", {kCST, kProprio});
    if (forma == "ICMS10") return Campos("N", {kCST, kProprio, kST});
    if (forma == "ICMS20" || forma == "ICMS51") return Campos("N", {kCST, kReduzido});
    if (forma == "ICMS30") return Campos("N", {kCST, kST});
    if (forma == "ICMS60") return Campos("N", {kCST, "vBCST_N21 vICMSST_N23"});
    if (forma == "ICMS70") return Campos("N", {kCST, kReduzido, kST});
    if (forma == "ICMS90") return Campos("N", {kCST, kOutros, kST});
    return Campos("N", {kCST});
}

std::string TkzrDS_pl006e::ConteudoICMS(std::string_view forma) {
    if (forma == "ICMS40") return Campos("N", {kCST, "vICMS_N17 motDesICMS_N28"});
    if (forma == "ICMS60") return Campos("N", {kCST, kRetido200});
    if (forma == "ICMSST") return Campos("N", {kCST, kRetido200, kDestino});
    if (forma == "ICMSPart") return Campos("N", {kCST, kOutros, kST, kPartilha});
    if (forma == "ICMSSN101") return Campos("N", {kCSOSN, kCreditoSN});
    if (forma == "ICMSSN102") return Campos("N", {kCSOSN});
    if (forma == "ICMSSN201") return Campos("N", {kCSOSN, kST, kCreditoSN});
    if (forma == "ICMSSN202") return Campos("N", {kCSOSN, kST});
    if (forma == "ICMSSN500") return Campos("N", {kCSOSN, kRetido200});
    if (forma == "ICMSSN900") return Campos("N", {kCSOSN, kOutros, kST, kCreditoSN});
    // Elements whose fields did not change, such as `ICMS00`, are answered by the parent.
    return TkzrDS_pl005d::ConteudoICMS(forma);
}

std::string TkzrDS_pl008a::ConteudoICMS(std::string_view forma) {
    if (forma == "ICMS40") return Campos("N", {kCST, "vICMS_N17", kDesonerado310});
    if (forma == "ICMS51") return Campos("N", {kCST, "modBC_N13 pRedBC_N14", kDiferido});
    // In these four the relief fields come last, so they can be added after the parent's text.
    // `ICMS40` and `ICMS51` have their contents replaced above.
    const bool desonera = EhUmDe(forma, {"ICMS20", "ICMS30", "ICMS70", "ICMS90"});
    return TkzrDS_pl006s::ConteudoICMS(forma) + (desonera ? Campos("N", {kDesonerado310}) : "");
}

std::string TkzrDS_pl009::ConteudoICMS(std::string_view forma) {
    // The FCP fields stand between the own ICMS and the ST, in the middle of the element, so the
    // lists are written out again instead of being appended. `ICMS00` takes the rate and the value
    // of FCP without its base.
    if (forma == "ICMS00") return Campos("N", {kCST, kProprio, "pFCP_N17b vFCP_N17c"});
    if (forma == "ICMS10") return Campos("N", {kCST, kProprio, kFCP, kST, kFCPST});
    if (forma == "ICMS20") return Campos("N", {kCST, kReduzido, kFCP, kDesonerado});
    if (forma == "ICMS30") return Campos("N", {kCST, kST, kFCPST, kDesonerado});
    if (forma == "ICMS40") return Campos("N", {kCST, "vICMS_N17", kDesonerado});
    if (forma == "ICMS51") return Campos("N", {kCST, "modBC_N13 pRedBC_N14", kDiferido, kFCP});
    if (forma == "ICMS60") return Campos("N", {kCST, kRetido, "vBCFCPST_N23a", kFCPRetido, kEfetivo});
    if (forma == "ICMS70") return Campos("N", {kCST, kReduzido, kFCP, kST, kFCPST, kDesonerado});
    if (forma == "ICMS90") return Campos("N", {kCST, kOutros, kFCP, kST, kFCPST, kDesonerado});
    if (forma == "ICMSST") return Campos("N", {kCST, kRetido, kFCPRetido, kDestino, kEfetivo});
    if (forma == "ICMSSN201") return Campos("N", {kCSOSN, kST, kFCPST, kCreditoSN});
    if (forma == "ICMSSN202") return Campos("N", {kCSOSN, kST, kFCPST});
    if (forma == "ICMSSN500") return Campos("N", {kCSOSN, kRetido, kFCPRetido, kEfetivo});
    if (forma == "ICMSSN900") return Campos("N", {kCSOSN, kOutros, kST, kFCPST, kCreditoSN});
    // What is left for the parent is `ICMSPart`, `ICMSSN101` and `ICMSSN102`.
    return TkzrDS_pl008i2::ConteudoICMS(forma);
}

std::string TkzrDS_pl009g::ConteudoICMS(std::string_view forma) {
    // These additions close their elements, so appending keeps the order: `ICMS51` ends in kFCP
    // and goes on with the deferred FCP.
    auto xml = TkzrDS_pl009::ConteudoICMS(forma);
    if (EhUmDe(forma, {"ICMS10", "ICMS70", "ICMS90"})) xml += Campos("N", {kSTDesonerado});
    if (forma == "ICMS51") xml += Campos("N", {kFCPDiferido});
    return xml;
}

std::string TkzrDS_pl009i::ConteudoICMS(std::string_view forma) {
    // The FCP of the ST goes before kPartilha, so it cannot be added at the end of the parent's
    // text.
    if (forma == "ICMSPart") return Campos("N", {kCST, kOutros, kST, kFCPST, kPartilha});
    return TkzrDS_pl009g::ConteudoICMS(forma);
}

std::string TkzrDS_pl009k::ConteudoICMS(std::string_view forma) {
    // These names come from kMonofasicos, and the parents have no lists for them. Dropping one of
    // these lines would leave its element to a fallback that knows nothing of its fields.
    if (forma == "ICMS02") return Campos("N", {kCST, kMono, "vICMSMono_N39"});
    if (forma == "ICMS15")
        return Campos("N", {kCST, kMono, "vICMSMono_N39", kMonoRetencao, "pRedAdRem_N47 motRedAdRem_N48"});
    if (forma == "ICMS53")
        return Campos("N", {kCST, kMono, "vICMSMonoOp_N41a pDif_N42 vICMSMonoDif_N43 vICMSMono_N39"});
    if (forma == "ICMS61") return Campos("N", {kCST, "qBCMonoRet_N43a adRemICMSRet_N44 vICMSMonoRet_N45"});
    return TkzrDS_pl009j::ConteudoICMS(forma);
}

std::string TkzrDS_pl009m::ConteudoICMS(std::string_view forma) {
    // Rewritten whole because `cBenefRBC` belongs right after `pRedBC`, inside the text that the
    // parent would return.
    if (forma == "ICMS51")
        return Campos("N", {kCST, "modBC_N13 pRedBC_N14 cBenefRBC_N14a", kDiferido, kFCP, kFCPDiferido});
    // `indDeduzDeson` goes between the relief and the ST relief. The parent's text may already end
    // with the ST relief, as pl009g puts it there, so `ICMS70` and `ICMS90` are spelled out.
    if (forma == "ICMS70")
        return Campos("N", {kCST, kReduzido, kFCP, kST, kFCPST, kDesonerado, kDeduzido, kSTDesonerado});
    if (forma == "ICMS90")
        return Campos("N", {kCST, kOutros, kFCP, kST, kFCPST, kDesonerado, kDeduzido, kSTDesonerado});
    auto xml = TkzrDS_pl009k::ConteudoICMS(forma);
    // These three have no ST relief after kDesonerado, so the indicator may simply follow.
    if (EhUmDe(forma, {"ICMS20", "ICMS30", "ICMS40"})) xml += Campos("N", {kDeduzido});
    return xml;
}

std::string TkzrDS_pl010c::ConteudoICMS(std::string_view forma) {
    // The benefit code and the deferral fall in the middle of the element, so kOutros is replaced
    // by its fields one by one. Here `vICMSOp` is N16b and `pDif` N16c, against N16a and N16b in
    // `ICMS51`.
    if (forma == "ICMS90") {
        return Campos("N", {kCST, "modBC_N13 vBC_N15 pRedBC_N14 cBenefRBC_N14a pICMS_N16",
                            "vICMSOp_N16b pDif_N16c vICMSDif_N16d vICMS_N17", kFCP, kFCPDiferido, kST, kFCPST,
                            kDesonerado, kDeduzido, kSTDesonerado});
    }
    auto xml = TkzrDS_pl010b::ConteudoICMS(forma);
    if (forma == "ICMSPart") xml += Campos("N", {kDesonerado, kDeduzido});
    return xml;
}

// ICMSUFDest

std::string TkzrDS_pl008g::ConvPartNA() {
    return MontarGrupoXml("ICMSUFDest", {Campos("NA", {"vBCUFDest_NA03", kUFDestino})});
}

std::string TkzrDS_pl009::ConvPartNA() {
    // The FCP base goes second, which is why kUFDestino starts only after `vBCUFDest`.
    return MontarGrupoXml("ICMSUFDest", {Campos("NA", {"vBCUFDest_NA03 vBCFCPUFDest_NA04", kUFDestino})});
}

}  // namespace kzr
