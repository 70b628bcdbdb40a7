/*
 * Sends e-mail with the object's own settings and runs the two steps of the OAuth2 sign-in, which
 * share the redirect address.
 */
#include "brax/brax.h"
#include "brax/mail/oauth2.h"
#include "brax/mail/smtp.h"
#include "platform/text.h"

namespace kzr {

void TkzrBrax::EnviarEmail(std::string_view destinatario, const std::vector<std::string>& anexos) {
    // Built first, so a bad address or attachment raises before any token is requested.
    const auto email = MontarEmail(EmailSettings, destinatario, anexos);
    if (EmailSettings.UseOAuth2) GarantirTokenDeAcesso(EmailSettings, HttpSettings);
    EntregarEmail(email, EmailSettings);
}

std::string TkzrBrax::OAuth2AuthorizationRequest(std::string_view redirecionamento) {
    // Kept because the code exchange must present the same address.
    redirecionamento_ = Trim(redirecionamento);
    return redirecionamento_.empty() ? "" : EnderecoDeAutorizacao(EmailSettings, redirecionamento_);
}

void TkzrBrax::OAuth2AuthCodeToTokens(std::string_view codigo) {
    TrocarCodigoPorTokens(EmailSettings, HttpSettings, Trim(codigo), redirecionamento_);
}

}  // namespace kzr
