#pragma once

#include <string>
#include <string_view>

#include "datasets/converter.h"
#include "events/event_data.h"
#include "foundation/codes.h"
#include "nfe/custom_nfe.h"
#include "nfe/version_adapter.h"

namespace kzr {

class TkzrNFeEventos;
class TkzrNFeXmlDestinatario;
struct TAmbienteDestinatario;
struct TFamiliaEvento;

/// A range of invoice numbers that will never be used.
struct TFaixaInutilizada {
    std::string Ano;
    /// The issuer's CNPJ or CPF.
    std::string Documento;
    std::string Modelo;
    std::string Serie;
    std::string NumeroInicial;
    std::string NumeroFinal;
};

/// What a distribution document is rebuilt from. A log is a file or the XML itself.
struct TPedidoDestinatario {
    /// The access key, or the Id of a voiding or an event.
    std::string Id;
    std::string LogPedido;
    std::string LogRetorno;
    std::string ArquivoSaida;
};

/// The NF-e service component. An operation that asks the authority returns its answer, a rejection too: only the
/// failure to get an answer raises.
class TkzrNFe : public TkzrCustomNFe {
public:
    TkzrNFe();
    ~TkzrNFe() override;

    // Settings (nfe.cpp)

    /// In thousands of bytes.
    int MaxSizeLoteEnvio = 500;
    TOnXmlDestinatarioEvent OnXmlDestinatario;
    TOnXmlCanDestinatarioEvent OnXmlCanDestinatario;
    TOnDownloadNFeEvent OnDownloadNFe;

    std::string DiretorioXmlDestinatario() const;
    void SetDiretorioXmlDestinatario(std::string_view diretorio);
    std::string DiretorioDownloads() const;
    void SetDiretorioDownloads(std::string_view diretorio);

    void LoadConfig(std::string_view nome) override;
    void LoadConfigContent(TIniFile& ini) override;
    void SaveConfig(std::string_view nome) override;
    void SaveConfigContent(TIniFile& ini) override;
    void CheckConfig() override;

    // Queries (queries.cpp)

    std::string StatusDoServico();
    /// Also writes the distribution file of an authorised invoice that was sent from here and still lacks it.
    std::string ConsultarNF(std::string_view chave);
    /// `tipo` is "CNPJ", "CPF" or "IE"; an empty `uf` stands for the component's.
    std::string ConsultarCadastro(std::string_view documento, std::string_view tipo, std::string_view uf);
    std::string ConsultarGTIN(std::string_view gtin);

    // Signing (signing.cpp)

    /// Each `infNFe` of the text as a signed `NFe`, one after the other.
    std::string AssinarNota(std::string_view lote);

    // Batches (batches.cpp)

    std::string EnviarNF(std::string_view numeroLote, std::string_view lote, bool compactar);
    std::string EnviarNFSincrono(std::string_view numeroLote, std::string_view lote, bool compactar);
    std::string ConsultarRecibo(std::string_view recibo);
    /// The `enviNFe` document that would be sent.
    std::string ValidarLoteParaEnvio(std::string_view numeroLote, std::string_view lote);
    void ValidarTamanhoArquivoEnvio(std::string_view lote);

    // Voiding (voiding.cpp)

    std::string InutilizarNF(const TFaixaInutilizada& faixa, std::string_view justificativa);
    std::string CalculaChaveInutilizacao(const TFaixaInutilizada& faixa);

    // Conversion (conversion.cpp)

    /// The `infNFe` element of each invoice of a text, or of the file that it names.
    std::string ConverterLoteParaXml(std::string_view lote, TModalidade modalidade, TVersaoEsquema versaoEsquema,
                                     bool usarDatasetExportacao);
    /// Raises when the schema package of that name does not belong to the manual version.
    void ValidarVersaoEsquema(std::string_view nome) const;

    // Printing (printing.cpp). `xml` is the document or the path of its file, and an empty `modelo` the configured
    // template. An export without `arquivo` asks the user for one, and does nothing when that is cancelled.

    void ImprimirDanfe(std::string_view xml, std::string_view modelo, std::string_view impressora);
    void VisualizarDanfe(std::string_view xml, std::string_view modelo);
    void EditarModeloDanfe(std::string_view xml, std::string_view modelo);
    /// Format 2 is HTML; any other is PDF.
    void ExportarDanfe(std::string_view xml, std::string_view modelo, int formato, std::string_view arquivo,
                       bool semLogotipo = false);
    /// For an invoice that is not authorised yet, like the next.
    void PreverDanfe(std::string_view xml, std::string_view modelo);
    void ExportarPreverDanfe(std::string_view xml, std::string_view modelo, std::string_view arquivo);
    /// Exports when `diretorioPdf` is given. A file that fails only goes to the error log.
    void ImprimirDanfeXmlDiretorio(std::string_view diretorio, std::string_view modelo, std::string_view diretorioPdf,
                                   std::string_view impressora);
    void ImprimirEPEC(std::string_view xml, std::string_view protocolo, std::string_view dataHora,
                      std::string_view modelo, std::string_view impressora);
    void VisualizarEPEC(std::string_view xml, std::string_view protocolo, std::string_view dataHora,
                        std::string_view modelo);
    void ExportarEPEC(std::string_view xml, std::string_view protocolo, std::string_view dataHora,
                      std::string_view modelo, int formato, std::string_view arquivo);
    static std::string CalcularCodigoBarrasNFeOffline(std::string_view xml);

