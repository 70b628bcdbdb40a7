// The exports of the events and of the DF-e distribution.

#include <algorithm>
#include <map>

#include "events/event_component.h"
#include "library/frame.h"
#include "platform/text.h"

using namespace kzr;

namespace {

TDadosEvento Dados(const char16_t* idLote, const char16_t* chNFe, const char16_t* cOrgao, const char16_t* dhEvento,
                   const char16_t* fusoHorario, int32_t nSeqEvento) {
    return {Texto(idLote), Texto(chNFe), Texto(cOrgao), Texto(dhEvento), Texto(fusoHorario), nSeqEvento};
}

/// A component lives for one call, so the items of an extension request wait here, under their INI file's path.
std::map<std::string, TkzrAdicionaPedidoProrrogacao>& ItensPendentes() {
    thread_local std::map<std::string, TkzrAdicionaPedidoProrrogacao> itens;
    return itens;
}

bool BemFormados(const TkzrAdicionaPedidoProrrogacao& lista) {
    const auto todos = [](const auto& valores, std::string_view padrao) {
        return std::ranges::all_of(valores,
                                   [&](const auto& valor) { return TkzrGovUtils::ValidarRegex(padrao, valor); });
    };
    return todos(lista.Itens(), R"(^\d{1,3}\z)") && todos(lista.Quantidades(), R"(^(0|[1-9]\d{0,10})(\.\d{1,4})?\z)");
}

}  // namespace

KZR_API char16_t* KZR_CALL EnviarCCe(const char16_t* chNFe, const char16_t* xCorrecao, const char16_t* dhEvento,
                                     const char16_t* cOrgao, const char16_t* idLote, int32_t nSeqEvento,
                                     const char16_t* fusoHorario, const char16_t* ini) {
    return Exportar(kNFe, ini, [&](TkzrNFe& nfe) {
        return nfe.EnviarCCe(Dados(idLote, chNFe, cOrgao, dhEvento, fusoHorario, nSeqEvento), Texto(xCorrecao));
    });
}

KZR_API char16_t* KZR_CALL MontarXmlCCe(const char16_t* chNFe, const char16_t* xCorrecao, const char16_t* dhEvento,
                                        const char16_t* cOrgao, int32_t nSeqEvento, const char16_t* fusoHorario,
                                        const char16_t* ini) {
    return Exportar(kNFe, ini, [&](TkzrNFe& nfe) {
        return nfe.MontarXmlCCe(Dados(nullptr, chNFe, cOrgao, dhEvento, fusoHorario, nSeqEvento), Texto(xCorrecao));
    });
}

KZR_API char16_t* KZR_CALL AssinarCCe(const char16_t* xml, const char16_t* ini) {
    return Exportar(kNFe, ini, [&](TkzrNFe& nfe) { return nfe.AssinarCCe(Texto(xml)); });
}

KZR_API char16_t* KZR_CALL GerarIdCCe(const char16_t* chNFe, int32_t nSeqEvento, const char16_t* ini) {
    return Exportar(kNFe, ini, [&](TkzrNFe& nfe) { return nfe.GerarIdCCe(Texto(chNFe), nSeqEvento); });
}

KZR_API void KZR_CALL ImprimirCCe(const char16_t* xml, const char16_t* impressora, const char16_t* ini) {
    Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) { nfe.ImprimirCCe(Texto(xml), Texto(impressora)); });
}

KZR_API void KZR_CALL VisualizarCCe(const char16_t* xml, const char16_t* ini) {
    Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) { nfe.VisualizarCCe(Texto(xml)); });
}

KZR_API void KZR_CALL EditarModeloCCe(const char16_t* xml, const char16_t* ini) {
    Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) { nfe.EditarModeloCCe(Texto(xml)); });
}

KZR_API void KZR_CALL ExportarCCe(const char16_t* xml, const char16_t* arquivo, const char16_t* ini) {
    Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) { nfe.ExportarCCe(Texto(xml), Texto(arquivo)); });
}

KZR_API char16_t* KZR_CALL CancelarNFeEvento(const char16_t* chNFe, const char16_t* nProt, const char16_t* xJust,
                                             const char16_t* dhEvento, const char16_t* fusoHorario, const char16_t* ini,
                                             int32_t nSeqEvento, int32_t modo) {
    return Exportar(PorModo(modo), ini, [&](TkzrNFe& nfe) {
        return nfe.CancelarNFeEvento(Dados(u"1", chNFe, nullptr, dhEvento, fusoHorario, nSeqEvento), Texto(nProt),
                                     Texto(xJust));
    });
}

