/*
 * Runs either the corrections, which write to the datasets, or the manual's rules, which read
 * them, in list order and without the excepted ones.
 */
#include "rules/controller.h"

#include "rules/corrections.h"
#include "rules/rule.h"

namespace kzr {

void TkzrControllerRulesNFe::Executar(TTipoRegras tipo) const {
    if (!DataSet) throw EkzrNFeRuleException("DataSet não configurado para validação da NFe.", "");
    if (tipo == trNorva) {
        for (const auto& [id, corrigir] : RegrasNorva()) {
            if (!RegraExcetuada(id)) corrigir(*DataSet);
        }
        return;
    }
    // Shared by the whole run, so a field found for one rule is not searched for again.
    TLeituraDaNota leitura(*DataSet, VersaoEsquema);
    for (const auto& regra : RegrasDoManual(VersaoEsquema)) {
        if (!RegraExcetuada(regra.Name)) regra.Validar(TNota(leitura));
    }
}

}  // namespace kzr
