// The exports that rebuild distribution documents from logs, and the one that checks them.

#include "events/families.h"
#include "library/frame.h"
#include "platform/text.h"

using namespace kzr;

namespace {

/// The arguments that all of them share.
struct TArgumentos {
    // Borrowed from the host for the length of the call. The exports fill this by position and all
    // five have the same type, so the compiler will not notice two that are swapped.
    const char16_t *id, *logPedido, *logRetorno, *arquivoSaida, *ini;

    // Converts the host's strings in the order that the exports receive them. `ini` stays out
    // because it goes to `Exportar` and not to the operation.
    TPedidoDestinatario Pedido() const { return {Texto(id), Texto(logPedido), Texto(logRetorno), Texto(arquivoSaida)}; }
};

// For the operations that have a `TkzrNFe` method of their own, given as a member pointer. All
// such methods must take a `TPedidoDestinatario` and return the text for the host.
char16_t* Gerar(Com<TkzrNFe> qual, std::string (TkzrNFe::*operacao)(const TPedidoDestinatario&),
                const TArgumentos& argumentos) {
    // `Pedido()` is called inside the lambda, so the strings are converted under `Exportar` and
    // not before it. The lambda holds references to the parameters of this function and must not
    // outlive the call.
    return Exportar(qual, argumentos.ini, [&](TkzrNFe& nfe) { return (nfe.*operacao)(argumentos.Pedido()); });
}

// For the events, which all share one `TkzrNFe` method: the family is what sets one apart from
// another, so a further event needs only its family and an export.
char16_t* GerarDoEvento(Com<TkzrNFe> qual, std::string_view operacao, const TFamiliaEvento& familia,
                        const TArgumentos& argumentos) {
    return Exportar(qual, argumentos.ini, [&](TkzrNFe& nfe) {
        // `operacao` comes from `__func__` in each export, so it is the export's own name.
        // Renaming an export also changes the name handed on here.
        return nfe.GerarXMLEventoDestinatario(operacao, familia, argumentos.Pedido());
    });
}

}  // namespace

// Identifies its document by the access key, which travels in the `id` field of `TArgumentos`.
KZR_API char16_t* KZR_CALL GerarXMLEnvioDestinatario(const char16_t* chave, const char16_t* logPedido,
                                                     const char16_t* logRetorno, const char16_t* arquivoSaida,
                                                     const char16_t* ini) {
    return Gerar(kNFe, &TkzrNFe::GerarXMLEnvioDestinatario, {chave, logPedido, logRetorno, arquivoSaida, ini});
}

// Cancels through a method of its own, taking the invoice key; the cancellations of other events
// further down go through `GerarDoEvento` with an `id`.
KZR_API char16_t* KZR_CALL GerarXMLCancelamentoDestinatario(const char16_t* chave, const char16_t* logPedido,
                                                            const char16_t* logRetorno, const char16_t* arquivoSaida,
                                                            const char16_t* ini) {
    return Gerar(kNFe, &TkzrNFe::GerarXMLCancelamentoDestinatario, {chave, logPedido, logRetorno, arquivoSaida, ini});
}

KZR_API char16_t* KZR_CALL GerarXMLInutilizacaoDestinatario(const char16_t* id, const char16_t* logPedido,
                                                            const char16_t* logRetorno, const char16_t* arquivoSaida,
                                                            const char16_t* ini) {
    // The one operation outside the events that runs with `kNFeNovaExcecao`; the two above use
    // `kNFe`. The choice goes straight to `Exportar`, so changing it alters the frame of the call
    // and not the operation.
    return Gerar(kNFeNovaExcecao, &TkzrNFe::GerarXMLInutilizacaoDestinatario,
                 {id, logPedido, logRetorno, arquivoSaida, ini});
}

KZR_API char16_t* KZR_CALL GerarXMLCCeDestinatario(const char16_t* id, const char16_t* logPedido,
                                                   const char16_t* logRetorno, const char16_t* arquivoSaida,
                                                   const char16_t* ini) {
    // `__func__` has to be written here and not inside `GerarDoEvento`, where it would give the
    // helper's name for every event. The array behind it is static, so the view stays valid.
    return GerarDoEvento(kNFe, __func__, kCCe, {id, logPedido, logRetorno, arquivoSaida, ini});
}

KZR_API char16_t* KZR_CALL GerarXMLManifestoDestinatario(const char16_t* id, const char16_t* logPedido,
                                                         const char16_t* logRetorno, const char16_t* arquivoSaida,
                                                         const char16_t* ini) {
    // This event, the one before it and the one after it run with `kNFe`; the later ones take
    // `kNFeNovaExcecao`. Copy the line of the right group when adding an export.
    return GerarDoEvento(kNFe, __func__, kManifestacao, {id, logPedido, logRetorno, arquivoSaida, ini});
}

KZR_API char16_t* KZR_CALL GerarXMLEPECDestinatario(const char16_t* id, const char16_t* logPedido,
                                                    const char16_t* logRetorno, const char16_t* arquivoSaida,
                                                    const char16_t* ini) {
    // The family alone selects this event; the operating mode in the settings is not looked at
    // here.
    return GerarDoEvento(kNFe, __func__, kEPEC, {id, logPedido, logRetorno, arquivoSaida, ini});
}

