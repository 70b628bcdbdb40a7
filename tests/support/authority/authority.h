#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "support/authority/https_server.h"
#include "support/authority/pki.h"
#include "support/authority/tax_office.h"

namespace kzr::testes {

/// A request as the authority saw it.
struct TPedido : TPedidoHttp {
    /// The section and the key of the server list that its address came from, and the environment of that list.
    std::string Secao;
    std::string Chave;
    std::string tpAmb;
    std::string Acao;
    /// The document inside the envelope, unpacked when it came compressed.
    std::string Mensagem;
    /// The document inside the answer's envelope; empty when the request got to no service.
    std::string Retorno;
};

enum class TFalha {
    // The request has no effect.
    TravarAntes,
    DesligarAntes,
    /// Status 200 with bytes that are no text.
    Lixo,
    /// Status 200 with a page.
    Html,
    /// Status 404 with a page.
    NaoEncontrado,
    /// Status 500 with a fault whose text is `kTextoDaFalhaSoap`.
    FalhaSoap,
    // The request takes effect, but the client does not learn of it.
    TravarDepois,
    DesligarDepois,
    CortarResposta,
    RespostaSemFim,
};

inline constexpr char kTextoDaFalhaSoap[] = "Serviço paralisado para manutenção";

struct TOpcoesAutoridade {
    /// The folder of the official schema packages. Without it nothing is validated against them.
    std::string Esquemas;
    /// Off for long runs, where the requests would fill the memory.
    bool GuardarPedidos = true;
};

/// A tax authority on a free loopback port, for every state, environment and manual. It demands a client certificate
/// of its own PKI and the action and the envelope of the WSDL, or answers with a SOAP fault that says what it expected;
/// it validates against the official schemas, verifies signatures, and remembers what it authorised. Thread-safe.
class TAutoridade {
public:
    explicit TAutoridade(TOpcoesAutoridade opcoes = {});

    const TPki Pki;
    /// The issuer's certificate.
    const TCredencial Emitente = Pki.Cliente();

    std::string Endereco(std::string_view chave, std::string_view secao = "SP", std::string_view tpAmb = "2") const;
    /// The text of a server list whose every section has every key.
    std::string ListaDeServidores(std::string_view tpAmb = "2") const;
    /// Turns an application folder towards this authority: certificado.pfx, its root as icp-brasil.pem, the server
    /// lists (SCAN's and DPEC's too), nfeConfig.ini and, when it has them, the official schemas.
    void Instalar(const std::string& pasta) const;

    /// In the order of arrival. A request is listed before it is answered.
    std::vector<TPedido> Pedidos() const;
    /// Raises when there was none.
    TPedido UltimoPedido() const;
    /// The keys of the invoices that stand authorised, sorted.
    std::vector<std::string> Autorizadas() const;

    // Each of these three queues what happens to one of the next requests.
    void Falhar(TFalha falha);
    void Responder(TRespostaHttp resposta);
    /// Refuses the whole message in the service's own answer, such as 108 for a status or 105 for a receipt.
    void Rejeitar(int cStat, std::string xMotivo);

    /// Queues the verdict on one of the next invoices or events. Those that carry a protocol (100, 150, a denial, 135,
    /// 136, 155) are remembered like its own.
    void Decidir(int cStat, std::string xMotivo);
    /// Runs on the server's thread as each request arrives.
    void AoReceber(std::function<void(const TPedidoHttp&)> acao);
    void FecharConexoes() { servidor_.FecharConexoes(); }

    /// Gives a document the next NSU of the DF-e service. What it authorises or registers gets two by itself: one for
    /// the summary and then one for the whole document.
    void Publicar(std::string_view xml);
    /// The same with the content of `docZip` as given, which may be broken.
    void PublicarDocZip(std::string docZip, std::string chave);

private:
    /// What was queued for a request.
    struct TOrdem {
        /// Takes the place of the service.
        std::optional<TRespostaHttp> Resposta;
        std::optional<TSituacao> Recusa;
        TEntrega Entrega = TEntrega::Inteira;
    };

    void Ordenar(TOrdem ordem);
    TRespostaHttp Receber(const TPedidoHttp& http);
    TRespostaHttp Atender(TPedido& pedido, const std::optional<TSituacao>& recusa);
    std::optional<TSituacao> Triar(const TChamada& chamada, std::string_view raiz) const;

    const TOpcoesAutoridade opcoes_;
    mutable std::mutex mutex_;
    TFisco fisco_{Pki};
    std::deque<TOrdem> ordens_;
    std::vector<TPedido> pedidos_;
    std::function<void(const TPedidoHttp&)> aoReceber_;
    /// Last, so that it stops before the rest goes.
    TServidorHttps servidor_;
};

}  // namespace kzr::testes
