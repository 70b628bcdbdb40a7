#pragma once

#include <string>
#include <string_view>

#include "datasets/core/dataset.h"
#include "foundation/types.h"

namespace kzr {

enum TTipoRegras {
    /// The corrections, for an invoice that is still open.
    trNorva,
    /// The list of the schema package's manual, for an invoice that has been saved.
    trManual,
};

/// Runs one list of rules over the invoice in the datasets.
struct TkzrControllerRulesNFe {
    TkzrXMLDataSetNFe* DataSet = nullptr;
    TVersaoEsquema VersaoEsquema = pl_010e;
    /// A rule is skipped when its id occurs anywhere in this text, even as the start of another id.
    std::string ExcecoesDeRegras;

    /// The first rule that the invoice breaks raises `EkzrNFeRuleException`.
    void Executar(TTipoRegras tipo) const;
    bool RegraExcetuada(std::string_view id) const { return Contem(ExcecoesDeRegras, id); }
};

}  // namespace kzr
