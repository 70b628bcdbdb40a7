// The operations that hand their work to the event component.

#include "brax/xml/document.h"
#include "events/dfe_files.h"
#include "events/event_component.h"
#include "foundation/access_key.h"
#include "nfe/nfe.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {

/// Who receives an operation's request.
enum class TkzrNFe::TDestino { nenhum, estado, nacional, svrs };

// The component is built on the first call and kept in `eventos_`. Later calls return that same
// object with whatever settings were last copied into it, so a caller that needs the current ones
// goes through `ConfigurarEventos`.
TkzrNFeEventos& TkzrNFe::GetEventos() {
    // Called each time, since each getter hands the current settings over.
    auto& brax = GetBrax();
    auto& utils = GetGovUtils();
    auto& danfe = GetDanfe();
    if (!eventos_) eventos_ = std::make_unique<TkzrNFeEventos>(brax, utils, EmailSettings, danfe);
    return *eventos_;
}

// Copies everything again on each call because the component outlives an operation. Without that,
// a setting changed between two calls would go unseen, and the `moSVCRS` that `Delegar` puts in
// `ModoOperacao` for one request would still be there for the next. A new setting that the events
// need has to be added to this list.
TkzrNFeEventos& TkzrNFe::ConfigurarEventos() {
    auto& eventos = GetEventos();
    eventos.CNPJ = CNPJ;
    eventos.UF = eventos.UFWS = UF();
    eventos.Ambiente = Ambiente;
    eventos.ModoOperacao = ModoOperacao;
    eventos.VersaoManual = VersaoManual();
    eventos.ValidarEsquemaAntesEnvio = ValidarEsquemaAntesEnvio;
    eventos.ArquivoServidoresHom = ArquivoServidoresHom();
    eventos.ArquivoServidoresProd = ArquivoServidoresProd();
    eventos.DiretorioEsquemas = DiretorioEsquemas();
    eventos.DiretorioTemplates = DiretorioTemplates();
    eventos.DiretorioLog = DiretorioLog();
    eventos.DiretorioLogErro = DiretorioLogErro();
    eventos.DiretorioXmlDestinatario = DiretorioXmlDestinatario();
    eventos.DiretorioDownloads = DiretorioDownloads();
    eventos.DiretorioTemporario = DiretorioTemporario();
    eventos.AnexarDanfePDF = AnexarDanfePDF;
    eventos.OnXmlCanDestinatario = OnXmlCanDestinatario;
    // The values are matched by position, so their order has to follow that of the struct's
    // fields.
    eventos.ImpressaoCCeSettings = {DanfeSettings.LogotipoEmitente, DanfeSettings.ModeloRTMCCe,
                                    DanfeSettings.QtdeCopias, DanfeSettings.LineDelimiter};
    return eventos;
}

// Must not copy the settings again: `Delegar` calls this after it has adjusted the component, and
// a call to `ConfigurarEventos` here would put the configured mode back over `moSVCRS`.
TkzrNFeEventos& TkzrNFe::PrepararEventos() {
    ChecarServidores();
    return GetEventos();
}

// The settings are copied first, then adjusted for the recipient, then the server list is checked,
// and last `acao` runs on the component. With `nenhum` the check is skipped, so building a
// document does not depend on the server list. With `estado` the configured mode is kept as it is.
template <class Acao>
std::string TkzrNFe::Delegar(std::string_view nome, TDestino destino, std::string_view prefixo, Acao&& acao) {
    const auto executar = [&] {
        auto& eventos = ConfigurarEventos();
        // Has to come after `ConfigurarEventos`, which writes the configured mode. For example, an
        // `svrs` request made in normal mode runs with `moSVCRS`, and the component's own
        // `ModoOperacao` in this class stays untouched.
        if (destino == TDestino::svrs) eventos.ModoOperacao = moSVCRS;
        // An `svrs` request passes through both lines: it gets the mode above and this call as
        // well, while `nacional` gets this call alone.
        if (destino == TDestino::svrs || destino == TDestino::nacional) eventos.UsarAmbienteNacional();
        // Both branches give a reference to the same object, so nothing is copied; the second one
        // merely adds the server check before it.
        return acao(destino == TDestino::nenhum ? eventos : PrepararEventos());
    };
    // The prefix wraps the whole of `executar`, so a failure while copying settings or checking
    // servers carries it too, not just one from the request. An empty prefix leaves the messages
    // as they were raised.
    return Operacao(nome, [&] { return prefixo.empty() ? executar() : ComPrefixo(prefixo, executar); });
}

