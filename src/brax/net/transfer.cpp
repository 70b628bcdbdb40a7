/*
 * Drives one libcurl exchange from an address to a status or a readable failure. The address is
 * split first; its origin and host complete the channel, with which a handle is taken from the
 * pool. The constructor sets the address, time limit, TLS and proxy options, callers add their
 * own, and the run calls back here to prepare TLS and to note the server's alert. That alert
 * outweighs libcurl's code when a failure is described. Handing the connection back comes last,
 * since it moves both handle and channel away.
 */
#include "brax/net/transfer.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>

#include "brax/error.h"
#include "brax/net/connection_pool.h"
#include "platform/encoding.h"
#include "platform/format.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr int kTimeOutPadrao = 60'000;
/// A server that drops an idle connection just as a request leaves makes that request fail, since it is never sent
/// again. Servers wait five seconds or more.
constexpr long kSegundosDeOciosidade = 3;

// libcurl allocates the text, so the owner frees it once the returned copy is made. A part that
// the address lacks leaves the pointer null and gives an empty text.
std::string Parte(CURLU* url, CURLUPart parte) {
    char* texto = nullptr;
    curl_url_get(url, parte, &texto, 0);
    const TPonteiro<char, curl_free> dono(texto);
    return texto ? texto : "";
}

/// Where the transfer that runs on this thread notes the server's alert: libcurl works on its caller's thread, and the
/// TLS callback has no data of its own.
thread_local int* tAlertaDoServidor = nullptr;

/// Alerts with which a server refuses the session before it reads any request.
constexpr int kRecusasDoHandshake[] = {
    SSL_AD_HANDSHAKE_FAILURE,   SSL_AD_BAD_CERTIFICATE,       SSL_AD_UNSUPPORTED_CERTIFICATE,
    SSL_AD_CERTIFICATE_REVOKED, SSL_AD_CERTIFICATE_EXPIRED,   SSL_AD_CERTIFICATE_UNKNOWN,
    SSL_AD_UNKNOWN_CA,          SSL_AD_ACCESS_DENIED,         SSL_AD_DECRYPT_ERROR,
    SSL_AD_PROTOCOL_VERSION,    SSL_AD_INSUFFICIENT_SECURITY, SSL_AD_CERTIFICATE_REQUIRED,
};

bool EhDestaMaquina(std::string_view servidor) {
    return IguaisSemCaixa(servidor, "localhost") || servidor == "[::1]" ||
           (servidor.starts_with("127.") && servidor.find_first_not_of("0123456789.") == servidor.npos);
}

}  // namespace

TEndereco::TEndereco(std::string_view url) : Completo(Trim(url)) {
    const TPonteiro<CURLU, curl_url_cleanup> partes(Alocado(curl_url()));
    if (const auto falha = curl_url_set(partes.get(), CURLUPART_URL, Completo.c_str(), 0)) {
        throw EkzrBraxError(Format("O endereço \"%s\" é inválido: %s", Completo, curl_url_strerror(falha)));
    }
    const auto esquema = Parte(partes.get(), CURLUPART_SCHEME);
    const auto servidor = Parte(partes.get(), CURLUPART_HOST);
    const auto porta = Parte(partes.get(), CURLUPART_PORT);
    const auto caminho = Parte(partes.get(), CURLUPART_PATH);
    Origem = Concatenar(esquema, "://", servidor, porta.empty() ? "" : ":", porta);
    Publico = caminho == "/" ? Origem : Origem + caminho;
    Servidor =
        servidor.starts_with('[') && servidor.ends_with(']') ? servidor.substr(1, servidor.size() - 2) : servidor;
    Seguro = esquema == "https";
    NestaMaquina = EhDestaMaquina(servidor);
}

