#pragma once

#include <string>
#include <string_view>

#include "foundation/types.h"

// Every document that is sent or stored is a template filled by `Format`. From manual 5.0a on the templates are built
// in; those of the older manuals are files.
namespace kzr {

struct TkzrNFeTemplates {
    /// The built-in template of that file name, whatever its letter case; empty when there is none.
    static std::string GetTemplate(TVersaoManual versao, std::string_view uf, std::string_view nome,
                                   const TNFeData* dados = nullptr);
};

/// A template file, without the line break that ends it. Raises `EkzrTemplateNotFoundException`.
std::string CarregarArquivoTemplate(std::string_view caminho, std::string_view diretorioLogErro = {});

/// The built-in template, or for an older manual the file in the state's subfolder of `diretorioTemplates`.
std::string CarregarTemplate(std::string_view nome, std::string_view uf, std::string_view diretorioTemplates,
                             TVersaoManual versao, std::string_view diretorioLogErro, const TNFeData* dados = nullptr);

}  // namespace kzr
