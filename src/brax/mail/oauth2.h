#pragma once

#include <string>
#include <string_view>

#include "brax/settings.h"

// The authorisation-code flow of the e-mail account. New tokens, and when they expire, are stored in the settings.
namespace kzr {

/// The page where the user consents, after which the browser goes to `redirecionamento` with the code.
std::string EnderecoDeAutorizacao(const IEmailSettings& conta, std::string_view redirecionamento);
void TrocarCodigoPorTokens(IEmailSettings& conta, const IHttpSettings& http, std::string_view codigo,
                           std::string_view redirecionamento);
/// Renews an access token that is missing, has expired or has no known expiry.
void GarantirTokenDeAcesso(IEmailSettings& conta, const IHttpSettings& http);

}  // namespace kzr
