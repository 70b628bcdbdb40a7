/*
 * Puts blocking OpenSSL streams under cpp-httplib's request parser and serves them on a loopback
 * port. One thread accepts connections and hands them to tasks on threads of their own, which do
 * the handshake and then loop over the requests. A request goes through the handler, and the
 * delivery mode of its answer decides how much of it reaches the client. The map of open sockets,
 * guarded by the mutex, lets another thread shut connections down and wait until their own threads
 * have closed them.
 */
#include "support/authority/https_server.h"

#include <httplib.h>

#include <csignal>
#include <future>
#include <list>
#include <map>

#include "support/authority/pem.h"

namespace kzr::testes {
namespace {

constexpr char kLoopback[] = "127.0.0.1";

/// Blocks where cpp-httplib's own TLS stream polls and sleeps, which would show in the benchmarks.
struct TConexao : httplib::Stream {
    TConexao(SSL_CTX* contexto, int soquete, int numero) : Tls(Possuir(SSL_new(contexto), SSL_free)), Numero(numero) {
        SSL_set_fd(Tls.get(), soquete);
        // The handler gets a request whose `ssl` leads back here through this pointer, so the
        // object has to stay where it was built while the connection lasts.
        SSL_set_app_data(Tls.get(), this);
    }

    // The socket blocks, so `read` and `write` do the waiting themselves and a yes here spares
    // cpp-httplib its poll.
    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* dados, size_t tamanho) override { return SSL_read(Tls.get(), dados, static_cast<int>(tamanho)); }
    ssize_t write(const char* dados, size_t tamanho) override {
        const int escritos = SSL_write(Tls.get(), dados, static_cast<int>(tamanho));
        // A zero from SSL_write is a failure too, but cpp-httplib would take it for no bytes
        // written yet and try again.
        return escritos > 0 ? escritos : -1;
    }
    void get_remote_ip_and_port(std::string& ip, int&) const override { ip = kLoopback; }
    void get_local_ip_and_port(std::string& ip, int&) const override { ip = kLoopback; }
    socket_t socket() const override { return SSL_get_fd(Tls.get()); }

    // Empty when the client sent no certificate. The certificate is borrowed from the session and
    // must not be freed; a name beyond 255 bytes is cut to fit the buffer.
    std::string Cliente() const {
        char nome[256] = "";
        if (X509* certificado = SSL_get0_peer_certificate(Tls.get())) {
            X509_NAME_get_text_by_NID(X509_get_subject_name(certificado), NID_commonName, nome, sizeof nome);
        }
        return nome;
    }

    // Discards raw bytes beneath the TLS layer until the client closes or the socket is shut down.
    // That leaves the TLS stream unreadable, so it suits only a connection that is being given up.
    void EsperarOFim() const {
        for (char resto[4096]; recv(socket(), resto, sizeof resto, 0) > 0;) continue;
    }

