#pragma once

#include <string_view>
#include <vector>

#include "rules/invoice.h"

namespace kzr {

/// The condition of a rule: true when the invoice breaks it.
using TCondicao = bool(const TNota&);

/// Makes a condition on the invoice of one on an item.
template <TCondicao* ValidarItem>
bool TkzrNFeTemplateItem(const TNota& nota) {
    return nota.AlgumItem(ValidarItem);
}

/// One entry of a manual's list.
struct TkzrNFeRule {
    /// The id, by which `ExcecoesDeRegras` knows the rule.
    std::string_view Name;
    TCondicao* Condicao;
    /// Where the error tells the user to look; not always a field of the dictionary.
    std::string_view FieldName;
    std::string_view Codigo;
    std::string_view Mensagem;
    /// The first schema package that has all that the rule reads. The invoices of earlier ones pass.
    TVersaoEsquema Desde = pl_005a;

    /// Raises `EkzrNFeRuleException` when the invoice breaks the rule.
    void Validar(const TNota& nota) const;
};

/// The list of the package's manual, in the order in which it runs. Manuals 3.0 and 6.0 have none.
std::vector<TkzrNFeRule> RegrasDoManual(TVersaoEsquema versao);

}  // namespace kzr
