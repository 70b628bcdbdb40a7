#include "nfe/dpec.h"

#include "library/frame.h"

using namespace kzr;

namespace {

constexpr Com<TkzrNFeDPEC> kDPEC;

}  // namespace

KZR_API char16_t* KZR_CALL AssinarDPEC(const char16_t* declaracao, const char16_t* ini) {
    return Exportar(kDPEC, ini, [&](TkzrNFeDPEC& dpec) { return dpec.AssinarDPEC(Texto(declaracao)); });
}

KZR_API char16_t* KZR_CALL EnviarDPEC(const char16_t* declaracaoAssinada, const char16_t* ini) {
    return Exportar(kDPEC, ini, [&](TkzrNFeDPEC& dpec) { return dpec.EnviarDPEC(Texto(declaracaoAssinada)); });
}

KZR_API char16_t* KZR_CALL ConsultarDPEC(int32_t tipo, const char16_t* chaveOuRegistro, const char16_t* ini) {
    return Exportar(kDPEC, ini, [&](TkzrNFeDPEC& dpec) {
        // Any other kind would ask nothing and answer nothing, which the host would take for an empty answer.
        if (tipo != 1 && tipo != 2) {
            throw EkzrNFeCheckParams("Tipos de Consulta do DPEC (1-Chave da NF-e / 2-Registro do DPEC)",
                                     dpec.DiretorioLogErro());
        }
        return dpec.ConsultarDPEC(tipo == 1 ? TConsultaDPEC::porChave : TConsultaDPEC::porRegistro,
                                  Texto(chaveOuRegistro));
    });
}

KZR_API void KZR_CALL ImprimirDanfeDPEC(const char16_t* xml, const char16_t* protocolo, const char16_t* dataHora,
                                        const char16_t* modelo, const char16_t* ini, const char16_t* impressora) {
    Exportar(kDPEC, ini, [&](TkzrNFeDPEC& dpec) {
        dpec.ImprimirDanfeDPEC(Texto(xml), {Texto(protocolo), Texto(dataHora)}, Texto(modelo), Texto(impressora));
    });
}

KZR_API void KZR_CALL VisualizarDanfeDPEC(const char16_t* xml, const char16_t* protocolo, const char16_t* dataHora,
                                          const char16_t* modelo, const char16_t* ini) {
    Exportar(kDPEC, ini, [&](TkzrNFeDPEC& dpec) {
        dpec.VisualizarDanfeDPEC(Texto(xml), {Texto(protocolo), Texto(dataHora)}, Texto(modelo));
    });
}

KZR_API void KZR_CALL EditarModeloDanfeDPEC(const char16_t* xml, const char16_t* protocolo, const char16_t* dataHora,
                                            const char16_t* modelo, const char16_t* ini) {
    Exportar(kDPEC, ini, [&](TkzrNFeDPEC& dpec) {
        dpec.EditarModeloDanfeDPEC(Texto(xml), {Texto(protocolo), Texto(dataHora)}, Texto(modelo));
    });
}

KZR_API void KZR_CALL ExportarDanfeDPEC(const char16_t* xml, const char16_t* protocolo, const char16_t* dataHora,
                                        const char16_t* modelo, int32_t formato, const char16_t* ini,
                                        const char16_t* arquivo) {
    Exportar(kDPEC, ini, [&](TkzrNFeDPEC& dpec) {
        dpec.ExportarDanfeDPEC(Texto(xml), {Texto(protocolo), Texto(dataHora)}, Texto(modelo), formato, Texto(arquivo));
    });
}