KZR_API char16_t* KZR_CALL CancelarNFeEventoIdLote(const char16_t* chNFe, const char16_t* nProt, const char16_t* xJust,
                                                   const char16_t* dhEvento, const char16_t* fusoHorario,
                                                   const char16_t* ini, int32_t nSeqEvento, const char16_t* idLote) {
    return Exportar(kNFe, ini, [&](TkzrNFe& nfe) {
        return nfe.CancelarNFeEvento(Dados(idLote, chNFe, nullptr, dhEvento, fusoHorario, nSeqEvento), Texto(nProt),
                                     Texto(xJust));
    });
}

KZR_API char16_t* KZR_CALL EnviarManifestacaoDestinatario(int32_t tipo, const char16_t* chNFe,
                                                          const char16_t* documento, const char16_t* xJust,
                                                          const char16_t* dhEvento, const char16_t* fusoHorario,
                                                          const char16_t* ini, int32_t nSeqEvento,
                                                          const char16_t* /*reservado*/) {
    return Exportar(kNFe, ini, [&](TkzrNFe& nfe) {
        return nfe.EnviarManifestacaoDestinatario(
            tipo, Dados(nullptr, chNFe, nullptr, dhEvento, fusoHorario, nSeqEvento), Texto(documento), Texto(xJust));
    });
}

KZR_API char16_t* KZR_CALL MontarEPEC(const char16_t* idLote, const char16_t* xmlEnvio, const char16_t* dhEvento,
                                      const char16_t* fusoHorario, const char16_t* ini) {
    return Exportar(kNFe, ini, [&](TkzrNFe& nfe) {
        return nfe.MontarEPEC(Texto(idLote), Texto(xmlEnvio), Texto(dhEvento), Texto(fusoHorario));
    });
}

KZR_API char16_t* KZR_CALL AssinarEPEC(const char16_t* lote, const char16_t* ini) {
    return Exportar(kNFe, ini, [&](TkzrNFe& nfe) { return nfe.AssinarEPEC(Texto(lote)); });
}

KZR_API char16_t* KZR_CALL EnviarEPEC(const char16_t* lote, const char16_t* ini) {
    return Exportar(kNFe, ini, [&](TkzrNFe& nfe) { return nfe.EnviarEPEC(Texto(lote)); });
}

KZR_API char16_t* KZR_CALL EnviarComprovanteEntrega(const char16_t* chNFe, const char16_t* cOrgao,
                                                    const char16_t* dhEvento, const char16_t* idLote,
                                                    const char16_t* cOrgaoAutor, const char16_t* dhEntrega,
                                                    const char16_t* verAplic, const char16_t* fusoHorario,
                                                    const char16_t* nDoc, const char16_t* xNome, const char16_t* latGPS,
                                                    const char16_t* longGPS, const char16_t* imagemComprovante,
                                                    int32_t nSeqEvento, uint8_t tpAutor, const char16_t* ini) {
    return Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) {
        return nfe.EnviarComprovanteEntrega(Dados(idLote, chNFe, cOrgao, dhEvento, fusoHorario, nSeqEvento),
                                            {Texto(cOrgaoAutor), Texto(verAplic), tpAutor},
                                            {Texto(dhEntrega), Texto(latGPS), Texto(longGPS), Texto(imagemComprovante)},
                                            {Texto(nDoc), Texto(xNome)});
    });
}

KZR_API char16_t* KZR_CALL CancelarComprovanteEntrega(const char16_t* idLote, const char16_t* chNFe,
                                                      const char16_t* nProtEvento, const char16_t* cOrgao,
                                                      const char16_t* cOrgaoAutor, const char16_t* verAplic,
                                                      const char16_t* dhEvento, const char16_t* fusoHorario,
                                                      int32_t nSeqEvento, uint8_t tpAutor, const char16_t* ini) {
    return Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) {
        return nfe.CancelarComprovanteEntrega(Dados(idLote, chNFe, cOrgao, dhEvento, fusoHorario, nSeqEvento),
                                              {Texto(cOrgaoAutor), Texto(verAplic), tpAutor}, Texto(nProtEvento));
    });
}

