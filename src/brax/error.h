#pragma once

#include "platform/error.h"

namespace kzr {

/// A failure of the XML, cryptography, network, mail or report services. The message says what failed, where, and the
/// underlying library's own reason; it never holds a password, a PIN or a token.
struct EkzrBraxError : Exception {
    explicit EkzrBraxError(std::string_view mensagem) : Exception("EkzrBraxError", mensagem) {}
};

}  // namespace kzr