    // Events and DF-e distribution (events.cpp). `TkzrNFeEventos` describes the arguments.

    TkzrNFeEventos& GetEventos();

    std::string GerarIdCCe(std::string_view chave, int sequencia);
    std::string MontarXmlCCe(const TDadosEvento& dados, std::string_view xCorrecao);
    std::string AssinarCCe(std::string_view xml);
    std::string EnviarCCe(const TDadosEvento& dados, std::string_view xCorrecao);
    void ImprimirCCe(std::string_view xml, std::string_view impressora);
    void VisualizarCCe(std::string_view xml);
    void EditarModeloCCe(std::string_view xml);
    void ExportarCCe(std::string_view xml, std::string_view arquivo);
    std::string CancelarNFeEvento(const TDadosEvento& dados, std::string_view nProt, std::string_view xJust);
    std::string EnviarManifestacaoDestinatario(int tipo, const TDadosEvento& dados, std::string_view documento,
                                               std::string_view xJust);
    std::string MontarEPEC(std::string_view idLote, std::string_view xmlEnvio, std::string_view dhEvento,
                           std::string_view fusoHorario);
    std::string AssinarEPEC(std::string_view lote);
    std::string EnviarEPEC(std::string_view lote);
    std::string EnviarComprovanteEntrega(const TDadosEvento& dados, const TAutorEvento& autor, const TEntrega& entrega,
                                         const TRecebedor& recebedor);
    std::string CancelarComprovanteEntrega(const TDadosEvento& dados, const TAutorEvento& autor,
                                           std::string_view nProtEvento);
    std::string EnviarInsucessoEntrega(const TDadosEvento& dados, const TAutorEvento& autor, const TEntrega& tentativa,
                                       const TInsucesso& insucesso);
    std::string CancelarInsucessoEntrega(const TDadosEvento& dados, const TAutorEvento& autor,
                                         std::string_view nProtEvento);
    std::string EnviarConciliacaoFinanceira(const TDadosEvento& dados, std::string_view verAplic,
                                            const TPagamentoConciliado& pagamento);
    std::string CancelarConciliacaoFinanceira(const TDadosEvento& dados, std::string_view verAplic,
                                              std::string_view nProtEvento);
    std::string EnviarAtorInteressado(const TDadosEvento& dados, const TAutorEvento& autor, std::string_view autorizado,
                                      int tpAutorizacao);
    /// Adds to the items that wait for the next extension request, up to the schema's limit.
    void AdicionarItens(TkzrAdicionaPedidoProrrogacao& lista, std::string_view item, std::string_view quantidade);
    std::string EnviarPedidoProrrogacao(const TDadosEvento& dados, std::string_view nProt, bool segundoPrazo);
    std::string CancelarPedidoProrrogacao(const TDadosEvento& dados, std::string_view nProt, bool segundoPrazo);
    std::string ConsultarDistribuicaoDFe(std::string_view cUF, std::string_view documento, std::string_view nsu,
                                         TTipoConsultaDFe tipo);
    std::string ConsultarDistribuicaoDFeChave(std::string_view cUF, std::string_view documento, std::string_view chave);
    std::string DescompactarXMLZip(std::string_view docZip);
    void TratarXMLRetornoDFe(std::string_view resposta, std::string_view diretorio);

    // Distribution files (distribution.cpp)

    std::string GerarXMLEnvioDestinatario(const TPedidoDestinatario& pedido);
    std::string GerarXMLCancelamentoDestinatario(const TPedidoDestinatario& pedido);
    std::string GerarXMLInutilizacaoDestinatario(const TPedidoDestinatario& pedido);
    /// For the other families of events; `operacao` is the name that its use is counted under.
    std::string GerarXMLEventoDestinatario(std::string_view operacao, const TFamiliaEvento& familia,
                                           const TPedidoDestinatario& pedido);
    /// What is wrong with an `nfeProc`; nothing when it is valid.
    std::vector<std::string> ValidarArquivoXmlDestinatario(std::string_view xmlOuArquivo);

    // E-mail (email.cpp). With both logs empty, the document is the one in the distribution folder.

