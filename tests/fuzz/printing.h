#pragma once

#include <string_view>

#include "danfe/danfe.h"
#include "fuzz/harness.h"
#include "platform/files.h"
#include "platform/text.h"

namespace kzr::fuzz {

/// Exports a document to PDF as the host does. The parameters given come after the file and its format, which stay
/// ours, and before the templates of invoices, which they may replace. An export that went well leaves a whole PDF.
inline void ExportarPdf(std::string_view xml, std::string_view parametros) {
    const auto arquivo = Casa() + "danfe.pdf";
    ApagarArquivo(arquivo);
    TkzrNFeDanfe danfe;
    danfe.XML = xml;
    danfe.Params = Concatenar("SalvarComo=", arquivo, "\nFormatoExportacao=1\n", parametros,
                              "\nModeloRetrato=Templates/vm60/Danfe/retrato.rtm\n"
                              "ModeloPaisagem=Templates/vm60/Danfe/paisagem.rtm");
    danfe.Exportar();
    const auto pdf = LerArquivo(arquivo);
    Exigir(pdf.starts_with("%PDF-") && Trim(pdf).ends_with("%%EOF"), "an export that went well leaves a whole PDF");
}

}  // namespace kzr::fuzz
