#include "library/frame.h"
#include "platform/files.h"

using namespace kzr;

namespace {

/// While the simplified DANFE is configured, it is the only template there is.
std::string ResolverModeloDanfe(const TkzrNFe& nfe, const char16_t* argumento) {
    auto modelo = Texto(argumento);
    if (!nfe.DanfeSimplificado) return modelo;
    const auto& simplificado = nfe.DanfeSettings.ModeloDanfeSimplificado;
    if (!modelo.empty() || !ArquivoExiste(simplificado)) throw EkzrNFeException("Modelo RTM é inválido.");
    return simplificado;
}

}  // namespace

KZR_API void KZR_CALL ImprimirDanfe(const char16_t* /*ignorado*/, const char16_t* xml, const char16_t* modelo,
                                    const char16_t* ini, const char16_t* impressora) {
    Exportar(kNFeNovaExcecao, ini,
             [&](TkzrNFe& nfe) { nfe.ImprimirDanfe(Texto(xml), ResolverModeloDanfe(nfe, modelo), Texto(impressora)); });
}

KZR_API void KZR_CALL VisualizarDanfe(const char16_t* /*ignorado*/, const char16_t* xml, const char16_t* modelo,
                                      const char16_t* ini) {
    Exportar(kNFe, ini, [&](TkzrNFe& nfe) { nfe.VisualizarDanfe(Texto(xml), ResolverModeloDanfe(nfe, modelo)); });
}

KZR_API void KZR_CALL EditarModeloDanfe(const char16_t* /*ignorado*/, const char16_t* xml, const char16_t* modelo,
                                        const char16_t* ini) {
    Exportar(kNFe, ini, [&](TkzrNFe& nfe) { nfe.EditarModeloDanfe(Texto(xml), Texto(modelo)); });
}

KZR_API void KZR_CALL ExportarDanfe(const char16_t* /*ignorado*/, const char16_t* xml, const char16_t* modelo,
                                    int32_t formato, const char16_t* ini, const char16_t* arquivo) {
    Exportar(kNFe, ini, [&](TkzrNFe& nfe) {
        nfe.ExportarDanfe(Texto(xml), ResolverModeloDanfe(nfe, modelo), formato, Texto(arquivo));
    });
}

KZR_API void KZR_CALL PreverDanfe(const char16_t* xml, const char16_t* modelo, const char16_t* ini) {
    Exportar(kNFe, ini, [&](TkzrNFe& nfe) { nfe.PreverDanfe(Texto(xml), Texto(modelo)); });
}

KZR_API void KZR_CALL ExportarPreverDanfe(const char16_t* xml, const char16_t* modelo, const char16_t* arquivo,
                                          const char16_t* ini) {
    Exportar(kNFe, ini, [&](TkzrNFe& nfe) {
        nfe.ExportarPreverDanfe(Texto(xml), ResolverModeloDanfe(nfe, modelo), Texto(arquivo));
    });
}

KZR_API void KZR_CALL ImprimirDanfeXmlDiretorio(const char16_t* diretorio, const char16_t* modelo,
                                                const char16_t* diretorioPdf, const char16_t* impressora,
                                                const char16_t* ini) {
    Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) {
        nfe.ImprimirDanfeXmlDiretorio(Texto(diretorio), ResolverModeloDanfe(nfe, modelo), Texto(diretorioPdf),
                                      Texto(impressora));
    });
}

KZR_API void KZR_CALL ImprimirEPEC(const char16_t* xml, const char16_t* protocolo, const char16_t* dataHora,
                                   const char16_t* modelo, const char16_t* impressora, const char16_t* ini) {
    Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) {
        nfe.ImprimirEPEC(Texto(xml), Texto(protocolo), Texto(dataHora), Texto(modelo), Texto(impressora));
    });
}

KZR_API void KZR_CALL VisualizarEPEC(const char16_t* xml, const char16_t* protocolo, const char16_t* dataHora,
                                     const char16_t* modelo, const char16_t* ini) {
    Exportar(kNFeNovaExcecao, ini,
             [&](TkzrNFe& nfe) { nfe.VisualizarEPEC(Texto(xml), Texto(protocolo), Texto(dataHora), Texto(modelo)); });
}

KZR_API void KZR_CALL ExportarEPEC(const char16_t* xml, const char16_t* protocolo, const char16_t* dataHora,
                                   const char16_t* modelo, int32_t formato, const char16_t* arquivo,
                                   const char16_t* ini) {
    Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) {
        nfe.ExportarEPEC(Texto(xml), Texto(protocolo), Texto(dataHora), Texto(modelo), formato, Texto(arquivo));
    });
}

KZR_API char16_t* KZR_CALL CalcularCodigoBarrasNFeOffline(const char16_t* xml, const char16_t* ini) {
    return Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) { return nfe.CalcularCodigoBarrasNFeOffline(Texto(xml)); });
}
