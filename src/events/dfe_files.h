#pragma once

#include <string>
#include <string_view>

// The files of the documents that the DF-e distribution service delivers.
namespace kzr {

/// The subfolder of the invoice summaries.
std::string DiretorioResumos(std::string_view diretorio);

/// Files a document under `diretorio` with the name that tells its kind, read from its parsed elements: a summary of
/// an invoice in the summaries' subfolder, an event or an event's summary by its `tpEvento`, an invoice with its
/// protocol by its key. A summary never takes the place of what it sums up. Nothing is written for a document without
/// an access key. Gives why the document was not filed, or nothing.
std::string ArquivarDocumentoDFe(std::string_view xml, std::string_view diretorio);

}  // namespace kzr
