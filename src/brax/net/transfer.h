#pragma once

#include <curl/curl.h>
#include <openssl/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "brax/crypto/certificate.h"

// What HTTP and SMTP share of libcurl.
namespace kzr {

using TCurl = TPonteiro<CURL, curl_easy_cleanup>;

/// An address taken apart.
struct TEndereco {
    /// Raises `EkzrBraxError` for a text that is no address.
    explicit TEndereco(std::string_view url);

    std::string Completo;
    /// Without the login and the query, which may hold secrets.
    std::string Publico;
    /// Scheme, host and port.
    std::string Origem;
    /// The host alone, as its certificate must name it: an IPv6 address without its brackets.
    std::string Servidor;
    bool Seguro = false;
    bool NestaMaquina = false;
};

/// All that a connection is made with, and so all that must be the same for it to be used again.
struct TCanal {
    bool Verificar = true;
    std::shared_ptr<const TCertificado> Certificado;
    std::string Proxy;
    std::string UsuarioDoProxy;
    std::string SenhaDoProxy;
    /// These three are filled by the transfer.
    std::string Origem;
    std::string Servidor;
    std::shared_ptr<const TCadeia> Raizes;

    bool operator==(const TCanal&) const = default;
};

/// One exchange with a server. It raises no signal, and leaves no thread behind.
class TTransferencia {
public:
    /// `timeOut` is in milliseconds; 0 stands for a minute.
    TTransferencia(const TEndereco& endereco, TCanal canal, int timeOut);
    TTransferencia(const TTransferencia&) = delete;
    TTransferencia& operator=(const TTransferencia&) = delete;

    template <class Valor>
    void Definir(CURLoption opcao, Valor valor) {
        Conferir(curl_easy_setopt(curl_.get(), opcao, valor));
    }
    void DefinirTexto(CURLoption opcao, std::string_view texto);
    void DefinirLista(CURLoption opcao, const std::vector<std::string>& itens);

    CURLcode Executar();
    /// The server's last status or reply code.
    int Status() const;
    /// What went wrong, in the user's terms and then in libcurl's.
    std::string Descrever(CURLcode falha) const;
    /// Whether the server ended the TLS handshake with a refusal, such as of our certificate. It then took no request
    /// of this connection, although with TLS 1.3 the refusal comes after the request was written.
    bool SessaoRecusada() const;
    /// The bytes of the body that went out.
    size_t CorpoEnviado() const;

    /// Ends the transfer, keeping its connection for the next one over the same channel.
    void GuardarConexao();

private:
    static void Conferir(CURLcode resultado);
    static CURLcode PrepararTls(CURL*, void* contexto, void* canal);
    static void NotarAlerta(const SSL* tls, int onde, int valor);

    std::string destino_;
    TCanal canal_;
    int timeOut_;
    /// The last fatal TLS alert that the server sent, or -1.
    int alerta_ = -1;
    char erro_[CURL_ERROR_SIZE] = {};
    std::vector<TPonteiro<curl_slist, curl_slist_free_all>> listas_;
    TCurl curl_;
};

}  // namespace kzr
