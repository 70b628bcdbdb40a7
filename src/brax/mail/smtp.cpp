/*
 * Delivers a composed message over SMTP with libcurl and repeats the attempt while the failure is
 * temporary. `EntregarEmail` loops over `Tentar`, which starts each attempt with a new session and
 * transfer, so the text goes again from its first byte. `Configurar` ties the callbacks to a
 * shared `TSessao`: one takes text out of it, the other keeps the server's refusal in it. Once the
 * transfer ends, what is left there decides whether another attempt could deliver the message
 * twice.
 */
#include "brax/mail/smtp.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "brax/error.h"
#include "brax/net/secrets.h"
#include "brax/net/transfer.h"
#include "platform/encoding.h"
#include "platform/format.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr std::chrono::milliseconds kPausaEntreTentativas(500);
constexpr size_t kMaximoDaRecusa = 1000;

/// What libcurl's callbacks learn of a session.
struct TSessao {
    // A view into the message, shortened as libcurl takes the text; empty means that all of it was
    // handed over, not that the server accepted it.
    std::string_view porEnviar;
    /// The server's last reply, when it was a refusal.
    std::string recusa;
};

struct TFalha {
    std::string motivo;
    bool temporaria;
};

// Copies what fits and drops it from the view. With a buffer of 16384, a text of 40000 bytes goes
// as 16384, 16384 and 7232; a return of 0 then ends the upload.
size_t EnviarTexto(char* destino, size_t, size_t tamanho, void* dados) {
    auto& texto = static_cast<TSessao*>(dados)->porEnviar;
    const size_t copiados = texto.copy(destino, tamanho);
    texto.remove_prefix(copiados);
    return copiados;
}

// Lines of one refusal share their code and are joined: "550-" followed by "550 " is kept whole,
// while a "421" after them replaces both.
size_t ReceberResposta(char* bytes, size_t, size_t tamanho, void* dados) {
    auto& recusa = static_cast<TSessao*>(dados)->recusa;
    const auto linha = Trim({bytes, tamanho});
    if (linha.starts_with('4') || linha.starts_with('5')) {
        if (!recusa.starts_with(linha.substr(0, 3))) recusa.clear();
        // Within the capacity reserved, so that nothing is thrown through libcurl.
        if (recusa.size() + linha.size() < kMaximoDaRecusa) recusa.append(linha).append(" ");
    } else if (!linha.starts_with("221")) {  // the reply to QUIT, which also follows a refusal
        // A later reply that is no refusal shows that the session went on, so the old one must not
        // explain a different failure.
        recusa.clear();
    }
    return tamanho;
}

// The characters refused here would end the host or move it to another part of the URL. Port 0
// adds nothing and leaves the scheme's default; 587 adds ":587".
TEndereco EnderecoDoServidor(const IEmailSettings& settings) {
    const auto servidor = Trim(settings.ServidorSmtp);
    if (servidor.empty() || servidor.find_first_of("/@?#") != servidor.npos) {
        throw EkzrBraxError(Format("O nome do servidor de e-mail \"%s\" é inválido", servidor));
    }
    return TEndereco(Concatenar(settings.UseTLS == utUseImplicitTLS ? "smtps://" : "smtp://", servidor,
                                settings.Porta == 0 ? "" : Format(":%d", settings.Porta)));
}

