#pragma once

#include <string>

#include "support/authority/xml.h"

namespace kzr::testes {

/// What the official schema of a request's or an answer's root and version finds wrong with it, or nothing. `pasta`
/// holds the authority's packages, each in its folder.
std::string ErroNoEsquemaOficial(const TElemento& documento, const std::string& pasta);

}  // namespace kzr::testes
