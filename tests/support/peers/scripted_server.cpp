/*
 * Plays an HTTP peer for tests: one thread accepts connections and gives each its own thread,
 * which reads requests, records them, asks the script for bytes and writes them. TConexao hides
 * whether the bytes travel in clear or in TLS. The mutex guards the recorded requests and names,
 * the open sockets and the handler threads. The destructor stops the accepting thread first, then
 * shuts down the remaining sockets and waits for their handlers.
 */
#include "support/peers/scripted_server.h"

#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"

namespace kzr::testes {
namespace {

constexpr char kInicioDeTls = 0x16;

std::string NomeComum(const X509* certificado) {
    char nome[256] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(certificado), NID_commonName, nome, sizeof nome);
    return nome;
}

class TConexao {
public:
    using TAoApresentar = std::function<void(const std::string&)>;

    TConexao(int soquete, SSL_CTX* contexto, TAoApresentar aoApresentar)
        : soquete_(soquete), contexto_(contexto), aoApresentar_(std::move(aoApresentar)) {}

    /// False at the end of the connection.
    bool Ler(TPedidoRecebido& pedido) {
        char primeiro = 0;
        // Peeking leaves the byte in the socket for SSL_accept. The look is repeated at each
        // request until TLS starts, which is how a handshake after a clear CONNECT is noticed.
        if (!tls_ && recv(soquete_, &primeiro, 1, MSG_PEEK) == 1 && primeiro == kInicioDeTls) {
            tls_.reset(SSL_new(contexto_), SSL_free);
            SSL_set_fd(tls_.get(), soquete_);
            if (SSL_accept(tls_.get()) != 1) return false;
            if (const auto* certificado = SSL_get0_peer_certificate(tls_.get())) {
                cliente_ = NomeComum(certificado);
                aoApresentar_(cliente_);
            }
        }
        std::string lido;
        while (!Contem(lido, "\r\n\r\n")) {
            if (!LerMais(lido)) return false;
        }
        pedido.Cabecalho = lido.substr(0, lido.find("\r\n\r\n") + 4);
        pedido.Corpo = lido.substr(pedido.Cabecalho.size());
        // Part of the body may have come with the headers: with a length of 10 and 4 bytes in
        // hand, it waits for 6 more. Without the header the length is 0.
        while (std::ssize(pedido.Corpo) < ParaInteiro(Entre(pedido.Cabecalho, "Content-Length: ", kCrLf)).value_or(0)) {
            if (!LerMais(pedido.Corpo)) return false;
        }
        pedido.Cliente = cliente_;
        return true;
    }

    bool Escrever(std::string_view bytes) {
        const int tamanho = static_cast<int>(bytes.size());
        return (tls_ ? SSL_write(tls_.get(), bytes.data(), tamanho) : write(soquete_, bytes.data(), tamanho)) > 0;
    }

    void Despedir() {
        if (tls_) SSL_shutdown(tls_.get());
    }

private:
    bool LerMais(std::string& destino) {
        char bloco[16384];
        const auto lidos = tls_ ? SSL_read(tls_.get(), bloco, sizeof bloco) : read(soquete_, bloco, sizeof bloco);
        if (lidos > 0) destino.append(bloco, lidos);
        return lidos > 0;
    }

    int soquete_;
    SSL_CTX* contexto_;
    TAoApresentar aoApresentar_;
    std::shared_ptr<SSL> tls_;
    std::string cliente_;
};

}  // namespace

std::string RespostaHttp(int status, std::string_view corpo, std::string_view cabecalhos) {
    // Each line in `cabecalhos` must bring its own CRLF, since the one after it makes the blank
    // line. Status 200 with the body "ok" gives a Content-Length of 2.
    return Format("HTTP/1.1 %d \r\nContent-Length: %d\r\n%s\r\n%s", status, corpo.size(), cabecalhos, corpo);
}