KZR_API char16_t* KZR_CALL EnviarInsucessoEntrega(const char16_t* chNFe, const char16_t* cOrgao,
                                                  const char16_t* dhEvento, const char16_t* idLote,
                                                  const char16_t* cOrgaoAutor, const char16_t* dhTentativaEntrega,
                                                  const char16_t* verAplic, const char16_t* fusoHorario,
                                                  const char16_t* nTentativa, const char16_t* latGPS,
                                                  const char16_t* longGPS, const char16_t* imagemComprovante,
                                                  const char16_t* xJustMotivo, int32_t nSeqEvento, uint8_t tpMotivo,
                                                  const char16_t* ini) {
    return Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) {
        return nfe.EnviarInsucessoEntrega(
            Dados(idLote, chNFe, cOrgao, dhEvento, fusoHorario, nSeqEvento), {Texto(cOrgaoAutor), Texto(verAplic)},
            {Texto(dhTentativaEntrega), Texto(latGPS), Texto(longGPS), Texto(imagemComprovante)},
            {Texto(nTentativa), tpMotivo, Texto(xJustMotivo)});
    });
}

KZR_API char16_t* KZR_CALL CancelarInsucessoEntrega(const char16_t* idLote, const char16_t* chNFe,
                                                    const char16_t* nProtEvento, const char16_t* cOrgao,
                                                    const char16_t* cOrgaoAutor, const char16_t* verAplic,
                                                    const char16_t* dhEvento, const char16_t* fusoHorario,
                                                    int32_t nSeqEvento, const char16_t* ini) {
    return Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) {
        return nfe.CancelarInsucessoEntrega(Dados(idLote, chNFe, cOrgao, dhEvento, fusoHorario, nSeqEvento),
                                            {Texto(cOrgaoAutor), Texto(verAplic)}, Texto(nProtEvento));
    });
}

KZR_API char16_t* KZR_CALL EnviarConciliacaoFinanceira(
    const char16_t* chNFe, const char16_t* cOrgao, const char16_t* verAplic, const char16_t* dhEvento,
    const char16_t* idLote, const char16_t* fusoHorario, int32_t nSeqEvento, const char16_t* indPag,
    const char16_t* tPag, const char16_t* xPag, const char16_t* vPag, const char16_t* dPag, const char16_t* cnpjPag,
    const char16_t* ufPag, const char16_t* cnpjIF, const char16_t* tBand, const char16_t* cAut,
    const char16_t* cnpjReceb, const char16_t* ufReceb, const char16_t* ini) {
    return Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) {
        return nfe.EnviarConciliacaoFinanceira(
            Dados(idLote, chNFe, cOrgao, dhEvento, fusoHorario, nSeqEvento), Texto(verAplic),
            {Texto(indPag), Texto(tPag), Texto(xPag), Texto(vPag), Texto(dPag), Texto(cnpjPag), Texto(ufPag),
             Texto(cnpjIF), Texto(tBand), Texto(cAut), Texto(cnpjReceb), Texto(ufReceb)});
    });
}

KZR_API char16_t* KZR_CALL CancelarConciliacaoFinanceira(const char16_t* chNFe, const char16_t* cOrgao,
                                                         const char16_t* verAplic, const char16_t* dhEvento,
                                                         const char16_t* idLote, const char16_t* fusoHorario,
                                                         int32_t nSeqEvento, const char16_t* nProtEvento,
                                                         const char16_t* ini) {
    return Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) {
        return nfe.CancelarConciliacaoFinanceira(Dados(idLote, chNFe, cOrgao, dhEvento, fusoHorario, nSeqEvento),
                                                 Texto(verAplic), Texto(nProtEvento));
    });
}

KZR_API char16_t* KZR_CALL EnviarAtorInteressado(const char16_t* chNFe, const char16_t* cOrgao,
                                                 const char16_t* dhEvento, const char16_t* idLote,
                                                 const char16_t* cOrgaoAutor, const char16_t* documentoAutorizado,
                                                 const char16_t* verAplic, int32_t nSeqEvento, uint8_t tpAutor,
                                                 uint8_t tpAutorizacao, const char16_t* fusoHorario,
                                                 const char16_t* ini) {
    return Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) {
        return nfe.EnviarAtorInteressado(Dados(idLote, chNFe, cOrgao, dhEvento, fusoHorario, nSeqEvento),
                                         {Texto(cOrgaoAutor), Texto(verAplic), tpAutor}, Texto(documentoAutorizado),
                                         tpAutorizacao);
    });
}

