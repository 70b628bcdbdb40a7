#pragma once

#include <functional>
#include <memory>
#include <string>

#include "support/authority/pki.h"

namespace kzr::testes {

struct TPedidoHttp {
    std::string Metodo;
    std::string Caminho;
    std::string TipoDeConteudo;
    std::string Corpo;
    /// The common name of the client's certificate.
    std::string Cliente;
    /// Connections are numbered from 1, so equal numbers show that one was reused.
    int Conexao = 0;
};

enum class TEntrega {
    Inteira,
    /// Says nothing until the client gives up.
    Travar,
    Desligar,
    /// Announces the whole body, sends half and hangs up.
    Cortar,
    /// Repeats the body for as long as the client reads.
    SemFim,
};

struct TRespostaHttp {
    int Status = 200;
    std::string Corpo;
    std::string TipoDeConteudo = "application/soap+xml; charset=utf-8";
    TEntrega Entrega = TEntrega::Inteira;
};

/// Serves HTTPS on a free loopback port while it lives, each connection on a thread of its own.
class TServidorHttps {
public:
    using TAtendente = std::function<TRespostaHttp(const TPedidoHttp&)>;

    /// Demands a client certificate whose chain leads to `raizDosClientes` (PEM), unless that is empty.
    TServidorHttps(const TCredencial& credencial, const std::string& raizDosClientes, TAtendente atendente);
    ~TServidorHttps();

    /// "https://127.0.0.1:<port>"
    std::string Endereco() const;
    /// Closes the open connections, as a server does with idle ones, and waits for their end: not for a handler to
    /// call.
    void FecharConexoes();

private:
    class TServidor;
    std::unique_ptr<TServidor> servidor_;
};

}  // namespace kzr::testes
