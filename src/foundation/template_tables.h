#pragma once

#include <span>
#include <string>
#include <string_view>

#include "foundation/types.h"

// The built-in templates, for templates.cpp. In their texts [NFe] stands for the NF-e namespace, [L] for the layout
// version, and [C] for the issuer's place: "<CNPJ>%s</CNPJ>" in layout 3.10, and "%s" for the whole element in 4.00.
// data/templates/generate.py reads the same rows, {"name", "text"}, to lay out the files of the older manuals.
namespace kzr {

struct TModelo {
    std::string_view nome;
    std::string_view texto;
};

std::span<const TModelo> ModelosDeDocumentos();
std::span<const TModelo> ModelosDeEventos();
/// Empty for a name that is no envelope.
std::string ModeloDeEnvelope(std::string_view nome, TVersaoManual versao, bool nacional, const TNFeData* dados);

}  // namespace kzr