KZR_API char16_t* KZR_CALL GerarXMLAtorInteressadoDestinatario(const char16_t* id, const char16_t* logPedido,
                                                               const char16_t* logRetorno, const char16_t* arquivoSaida,
                                                               const char16_t* ini) {
    // From here to the last event, `kNFeNovaExcecao` goes with each family.
    return GerarDoEvento(kNFeNovaExcecao, __func__, kAtorInteressado, {id, logPedido, logRetorno, arquivoSaida, ini});
}

KZR_API char16_t* KZR_CALL GerarXMLComprovanteEntregaDestinatario(const char16_t* id, const char16_t* logPedido,
                                                                  const char16_t* logRetorno,
                                                                  const char16_t* arquivoSaida, const char16_t* ini) {
    // The cancellation of this event is a separate export with a separate family, so the two logs
    // given here must be those of the delivery receipt itself.
    return GerarDoEvento(kNFeNovaExcecao, __func__, kComprovanteEntrega,
                         {id, logPedido, logRetorno, arquivoSaida, ini});
}

KZR_API char16_t* KZR_CALL GerarXMLCancelamentoComprovanteEntregaDestinatario(const char16_t* id,
                                                                              const char16_t* logPedido,
                                                                              const char16_t* logRetorno,
                                                                              const char16_t* arquivoSaida,
                                                                              const char16_t* ini) {
    // The `id` and the logs are handed on unchanged, with no lookup of the event being cancelled.
    return GerarDoEvento(kNFeNovaExcecao, __func__, kCancelamentoComprovanteEntrega,
                         {id, logPedido, logRetorno, arquivoSaida, ini});
}

KZR_API char16_t* KZR_CALL GerarXMLInsucessoEntregaDestinatario(const char16_t* id, const char16_t* logPedido,
                                                                const char16_t* logRetorno,
                                                                const char16_t* arquivoSaida, const char16_t* ini) {
    // Differs from the delivery receipt only in the family and in the name taken from `__func__`;
    // the arguments have the same order.
    return GerarDoEvento(kNFeNovaExcecao, __func__, kInsucessoEntrega, {id, logPedido, logRetorno, arquivoSaida, ini});
}

KZR_API char16_t* KZR_CALL GerarXMLCancelamentoInsucessoEntregaDestinatario(const char16_t* id,
                                                                            const char16_t* logPedido,
                                                                            const char16_t* logRetorno,
                                                                            const char16_t* arquivoSaida,
                                                                            const char16_t* ini) {
    // Passing the family of the event itself here would still compile, since both are a
    // `TFamiliaEvento`; the pairing of export and family is kept by hand.
    return GerarDoEvento(kNFeNovaExcecao, __func__, kCancelamentoInsucessoEntrega,
                         {id, logPedido, logRetorno, arquivoSaida, ini});
}

KZR_API char16_t* KZR_CALL GerarXMLConciliacaoFinanceiraDestinatario(const char16_t* id, const char16_t* logPedido,
                                                                     const char16_t* logRetorno,
                                                                     const char16_t* arquivoSaida,
                                                                     const char16_t* ini) {
    // The result is the text that `GerarXMLEventoDestinatario` returns, passed through `Exportar`
    // as for the other events.
    return GerarDoEvento(kNFeNovaExcecao, __func__, kConciliacaoFinanceira,
                         {id, logPedido, logRetorno, arquivoSaida, ini});
}

KZR_API char16_t* KZR_CALL GerarXMLCancelamentoConciliacaoFinanceiraDestinatario(const char16_t* id,
                                                                                 const char16_t* logPedido,
                                                                                 const char16_t* logRetorno,
                                                                                 const char16_t* arquivoSaida,
                                                                                 const char16_t* ini) {
    // Family and export name must both be those of the cancellation: the first picks the event and
    // the second is the name reported for the operation.
    return GerarDoEvento(kNFeNovaExcecao, __func__, kCancelamentoConciliacaoFinanceira,
                         {id, logPedido, logRetorno, arquivoSaida, ini});
}

// Answers 1 when the validation finds nothing and 0 when it finds something, with the findings in
// `erros`. Unlike the exports above, it returns a number, so the text needs the output parameter.
KZR_API uint8_t KZR_CALL ValidarArquivoXmlDestinatario(const char16_t* xmlOuArquivo, char16_t** erros,
                                                       const char16_t* ini) {
    return Exportar(kNFe, ini, [&](TkzrNFe& nfe) {
        const auto achados = nfe.ValidarArquivoXmlDestinatario(Texto(xmlOuArquivo));
        // The host may pass null when it wants only the answer. Otherwise the text is written on
        // success too, then empty, so the host does not read an old value. Two findings A and B
        // arrive as A, CR LF, B. If the validation raises, this line is not reached and `erros` is
        // not set here.
        if (erros) *erros = NovoTextoDoHost(ComLinhasCrLf(JuntarStrings(kCrLf, achados)));
        return achados.empty();
    });
}