KZR_API void KZR_CALL_REGISTERS AdicionarItens(const char16_t* numItem, const char16_t* qtdeItem, const char16_t* ini) {
    Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) {
        nfe.AdicionarItens(ItensPendentes()[TkzrNFe::ResolverArquivoIni(Texto(ini))], Texto(numItem), Texto(qtdeItem));
    });
}

KZR_API char16_t* KZR_CALL EnviarPedidoProrrogacao(const char16_t* idLote, const char16_t* chNFe, const char16_t* nProt,
                                                   const char16_t* dhEvento, const char16_t* cOrgao,
                                                   const char16_t* tpEvento, int32_t nSeqEvento,
                                                   const char16_t* fusoHorario, const char16_t* /*reservado*/,
                                                   const char16_t* ini) {
    return Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) {
        const auto arquivoIni = TkzrNFe::ResolverArquivoIni(Texto(ini));
        const auto& itens = nfe.GetEventos().ItensQuantidade = ItensPendentes()[arquivoIni];
        // A failure of the arguments keeps the items for another try. Malformed items would fail every try.
        if (!BemFormados(itens)) ItensPendentes().erase(arquivoIni);
        // Once a request is made of them, the event component lets them go, whether it is then sent or refused.
        const auto esquecerGastos = [&] {
            if (itens.Itens().empty()) ItensPendentes().erase(arquivoIni);
        };
        try {
            auto resposta = nfe.EnviarPedidoProrrogacao(Dados(idLote, chNFe, cOrgao, dhEvento, fusoHorario, nSeqEvento),
                                                        Texto(nProt), Texto(tpEvento) != "111500");
            esquecerGastos();
            return resposta;
        } catch (...) {
            esquecerGastos();
            throw;
        }
    });
}

KZR_API char16_t* KZR_CALL CancelarPedidoProrrogacao(const char16_t* idLote, const char16_t* chNFe,
                                                     const char16_t* nProt, const char16_t* dhEvento,
                                                     const char16_t* tpEvento, int32_t nSeqEvento,
                                                     const char16_t* fusoHorario, const char16_t* ini) {
    return Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) {
        return nfe.CancelarPedidoProrrogacao(Dados(idLote, chNFe, nullptr, dhEvento, fusoHorario, nSeqEvento),
                                             Texto(nProt), !EhUmDe(Texto(tpEvento), {"111500", "111502"}));
    });
}

KZR_API char16_t* KZR_CALL ConsultarDistribuicaoDFe(const char16_t* ini, const char16_t* codigoUF,
                                                    const char16_t* documento, const char16_t* nsu,
                                                    uint8_t somenteEsteNsu) {
    return Exportar(kNFe, ini, [&](TkzrNFe& nfe) {
        return nfe.ConsultarDistribuicaoDFe(Texto(codigoUF), Texto(documento), Texto(nsu),
                                            somenteEsteNsu ? tcNSU : tcUltimoNSU);
    });
}

KZR_API char16_t* KZR_CALL ConsultarDistribuicaoDFeChave(const char16_t* codigoUF, const char16_t* documento,
                                                         const char16_t* chNFe, const char16_t* ini) {
    return Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) {
        return nfe.ConsultarDistribuicaoDFeChave(Texto(codigoUF), Texto(documento), Texto(chNFe));
    });
}

KZR_API char16_t* KZR_CALL DescompactarXMLZip(const char16_t* docZip, const char16_t* ini) {
    return Exportar(kNFe, ini, [&](TkzrNFe& nfe) { return nfe.DescompactarXMLZip(Texto(docZip)); });
}

KZR_API void KZR_CALL TratarXMLRetornoDFe(const char16_t* resposta, const char16_t* diretorio, const char16_t* ini) {
    Exportar(kNFeNovaExcecao, ini, [&](TkzrNFe& nfe) { nfe.TratarXMLRetornoDFe(Texto(resposta), Texto(diretorio)); });
}