TTransferencia::TTransferencia(const TEndereco& endereco, TCanal canal, int timeOut)
    : destino_(endereco.Publico), canal_(std::move(canal)), timeOut_(timeOut > 0 ? timeOut : kTimeOutPadrao) {
    // The pool is asked with the whole channel, so these three must be filled before the handle is
    // taken.
    canal_.Origem = endereco.Origem;
    canal_.Servidor = endereco.Servidor;
    canal_.Raizes = RaizesAdicionais();
    curl_ = TomarConexao(canal_);

    DefinirTexto(CURLOPT_URL, endereco.Completo);
    // libcurl writes into this member during the run, so the object must stay where it is; the
    // deleted copies help to keep that.
    Definir(CURLOPT_ERRORBUFFER, erro_);
    Definir(CURLOPT_NOSIGNAL, 1L);
    Definir(CURLOPT_TIMEOUT_MS, static_cast<long>(timeOut_));
    Definir(CURLOPT_MAXCONNECTS, 1L);
    Definir(CURLOPT_MAXAGE_CONN, kSegundosDeOciosidade);

    Definir(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    Definir(CURLOPT_SSL_VERIFYPEER, canal_.Verificar ? 1L : 0L);
    Definir(CURLOPT_SSL_VERIFYHOST, canal_.Verificar ? 2L : 0L);
    Definir(CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
    Definir(CURLOPT_SSL_CTX_FUNCTION, &PrepararTls);
    // The callback gets the address of the member, not a copy, so the channel may not be moved
    // away before the run ends.
    Definir(CURLOPT_SSL_CTX_DATA, &canal_);
    // A store that libcurl had kept would replace the one that gets our roots.
    Definir(CURLOPT_CA_CACHE_TIMEOUT, 0L);
    // The system's folder of roots is searched on demand; its bundle of the same roots is parsed whole each time.
    char* pastaDeRaizes = nullptr;
    curl_easy_getinfo(curl_.get(), CURLINFO_CAPATH, &pastaDeRaizes);
    // The bundle is dropped only when there is a folder to search; otherwise it stays as the
    // source of roots.
    if (pastaDeRaizes) Definir(CURLOPT_CAINFO, nullptr);

    if (!canal_.Proxy.empty()) {
        DefinirTexto(CURLOPT_PROXY, canal_.Proxy);
        // An empty exception list overrides the environment's, so a proxy given explicitly also
        // serves hosts that the environment exempts.
        DefinirTexto(CURLOPT_NOPROXY, "");
    } else if (endereco.NestaMaquina) {
        // An empty proxy, unlike an unset one, stops libcurl from reading the environment's proxy
        // variables.
        DefinirTexto(CURLOPT_PROXY, "");
    }
    if (!canal_.UsuarioDoProxy.empty()) {
        DefinirTexto(CURLOPT_PROXYUSERNAME, canal_.UsuarioDoProxy);
        DefinirTexto(CURLOPT_PROXYPASSWORD, canal_.SenhaDoProxy);
        Definir(CURLOPT_PROXYAUTH, CURLAUTH_ANY);
    }
}

// libcurl copies string options, so the temporary may die after the call. That does not hold for
// CURLOPT_POSTFIELDS, whose data must outlive the run. A null character would cut the text short.
void TTransferencia::DefinirTexto(CURLoption opcao, std::string_view texto) {
    Definir(opcao, std::string(texto).c_str());
}

void TTransferencia::DefinirLista(CURLoption opcao, const std::vector<std::string>& itens) {
    // libcurl keeps just the pointer to a list, so the list lives in a member, declared before the
    // handle and thus destroyed after it.
    auto& lista = listas_.emplace_back();
    for (const auto& item : itens) {
        // A line break would end this header and let the rest of the item pass for another one.
        if (item.find_first_of("\r\n") != item.npos) {
            throw EkzrBraxError(Format("Um cabeçalho do pedido para %s contém uma quebra de linha", destino_));
        }
        auto* inicio = Alocado(curl_slist_append(lista.get(), item.c_str()));
        // Appending returns the head, which stays the same after the first item. Resetting the
        // owner to the pointer it already holds would free the list in use.
        if (!lista) lista.reset(inicio);
    }
    Definir(opcao, lista.get());
}

CURLcode TTransferencia::Executar() {
    const TErrosOpenSsl erros;
    alerta_ = -1;
    // The pointer is set just for the run. A kept connection may raise alerts later, when this
    // object is gone, and a reused one must report to the transfer that now runs.
    tAlertaDoServidor = &alerta_;
    const auto resultado = curl_easy_perform(curl_.get());
    tAlertaDoServidor = nullptr;
    return resultado;
}

size_t TTransferencia::CorpoEnviado() const {
    curl_off_t enviado = 0;
    curl_easy_getinfo(curl_.get(), CURLINFO_SIZE_UPLOAD_T, &enviado);
    return static_cast<size_t>(enviado);
}

// The initial -1 is in no entry of the list, so a run without a fatal alert is no refusal. Alert
// 48, an unknown authority, is one; alert 80, an internal error, is not.
bool TTransferencia::SessaoRecusada() const { return std::ranges::count(kRecusasDoHandshake, alerta_) > 0; }

// Stays 0 when no reply code has arrived.
int TTransferencia::Status() const {
    long status = 0;
    curl_easy_getinfo(curl_.get(), CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
}

std::string TTransferencia::Descrever(CURLcode falha) const {
    const auto motivo = DecodificarTexto(erro_[0] ? erro_ : curl_easy_strerror(falha));
    // Tested before the code, because a refusal under TLS 1.3 can surface as a plain receive error
    // after the handshake seemed complete.
    if (SessaoRecusada()) return Format("O servidor %s recusou a conexão segura (TLS): %s", destino_, motivo);
    switch (falha) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return Format("Não foi possível conectar a %s: %s", destino_, motivo);
        case CURLE_OPERATION_TIMEDOUT:
            return Format("Tempo limite de %d ms esgotado na comunicação com %s", timeOut_, destino_);
        case CURLE_PEER_FAILED_VERIFICATION:
            return Format(
                "O certificado do servidor %s não é confiável: %s. Para confiar em outras raízes, como as da ICP-Brasil, grave-as em formato PEM no arquivo icp-brasil.pem da pasta da aplicação, ou no arquivo indicado por KZRNFE_CA_FILE",
                destino_, motivo);
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_USE_SSL_FAILED:
            return Format("Não foi possível estabelecer a conexão segura (TLS) com %s: %s", destino_, motivo);
        case CURLE_LOGIN_DENIED:
            return Format("O servidor %s não aceita este modo de login: %s", destino_, motivo);
        case CURLE_PARTIAL_FILE:
            return Format("A resposta de %s chegou incompleta: %s", destino_, motivo);
        case CURLE_GOT_NOTHING:
            return Format("O servidor %s encerrou a conexão sem responder", destino_);
        default:
            return Format("Falha na comunicação com %s: %s", destino_, motivo);
    }
}

void TTransferencia::GuardarConexao() { DevolverConexao(std::move(canal_), std::move(curl_)); }

void TTransferencia::Conferir(CURLcode resultado) {
    if (resultado != CURLE_OK) {
        throw EkzrBraxError(Format("A libcurl recusou uma opção da conexão: %s", curl_easy_strerror(resultado)));
    }
}

// Called by libcurl while it sets up a new TLS connection, so a reused one skips it. Any result
// but CURLE_OK ends the attempt.
CURLcode TTransferencia::PrepararTls(CURL*, void* contexto, void* canal) {
    auto* tls = static_cast<SSL_CTX*>(contexto);
    const auto& dados = *static_cast<const TCanal*>(canal);
    SSL_CTX_set_info_callback(tls, &NotarAlerta);
    // libcurl compares the name only once the handshake is over, when the server already has our certificate: the
    // name is part of the verification, so that a server of another name never gets it.
    if (dados.Verificar) {
        auto* verificacao = SSL_CTX_get0_param(tls);
        // "*.example.com" may still match a host, but "w*.example.com" may not.
        X509_VERIFY_PARAM_set_hostflags(verificacao, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        const bool nomeado =
            X509_VERIFY_PARAM_set1_ip_asc(verificacao, dados.Servidor.c_str()) == 1 ||
            X509_VERIFY_PARAM_set1_host(verificacao, dados.Servidor.c_str(), dados.Servidor.size()) == 1;
        if (!nomeado) return CURLE_SSL_CONNECT_ERROR;
    }
    if (dados.Raizes) {
        for (const auto& raiz : *dados.Raizes) {
            // The store takes its own reference, so the shared chain keeps ownership of its roots.
            if (!X509_STORE_add_cert(SSL_CTX_get_cert_store(tls), raiz.get())) return CURLE_SSL_CACERT_BADFILE;
        }
    }
    if (const auto& nosso = dados.Certificado) {
        // The certificate goes first, so that setting the key also checks that the two belong
        // together.
        if (!SSL_CTX_use_certificate(tls, nosso->Titular.get()) || !SSL_CTX_use_PrivateKey(tls, nosso->Chave.get())) {
            return CURLE_SSL_CERTPROBLEM;
        }
        // TLS 1.3 wants RSA-PSS for an RSA client's handshake signature. A key limited to PKCS#1
        // therefore needs TLS 1.2 at most and a signature list without PSS.
        if (nosso->SomentePkcs1 &&
            (!SSL_CTX_set_max_proto_version(tls, TLS1_2_VERSION) ||
             !SSL_CTX_set1_client_sigalgs_list(tls, "RSA+SHA256:RSA+SHA384:RSA+SHA512:RSA+SHA1"))) {
            return CURLE_SSL_CERTPROBLEM;
        }
        for (const auto& emissor : nosso->Emissores) {
            if (!SSL_CTX_add1_chain_cert(tls, emissor.get())) return CURLE_SSL_CERTPROBLEM;
        }
    }
    return CURLE_OK;
}

void TTransferencia::NotarAlerta(const SSL*, int onde, int valor) {
    // The flag is made of two bits, and a bare test for non-zero would also accept other events.
    // The value holds the level above the low byte: 0x0230 is level 2, fatal, with alert 48.
    // Warnings, such as a normal close, are passed over.
    if ((onde & SSL_CB_READ_ALERT) == SSL_CB_READ_ALERT && (valor >> 8) == SSL3_AL_FATAL && tAlertaDoServidor) {
        *tAlertaDoServidor = valor & 0xff;
    }
}

}  // namespace kzr
