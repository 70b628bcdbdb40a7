#include "foundation/codes.h"
#include "rules/catalogue.h"
#include "rules/code_tables.h"
#include "rules/terms.h"

namespace kzr {
namespace {

using namespace std::chrono;

/// By more than one real.
bool Difere(const TNota& item, TCampo campo, const TDecimal& calculado) {
    return !ValorNaTolerancia(item.Valor(campo), calculado, 1);
}

bool ICMSMalCalculado(const TNota& item, TTabelaDeCodigos csts) {
    return Consta(item["CST_N12"], csts) && EhNormal(item) &&
           Difere(item, "vICMS_N17", Percentual(item, "vBC_N15", "pICMS_N16"));
}

bool Diferido(const TNota& item) { return item["CST_N12"] == "51"; }

/// Exempt for going to the Manaus free-trade zone.
bool IsentoNaZFM(const TNota& item) { return item["motDesICMS_N28"] == "7"; }

bool AnteriorA2013(const TNota& ref) {
    constexpr TCampo kAnoEMes{"AAMM_B16", "AAMM_BA05"};
    return (ref.Tem(kRefNFe) && ref.Inteiro(kRefNFe, 3, 2) < 13) ||
           (ref.Tem(kAnoEMes) && ref.Inteiro(kAnoEMes, 1, 2) < 13);
}

/// Since 2013, imported goods sold to a taxpayer of another state bear 4%. The editions of the rule differ in which
/// origins they take as imported, and in one exception.
bool ImportadoAcimaDe4(const TNota& nota, TTabelaDeCodigos origens, TCondicao* excecao = nullptr) {
    if (EhComplementar(nota) && nota.AlgumaReferencia(AnteriorA2013)) return false;
    return nota.AlgumItem([&](const TNota& item) {
        if (!CFOPComeca(item, "6") || !Consta(item["orig_N11"], origens)) return false;
        const auto cfop = item["CFOP_I08"];
        const bool dispensado = Consta(cfop, kCFOPsGN16Excecao1) || Consta(cfop, kCFOPsGN16Excecao2) ||
                                Consta(cfop, kCFOPsGN16Excecao3) || Consta(item["tpOp_J02"], kTpOpGN16Excecao) ||
                                EhUmDe(item["IE_E17"], {"", "ISENTO"}) || (excecao && excecao(item));
        return !dispensado && Consta(item["CST_N12"], kCSTsTributados) && !EmitidaAntesDe(item, 2013y / 1 / 1) &&
               item.Valor("pICMS_N16") > 4;
    });
}

bool NenhumValor(const TNota& item, std::initializer_list<TCampo> campos) {
    return std::ranges::none_of(campos, [&](TCampo campo) { return item.TemValor(campo); });
}

}  // namespace

// ICMS

/// Exports are not taxed, under the normal regime (3) or the Simples Nacional (1).
bool TkzrNFeGN12(const TNota& item) {
    return CFOPComeca(item, "7") && ((item["CRT_C21"] == "3" && item["CST_N12"] != "41") ||
                                     (item["CRT_C21"] == "1" && item["CSOSN_N12a"] != "300"));
}

bool TkzrNFeGN16_NT005_2012(const TNota& nota) {
    return ImportadoAcimaDe4(nota, kOrigensImportacao3,
                             [](const TNota& item) { return Consta(item[kProdutoANP], kProdutosANPGN16Excecao); });
}

bool TkzrNFeGN16_NT006_2013(const TNota& nota) { return ImportadoAcimaDe4(nota, kOrigensImportacao); }
bool TkzrNFeGN16_04(const TNota& nota) { return ImportadoAcimaDe4(nota, kOrigensImportacao3, ParaNaoContribuinte); }

bool TkzrNFeGN17(const TNota& item) { return ICMSMalCalculado(item, kCSTsCalculoICMS); }
bool TkzrNFeGN17_2(const TNota& item) { return ICMSMalCalculado(item, kCSTsTributados); }

// Deferred ICMS: that of the operation, the part deferred, and what is left to pay.

bool TkzrNFeGN16a(const TNota& item) {
    return Diferido(item) && Difere(item, "vICMSOp_N16a", Percentual(item, "vBC_N15", "pICMS_N16"));
}

bool TkzrNFeGN16c(const TNota& item) {
    return Diferido(item) && Difere(item, "vICMSDif_N16c", Percentual(item, "vICMSOp_N16a", "pDif_N16b"));
}

bool TkzrNFeGN17_NT005_2013(const TNota& item) {
    return Diferido(item) && Difere(item, "vICMS_N17", item.Valor("vICMSOp_N16a") - item.Valor("vICMSDif_N16c"));
}

// Relieved ICMS

bool TkzrNFeGN28(const TNota& item) { return IsentoNaZFM(item) && !item.Tem("ISUF_E18"); }
bool TkzrNFeGN28_NT003_2012(const TNota& item) { return TkzrNFeGN28(item) && !CFOPComeca(item, "12"); }

bool TkzrNFeGN28_1(const TNota& item) { return IsentoNaZFM(item) && !EhUmDe(item["CFOP_I08"], {"6109", "6110"}); }
bool TkzrNFeGN28_1_NT003_2012(const TNota& item) {
    return IsentoNaZFM(item) && !Consta(item["CFOP_I08"], kCFOPsIsencaoZFM33);
}
bool TkzrNFeGN28_2_NT005_2013(const TNota& item) {
    return IsentoNaZFM(item) && !Consta(item["CFOP_I08"], kCFOPsIsencaoZFM);
}

/// The amount that it asks for has no field in layout 2.00, the only one whose lists carry the rule.
bool TkzrNFeGN28_2(const TNota&) { return false; }

/// A sale to a public body. Only the last item counts.
bool TkzrNFeGZB02(const TNota& nota) { return nota["motDesICMS_N28"] == "8" && !nota.Tem("xNEmp_ZB02"); }

// IPI, PIS and COFINS

/// The first digit of the legal ground says which relief it grants: 0 immunity, 1 suspension, 3 exemption.
bool TkzrNFeGO09_10(const TNota& item) {
    const auto cst = item["CST_O09"];
    const auto enquadramento = item["cEnq_O06"];
    return (EhUmDe(cst, {"02", "52"}) && !enquadramento.starts_with('3')) ||
           (EhUmDe(cst, {"04", "54"}) && !enquadramento.starts_with('0')) ||
           (EhUmDe(cst, {"05", "55"}) && !enquadramento.starts_with('1'));
}

bool TkzrNFeGQ01_2(const TNota& item) {
    return !item.Tem("CST_Q06") &&
           NenhumValor(item, {"vBC_Q07", "pPIS_Q08", "vPIS_Q09", "qBCProd_Q10", "vAliqProd_Q11"});
}

bool TkzrNFeGS01_2(const TNota& item) {
    return !item.Tem("CST_S06") &&
           NenhumValor(item, {"vBC_S07", "pCOFINS_S08", "qBCProd_S09", "vAliqProd_S10", "vCOFINS_S11"});
}

// ISSQN. Only the last item counts.

bool TkzrNFeGU01(const TNota& nota) { return nota.DataSetPreenchido("U") && !nota.Tem("IM_C19"); }
bool TkzrNFeGU05(const TNota& nota) { return MunicipioErrado(nota, "cMunFG_U05"); }
bool TkzrNFeGU05_10(const TNota& nota) { return TkzrNFeGU05(nota) && !DestinatarioNoExterior(nota); }
bool TkzrNFeU14_10_NT015_002(const TNota& nota) { return MunicipioErrado(nota, "cMun_U14"); }

}  // namespace kzr
