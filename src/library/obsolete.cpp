// Exports kept so that older hosts still load the library. Each refuses, naming the one to use instead.

#include "library/frame.h"

using namespace kzr;

KZR_API void KZR_CALL CancelarNF(const char16_t*, const char16_t*, const char16_t*, const char16_t* ini, int32_t modo) {
    Exportar(PorModo(modo), ini, [](TkzrNFe& nfe) { nfe.RecusarObsoleto("CancelarNF", "CancelarNFeEvento"); });
}

KZR_API void KZR_CALL GerarNotasAleatorias(int32_t, const char16_t*, const char16_t* ini) {
    Exportar(kNFe, ini, [](TkzrNFe& nfe) { nfe.RecusarObsoleto("GerarNotasAleatorias"); });
}

KZR_API void KZR_CALL ValidarLoteItem(const char16_t*, const char16_t*, const char16_t* ini) {
    Exportar(kNFe, ini,
             [](TkzrNFe& nfe) { nfe.RecusarObsoleto("ValidarLoteItem", "ValidarLoteParaEnvio ou AuditarXml"); });
}

KZR_API void KZR_CALL ConsultarNFeDestinadas(int32_t, int32_t, const char16_t*, const char16_t* ini) {
    Exportar(kNFe, ini,
             [](TkzrNFe& nfe) { nfe.RecusarObsoleto("ConsultarNFeDestinadas", "ConsultarDistribuicaoDFe"); });
}

KZR_API void KZR_CALL DownloadNFe(const char16_t*, const char16_t* ini, const char16_t*) {
    Exportar(kNFe, ini, [](TkzrNFe& nfe) { nfe.RecusarObsoleto("DownloadNFe", "ConsultarDistribuicaoDFeChave"); });
}

KZR_API void KZR_CALL VisualizarDanfeLog(const char16_t*, const char16_t* ini) {
    Exportar(kNFe, ini, [](TkzrNFe& nfe) { nfe.RecusarObsoleto("VisualizarDanfeLog"); });
}

KZR_API void KZR_CALL EmailDanfe(const char16_t*, const char16_t*, const char16_t*, const char16_t* ini) {
    Exportar(kNFe, ini, [](TkzrNFe& nfe) {
        nfe.RecusarObsoleto("EmailDanfe", "EnviarNotaDestinatario ou EnviarNotaDestinatarioAnexos");
    });
}