// Accents are replaced first, under the `CaracteresRemoverAcentos` setting, and the result is then
// normalised for XML. Callers run this inside the lambda given to `Delegar`, so a failure here is
// handled as part of the operation.
std::string TkzrNFe::LimparJustificativa(std::string_view texto) const {
    return TkzrGovUtils::NormalizarXml(RemoverAcentosCaracteres(texto, CaracteresRemoverAcentos));
}

// Works from its arguments alone and does not touch the event component, so it needs neither
// settings nor a server list. The key is tested before the sequence: when both are wrong, the
// message is about the key.
std::string TkzrNFe::GerarIdCCe(std::string_view chave, int sequencia) {
    return Operacao("GerarIdCCe", [&] {
        if (!ChaveValida(chave)) Falhar<EkzrNFeGerarIdCCeException>("Chave inválida para Gerar ID da CCe.");
        // Both ends are accepted: 1 and `kMaiorSequenciaCCe` pass, while 0 and
        // `kMaiorSequenciaCCe` + 1 raise.
        if (sequencia < 1 || sequencia > kMaiorSequenciaCCe) {
            Falhar<EkzrNFeGerarIdCCeException>("Sequência Evento inválida para Gerar ID da CCe.");
        }
        return GerarIdEvento(kCCe.TipoEvento, chave, sequencia);
    });
}

// The correction text is passed on as given, whereas `EnviarCCe` runs it through the accent
// setting first. The same text can therefore differ between the two.
std::string TkzrNFe::MontarXmlCCe(const TDadosEvento& dados, std::string_view xCorrecao) {
    return Delegar("MontarXmlCCe", TDestino::nenhum, {},
                   [&](auto& eventos) { return eventos.MontarXmlCCe(dados, xCorrecao); });
}

std::string TkzrNFe::AssinarCCe(std::string_view xml) {
    return Delegar("AssinarCCe", TDestino::nenhum, {}, [&](auto& eventos) { return eventos.AssinarInfEvento(xml); });
}

std::string TkzrNFe::EnviarCCe(const TDadosEvento& dados, std::string_view xCorrecao) {
    // The name given to the operation is `EnviarCCe_param`, not that of the method, which matters
    // when looking for it by name. The correction has its accents handled but does not go through
    // `LimparJustificativa`, so the XML normalisation is not applied here.
    return Delegar("EnviarCCe_param", TDestino::estado, "Erro ao enviar CCe: ", [&](auto& eventos) {
        return eventos.EnviarCCe(dados, RemoverAcentosCaracteres(xCorrecao, CaracteresRemoverAcentos));
    });
}

// This and the next three methods work on a local document, so they call `ConfigurarEventos`
// directly and skip the server check. The settings are copied before the document is loaded, and a
// failure to load it is raised within the operation.
void TkzrNFe::ImprimirCCe(std::string_view xml, std::string_view impressora) {
    Operacao("ImprimirCCe", [&] { ConfigurarEventos().ImprimirCCe(CarregarXmlOuArquivo(xml), impressora); });
}

void TkzrNFe::VisualizarCCe(std::string_view xml) {
    Operacao("VisualizarCCe", [&] { ConfigurarEventos().VisualizarCCe(CarregarXmlOuArquivo(xml)); });
}

