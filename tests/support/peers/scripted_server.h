#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/authority/pki.h"

struct ssl_ctx_st;

namespace kzr::testes {

struct TPedidoRecebido {
    /// The request line and the headers.
    std::string Cabecalho;
    std::string Corpo;
    /// The common name of the client's certificate, which was verified.
    std::string Cliente;
    /// Counted from 1.
    int Conexao = 0;
};

/// The bytes to write, HTTP or not, and what to do afterwards.
struct TReacao {
    enum class TDepois { Esperar, Fechar, Derrubar, RepetirSemFim };

    std::string Bytes;
    TDepois Depois = TDepois::Esperar;
};

std::string RespostaHttp(int status, std::string_view corpo = {}, std::string_view cabecalhos = {});

/// An HTTP server on a free loopback port whose every byte is the test's to choose. It speaks TLS to whoever starts
/// it, also after a CONNECT, so it can play a proxy and the server behind it.
class TServidorRoteirizado {
public:
    using TRoteiro = std::function<TReacao(const TPedidoRecebido&)>;

    /// `raiz` is what it trusts in its clients, which need no certificate. A `porta` is for a peer whose port the
    /// library fixes; any other takes a free one.
    TServidorRoteirizado(const TCredencial& credencial, const std::string& raiz, TRoteiro roteiro, int porta = 0);
    ~TServidorRoteirizado();

    std::string Url(std::string_view caminho = "/", std::string_view esquema = "https") const;
    std::vector<TPedidoRecebido> Pedidos() const;
    /// The common names of the certificates that clients showed in a handshake it finished, whether or not a request
    /// followed.
    std::vector<std::string> Clientes() const;
    /// Waits for the end of every connection so far.
    void EsperarConexoes();

private:
    void Aceitar();
    void Atender(int soquete, int conexao);

    TRoteiro roteiro_;
    std::shared_ptr<ssl_ctx_st> tls_;
    int escuta_;
    int porta_ = 0;
    mutable std::mutex mutex_;
    std::vector<TPedidoRecebido> pedidos_;
    std::vector<std::string> clientes_;
    std::vector<int> soquetes_;
    std::vector<std::jthread> atendentes_;
    std::thread recepcao_;
};

}  // namespace kzr::testes