TServidorRoteirizado::TServidorRoteirizado(const TCredencial& credencial, const std::string& raiz, TRoteiro roteiro,
                                           int porta)
    : roteiro_(std::move(roteiro)),
      tls_(SSL_CTX_new(TLS_server_method()), SSL_CTX_free),
      escuta_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    const TDiretorioPrivado pasta;
    const auto proprio = pasta.Caminho() + "servidor.pem";
    const auto confiavel = pasta.Caminho() + "raiz.pem";
    SalvarArquivo(credencial.Certificado + credencial.Cadeia + credencial.Chave, proprio, {.duravel = false});
    SalvarArquivo(raiz, confiavel, {.duravel = false});
    // Asks for a certificate but accepts a client without one; one that does not verify fails the
    // handshake.
    SSL_CTX_set_verify(tls_.get(), SSL_VERIFY_PEER, nullptr);
    // OpenSSL refuses to resume a session under client verification when no context id is set.
    SSL_CTX_set_session_id_context(tls_.get(), reinterpret_cast<const unsigned char*>("t"), 1);

    sockaddr_in endereco{.sin_family = AF_INET, .sin_port = htons(porta), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    const int reusar = 1;
    setsockopt(escuta_, SOL_SOCKET, SO_REUSEADDR, &reusar, sizeof reusar);
    socklen_t tamanho = sizeof endereco;
    auto* generico = reinterpret_cast<sockaddr*>(&endereco);
    if (SSL_CTX_use_certificate_chain_file(tls_.get(), proprio.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(tls_.get(), proprio.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_load_verify_file(tls_.get(), confiavel.c_str()) != 1 || bind(escuta_, generico, tamanho) != 0 ||
        listen(escuta_, 64) != 0 || getsockname(escuta_, generico, &tamanho) != 0) {
        throw std::runtime_error("the scripted server could not start");
    }
    porta_ = ntohs(endereco.sin_port);
    recepcao_ = std::thread(&TServidorRoteirizado::Aceitar, this);
}

TServidorRoteirizado::~TServidorRoteirizado() {
    // Wakes the blocked accept4, which then fails and ends the thread. Closing waits for the join,
    // so the descriptor's number cannot be reused while the thread still needs it.
    shutdown(escuta_, SHUT_RDWR);
    recepcao_.join();
    close(escuta_);
    {
        const std::lock_guard trava(mutex_);
        for (const int soquete : soquetes_) shutdown(soquete, SHUT_RDWR);
    }
    EsperarConexoes();
}

std::string TServidorRoteirizado::Url(std::string_view caminho, std::string_view esquema) const {
    return Format("%s://127.0.0.1:%d%s", esquema, porta_, caminho);
}

std::vector<TPedidoRecebido> TServidorRoteirizado::Pedidos() const {
    const std::lock_guard trava(mutex_);
    return pedidos_;
}

std::vector<std::string> TServidorRoteirizado::Clientes() const {
    const std::lock_guard trava(mutex_);
    return clientes_;
}

void TServidorRoteirizado::EsperarConexoes() {
    // Declared before the lock, so destroyed after it: the threads are joined with the mutex free,
    // which each needs in order to finish.
    std::vector<std::jthread> atendentes;
    const std::lock_guard trava(mutex_);
    atendentes.swap(atendentes_);
}

void TServidorRoteirizado::Aceitar() {
    // For the server's threads alone: a SIGPIPE of the client's must still end the test.
    sigset_t sinais;
    // Threads started from here inherit the mask, so in the handlers too a write to a closed
    // connection returns an error.
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);

    for (int conexao = 1;; ++conexao) {
        const int soquete = accept4(escuta_, nullptr, nullptr, SOCK_CLOEXEC);
        if (soquete < 0) return;
        const std::lock_guard trava(mutex_);
        soquetes_.push_back(soquete);
        atendentes_.emplace_back([=, this] {
            Atender(soquete, conexao);
            // Removal and closing share one lock, so the destructor never shuts down a number that
            // already belongs to another file.
            const std::lock_guard travaDoFim(mutex_);
            std::erase(soquetes_, soquete);
            close(soquete);
        });
    }
}

void TServidorRoteirizado::Atender(int soquete, int conexao) {
    using enum TReacao::TDepois;
    TConexao cliente(soquete, tls_.get(), [this](const std::string& nome) {
        const std::lock_guard trava(mutex_);
        clientes_.push_back(nome);
    });
    for (TPedidoRecebido pedido{.Conexao = conexao}; cliente.Ler(pedido);) {
        {
            const std::lock_guard trava(mutex_);
            // Recorded before the reply, so a client that has its answer finds the request in
            // Pedidos().
            pedidos_.push_back(pedido);
        }
        // Runs without the lock, on the connection's thread, so scripts for different connections
        // may overlap.
        const auto [bytes, depois] = roteiro_(pedido);
        while (!bytes.empty() && cliente.Escrever(bytes) && depois == RepetirSemFim) continue;
        if (depois == Fechar) cliente.Despedir();
        if (depois == Derrubar) {
            // With a zero linger time, closing the socket sends a reset instead of an orderly end.
            const linger comReset{1, 0};
            setsockopt(soquete, SOL_SOCKET, SO_LINGER, &comReset, sizeof comReset);
        }
        if (depois != Esperar) return;
    }
}

}  // namespace kzr::testes
