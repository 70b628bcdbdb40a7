#pragma once

#include <string>
#include <string_view>

#include "foundation/types.h"

namespace kzr {

/// The text layouts that become NF-e XML.
enum TModalidade : int { mdBlocos, mdKD5, mdTXT, mdJSON };

/// The one entry to the converters.
struct TkzrNFeConverter {
    /// The templates folder of the manual, whose folder "Conversor" holds the dataset dictionaries.
    std::string Diretorio;
    std::string DiretorioLogErro;

    /// The `infNFe` element of every invoice in `texto`, which may also name a file. The block layout writes
    /// `versaoLayout` and ignores the last two arguments; the others ignore `versaoLayout`.
    std::string Converter(std::string_view texto, std::string_view versaoLayout, TModalidade modalidade,
                          TVersaoEsquema versaoEsquema, bool usarDatasetExportacao) const;
};

}  // namespace kzr
