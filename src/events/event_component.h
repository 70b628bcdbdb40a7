#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "danfe/danfe.h"
#include "danfe/print_params.h"
#include "events/event_base.h"
#include "events/event_data.h"
#include "events/event_xml.h"
#include "foundation/codes.h"

namespace kzr {

struct TEventoRespondido;

struct TkzrImpressaoCCeSettings {
    std::string LogotipoEmitente;
    /// Empty for the shipped template.
    std::string ModeloRTM;
    int QtdeCopias = 1;
    std::string LineDelimiter;
};

/// Builds, signs, sends and files the events of an invoice, and asks for the documents that others issued.
///
/// A family is its checks, its values and a row of `families.h`; the rest is one pipeline. The checks fail before
/// anything is logged or sent, and once the authority has answered its answer is the result, whatever else fails.
class TkzrNFeEventos : public TkzrEventos {
public:
    std::string DiretorioDownloads;
    std::string DiretorioTemporario;
    bool AnexarDanfePDF = false;
    TOnXmlCanDestinatarioEvent OnXmlCanDestinatario;
    TkzrImpressaoCCeSettings ImpressaoCCeSettings;
    /// What the next extension request asks for.
    TkzrAdicionaPedidoProrrogacao ItensQuantidade;

    TkzrNFeEventos(TkzrBrax& brax, TkzrGovUtils& utils, const TkzrEmailSettings& emailSettings, TkzrNFeDanfe& danfe)
        : TkzrEventos(brax, utils, emailSettings), danfe_(danfe) {}

    // Correction letter. What is printed is its distribution document, as XML or as a file.

    /// The unsigned `infEvento`.
    std::string MontarXmlCCe(TDadosEvento dados, std::string_view xCorrecao) const;
    std::string EnviarCCe(const TDadosEvento& dados, std::string_view xCorrecao);
    void ImprimirCCe(std::string_view xml, std::string_view impressora);
    void VisualizarCCe(std::string_view xml);
    void EditarModeloCCe(std::string_view xml);
    /// Asks where to save it when no file is given.
    void ExportarCCe(std::string_view xml, std::string_view arquivo);
    /// E-mails that distribution file and, with `AnexarDanfePDF`, its printed form.
    void EnviarCCeDestinatario(std::string_view arquivo);

    // Cancellation, manifestation and extension requests

    std::string CancelarNFeEvento(TDadosEvento dados, std::string_view nProt, std::string_view xJust);
    /// `tipo` counts the rows of `kManifestacoes` from 1.
    std::string EnviarManifestacaoDestinatario(int tipo, TDadosEvento dados, std::string_view documento,
                                               std::string_view xJust);
    std::string EnviarPedidoProrrogacao(TDadosEvento dados, std::string_view nProt, std::string_view tpEvento);
    std::string CancelarPedidoProrrogacao(TDadosEvento dados, std::string_view nProt, std::string_view tpEvento);

    // Delivery, payment and access

    std::string EnviarComprovanteEntrega(TDadosEvento dados, const TAutorEvento& autor, const TEntrega& entrega,
                                         const TRecebedor& recebedor);
    std::string CancelarComprovanteEntrega(TDadosEvento dados, const TAutorEvento& autor, std::string_view nProtEvento);
    std::string EnviarInsucessoEntrega(TDadosEvento dados, const TAutorEvento& autor, const TEntrega& tentativa,
                                       const TInsucesso& insucesso);
    std::string CancelarInsucessoEntrega(TDadosEvento dados, const TAutorEvento& autor, std::string_view nProtEvento);
    std::string EnviarConciliacaoFinanceira(TDadosEvento dados, std::string_view verAplic,
                                            const TPagamentoConciliado& pagamento);
    std::string CancelarConciliacaoFinanceira(TDadosEvento dados, std::string_view verAplic,
                                              std::string_view nProtEvento);
    std::string EnviarAtorInteressado(TDadosEvento dados, const TAutorEvento& autor, std::string_view autorizado,
                                      int tpAutorizacao);

    // EPEC contingency

    /// An unsigned batch with one event for each invoice of the XML.
    std::string MontarEPEC(std::string_view idLote, std::string_view xmlEnvio, std::string_view dhEvento,
                           std::string_view fusoHorario) const;
    std::string AssinarEPEC(std::string_view lote);
    std::string EnviarEPEC(std::string_view lote);

    /// The whole SOAP answer. A query by key also saves the document in `DiretorioDownloads`.
    std::string ConsultarDistribuicaoDFe(std::string_view cUF, std::string_view documento, std::string_view nsu,
                                         TTipoConsultaDFe tipo, std::string_view chave);

    /// The distribution document of an event of that family (`kCCe`, `kEPEC`, `kManifestacao`...), built from its two
    /// logs and also written to `arquivo` when one is given. A log is a name in the log folder, a path, or the XML.
    /// `id`, the event's Id or its key, chooses among several events of a batch.
    std::string GerarXmlDestinatario(const TFamiliaEvento& familia, std::string_view id, std::string_view logPedido,
                                     std::string_view logRetorno, std::string_view arquivo) const;

private:
    /// Runs a step of the build, naming the family in what it raises.
    std::string Montagem(const TFamiliaEvento& familia, const std::function<std::string()>& etapa) const;
    /// The family's template filled with the head that all events share, then with the detail.
    std::string MontarEvento(const TFamiliaEvento& familia, const TDadosEvento& dados, std::string_view autor,
                             const TValoresXml& detalhe) const;
    std::string MontarLote(const TFamiliaEvento& familia, std::string_view idLote, std::string eventos) const;
    /// From the unsigned event to the answer.
    std::string EnviarEvento(const TFamiliaEvento& familia, const TDadosEvento& dados, std::string_view evento);
    /// Builds, in the name of `CNPJ`, and sends.
    std::string MontarEEnviar(const TFamiliaEvento& familia, const TDadosEvento& dados, const TValoresXml& detalhe);
    /// From the signed batch to the answer, its log and the distribution files.
    std::string TransmitirLote(const TFamiliaEvento& familia, std::string_view idLog, std::string_view lote);
    void ArquivarEvento(const TFamiliaEvento& familia, const TEventoRespondido& evento) const;

    /// Raises unless the letter is registered.
    TParametrosImpressao ParametrosImpressaoCCe(std::string_view xml) const;
    TkzrNFeDanfe& DanfeCom(std::string_view xml, const TParametrosImpressao& parametros);

    TkzrNFeDanfe& danfe_;
};

}  // namespace kzr
