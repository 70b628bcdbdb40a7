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

/// The name of a document's XSD file: the one that the root's schemaLocation gives, else the one that the authority
/// gives that root and version, as "enviNFe_v4.00.xsd".
std::string NomeDoEsquema(const TDocumentoXml& documento);
/// That file in a folder, or in its "oficial" subfolder.
std::string EsquemaDoDocumento(const TDocumentoXml& documento, std::string_view diretorio);

}  // namespace kzr
