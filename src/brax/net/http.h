#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "brax/error.h"
#include "brax/settings.h"

namespace kzr {

struct TCertificado;

/// One HTTP/1.1 request. Its texts must outlive it.
struct TPedidoHttp {
    std::string_view Url;
    std::string_view Corpo;
    /// Each as "Name: value".
    std::vector<std::string> Cabecalhos;
    /// A Basic login, sent when there is a user.
    std::string_view Usuario;
    std::string_view Senha;
    /// For the whole exchange, in milliseconds; 0 stands for a minute.
    int TimeOut = 0;
    std::string_view Metodo = "POST";
    /// Only a GET follows redirections, and only while this is on.
    bool SeguirRedirecionamentos = true;
    bool SomenteHttps = false;
    bool IgnorarCertificadoInvalido = false;
    /// Without one, the proxy variables of the environment hold for every host but this machine.
    std::string_view Proxy;
    std::string_view UsuarioDoProxy;
    std::string_view SenhaDoProxy;
};

/// A request with the proxy and the time-out of the settings.
TPedidoHttp PedidoPeloProxy(std::string_view url, const IHttpSettings& http);

struct TRespostaHttp {
    int Status = 0;
    std::string Corpo;

    bool Sucesso() const { return Status >= 200 && Status < 300; }
};

/// The answer, whatever its status. The request is sent once at most: when no whole answer comes, the `EkzrBraxError`
/// says why, and whether the server may have received it.
TRespostaHttp RequisitarHttp(const TPedidoHttp& pedido, const std::shared_ptr<const TCertificado>& certificado = {});
/// The body of a successful answer; any other status raises.
std::string EnviarHttp(const TPedidoHttp& pedido);
/// The error for an unwanted answer. It holds the status in the form "Not Found (404)".
EkzrBraxError ErroHttp(std::string_view url, int status, std::string_view detalhe = {});

/// The text with every character that an address reserves percent-encoded.
std::string CodificarUrl(std::string_view texto);

struct TCampoHttp {
    std::string_view Nome;
    std::string_view Valor;
};
/// The fields as a query or a form writes them.
std::string CodificarFormulario(const std::vector<TCampoHttp>& campos);

}  // namespace kzr
