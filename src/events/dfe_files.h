#pragma once

#include <string>
#include <string_view>

// The files of the documents that the DF-e distribution service delivers.
namespace kzr {

/// The path that tells the document's kind, under `diretorio`; empty for a document without an access key.
std::string ArquivoDoDocumentoDFe(std::string_view xml, std::string_view diretorio);
/// The subfolder of the invoice summaries.
std::string DiretorioResumos(std::string_view diretorio);
/// Replaces what the file holds, except that a summary never takes the place of a full invoice or event.
void SalvarDocumentoDFe(std::string_view xml, std::string_view arquivo);

}  // namespace kzr
