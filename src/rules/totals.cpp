/*
 * Checks each total declared in an invoice against the amounts of its items. The public functions
 * are predicates that answer true when the rule is broken. Most go through DifereDaSoma or
 * OpcionalDifereDaSoma, which add up one field of the items, and then through Difere, which
 * compares the result with the declared total. The invoice total is the exception, as it is built
 * from the other declared totals. No state is kept between calls, so the rules can run in any
 * order.
 */
#include "foundation/codes.h"
#include "rules/catalogue.h"
#include "rules/code_tables.h"
#include "rules/terms.h"

namespace kzr {
namespace {

/// One real, which technical note 2012.003 halved.
TDecimal Tolerancia(const TNota& nota) { return TDecimal::Ler(nota.VersaoRegra() == vm40 ? "1.00" : "0.50"); }

bool Difere(const TNota& nota, TCampo total, const TDecimal& calculado, const TDecimal& tolerancia) {
    return !ValorNaTolerancia(calculado, nota.Valor(total), tolerancia);
}

// The filter is a plain function over one item, so the predicates below are passed by name. The
// tolerance follows the rule version of the invoice itself.
bool DifereDaSoma(const TNota& nota, TCampo total, TCampo parcela, TCondicao* filtro = nullptr) {
    return Difere(nota, total, Somar(nota, parcela, filtro), Tolerancia(nota));
}

/// For a total that may be left out, and that means nothing when no item has the amount.
bool OpcionalDifereDaSoma(const TNota& nota, TCampo total, TCampo parcela) {
    // A zero sum ends the check whatever the total says, and so does a total left out. Items
    // adding up to 30.00 against a declared 32.00 are reported, because the tolerance here is 1 in
    // every version.
    const auto soma = Somar(nota, parcela);
    return !soma.EhZero() && nota.TemValor(total) && Difere(nota, total, soma, 1);
}

// Together with the ISSQN test below, this splits PIS and COFINS between the totals of goods (W13,
// W14) and those of services (W21, W22).
bool SujeitoAoICMS(const TNota& item) { return item.Tem("orig_N11"); }
bool SujeitoAoISSQN(const TNota& item) { return item.TemValor("vISSQN_U04"); }
bool NaoDiferido(const TNota& item) { return item["CST_N12"] != "51"; }
// Stricter than NaoDiferido: an item with CST 40 still counts towards the base in W03 but not
// towards the tax in W04.
bool ComICMSDevido(const TNota& item) { return !EhUmDe(item["CST_N12"], {"40", "41", "50", "51"}); }
bool Desoneravel(const TNota& item) { return Consta(item["CST_N12"], kCSTsDesoneracao); }
bool MercadoriaNoTotal(const TNota& item) { return item["indTot_I17b"] == "1" && SujeitoAoICMS(item); }

/// A vehicle invoiced to its final buyer has the ICMS-ST in its price. Only the last item counts.
TDecimal TotalCalculado(const TNota& nota) {
    // Adds the declared totals, not the items, so a wrong item sum is reported by the rule of its
    // own field.
    auto total = nota.Valor("vProd_W07") + nota.Valor("vFrete_W08") + nota.Valor("vSeg_W09") +
                 nota.Valor("vOutro_W15") + nota.Valor("vII_W11") + nota.Valor("vIPI_W12") + nota.Valor("vServ_W18") -
                 nota.Valor("vDesc_W10");
    // Goods of 100.00 with an ICMS-ST of 8.00 give 108.00, or 100.00 when tpOp is 2.
    if (nota["tpOp_J02"] != "2") total += nota.Valor("vST_W06");
    return total;
}

}  // namespace

// Goods

bool TkzrNFeGW03(const TNota& nota) { return DifereDaSoma(nota, "vBC_W03", "vBC_N15", NaoDiferido); }
bool TkzrNFeGW04(const TNota& nota) { return DifereDaSoma(nota, "vICMS_W04", "vICMS_N17", ComICMSDevido); }
bool TkzrNFeGW04a(const TNota& nota) { return DifereDaSoma(nota, "vICMSDeson_W04a", "vICMSDeson_N27a", Desoneravel); }
bool TkzrNFeGW05(const TNota& nota) { return DifereDaSoma(nota, "vBCST_W05", "vBCST_N21"); }
bool TkzrNFeGW06(const TNota& nota) { return DifereDaSoma(nota, "vST_W06", "vICMSST_N23"); }
bool TkzrNFeGW07(const TNota& nota) { return DifereDaSoma(nota, "vProd_W07", "vProd_I11", MercadoriaNoTotal); }
bool TkzrNFeGW08(const TNota& nota) { return DifereDaSoma(nota, "vFrete_W08", "vFrete_I15"); }
// Exact, unlike TkzrNFeGW08: freight of 10.00 declared as 10.01 breaks this rule.
bool TkzrNFeGW08_NT003_2012(const TNota& nota) { return Somar(nota, "vFrete_I15") != nota.Valor("vFrete_W08"); }
bool TkzrNFeGW09(const TNota& nota) { return DifereDaSoma(nota, "vSeg_W09", "vSeg_I16"); }
bool TkzrNFeGW10(const TNota& nota) { return DifereDaSoma(nota, "vDesc_W10", "vDesc_I17"); }
bool TkzrNFeGW11(const TNota& nota) { return DifereDaSoma(nota, "vII_W11", "vII_P04"); }
bool TkzrNFeGW12(const TNota& nota) { return DifereDaSoma(nota, "vIPI_W12", "vIPI_O14"); }
bool TkzrNFeGW13(const TNota& nota) { return DifereDaSoma(nota, "vPIS_W13", "vPIS_Q09", SujeitoAoICMS); }
bool TkzrNFeGW14(const TNota& nota) { return DifereDaSoma(nota, "vCOFINS_W14", "vCOFINS_S11", SujeitoAoICMS); }
bool TkzrNFeGW15(const TNota& nota) { return DifereDaSoma(nota, "vOutro_W15", "vOutro_I17a"); }

// The destination state's share

bool TkzrNFeW04c_10_NT003_2015(const TNota& nota) {
    return Difere(nota, "vFCPUFDest_W04c", Somar(nota, "vFCPUFDest_NA13"), 1);
}
bool TkzrNFeW04e_10_NT003_2015(const TNota& nota) {
    return Difere(nota, "vICMSUFDest_W04e", Somar(nota, "vICMSUFDest_NA15"), 1);
}
bool TkzrNFeW04g_10_NT003_2015(const TNota& nota) {
    return Difere(nota, "vICMSUFRemet_W04g", Somar(nota, "vICMSUFRemet_NA17"), 1);
}

// Services

bool TkzrNFeGW18(const TNota& nota) { return DifereDaSoma(nota, "vServ_W18", "vProd_I11", SujeitoAoISSQN); }
bool TkzrNFeGW19(const TNota& nota) { return DifereDaSoma(nota, "vBC_W19", "vBC_U02"); }
bool TkzrNFeGW20(const TNota& nota) { return DifereDaSoma(nota, "vISS_W20", "vISSQN_U04"); }
bool TkzrNFeGW21(const TNota& nota) { return DifereDaSoma(nota, "vPIS_W21", "vPIS_Q09", SujeitoAoISSQN); }
bool TkzrNFeGW22(const TNota& nota) { return DifereDaSoma(nota, "vCOFINS_W22", "vCOFINS_S11", SujeitoAoISSQN); }

bool TkzrNFeGW22b(const TNota& nota) { return OpcionalDifereDaSoma(nota, "vDeducao_W22b", "vDeducao_U07"); }
bool TkzrNFeGW22c(const TNota& nota) { return OpcionalDifereDaSoma(nota, "vOutro_W22c", "vOutro_U08"); }
bool TkzrNFeGW22d(const TNota& nota) { return OpcionalDifereDaSoma(nota, "vDescIncond_W22d", "vDescIncond_U09"); }
bool TkzrNFeGW22e(const TNota& nota) { return OpcionalDifereDaSoma(nota, "vDescCond_W22e", "vDescCond_U10"); }
bool TkzrNFeGW22f(const TNota& nota) { return OpcionalDifereDaSoma(nota, "vISSRet_W22f", "vISSRet_U11"); }

// The approximate tax burden

bool TkzrNFeGW16a(const TNota& nota) { return OpcionalDifereDaSoma(nota, "vTotTrib_W16a", "vTotTrib_M02"); }

/// A dictionary older than the law of 2013 lacks the two fields.
bool TkzrNFeGW16b_NT003_2013(const TNota& nota) {
    // The field is summed only if the dictionary defines it; otherwise the sum counts as zero.
    const auto soma = nota.Define("M", "vTotTrib_M02") ? Somar(nota, "vTotTrib_M02") : 0;
    const bool informado = nota.Define("W", "vTotTrib_W16a") && nota.TemValor("vTotTrib_W16a");
    // Without a declared total, any positive sum breaks the rule. With one, even a zero sum is
    // compared, so 0.80 passes and 1.80 does not.
    return informado ? Difere(nota, "vTotTrib_W16a", soma, 1) : soma > 0;
}

// The total of the invoice

bool TkzrNFeGW16_NT003_2012(const TNota& nota) {
    return EhSaida(nota) && Difere(nota, "vNF_W16", TotalCalculado(nota), Tolerancia(nota));
}

/// The relieved ICMS is deducted, unless the total is exact without that.
bool TkzrNFeGW16_NT005_2013(const TNota& nota) {
    if (!EhSaida(nota) || CFOPComeca(nota, "3")) return false;
    const auto total = TotalCalculado(nota);
    // With a calculated 100.00 and 18.00 relieved, a declared 100.00 passes by the exact test and
    // 82.90 by the tolerance around 82.00, while 100.01 fails both.
    return nota.Valor("vNF_W16") != total && Difere(nota, "vNF_W16", total - nota.Valor("vICMSDeson_W04a"), 1);
}

}  // namespace kzr
