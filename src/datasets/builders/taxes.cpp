#include "datasets/versions.h"

namespace kzr {
namespace {

/// The codes of credits and other operations that joined "99" in the table of PIS and COFINS.
bool EhOutraOperacao(std::string_view cst) {
    return EhUmDe(cst, {"49", "50", "51", "52", "53", "54", "55", "56", "60", "61", "62", "63",
                        "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98"});
}

// In the order of `TContribuicao`.
constexpr std::string_view kPIS[] = {
    "<PIS></PIS>",
    "<PIS><PISAliq>@q(CST_Q06)@q(vBC_Q07)@q(pPIS_Q08)@q(vPIS_Q09)</PISAliq></PIS>",
    "<PIS><PISQtde>@q(CST_Q06)@q(qBCProd_Q10)@q(vAliqProd_Q11)@q(vPIS_Q09)</PISQtde></PIS>",
    "<PIS><PISNT>@q(CST_Q06)</PISNT></PIS>",
    "<PIS><PISOutr>@q(CST_Q06)@q(vBC_Q07)@q(pPIS_Q08)@q(qBCProd_Q10)@q(vAliqProd_Q11)@q(vPIS_Q09)</PISOutr></PIS>",
};
constexpr std::string_view kCOFINS[] = {
    "<COFINS></COFINS>",
    "<COFINS><COFINSAliq>@s(CST_S06)@s(vBC_S07)@s(pCOFINS_S08)@s(vCOFINS_S11)</COFINSAliq></COFINS>",
    "<COFINS><COFINSQtde>@s(CST_S06)@s(qBCProd_S09)@s(vAliqProd_S10)@s(vCOFINS_S11)</COFINSQtde></COFINS>",
    "<COFINS><COFINSNT>@s(CST_S06)</COFINSNT></COFINS>",
    "<COFINS><COFINSOutr>@s(CST_S06)@s(vBC_S07)@s(pCOFINS_S08)@s(qBCProd_S09)@s(vAliqProd_S10)@s(vCOFINS_S11)"
    "</COFINSOutr></COFINS>",
};

}  // namespace

// IPI

std::string TkzrNFeCustomDataSet::IPI(TListaCampos classe, TListaCampos calculo) {
    const auto cst = Valor("CST_O09");
    const bool tributado = EhUmDe(cst, {"00", "49", "50", "99"});
    if (!tributado && !EhUmDe(cst, {"01", "02", "03", "04", "05", "51", "52", "53", "54", "55"})) return {};
    return Elemento("IPI", {Campos("O", {classe, "CNPJProd_O03 cSelo_O04 qSelo_O05 cEnq_O06"}),
                            tributado ? Elemento("IPITrib", {Campos("O", {"CST_O09 vBC_O10", calculo, "vIPI_O14"})})
                                      : Campos("O", {"IPINT{ CST_O09 }"})});
}

std::string TkzrNFeCustomDataSet::ConvPartO() { return IPI("clEnq_O02", "qUnid_O11 vUnid_O12 pIPI_O13"); }
std::string TkzrDS_pl006e::ConvPartO() { return IPI("clEnq_O02", "pIPI_O13 qUnid_O11 vUnid_O12"); }
std::string TkzrDS_pl009::ConvPartO() { return IPI("", "pIPI_O13 qUnid_O11 vUnid_O12"); }

// PIS and COFINS

auto TkzrNFeCustomDataSet::FormaDaContribuicao(std::string_view cst) const -> TContribuicao {
    if (cst == "01" || cst == "02") return TContribuicao::Aliq;
    if (cst == "03") return TContribuicao::Qtde;
    if (EhUmDe(cst, {"04", "05", "06", "07", "08", "09"})) return TContribuicao::NT;
    return cst == "99" ? TContribuicao::Outr : TContribuicao::Desconhecida;
}

auto TkzrDS_pl005f::FormaDaContribuicao(std::string_view cst) const -> TContribuicao {
    if (cst == "05") return TContribuicao::Desconhecida;
    return EhOutraOperacao(cst) ? TContribuicao::Outr : TkzrDS_pl005d::FormaDaContribuicao(cst);
}

auto TkzrDS_pl006g::FormaDaContribuicao(std::string_view cst) const -> TContribuicao {
    return EhOutraOperacao(cst) ? TContribuicao::Outr : TkzrDS_pl006f::FormaDaContribuicao(cst);
}

std::string TkzrNFeCustomDataSet::ConvPartQ() {
    return ExpandirTemplate(kPIS[static_cast<size_t>(FormaDaContribuicao(Valor("CST_Q06")))]);
}

std::string TkzrNFeCustomDataSet::ConvPartS() {
    return ExpandirTemplate(kCOFINS[static_cast<size_t>(FormaDaContribuicao(Valor("CST_S06")))]);
}

std::string TkzrDS_pl008a::ConvPartQ() {
    return FormaDaContribuicao(Valor("CST_Q06")) == TContribuicao::Desconhecida ? "" : TkzrDS_pl006s::ConvPartQ();
}

std::string TkzrDS_pl008a::ConvPartS() {
    return FormaDaContribuicao(Valor("CST_S06")) == TContribuicao::Desconhecida ? "" : TkzrDS_pl006s::ConvPartS();
}

std::string TkzrDS_pl009g::ConvPartR() {
    return Campos("R", {"PISST{ vBC_R02 pPIS_R03 qBCProd_R04 vAliqProd_R05 vPIS_R06 indSomaPISST_R07 }"});
}

std::string TkzrDS_pl009g::ConvPartT() {
    return Campos("T", {"COFINSST{ vBC_T02 pCOFINS_T03 qBCProd_T04 vAliqProd_T05 vCOFINS_T06 indSomaCOFINSST_T07 }"});
}

}  // namespace kzr
