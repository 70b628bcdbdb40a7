#pragma once

#include <span>
#include <string_view>

#include "datasets/core/dataset.h"

namespace kzr {

/// A rule that refuses nothing: it changes the open invoice.
struct TCorrecao {
    std::string_view Name;
    void (*Corrigir)(TkzrXMLDataSetNFe&);
};

/// In the order in which they run.
std::span<const TCorrecao> RegrasNorva();

}  // namespace kzr