void TkzrNFe::EditarModeloCCe(std::string_view xml) {
    Operacao("EditarModeloCCe", [&] { ConfigurarEventos().EditarModeloCCe(CarregarXmlOuArquivo(xml)); });
}

void TkzrNFe::ExportarCCe(std::string_view xml, std::string_view arquivo) {
    Operacao("ExportarCCe", [&] { ConfigurarEventos().ExportarCCe(CarregarXmlOuArquivo(xml), arquivo); });
}

// Just the justification is cleaned; the protocol number goes on unchanged. No prefix is given, so
// the caller sees the component's own message.
std::string TkzrNFe::CancelarNFeEvento(const TDadosEvento& dados, std::string_view nProt, std::string_view xJust) {
    return Delegar("CancelarNFeEvento", TDestino::estado, {},
                   [&](auto& eventos) { return eventos.CancelarNFeEvento(dados, nProt, LimparJustificativa(xJust)); });
}

// `tipo` is handed over without a range check here. The justification is cleaned whatever the
// type, an empty one included.
std::string TkzrNFe::EnviarManifestacaoDestinatario(int tipo, const TDadosEvento& dados, std::string_view documento,
                                                    std::string_view xJust) {
    return Delegar("EnviarManifestacaoDestinatario", TDestino::nacional, {}, [&](auto& eventos) {
        return eventos.EnviarManifestacaoDestinatario(tipo, dados, documento, LimparJustificativa(xJust));
    });
}

std::string TkzrNFe::MontarEPEC(std::string_view idLote, std::string_view xmlEnvio, std::string_view dhEvento,
                                std::string_view fusoHorario) {
    return Delegar("MontarEPEC", TDestino::nenhum, {},
                   [&](auto& eventos) { return eventos.MontarEPEC(idLote, xmlEnvio, dhEvento, fusoHorario); });
}

// Uses `estado`, so unlike `AssinarCCe` it goes through the server check before anything is
// signed.
std::string TkzrNFe::AssinarEPEC(std::string_view lote) {
    return Delegar("AssinarEPEC", TDestino::estado, {}, [&](auto& eventos) { return eventos.AssinarEPEC(lote); });
}

std::string TkzrNFe::EnviarEPEC(std::string_view lote) {
    return Delegar("EnviarEPEC", TDestino::nacional,
                   "Erro ao enviar EPEC: ", [&](auto& eventos) { return eventos.EnviarEPEC(lote); });
}

std::string TkzrNFe::EnviarComprovanteEntrega(const TDadosEvento& dados, const TAutorEvento& autor,
                                              const TEntrega& entrega, const TRecebedor& recebedor) {
    return Delegar("EnviarComprovanteEntrega", TDestino::nacional, "Erro ao enviar o Comprovante Entrega: ",
                   [&](auto& eventos) { return eventos.EnviarComprovanteEntrega(dados, autor, entrega, recebedor); });
}

// Goes to the same recipient as the event it cancels; a change of destination in one of the two
// has to be made in the other.
std::string TkzrNFe::CancelarComprovanteEntrega(const TDadosEvento& dados, const TAutorEvento& autor,
                                                std::string_view nProtEvento) {
    return Delegar("CancelarComprovanteEntrega", TDestino::nacional,
                   "Erro ao enviar o Cancelamento do Comprovante Entrega: ", [&](auto& eventos) {
                       return eventos.CancelarComprovanteEntrega(dados, autor, nProtEvento);
                   });
}

// `svrs` sets the contingency mode for this call alone, since the next `ConfigurarEventos` writes
// the configured one back.
std::string TkzrNFe::EnviarInsucessoEntrega(const TDadosEvento& dados, const TAutorEvento& autor,
                                            const TEntrega& tentativa, const TInsucesso& insucesso) {
    return Delegar("EnviarInsucessoEntrega", TDestino::svrs, "Erro ao enviar o Insucesso na Entrega: ",
                   [&](auto& eventos) { return eventos.EnviarInsucessoEntrega(dados, autor, tentativa, insucesso); });
}

