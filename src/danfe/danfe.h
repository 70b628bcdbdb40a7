#pragma once

#include <string>

#include "brax/brax.h"
#include "foundation/types.h"

namespace kzr {

/// Turns one document (invoices, a correction letter, a cancellation or a summary) into a report. Set `XML` and
/// `Params`, then call an action. Whatever fails raises `EkzrException` with the reason, or
/// `EkzrPrintDataPipelineException` when a template's subreport names a dataset that there is not.
class TkzrNFeDanfe {
public:
    /// The parameter "VersaoManual" replaces it.
    TVersaoManual Versao = vm60;
    /// The document, or the path of its file.
    std::string XML;
    /// Lines of key=value, as `TParametrosImpressao` writes them.
    std::string Params;
    std::string DiretorioLogErro;
    bool ValidarSubreport = false;

    void Imprimir();
    void Visualizar();
    void Exportar();
    void Editar();

    /// What the last action handed to the report service. Copies, export format and target file stay from one action
    /// to the next until a parameter sets them again.
    const IPrintSettings& PrintSettings() const { return brax_.PrintSettings; }

private:
    void Preparar();
    void Executar(void (TkzrBrax::*acao)());

    TkzrBrax brax_;
};

}  // namespace kzr
