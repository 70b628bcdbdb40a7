// The exports that send e-mail, and those of the e-mail account.

#include "library/frame.h"

using namespace kzr;

namespace {

/// The lines that the host puts in its INI file.
std::string FormatarTokensOAuth2(const TkzrEmailSettings& email) {
    const auto expiracao = LerDataHora(email.ExpireIn);
    return Format("RefreshToken=%s\r\nAccessToken=%s\r\nExpireIn=%s", email.RefreshToken, email.AccessToken,
                  expiracao ? FormatDateTime("dd/mm/yyyy hh:nn:ss", *expiracao) : "30/12/1899 00:00:00");
}

}  // namespace

KZR_API void KZR_CALL EnviarNotaDestinatario(const char16_t* chave, const char16_t* logEnvio,
                                             const char16_t* logRetorno, const char16_t* ini) {
    Exportar(kNFe, ini,
             [&](TkzrNFe& nfe) { nfe.EnviarNotaDestinatario(Texto(chave), Texto(logEnvio), Texto(logRetorno)); });
}

KZR_API void KZR_CALL EnviarNotaCanceladaDestinatario(const char16_t* chave, const char16_t* logPedido,
                                                      const char16_t* logRetorno, const char16_t* email,
                                                      const char16_t* ini) {
    Exportar(kNFe, ini, [&](TkzrNFe& nfe) {
        nfe.EnviarNotaCanceladaDestinatario(Texto(chave), Texto(logPedido), Texto(logRetorno), Texto(email));
    });
}

KZR_API void KZR_CALL EnviarNotaDestinatarioAnexos(const char16_t* arquivoPdf, const char16_t* arquivoXml,
                                                   const char16_t* outrosAnexos, const char16_t* ini) {
    Exportar(kNFe, ini, [&](TkzrNFe& nfe) {
        nfe.EnviarNotaDestinatarioAnexos(Texto(arquivoPdf), Texto(arquivoXml), Texto(outrosAnexos));
    });
}

KZR_API void KZR_CALL EnviarCCeDestinatario(const char16_t* arquivoOuChave, const char16_t* ini) {
    Exportar(kNFe, ini, [&](TkzrNFe& nfe) { nfe.EnviarCCeDestinatario(Texto(arquivoOuChave)); });
}

KZR_API char16_t* KZR_CALL TestarEmailConfig(const char16_t* ini) {
    return Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) { return nfe.TestarEmailConfig(); });
}

KZR_API char16_t* KZR_CALL OAuth2AuthorizationRequest(const char16_t* redirecionamento, const char16_t* ini) {
    return Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) {
        const auto endereco = nfe.OAuth2AuthorizationRequest(Texto(redirecionamento));
        return redirecionamento ? endereco : FormatarTokensOAuth2(nfe.EmailSettings);
    });
}

KZR_API char16_t* KZR_CALL OAuth2AuthCodeToTokens(const char16_t* redirecionamento, const char16_t* codigo,
                                                  const char16_t* ini) {
    return Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) {
        nfe.OAuth2AuthorizationRequest(Texto(redirecionamento));
        nfe.OAuth2AuthCodeToTokens(Texto(codigo));
        return FormatarTokensOAuth2(nfe.EmailSettings);
    });
}
