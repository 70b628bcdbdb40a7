#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "brax/xml/document.h"

namespace kzr {

struct TErroXml {
    int Linha;
    std::string Elemento;
    std::string Motivo;
};

/// What an XSD file finds wrong with a document; nothing when it is valid. A schema that is missing or broken raises
/// `EkzrBraxError`. The compiled schema is kept for as long as its files stay the same.
std::vector<TErroXml> ErrosDeEsquema(const TDocumentoXml& documento, std::string_view arquivoXsd);

/// The XSD file for a document in a folder, or in its "oficial" subfolder: the one that the root's schemaLocation
/// names, else the one named after the root and its version, as "enviNFe_v4.00.xsd".
std::string EsquemaDoDocumento(const TDocumentoXml& documento, std::string_view diretorio);

}  // namespace kzr
