/*
 * Plays the tax authority for the tests, answering SOAP 1.2 requests over HTTPS. Receber gets each
 * request on the server's side, takes the next queued order, finds out which service is addressed
 * and lets Atender check the envelope and the message before fisco_ does the work. The tests queue
 * failures, refusals and verdicts beforehand and read the logged requests afterwards, with mutex_
 * guarding what both sides share. Endereco writes the paths that Identificar takes apart, so the
 * two must change together.
 */
#include "support/authority/authority.h"

#include <filesystem>
#include <map>
#include <set>

#include "platform/files.h"
#include "platform/text.h"
#include "support/authority/official_schemas.h"
#include "support/authority/services.h"

namespace kzr::testes {
namespace {

constexpr std::string_view kEspacoSoap = "http://www.w3.org/2003/05/soap-envelope";

/// With the `cUF` that each answers with. The national and virtual authorisers speak for the issuer's state.
const std::map<std::string, std::string> kSecoes{
    {"AC", "12"}, {"AL", "27"}, {"AM", "13"}, {"AP", "16"}, {"BA", "29"},    {"CE", "23"},
    {"DF", "53"}, {"ES", "32"}, {"GO", "52"}, {"MA", "21"}, {"MG", "31"},    {"MS", "50"},
    {"MT", "51"}, {"PA", "15"}, {"PB", "25"}, {"PE", "26"}, {"PI", "22"},    {"PR", "41"},
    {"RJ", "33"}, {"RN", "24"}, {"RO", "11"}, {"RR", "14"}, {"RS", "43"},    {"SC", "42"},
    {"SE", "28"}, {"SP", "35"}, {"TO", "17"}, {"AN", "35"}, {"SVCAN", "35"}, {"SVCRS", "35"},
};
/// The one state whose register query comes wrapped in `consultaCadastro`.
constexpr std::string_view kSecaoComInvolucro = "MT";

/// The package that each manual's folder takes under "oficial".
constexpr std::pair<std::string_view, std::string_view> kPacotesPorManual[] = {
    {"vm60", "4.00-pl010"}, {"vm50a", "3.10"}, {"vm50", "2.00"}, {"vm40", "2.00"}, {"vm30", "1.10"}};

// The body goes in as markup. Plain text has to pass through TextoEmXml first, as FalhaSoap does
// with a text that may quote the request.
std::string Envelope(std::string_view corpo) {
    return R"(<?xml version="1.0" encoding="utf-8"?>)" +
           Marcar("soap:Envelope", Marcar("soap:Body", corpo), Concatenar("xmlns:soap=\"", kEspacoSoap, "\""));
}

TRespostaHttp FalhaSoap(std::string_view texto) {
    return {500, Envelope(Marcar("soap:Fault", Marcar("soap:Code", Marcar("soap:Value", "soap:Sender")) +
                                                   Marcar("soap:Reason", Marcar("soap:Text", TextoEmXml(texto),
                                                                                R"(xml:lang="pt")"))))};
}

// Sent as text/html whatever the status, so a client that looks only for status 200 would take a
// page for an answer.
TRespostaHttp Pagina(int status, std::string_view titulo) {
    return {status, Concatenar("<!DOCTYPE html><html><body><h1>", titulo, "</h1><hr></body></html>"), "text/html"};
}

// Wraps from the innermost name outwards and gives the namespace to the outermost alone, from
// which the others inherit it: "a/b" around x gives a with xmlns, holding b, holding x.
std::string Embrulhar(std::string xml, std::string_view elementos, std::string_view espaco) {
    const auto nomes = Dividir(elementos, "/");
    for (size_t i = nomes.size(); i-- > 0;) xml = Marcar(nomes[i], xml, i ? "" : Concatenar("xmlns=\"", espaco, "\""));
    return xml;
}

// Three outcomes: Servico is set when key and action match; Servico is null and Esperadas filled
// when the key exists but the action is wrong; both are empty when the key is unknown. Atender
// answers the last two differently.
struct TEscolha {
    // Points into the service tables, which therefore have to outlive the request.
    const TServico* Servico = nullptr;
    bool Antigo = false;
    /// The actions that the address would have taken, when it does not take this one.
    std::string Esperadas;
};

TEscolha EscolherServico(const TPedido& pedido) {
    TEscolha escolha;
    // The current services come first, so an old one is chosen only when no current one matches.
    for (const bool antigo : {false, true}) {
        for (const auto& servico : antigo ? ServicosAntigos() : ServicosAtuais()) {
            if (servico.Chave != pedido.Chave) continue;
            const auto acao = servico.AcaoCompleta();
            // Old services take their action in any case, current ones only letter for letter.
            if (antigo ? IguaisSemCaixa(acao, pedido.Acao) : acao == pedido.Acao) return {&servico, antigo};
            escolha.Esperadas += " " + acao;
        }
    }
    return escolha;
}

// A path such as /2/SP/CadConsulta4 splits into four parts, the first of them empty. Any other
// shape leaves the three fields empty, and Atender then answers 404 because no section has an
// empty name.
TPedido Identificar(const TPedidoHttp& http) {
    TPedido pedido{http};
    if (const auto partes = Dividir(http.Caminho, "/"); partes.size() == 4) {
        pedido.tpAmb = partes[1];
        pedido.Secao = partes[2];
        pedido.Chave = partes[3];
    }
    // SOAP 1.2 carries the action as a parameter of the content type, not in a header of its own.
    pedido.Acao = Entre(http.TipoDeConteudo, "action=\"", "\"");
    return pedido;
}

}  // namespace

// The server takes its certificate from Pki and calls back into this object, so it has to be the
// last member built, when the queue, the log and fisco_ already exist.
TAutoridade::TAutoridade(TOpcoesAutoridade opcoes)
    : opcoes_(std::move(opcoes)), servidor_(Pki.Servidor(), Pki.Raiz(), std::bind_front(&TAutoridade::Receber, this)) {
    // libxml2 has to be started before threads share it.
    TElemento::Ler("<a/>");
}

// Lets go of the lock between taking the order and logging the request. Atender locks the same
// mutex, which is not recursive, and the hook may call methods of this object that lock it too.
TRespostaHttp TAutoridade::Receber(const TPedidoHttp& http) {
    std::unique_lock trava(mutex_);
    TOrdem ordem;
    // Each request uses up one order, even when it ends in a 404. With an empty queue the default
    // order leaves the answer to the service and delivers it whole.
    if (!ordens_.empty()) {
        ordem = std::move(ordens_.front());
        ordens_.pop_front();
    }
    // A copy, so that AoReceber can replace the hook while this one runs without the lock.
    const auto aoReceber = aoReceber_;
    trava.unlock();

    if (aoReceber) aoReceber(http);
    auto pedido = Identificar(http);
    // A ready answer skips Atender, so fisco_ does not change and the logged request has neither
    // Mensagem nor Retorno.
    auto resposta = ordem.Resposta ? *ordem.Resposta : Atender(pedido, ordem.Recusa);
    // A ready answer brings its own Entrega. For the others the order decides, after the service
    // has done its work.
    if (!ordem.Resposta) resposta.Entrega = ordem.Entrega;

    trava.lock();
    if (opcoes_.GuardarPedidos) pedidos_.push_back(std::move(pedido));
    return resposta;
}

// Goes from the outside in: address, content type, action, envelope, message. The caller must not
// hold mutex_, and finds Mensagem and Retorno filled in as far as the request got.
TRespostaHttp TAutoridade::Atender(TPedido& pedido, const std::optional<TSituacao>& recusa) {
    const auto [servico, antigo, esperadas] = EscolherServico(pedido);
    // Turning unknown sections away here is also what keeps the later kSecoes.at from throwing.
    if (!kSecoes.contains(pedido.Secao) || (!servico && esperadas.empty())) return Pagina(404, "Not Found");
    if (!pedido.TipoDeConteudo.starts_with("application/soap+xml")) return Pagina(415, "Unsupported Media Type");
    if (!servico) return FalhaSoap("The action '" + pedido.Acao + "' was not recognized. Expected:" + esperadas);

    const auto envelope = TElemento::Ler(pedido.Corpo);
    if (envelope.Nome() != "Envelope" || envelope.Espaco() != kEspacoSoap) return FalhaSoap("Not a SOAP 1.2 envelope");
    const auto espaco = servico->EspacoDoWsdl();
    const bool comInvolucro = pedido.Chave == "CadConsulta4" && pedido.Secao == kSecaoComInvolucro;
    const auto caminho = Concatenar(comInvolucro ? "Body/consultaCadastro/" : "Body/", servico->Entrada);
    const auto dados = envelope.Em(caminho);
    if (dados.Espaco() != espaco) return FalhaSoap("Expected " + caminho + " in " + espaco);
    // Old services want a header as well, whose name starts with the first three letters of the
    // input element: nfeDadosMsg asks for nfeCabecMsg.
    if (const auto cabecalho = Concatenar("Header/", Copiar(servico->Entrada, 1, 3), "CabecMsg/versaoDados");
        antigo && envelope.Em(cabecalho).Espaco() != espaco) {
        return FalhaSoap("Expected " + cabecalho + " in " + espaco);
    }

    const auto filhos = dados.Filhos();
    // Without compression the message must be the only child. None or several give an empty
    // element, which Triar refuses with 243.
    const auto mensagem = servico->Entrada.ends_with("Zip") ? TElemento::Ler(Desempacotar(dados.Texto()))
                          : filhos.size() == 1              ? filhos[0].Isolado()
                                                            : TElemento();
    // Stored before the message is judged, so the log shows refused messages too.
    pedido.Mensagem = mensagem.Xml();
    // Where the service fixes no version the message's own is taken, and the version check in
    // Triar then passes.
    TChamada chamada{mensagem, servico->Versao.empty() ? mensagem.Atributo("versao") : std::string(servico->Versao),
                     pedido.tpAmb, kSecoes.at(pedido.Secao)};
    // A queued refusal replaces Triar, so the message is not checked. Refused or not, it goes on
    // to the service, which words the refusal in its own kind of answer.
    chamada.Recusa = recusa ? recusa : Triar(chamada, servico->Tarefa.Raiz);

    // Parsing and validation ran without the lock; only the work on fisco_ is done one request at
    // a time.
    const std::lock_guard trava(mutex_);
    pedido.Retorno = (fisco_.*servico->Tarefa.Atender)(chamada);
    return {200, Envelope(Embrulhar(pedido.Retorno, servico->Saida, espaco))};
}

// The first failed check gives the answer, and an empty result means that the message may go on.
// It reads only the constant options, so it needs no lock.
std::optional<TSituacao> TAutoridade::Triar(const TChamada& chamada, std::string_view raiz) const {
    const auto& mensagem = chamada.Mensagem;
    if (!mensagem) return {{243, "Rejeição: XML Mal Formado"}};
    if (mensagem.Nome() != raiz || mensagem.Espaco() != kEspacoNFe) {
        return {{516, "Rejeição: Falha no schema XML - inexiste a tag raiz esperada para a mensagem"}};
    }
    if (mensagem.Atributo("versao") != chamada.Versao) return {{239, "Rejeição: Versão do arquivo XML não suportada"}};
    // An empty folder skips the validation. The batch of invoices has its own code for a schema
    // error, 225, and other messages get 215.
    if (const auto erro = opcoes_.Esquemas.empty() ? "" : ErroNoEsquemaOficial(mensagem, opcoes_.Esquemas);
        !erro.empty()) {
        return {{raiz == "enviNFe" ? 225 : 215, "Rejeição: Falha no Schema XML: " + erro}};
    }
    if (mensagem.TemCaracteresDeEdicao()) {
        return {{588, "Rejeição: Não é permitida a presença de caracteres de edição entre as tags da mensagem"}};
    }
    // The environment sits in a different place in each kind of message, and places that a message
    // lacks are skipped. One that says 1 is refused at an address with 2.
    for (const auto caminho : {"tpAmb", "infInut/tpAmb", "infCanc/tpAmb", "infDPEC/ideDec/tpAmb"}) {
        if (mensagem.Em(caminho) && mensagem[caminho] != chamada.tpAmb) return kAmbienteDiverge;
    }
    return {};
}

std::string TAutoridade::Endereco(std::string_view chave, std::string_view secao, std::string_view tpAmb) const {
    return Concatenar(servidor_.Endereco(), "/", tpAmb, "/", secao, "/", chave);
}

// The set merges keys that both tables have, so each appears once in a section.
std::string TAutoridade::ListaDeServidores(std::string_view tpAmb) const {
    std::set<std::string_view> chaves;
    for (const auto servicos : {ServicosAtuais(), ServicosAntigos()}) {
        for (const auto& servico : servicos) chaves.insert(servico.Chave);
    }
    auto lista = Concatenar("[PORTAL]\nendereco=https://", tpAmb == "1" ? "www" : "hom",
                            ".nfe.fazenda.gov.br/portal/webServices.aspx\n");
    for (const auto& [secao, codigo] : kSecoes) {
        lista += "\n[" + secao + "]\n";
        for (const auto chave : chaves) lista += Concatenar(chave, "=", Endereco(chave, secao, tpAmb), "\n");
        // Left out for the one state where Atender expects the extra wrapper around the query.
        if (secao != kSecaoComInvolucro) lista += "CadConsulta4Soap=2\n";
    }
    return lista;
}

void TAutoridade::Instalar(const std::string& pasta) const {
    const auto gravar = [&](std::string_view nome, std::string_view conteudo) {
        SalvarArquivo(conteudo, Concatenar(pasta, "/", nome), {.duravel = false});
    };
    gravar("certificado.pfx", Emitente.Pkcs12());
    gravar("icp-brasil.pem", Pki.Raiz());
    // One list serves the three variants, so nfeServidoresHomSCAN.ini has the same content as
    // nfeServidoresHom.ini.
    for (const auto& [ambiente, tpAmb] : {std::pair{"Prod", "1"}, {"Hom", "2"}}) {
        const auto lista = ListaDeServidores(tpAmb);
        for (const auto variante : {"", "SCAN", "DPEC"})
            gravar(Concatenar("nfeServidores", ambiente, variante, ".ini"), lista);
    }

    std::string configuracao;
    // The three sections are alike and choose environment 2 and state SP, which are also the
    // defaults of Endereco.
    for (const auto secao : {"NFE", "SCAN", "DPEC"}) {
        configuracao += Concatenar("[", secao, "]\nCNPJ=", kCnpjEmitente, "\nUF=SP\nAmbiente=2\n",
                                   "CaminhoCertificado=certificado.pfx\nSenhaCertificado=", kSenhaCertificado,
                                   "\nPinCode=\nAtualizarArquivoServidores=0\n\n");
    }
    gravar("nfeConfig.ini", configuracao);

    // Copies, not links: a test may well write over one.
    for (const auto& [manual, pacote] : kPacotesPorManual) {
        // Only manuals whose folder already exists get the schemas. A missing package folder makes
        // the iterator throw.
        if (opcoes_.Esquemas.empty() || !DiretorioExiste(Concatenar(pasta, "/Esquemas/", manual))) continue;
        for (const auto& arquivo : std::filesystem::directory_iterator(Concatenar(opcoes_.Esquemas, "/", pacote))) {
            gravar(Concatenar("Esquemas/", manual, "/oficial/", arquivo.path().filename().string()),
                   LerBytes(arquivo.path().string()));
        }
    }
}

// Returns a copy, which the caller can walk through while more requests arrive.
std::vector<TPedido> TAutoridade::Pedidos() const {
    const std::lock_guard trava(mutex_);
    return pedidos_;
}

// Raises also when GuardarPedidos is off, since nothing is logged then.
TPedido TAutoridade::UltimoPedido() const {
    const std::lock_guard trava(mutex_);
    if (pedidos_.empty()) throw std::runtime_error("the authority has received no request");
    return pedidos_.back();
}

std::vector<std::string> TAutoridade::Autorizadas() const {
    const std::lock_guard trava(mutex_);
    return fisco_.Autorizadas();
}

// Orders are served first in, first out. One that no request has used stays and hits a later one.
void TAutoridade::Ordenar(TOrdem ordem) {
    const std::lock_guard trava(mutex_);
    ordens_.push_back(std::move(ordem));
}

// Failures that must leave no effect put a ready answer in the order, which keeps the service from
// running. Those that strike afterwards set only Entrega. A new enumerator needs an entry here, or
// at throws.
void TAutoridade::Falhar(TFalha falha) {
    static const std::map<TFalha, TOrdem> kOrdens{
        {TFalha::TravarAntes, {TRespostaHttp{.Entrega = TEntrega::Travar}}},
        {TFalha::DesligarAntes, {TRespostaHttp{.Entrega = TEntrega::Desligar}}},
        {TFalha::Lixo, {TRespostaHttp{200, "\x01\xfe\xff<\x80&\x02"}}},
        {TFalha::Html, {Pagina(200, "Em manutenção")}},
        {TFalha::NaoEncontrado, {Pagina(404, "Not Found")}},
        {TFalha::FalhaSoap, {FalhaSoap(kTextoDaFalhaSoap)}},
        {TFalha::TravarDepois, {.Entrega = TEntrega::Travar}},
        {TFalha::DesligarDepois, {.Entrega = TEntrega::Desligar}},
        {TFalha::CortarResposta, {.Entrega = TEntrega::Cortar}},
        {TFalha::RespostaSemFim, {.Entrega = TEntrega::SemFim}},
    };
    Ordenar(kOrdens.at(falha));
}

void TAutoridade::Responder(TRespostaHttp resposta) { Ordenar({std::move(resposta)}); }

// Sets no ready answer, so the request still has to pass the checks of address, action and
// envelope before it is refused.
void TAutoridade::Rejeitar(int cStat, std::string xMotivo) {
    Ordenar({.Recusa = TSituacao{cStat, std::move(xMotivo)}});
}

// Goes to the queue of fisco_, not to ordens_: verdicts are used up per invoice or event, orders
// per request.
void TAutoridade::Decidir(int cStat, std::string xMotivo) {
    const std::lock_guard trava(mutex_);
    fisco_.Decisoes.push_back({cStat, std::move(xMotivo)});
}

// A request that already copied the old hook still runs it, so what that hook captured must live
// on until the request is done.
void TAutoridade::AoReceber(std::function<void(const TPedidoHttp&)> acao) {
    const std::lock_guard trava(mutex_);
    aoReceber_ = std::move(acao);
}

// Takes the lock that Atender holds around fisco_, so a document cannot slip in halfway through an
// answer.
void TAutoridade::Publicar(std::string_view xml) {
    const std::lock_guard trava(mutex_);
    fisco_.Publicar(xml);
}

// The schema name is fixed, whatever docZip really holds.
void TAutoridade::PublicarDocZip(std::string docZip, std::string chave) {
    const std::lock_guard trava(mutex_);
    fisco_.PublicarDocZip(std::move(docZip), "procNFe_v4.00.xsd", std::move(chave));
}

}  // namespace kzr::testes