std::string TkzrNFe::CancelarInsucessoEntrega(const TDadosEvento& dados, const TAutorEvento& autor,
                                              std::string_view nProtEvento) {
    return Delegar("CancelarInsucessoEntrega", TDestino::svrs,
                   "Erro ao enviar o Cancelamento do Insucesso na Entrega: ", [&](auto& eventos) {
                       return eventos.CancelarInsucessoEntrega(dados, autor, nProtEvento);
                   });
}

std::string TkzrNFe::EnviarConciliacaoFinanceira(const TDadosEvento& dados, std::string_view verAplic,
                                                 const TPagamentoConciliado& pagamento) {
    return Delegar("EnviarConciliacaoFinanceira", TDestino::svrs, "Erro ao enviar a Conciliação Financeira: ",
                   [&](auto& eventos) { return eventos.EnviarConciliacaoFinanceira(dados, verAplic, pagamento); });
}

std::string TkzrNFe::CancelarConciliacaoFinanceira(const TDadosEvento& dados, std::string_view verAplic,
                                                   std::string_view nProtEvento) {
    return Delegar("CancelarConciliacaoFinanceira", TDestino::svrs,
                   "Erro ao enviar o Cancelamento da Conciliação Financeira: ", [&](auto& eventos) {
                       return eventos.CancelarConciliacaoFinanceira(dados, verAplic, nProtEvento);
                   });
}

std::string TkzrNFe::EnviarAtorInteressado(const TDadosEvento& dados, const TAutorEvento& autor,
                                           std::string_view autorizado, int tpAutorizacao) {
    return Delegar("EnviarAtorInteressado", TDestino::nacional,
                   "Erro ao enviar o Ator Interessado: ", [&](auto& eventos) {
                       return eventos.EnviarAtorInteressado(dados, autor, autorizado, tpAutorizacao);
                   });
}

// The list belongs to the caller and is left as it was when an item is refused. The use is
// registered before the limit is tested, so refused calls count as well.
void TkzrNFe::AdicionarItens(TkzrAdicionaPedidoProrrogacao& lista, std::string_view item, std::string_view quantidade) {
    RegistrarTelemetria("AdicionarItens");
    // Compares with `>=` because the item is not in the list yet: with `kMaximoItens` - 1 items
    // one more fits, and with `kMaximoItens` it is refused.
    if (lista.Itens().size() >= TkzrAdicionaPedidoProrrogacao::kMaximoItens) {
        Falhar<EkzrNFeCheckParams>("O Pedido de Prorrogação aceita no máximo %d itens; o item %s não foi adicionado.",
                                   TkzrAdicionaPedidoProrrogacao::kMaximoItens, Citar(item));
    }
    lista.Adicionar(item, quantidade);
}

std::string TkzrNFe::EnviarPedidoProrrogacao(const TDadosEvento& dados, std::string_view nProt, bool segundoPrazo) {
    return Delegar("EnviarPedidoProrrogacao", TDestino::estado,
                   "Erro ao enviar o Pedido de Prorrogação: ", [&](auto& eventos) {
                       // The flag is turned into the request's type text here, so the component
                       // never sees the bool.
                       return eventos.EnviarPedidoProrrogacao(dados, nProt, TipoPedidoProrrogacaoToStr(segundoPrazo));
                   });
}

std::string TkzrNFe::CancelarPedidoProrrogacao(const TDadosEvento& dados, std::string_view nProt, bool segundoPrazo) {
    return Delegar("CancelarPedidoProrrogacao", TDestino::estado,
                   "Erro ao enviar o cancelamento do Pedido de Prorrogação: ", [&](auto& eventos) {
                       // A cancellation has type texts of its own, hence a different conversion
                       // from the one in `EnviarPedidoProrrogacao` for the same flag.
                       return eventos.CancelarPedidoProrrogacao(dados, nProt,
                                                                TipoCancPedidoProrrogacaoToStr(segundoPrazo));
                   });
}

