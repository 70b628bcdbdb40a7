/*
 * Applies one rule to an invoice, testing the schema version first so that older invoices never
 * reach the condition.
 */
#include "rules/rule.h"

namespace kzr {

void TkzrNFeRule::Validar(const TNota& nota) const {
    if (nota.VersaoEsquema() < Desde || !Condicao(nota)) return;
    throw EkzrNFeRuleException(Format("[%s]: %s - %s.\r\nVerifique o Campo: %s", Name, Codigo, Mensagem, FieldName),
                               nota.DiretorioLogErro());
}

}  // namespace kzr
