#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "brax/crypto/certificate.h"

namespace kzr {

/// The certificate of a PKCS#12 file, which stays open for whoever gives the same password while the file stays the
/// same. `nome` is its name in the store, if it lies there.
std::shared_ptr<const TCertificado> AbrirPkcs12(const std::string& arquivo, const std::string& senha,
                                                std::string_view nome = {});

}  // namespace kzr
