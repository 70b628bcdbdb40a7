/*
 * Makes HTTP requests through libcurl and, when one fails, says whether the server may have
 * received it. `RequisitarHttp` opens the transfer, and `Configurar` sets its options and ties the
 * callbacks to one `TTroca`. That record collects the body and follows how far the request got,
 * which the error message depends on. An answer with an error status is still an answer:
 * `EnviarHttp` is what turns it into an exception, built by `ErroHttp`.
 */
#include "brax/net/http.h"

#include <fmt/format.h>

#include <algorithm>

#include "brax/net/transfer.h"
#include "platform/format.h"
#include "platform/text.h"

namespace kzr {
namespace {

/// Several times the largest answer of any service, a DF-e batch of fifty documents.
constexpr size_t kMaximoDaResposta = 32 << 20;

/// A server's own phrase may be missing or translated, and callers look for the standard one.
constexpr std::pair<int, std::string_view> kFrases[] = {
    {200, "OK"},
    {301, "Moved Permanently"},
    {302, "Found"},
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {407, "Proxy Authentication Required"},
    {408, "Request Timeout"},
    {413, "Content Too Large"},
    {415, "Unsupported Media Type"},
    {429, "Too Many Requests"},
    {500, "Internal Server Error"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
};

/// What libcurl's callbacks learn of an exchange.
struct TTroca {
    std::string corpo;
    // Stays true from the moment the first request is about to be sent.
    bool enviado = false;
    // True between the sending of a request and the first header line that answers it.
    bool semResposta = false;
    bool reenvioImpedido = false;
    // Tells an answer over the limit from other reasons for stopping the transfer.
    bool grandeDemais = false;
};

/// When a reused connection dies unanswered, libcurl sends the request again on a new one, although the server may
/// have acted on the first.
int AntesDeEnviar(void* dados, char*, char*, int, int) {
    auto& troca = *static_cast<TTroca*>(dados);
    // Has to read `semResposta` before the next line sets it. The first request finds it false,
    // and so does one that follows a redirect, since headers came in between; only a repeat of an
    // unanswered request finds it true and is stopped.
    troca.reenvioImpedido = troca.semResposta;
    troca.enviado = troca.semResposta = true;
    return troca.reenvioImpedido ? CURL_PREREQFUNC_ABORT : CURL_PREREQFUNC_OK;
}

size_t ReceberCabecalho(char*, size_t, size_t tamanho, void* dados) {
    static_cast<TTroca*>(dados)->semResposta = false;
    return tamanho;
}

size_t ReceberCorpo(char* bytes, size_t, size_t tamanho, void* dados) {
    auto& troca = *static_cast<TTroca*>(dados);
    // Checked before appending, so the body never grows past the limit; exactly 32 MiB is
    // accepted. Returning less than `tamanho` makes libcurl abort the transfer.
    troca.grandeDemais = troca.corpo.size() + tamanho > kMaximoDaResposta;
    if (troca.grandeDemais) return 0;
    // An exception must not cross libcurl's C code, so lack of memory also becomes an aborted
    // transfer.
    try {
        troca.corpo.append(bytes, tamanho);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return tamanho;
}

void Configurar(TTransferencia& transferencia, const TPedidoHttp& pedido, TTroca& troca) {
    // The authorities' servers ask for the client's certificate in ways that HTTP/2 forbids.
    transferencia.Definir(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    transferencia.DefinirTexto(CURLOPT_PROTOCOLS_STR, pedido.SomenteHttps ? "https" : "http,https");
    transferencia.DefinirTexto(CURLOPT_USERAGENT, "kzrnfe");
    // A GET ignores `Corpo`, and only a GET may follow redirects, five at most; for other methods
    // the redirect itself is the answer.
    if (pedido.Metodo == "GET") {
        if (pedido.SeguirRedirecionamentos) {
            transferencia.Definir(CURLOPT_FOLLOWLOCATION, 1L);
            transferencia.Definir(CURLOPT_MAXREDIRS, 5L);
        }
    } else {
        transferencia.DefinirTexto(CURLOPT_CUSTOMREQUEST, pedido.Metodo);
        // The size is given because the body is a run of bytes that may contain zeros, and libcurl
        // would otherwise measure it as a C string.
        transferencia.Definir(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(pedido.Corpo.size()));
        // libcurl does not copy these bytes, so they must last until the transfer ends. A null
        // pointer would make it ask a read callback for the body, hence the "" for an empty one.
        transferencia.Definir(CURLOPT_POSTFIELDS, pedido.Corpo.empty() ? "" : pedido.Corpo.data());
    }
    if (!pedido.Usuario.empty()) {
        transferencia.DefinirTexto(CURLOPT_USERNAME, pedido.Usuario);
        transferencia.DefinirTexto(CURLOPT_PASSWORD, pedido.Senha);
    }
    auto cabecalhos = pedido.Cabecalhos;
    // A header without a value removes the one libcurl would add by itself for larger bodies, and
    // with it the wait for a "100 Continue".
    cabecalhos.emplace_back("Expect:");
    transferencia.DefinirLista(CURLOPT_HTTPHEADER, cabecalhos);

    transferencia.Definir(CURLOPT_PREREQFUNCTION, &AntesDeEnviar);
    transferencia.Definir(CURLOPT_PREREQDATA, &troca);
    // Keeps a proxy's reply to CONNECT away from the callbacks, where it would pass for the
    // server's.
    transferencia.Definir(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    transferencia.Definir(CURLOPT_HEADERFUNCTION, &ReceberCabecalho);
    transferencia.Definir(CURLOPT_HEADERDATA, &troca);
    transferencia.Definir(CURLOPT_WRITEFUNCTION, &ReceberCorpo);
    transferencia.Definir(CURLOPT_WRITEDATA, &troca);
}

}  // namespace

// The user and password in these settings belong to the proxy, not to the server; the caller fills
// in the method, body and headers it needs.
TPedidoHttp PedidoPeloProxy(std::string_view url, const IHttpSettings& http) {
    return {.Url = url,
            .TimeOut = http.TimeOut,
            .Proxy = http.Proxy,
            .UsuarioDoProxy = http.Usuario,
            .SenhaDoProxy = http.Senha};
}

TRespostaHttp RequisitarHttp(const TPedidoHttp& pedido, const std::shared_ptr<const TCertificado>& certificado) {
    const TEndereco endereco(pedido.Url);
    if (pedido.SomenteHttps && !endereco.Seguro) {
        throw EkzrBraxError(Format("O endereço %s não é de uma conexão segura (https)", endereco.Publico));
    }
    // Outlives the transfer, which holds pointers to it.
    TTroca troca;
    TTransferencia transferencia(endereco,
                                 {.Verificar = !pedido.IgnorarCertificadoInvalido,
                                  .Certificado = certificado,
                                  .Proxy = std::string(Trim(pedido.Proxy)),
                                  .UsuarioDoProxy = std::string(pedido.UsuarioDoProxy),
                                  .SenhaDoProxy = std::string(pedido.SenhaDoProxy)},
                                 pedido.TimeOut);
    Configurar(transferencia, pedido, troca);

    // The abort made by `AntesDeEnviar` is described as an empty reply, which is what really
    // happened, and not as a callback's decision.
    if (const auto falha = transferencia.Executar()) {
        const auto motivo =
            troca.grandeDemais
                ? Format("A resposta de %s excede o limite de %d MB", endereco.Publico, kMaximoDaResposta >> 20)
                : transferencia.Descrever(troca.reenvioImpedido ? CURLE_GOT_NOTHING : falha);
        // A host recovers from an answer that may have been lost by asking before it sends again; from a request that
        // never arrived, by mending the cause and sending.
        // A server acts on no request whose body it did not get whole.
        const size_t corpo = pedido.Metodo == "GET" ? 0 : pedido.Corpo.size();
        // For a POST of 5000 bytes, a failure after 3000 were sent counts as not received, and
        // after all 5000 as possibly received. A GET has no body to complete, so having been sent
        // is enough.
        const bool podeTerChegado = troca.reenvioImpedido || (troca.enviado && !transferencia.SessaoRecusada() &&
                                                              transferencia.CorpoEnviado() >= corpo);
        throw EkzrBraxError(motivo + (podeTerChegado ? ". O pedido pode ter sido recebido pelo servidor."
                                                     : ". O pedido não foi recebido pelo servidor."));
    }
    // Reached with any status, 404 or 500 included. The connection is kept for reuse only from
    // here on, never after a failed transfer.
    TRespostaHttp resposta{transferencia.Status(), std::move(troca.corpo)};
    // An idle connection would hold the token's key, and with it the login.
    if (!certificado || !certificado->EmToken) transferencia.GuardarConexao();
    return resposta;
}

// For callers that need only the body of a successful answer; the body of an unsuccessful one is
// discarded.
std::string EnviarHttp(const TPedidoHttp& pedido) {
    auto resposta = RequisitarHttp(pedido);
    if (!resposta.Sucesso()) throw ErroHttp(pedido.Url, resposta.Status);
    return std::move(resposta.Corpo);
}

// Returns the error for the caller to throw. A 503 without detail reads "Service Unavailable
// (503)", and a status outside the table, such as 418, reads "HTTP (418)".
EkzrBraxError ErroHttp(std::string_view url, int status, std::string_view detalhe) {
    const auto* frase = std::ranges::find(kFrases, status, &std::pair<int, std::string_view>::first);
    return EkzrBraxError(Format("O servidor %s respondeu %s (%d)%s%s", TEndereco(url).Publico,
                                frase == std::end(kFrases) ? "HTTP" : frase->second, status,
                                detalhe.empty() ? "" : ": ", Copiar(detalhe, 1, 2000)));
}

// Works byte by byte and also escapes separators, so it suits one component and not a whole
// address: "a b/c" becomes "a%20b%2Fc".
std::string CodificarUrl(std::string_view texto) {
    std::string codificado;
    for (const char c : texto) {
        if (EhDigito(c) || EhMinuscula(Minuscula(c)) || c == '-' || c == '.' || c == '_' || c == '~') {
            codificado += c;
        } else {
            // Where `char` is signed, a byte above 127 would be formatted as a negative number
            // without the cast.
            codificado += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return codificado;
}

// Keeps the order of the fields and any repeated names. As both sides are encoded, a value such as
// "1&2" goes as "1%262" and cannot start another field.
std::string CodificarFormulario(const std::vector<TCampoHttp>& campos) {
    std::vector<std::string> pares;
    for (const auto& [nome, valor] : campos) pares.push_back(Concatenar(CodificarUrl(nome), "=", CodificarUrl(valor)));
    return JuntarStrings("&", pares);
}

}  // namespace kzr