void Configurar(TTransferencia& transferencia, const TEmail& email, const IEmailSettings& settings, TSessao& sessao) {
    transferencia.Definir(CURLOPT_FORBID_REUSE, 1L);
    transferencia.Definir(CURLOPT_USE_SSL, static_cast<long>(settings.UseTLS == utNoTLSSupport     ? CURLUSESSL_NONE
                                                             : settings.UseTLS == utUseExplicitTLS ? CURLUSESSL_TRY
                                                                                                   : CURLUSESSL_ALL));
    // OAuth2 takes precedence over the password, and with neither there is no login. The access
    // token is used as it stands, so it must be renewed before delivery.
    if (settings.UseOAuth2) {
        transferencia.DefinirTexto(CURLOPT_USERNAME, settings.Usuario.empty() ? email.Remetente : settings.Usuario);
        transferencia.DefinirTexto(CURLOPT_XOAUTH2_BEARER, settings.AccessToken);
        transferencia.DefinirTexto(CURLOPT_LOGIN_OPTIONS, "AUTH=XOAUTH2");
    } else if (settings.Autenticacao) {
        transferencia.DefinirTexto(CURLOPT_USERNAME, settings.Usuario);
        transferencia.DefinirTexto(CURLOPT_PASSWORD, settings.Senha);
        // Given the choice, libcurl prefers Kerberos, which ignores the password.
        transferencia.DefinirTexto(CURLOPT_LOGIN_OPTIONS, "AUTH=PLAIN;AUTH=LOGIN;AUTH=CRAM-MD5");
    }
    transferencia.DefinirTexto(CURLOPT_MAIL_FROM, email.Remetente);
    // Delivery follows this list and not the headers of the text, so it has to hold the hidden
    // recipients too.
    transferencia.DefinirLista(CURLOPT_MAIL_RCPT, email.Destinatarios);
    transferencia.Definir(CURLOPT_UPLOAD, 1L);
    transferencia.Definir(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(email.Texto.size()));
    transferencia.Definir(CURLOPT_READFUNCTION, &EnviarTexto);
    transferencia.Definir(CURLOPT_READDATA, &sessao);
    transferencia.Definir(CURLOPT_HEADERFUNCTION, &ReceberResposta);
    transferencia.Definir(CURLOPT_HEADERDATA, &sessao);
}

// Must choose in the same order as `Configurar`, or the secret really sent would not be masked in
// the error.
TSegredos SegredosEnviados(const IEmailSettings& settings) {
    if (settings.UseOAuth2) return {settings.AccessToken};
    if (settings.Autenticacao) return {settings.Senha};
    return {};
}

bool EhFalhaDeRede(CURLcode falha) {
    constexpr CURLcode kFalhas[] = {CURLE_COULDNT_RESOLVE_HOST, CURLE_COULDNT_CONNECT, CURLE_OPERATION_TIMEDOUT,
                                    CURLE_SEND_ERROR, CURLE_RECV_ERROR};
    return std::ranges::count(kFalhas, falha) > 0;
}

std::optional<TFalha> Tentar(const TEmail& email, const IEmailSettings& settings) {
    const auto endereco = EnderecoDoServidor(settings);
    // Declared before the transfer, and so destroyed after it, because the handle keeps pointers
    // to it.
    TSessao sessao{email.Texto};
    sessao.recusa.reserve(kMaximoDaRecusa);
    TTransferencia transferencia(endereco, {}, settings.TimeOut);
    Configurar(transferencia, email, settings, sessao);

    const auto falha = transferencia.Executar();
    if (falha == CURLE_OK) return std::nullopt;
    // An explicit refusal settles the matter even when the whole text was sent: the message was
    // not accepted. A 452 may be tried again, a 550 may not.
    if (!sessao.recusa.empty()) {
        // A server may quote what it was sent, also in the Base64 of the login.
        const auto resposta = SegredosEnviados(settings).Mascarar(DecodificarTexto(std::string(Trim(sessao.recusa))));
        const auto* recusado = falha == CURLE_LOGIN_DENIED     ? "o login"
                               : falha == CURLE_USE_SSL_FAILED ? "a conexão segura (TLS)"
                                                               : "o e-mail";
        return TFalha{Format("O servidor %s recusou %s: %s", endereco.Publico, recusado, resposta),
                      sessao.recusa.starts_with('4')};
    }
    // With all the text handed over and no refusal, the final reply may just have been lost, and a
    // repeat could deliver a duplicate.
    if (sessao.porEnviar.empty()) {
        return TFalha{transferencia.Descrever(falha) + ". O e-mail pode ter sido aceito pelo servidor.", false};
    }
    return TFalha{transferencia.Descrever(falha), EhFalhaDeRede(falha)};
}

}  // namespace

void EntregarEmail(const TEmail& email, const IEmailSettings& settings) {
    for (int tentativa = 1; const auto falha = Tentar(email, settings); ++tentativa) {
        // With `QtdeTentativas` at 3, two temporary failures are each followed by a pause and the
        // third is raised; 0 or 1 gives a single attempt.
        if (!falha->temporaria || tentativa >= settings.QtdeTentativas) throw EkzrBraxError(falha->motivo);
        std::this_thread::sleep_for(kPausaEntreTentativas);
    }
}

}  // namespace kzr