    void EnviarNotaDestinatario(std::string_view chave, std::string_view logEnvio, std::string_view logRetorno);
    void EnviarNotaDestinatarioAnexos(std::string_view arquivoPdf, std::string_view arquivoXml,
                                      std::string_view outrosAnexos);
    void EnviarNotaCanceladaDestinatario(std::string_view chave, std::string_view logPedido,
                                         std::string_view logRetorno, std::string_view email);
    void EnviarCCeDestinatario(std::string_view arquivoOuChave);
    /// The error text; empty when the test message was sent.
    std::string TestarEmailConfig();
    std::string OAuth2AuthorizationRequest(std::string_view redirecionamento);
    /// Leaves the tokens in `EmailSettings`.
    void OAuth2AuthCodeToTokens(std::string_view codigo);

    // Audit (audit.cpp)

    /// The report of `ComponenteAuditor`, as JSON.
    std::string AuditarXml(std::string_view xml, std::string_view complemento, std::string_view servidor,
                           bool exibirRegras, bool exibirResposta);

    // Utilities (utilities.cpp)

    int ObterCodigoUF(std::string_view uf);
    std::string CalculaChaveNFe(std::string_view emissao, std::string_view cUF, std::string_view documento,
                                std::string_view mod, std::string_view serie, std::string_view nNF,
                                std::string_view cNF, std::string_view tpEmis);
    /// Asks the local updater for that version, and tells whether it answered anything.
    bool AtualizarVersao(std::string_view versao, uint8_t opcoes);
    /// What an operation kept for older hosts does: it names the one to use instead, if any.
    [[noreturn]] void RecusarObsoleto(std::string_view operacao, std::string_view substituta = {});

protected:
    /// The event component with the current settings copied into it.
    virtual TkzrNFeEventos& ConfigurarEventos();
    /// The event component as it stands, once the server list is known to be there.
    TkzrNFeEventos& PrepararEventos();
    void TrocarConfiguracoes(TSecaoIni& ini) override;
    /// Copies the settings into the snapshot.
    virtual void AtualizarNFeData();
    /// Wraps one `infNFe` in the document that is signed.
    virtual std::string MontarXmlAssinatura(std::string_view nota);

private:
    /// The adapter over the snapshot, once the server list is known to be there.
    TkzrNFEInterface GetInterfaceVersao(const TNFeData& dados);
    /// The first steps of a web-service operation: the server lists' refresh where it applies, the snapshot, the
    /// certificate.
    TkzrNFEInterface PrepararServico(bool atualizarServidores);

    TkzrNFeConverter GetConverter() const;

    void ValidarTipoEmissao(std::string_view nota) const;
    std::string PreencherCSRT(std::string_view nota, std::string_view chave) const;

    std::string RegistrarLote(std::string_view envio, std::string_view tipo, std::string_view id);
    TkzrNFeXmlDestinatario NovoXmlDestinatario();
    void SalvarXmlDestinatarioNFe(std::string_view chave, std::string_view resposta);
    TkzrNFeXmlDestinatario XmlDestinatarioDosLogs(std::string_view chave, std::string_view logEnvio,
                                                  std::string_view logRetorno);
    TAmbienteDestinatario AmbienteDestinatario();

    void ChecarConfiguracaoEmail() const;
    /// Takes back the tokens that the main object got or renewed.
    void AtualizarTokensOAuth(const TkzrBrax& brax);
    void EnviarEmail(std::string_view destinatario, const std::vector<std::string>& anexos);
    /// A failure becomes an `Excecao` that names the address; its reason goes to the error log.
    template <class Excecao>
    void EnviarEmailOuFalhar(std::string_view destinatario, const std::vector<std::string>& anexos);

    /// Adds to the parameters the template and the marks that a loaded document calls for.
    TPedidoDeImpressao EscolherRelatorio(std::string xml, std::string_view modelo,
                                         TParametrosImpressao parametros) const;
    TPedidoDeImpressao PrepararDanfe(std::string_view xml, std::string_view modelo, bool semLogotipo = false) const;
    TPedidoDeImpressao PrepararPrevisao(std::string_view xml, std::string_view modelo) const;
    TPedidoDeImpressao PrepararEPEC(std::string_view xml, std::string_view protocolo, std::string_view dataHora) const;
    void ExportarOuPerguntar(TPedidoDeImpressao pedido, int formato, std::string_view arquivo);

    enum class TDestino;
    /// Runs an operation of the event component. What it raises gets `prefixo` before its message, if one is given.
    template <class Acao>
    std::string Delegar(std::string_view nome, TDestino destino, std::string_view prefixo, Acao&& acao);
    std::string LimparJustificativa(std::string_view texto) const;

    std::unique_ptr<TkzrNFeEventos> eventos_;
    std::string diretorioXmlDestinatario_;
    std::string diretorioDownloads_;
};

}  // namespace kzr
