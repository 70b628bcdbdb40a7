#pragma once

#include <memory>
#include <string>
#include <vector>

#include "brax/crypto/certificate.h"
#include "brax/crypto/store.h"

namespace kzr {

/// The certificates of the operating system's store, by their common names. A renewal repeats a name: the one that
/// expires last keeps it, and the others add their serial number in brackets.
std::vector<TItemDoRepositorio> ListarDoSistema();
std::shared_ptr<const TCertificado> AbrirDoSistema(const TItemDoRepositorio& item, const std::string& pin);
void RemoverDoSistema(const TItemDoRepositorio& item);

}  // namespace kzr