std::string TkzrNFe::ConsultarDistribuicaoDFe(std::string_view cUF, std::string_view documento, std::string_view nsu,
                                              TTipoConsultaDFe tipo) {
    // The last argument is the access key, left empty because this query goes by `nsu` and `tipo`.
    return Delegar("ConsultarDistribuicaoDFe", TDestino::estado, {},
                   [&](auto& eventos) { return eventos.ConsultarDistribuicaoDFe(cUF, documento, nsu, tipo, {}); });
}

std::string TkzrNFe::ConsultarDistribuicaoDFeChave(std::string_view cUF, std::string_view documento,
                                                   std::string_view chave) {
    return Delegar("ConsultarDistribuicaoDFeChave", TDestino::estado, {}, [&](auto& eventos) {
        // Shares the component's method with the query above. The NSU is filled with fifteen
        // zeros, as the search goes by key, and `tcChave` tells the component so.
        return eventos.ConsultarDistribuicaoDFe(cUF, documento, "000000000000000", tcChave, chave);
    });
}

std::string TkzrNFe::DescompactarXMLZip(std::string_view docZip) {
    const auto descompactar = [&] {
        // Surrounding blanks are trimmed before the content is unpacked, and the unpacked bytes
        // are then decoded to text.
        auto xml = DecodificarTexto(TkzrGovUtils::DescompactarXml(Trim(docZip)));
        if (xml.empty())
            Falhar<EkzrNFeDescompactarXMLException>("Verifique se o conteúdo informado é um xml compactado válido");
        return xml;
    };
    // The check for an empty result sits inside the prefixed part, so its message reads "Ocorreu
    // um erro ao descompactar o XML: Verifique se o conteúdo...".
    return Operacao("DescompactarXMLZip", [&] {
        return ComPrefixo<EkzrNFeDescompactarXMLException>("Ocorreu um erro ao descompactar o XML: ", descompactar);
    });
}

void TkzrNFe::TratarXMLRetornoDFe(std::string_view resposta, std::string_view diretorio) {
    Operacao("TratarXMLRetornoDFe", [&] {
        constexpr std::string_view kDocumentosLocalizados = "138";
        const auto lida = TDocumentoXml::TentarAbrir(resposta);
        // Text that does not parse and any status other than 138 end the operation quietly, before
        // a folder is created. An answer with status 137, for instance, leaves the disk as it was.
        if (!lida || lida->Raiz().Achar("cStat").Texto() != kDocumentosLocalizados) return;
        const auto destino =
            EmBranco(diretorio) ? JuntarCaminho(DiretorioXmlDestinatario(), "DFe") : std::string(diretorio);
        // Done once, ahead of the loop, so that the folder is there when the first document is
        // filed.
        CriarDiretorios(DiretorioResumos(destino));
        // Each document is filed or refused on its own; those refused are told after the rest are filed.
        std::vector<std::string> recusados;
        for (const auto docZip : lida->Raiz().AcharTodos("docZip")) {
            // `ArquivarDocumentoDFe` gives back the reason for a refusal, and an empty text means
            // the document was filed.
            if (auto motivo = ArquivarDocumentoDFe(DescompactarXMLZip(docZip.Texto()), destino); !motivo.empty()) {
                recusados.push_back(Concatenar("NSU ", docZip.Atributo("NSU"), ": ", motivo));
            }
        }
        // Raised after the loop, so the documents already filed stay on disk. Two refusals come
        // out as "NSU 12: reason; NSU 15: reason".
        if (!recusados.empty()) {
            Falhar<EkzrNFeDFeException>("Documentos da distribuição DF-e que não foram arquivados: %s",
                                        JuntarStrings("; ", recusados));
        }
    });
}

}  // namespace kzr
