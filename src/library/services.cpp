// The exports that prepare invoices and take them to the authority's services.

#include "library/frame.h"

using namespace kzr;

namespace {

TFaixaInutilizada Faixa(const char16_t* ano, const char16_t* documento, const char16_t* modelo, const char16_t* serie,
                        const char16_t* numeroInicial, const char16_t* numeroFinal) {
    return {Texto(ano), Texto(documento), Texto(modelo), Texto(serie), Texto(numeroInicial), Texto(numeroFinal)};
}

}  // namespace

KZR_API char16_t* KZR_CALL CalculaChaveNFe(const char16_t* emissao, const char16_t* codigoUF, const char16_t* documento,
                                           const char16_t* modelo, const char16_t* serie, const char16_t* numero,
                                           const char16_t* codigoNumerico, const char16_t* tipoEmissao) {
    return Exportar(kNFe, nullptr, [&](TkzrNFe& nfe) {
        return nfe.CalculaChaveNFe(Texto(emissao), Texto(codigoUF), Texto(documento), Texto(modelo), Texto(serie),
                                   Texto(numero), Texto(codigoNumerico), Texto(tipoEmissao));
    });
}

KZR_API char16_t* KZR_CALL AssinarNota(const char16_t* lote, const char16_t* ini, int32_t modo) {
    return Exportar(PorModo(modo), ini, [&](TkzrNFe& nfe) { return nfe.AssinarNota(Texto(lote)); });
}

KZR_API void KZR_CALL ValidarTamanhoArquivoEnvio(const char16_t* lote, const char16_t* ini) {
    Exportar(kNFe, ini, [&](TkzrNFe& nfe) { nfe.ValidarTamanhoArquivoEnvio(Texto(lote)); });
}

KZR_API char16_t* KZR_CALL ValidarLoteParaEnvio(const char16_t* numeroLote, const char16_t* lote, const char16_t* ini) {
    return Exportar(kNFe, ini, [&](TkzrNFe& nfe) { return nfe.ValidarLoteParaEnvio(Texto(numeroLote), Texto(lote)); });
}

KZR_API char16_t* KZR_CALL LoadTemplate(const char16_t* nome, const char16_t* ini) {
    return Exportar(kNFe, ini, [&](TkzrNFe& nfe) { return nfe.LoadTemplate(Texto(nome)); });
}

KZR_API char16_t* KZR_CALL StatusDoServico(const char16_t* ini, int32_t modo) {
    return Exportar(PorModo(modo), ini, [&](TkzrNFe& nfe) { return nfe.StatusDoServico(); });
}

KZR_API char16_t* KZR_CALL EnviarNF(const char16_t* numeroLote, const char16_t* lote, uint8_t compactar,
                                    const char16_t* ini, int32_t modo) {
    return Exportar(PorModo(modo), ini,
                    [&](TkzrNFe& nfe) { return nfe.EnviarNF(Texto(numeroLote), Texto(lote), compactar != 0); });
}

KZR_API char16_t* KZR_CALL EnviarNFSincrono(const char16_t* numeroLote, const char16_t* lote, uint8_t compactar,
                                            const char16_t* ini, int32_t modo) {
    return Exportar(PorModo(modo), ini,
                    [&](TkzrNFe& nfe) { return nfe.EnviarNFSincrono(Texto(numeroLote), Texto(lote), compactar != 0); });
}

KZR_API char16_t* KZR_CALL ConsultarRecibo(const char16_t* recibo, const char16_t* ini, int32_t modo) {
    return Exportar(PorModo(modo), ini, [&](TkzrNFe& nfe) { return nfe.ConsultarRecibo(Texto(recibo)); });
}

KZR_API char16_t* KZR_CALL ConsultarNF(const char16_t* chave, const char16_t* ini, int32_t modo) {
    return Exportar(PorModo(modo), ini, [&](TkzrNFe& nfe) { return nfe.ConsultarNF(Texto(chave)); });
}

KZR_API char16_t* KZR_CALL ConsultarCadastro(const char16_t* documento, const char16_t* tipoDocumento,
                                             const char16_t* uf, const char16_t* ini, int32_t modo) {
    return Exportar(PorModo(modo), ini, [&](TkzrNFe& nfe) {
        return nfe.ConsultarCadastro(Texto(documento), Texto(tipoDocumento), Texto(uf));
    });
}

KZR_API char16_t* KZR_CALL ConsultarGTIN(const char16_t* gtin, const char16_t* ini) {
    return Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) { return nfe.ConsultarGTIN(Texto(gtin)); });
}

KZR_API char16_t* KZR_CALL CalculaChaveInutilizacao(const char16_t* ano, const char16_t* documento,
                                                    const char16_t* modelo, const char16_t* serie,
                                                    const char16_t* numeroInicial, const char16_t* numeroFinal,
                                                    const char16_t* ini) {
    return Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) {
        return nfe.CalculaChaveInutilizacao(Faixa(ano, documento, modelo, serie, numeroInicial, numeroFinal));
    });
}

KZR_API char16_t* KZR_CALL InutilizarNF(const char16_t* /*id*/, const char16_t* ano, const char16_t* documento,
                                        const char16_t* modelo, const char16_t* serie, const char16_t* numeroInicial,
                                        const char16_t* numeroFinal, const char16_t* justificativa, const char16_t* ini,
                                        int32_t modo) {
    return Exportar(PorModo(modo), ini, [&](TkzrNFe& nfe) {
        return nfe.InutilizarNF(Faixa(ano, documento, modelo, serie, numeroInicial, numeroFinal), Texto(justificativa));
    });
}