    const std::shared_ptr<SSL> Tls;
    const int Numero;
};

/// A pool of fixed size would let idle connections starve new ones.
class TUmaThreadPorTarefa : public httplib::TaskQueue {
    void enqueue(std::function<void()> tarefa) override {
        // Destroying a future from std::async waits for its task, so finished ones alone are
        // dropped here; the accepting thread would otherwise hang on a live connection. Without
        // this the list would grow with the number of connections.
        tarefas_.remove_if([](auto& t) { return t.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        tarefas_.push_back(std::async(std::launch::async, std::move(tarefa)));
    }
    // Waits for the connection threads, through the destructors of their futures.
    void shutdown() override { tarefas_.clear(); }

    std::list<std::future<void>> tarefas_;
};

// OpenSSL takes references of its own to the certificates and the key, so the temporaries may go.
// The chain has to hold a certificate as well, because LerCertificado throws when it reads none.
std::shared_ptr<SSL_CTX> CriarContexto(const TCredencial& credencial, const std::string& raizDosClientes) {
    auto contexto = Possuir(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    SSL_CTX* tls = contexto.get();
    SSL_CTX_use_certificate(tls, LerCertificado(credencial.Certificado).get());
    SSL_CTX_use_PrivateKey(tls, LerChave(credencial.Chave).get());
    SSL_CTX_add1_chain_cert(tls, LerCertificado(credencial.Cadeia).get());
    if (!raizDosClientes.empty()) {
        X509_STORE_add_cert(SSL_CTX_get_cert_store(tls), LerCertificado(raizDosClientes).get());
        SSL_CTX_set_verify(tls, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
        // Without one, a client that resumes a session is refused.
        static constexpr unsigned char kSessoes[] = "kzrnfe";
        SSL_CTX_set_session_id_context(tls, kSessoes, sizeof kSessoes);
    }
    return contexto;
}

void Entregar(const TRespostaHttp& resposta, const TConexao& conexao, httplib::Response& saida) {
    // The providers below run after this function has returned, so they capture this copy by
    // value.
    auto corpo = resposta.Corpo;
    saida.status = resposta.Status;
    switch (resposta.Entrega) {
        case TEntrega::Inteira:
            return saida.set_content(corpo, resposta.TipoDeConteudo);
        case TEntrega::Travar:
            conexao.EsperarOFim();
            [[fallthrough]];
        case TEntrega::Desligar:
            // With both directions shut, the answer that cpp-httplib goes on to write cannot
            // leave, and the client sees the connection end without a status line.
            shutdown(conexao.socket(), SHUT_RDWR);
            return;
        case TEntrega::Cortar:
            return saida.set_content_provider(corpo.size(), resposta.TipoDeConteudo,
                                              [=](size_t, size_t, httplib::DataSink& destino) {
                                                  destino.write(corpo.data(), corpo.size() / 2);
                                                  // False makes cpp-httplib give up the answer: of a
                                                  // body of 1000 bytes, 1000 are announced and 500
                                                  // sent.
                                                  return false;
                                              });
        // The added space makes even an empty body grow, through 1, 3, 7 and so on to 131071
        // bytes.
        case TEntrega::SemFim:
            // In large chunks, so that a client's size limit is soon reached.
            while (corpo.size() < 65536) corpo += corpo + ' ';
            // Nothing marks the stream as done, so it ends when a write fails.
            return saida.set_chunked_content_provider(resposta.TipoDeConteudo, [=](size_t, httplib::DataSink& destino) {
                return destino.write(corpo.data(), corpo.size());
            });
    }
}

}  // namespace

class TServidorHttps::TServidor : public httplib::Server {
public:
    TServidor(std::shared_ptr<SSL_CTX> contexto, TAtendente atendente) : contexto_(std::move(contexto)) {
        const auto atender = [atendente](const httplib::Request& pedido, httplib::Response& saida) {
            const auto& conexao = *static_cast<const TConexao*>(SSL_get_app_data(pedido.ssl));
            Entregar(atendente({pedido.method, pedido.path, pedido.get_header_value("Content-Type"), pedido.body,
                                conexao.Cliente(), conexao.Numero}),
                     conexao, saida);
        };
        Get(".*", atender);
        Post(".*", atender);
        new_task_queue = [] { return new TUmaThreadPorTarefa; };
        set_tcp_nodelay(true);
        set_keep_alive_timeout(3600);
        set_keep_alive_max_count(1'000'000'000);
        // The default options let two servers share a port, and the default backlog of five delays a burst.
        set_socket_options([](socket_t) {});
        Porta = bind_to_any_port(kLoopback);
        if (Porta < 0 || ::listen(svr_sock_, SOMAXCONN) != 0) throw std::runtime_error("no free loopback port");

        // The constructor waits below until the server runs, since `stop` does nothing before that
        // and Parar would then join a thread that goes on listening.
        escuta_ = std::thread([this] {
            // Connection threads start from this one and inherit its mask. A write to a closed
            // socket thus fails with EPIPE instead of ending the process, even though the
            // constructor of TServidorHttps puts the old SIGPIPE action back.
            sigset_t sinais;
            sigfillset(&sinais);
            pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
            listen_after_bind();
        });
        while (!is_running()) std::this_thread::yield();
    }

    // The order matters: `stop` ends the accepting, the shutdown wakes threads blocked in a read,
    // and the join comes last because the listening thread itself waits for the connection
    // threads.
    void Parar() {
        stop();
        FecharConexoes();
        escuta_.join();
    }

    void FecharConexoes() {
        std::unique_lock trava(mutex_);
        for (const auto& [numero, soquete] : abertas_) shutdown(soquete, SHUT_RDWR);
        // Waits just for connections numbered up to `ultima`, so a client that reconnects at once
        // cannot prolong it. The map is ordered: with `ultima` at 7, a first key of 8 is enough.
        fechou_.wait(trava, [&, ultima = conexoes_] { return abertas_.empty() || abertas_.begin()->first > ultima; });
    }

    int Porta = 0;

private:
    bool process_and_close_socket(socket_t soquete) override {
        std::unique_lock trava(mutex_);
        const int numero = ++conexoes_;
        abertas_[numero] = soquete;
        trava.unlock();
        // A connection registered after Parar has gone through the map finds the listening socket
        // already invalid and is dropped here; one registered earlier is shut down by
        // FecharConexoes.
        if (svr_sock_ != INVALID_SOCKET) Conversar(soquete, numero);
        trava.lock();
        // Leaves the map before the descriptor is closed, under one lock, so FecharConexoes cannot
        // shut down a number the system has given to another socket.
        abertas_.erase(numero);
        shutdown(soquete, SHUT_RDWR);
        close(soquete);
        fechou_.notify_all();
        return true;
    }

    void Conversar(socket_t soquete, int numero) {
        // A zero time means no limit. It replaces the timeouts cpp-httplib sets on accepted
        // sockets, which would cut off idle connections.
        const timeval semLimite{};
        for (const int opcao : {SO_RCVTIMEO, SO_SNDTIMEO})
            setsockopt(soquete, SOL_SOCKET, opcao, &semLimite, sizeof semLimite);
        TConexao conexao(contexto_.get(), soquete, numero);
        if (SSL_accept(conexao.Tls.get()) != 1) {
            // Closing with unread data resets the connection, and the client would miss the alert that says why.
            shutdown(soquete, SHUT_WR);
            return conexao.EsperarOFim();
        }
        const auto preparar = [&](httplib::Request& pedido) { pedido.ssl = conexao.Tls.get(); };
        // `process_request` returns false when the client is gone or a request fails, and sets
        // `fechada` when the connection is not to be kept.
        for (bool fechada = false; !fechada && process_request(conexao, false, fechada, preparar);) continue;
    }

    const std::shared_ptr<SSL_CTX> contexto_;
    std::thread escuta_;
    std::mutex mutex_;
    std::condition_variable fechou_;
    std::map<int, socket_t> abertas_;
    int conexoes_ = 0;
};

TServidorHttps::TServidorHttps(const TCredencial& credencial, const std::string& raizDosClientes,
                               TAtendente atendente) {
    // cpp-httplib ignores SIGPIPE for the whole process, which would hide one that the library lets through to a host.
    struct sigaction anterior;
    sigaction(SIGPIPE, nullptr, &anterior);
    servidor_ = std::make_unique<TServidor>(CriarContexto(credencial, raizDosClientes), std::move(atendente));
    sigaction(SIGPIPE, &anterior, nullptr);
}

// The listening thread has to be joined first, as destroying a joinable std::thread terminates the
// process.
TServidorHttps::~TServidorHttps() { servidor_->Parar(); }

std::string TServidorHttps::Endereco() const {
    return std::string("https://") + kLoopback + ":" + std::to_string(servidor_->Porta);
}

void TServidorHttps::FecharConexoes() { servidor_->FecharConexoes(); }

}  // namespace kzr::testes
