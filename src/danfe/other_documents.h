#pragma once

#include <string_view>

#include "danfe/dataset.h"

// The reports that are not a DANFE. Each has one dataset, "Dados", with fields of its own.
namespace kzr {

/// Of several registered letters, the last, which replaces those before it.
TkzrDataSet CarregarCCe(std::string_view xml, std::string_view lineDelimiter);
TkzrDataSet CarregarCancelamento(std::string_view xml, std::string_view diretorioLogErro);
/// A row for each `resNFe`.
TkzrDataSet CarregarResumo(std::string_view xml);

/// The kind of a document, by its text.
bool IsCCe(std::string_view xml);
bool IsCancelamento(std::string_view xml);
bool IsResumo(std::string_view xml);

}  // namespace kzr
