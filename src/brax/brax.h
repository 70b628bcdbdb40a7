#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "brax/error.h"
#include "brax/settings.h"
#include "platform/clock.h"

namespace kzr {

class TAcessoAoToken;
struct TCertificado;
struct TCertificadoEmUso;

/// The front of the services that work with settings: certificates and signatures, transport, mail and reports.
/// A failing call raises `EkzrBraxError`.
class TkzrBrax {
public:
    ISignatureSettings SignatureSettings;
    IHttpSettings HttpSettings;
    IEmailSettings EmailSettings;
    IPrintSettings PrintSettings;
    /// Told the name of each certificate loaded.
    std::function<void(std::string_view nome)> OnCheckCertificate;

    // Certificates and signatures

    void CarregarCertificado();
    std::string ObterNomeCertificado();
    TDataHora VencimentoCertificado();
    std::vector<std::string> ListarCertificados();
    bool RemoverCertificado(std::string_view nome);
    /// The document, otherwise byte for byte the same, with an enveloped signature as the last child of the parent of
    /// the `ElementoAssinatura` element whose Id is `id`.
    std::string Assinar(std::string_view xml, std::string_view id);

    // Transport

    /// Posts a SOAP 1.2 envelope with the client certificate and returns the whole answer.
    std::string EnviarSoap(std::string_view url, std::string_view envelope, std::string_view acao);
    /// Leaves at `destino` the file at `url`, or the one file inside it when it is a ZIP archive.
    void BaixarArquivo(std::string_view url, std::string_view destino);
    /// A request to the local updater; `parametros` holds lines of name=value.
    std::string RequisicaoHttp(std::string_view recurso, std::string_view produto, std::string_view parametros,
                               std::string_view metodo, std::string_view endereco, int timeOut, uint32_t processo);

    // Mail

    /// Raises for an attachment path that holds a control character.
    void EnviarEmail(std::string_view destinatario, const std::vector<std::string>& anexos);
    /// The address that the user opens to consent; empty without a redirect address.
    std::string OAuth2AuthorizationRequest(std::string_view redirecionamento);
    /// With the redirect address of the last request. The tokens, here and when a send renews them, go to the settings.
    void OAuth2AuthCodeToTokens(std::string_view codigo);

    // Reports

    void Imprimir();
    void Visualizar();
    void Editar();
    void Exportar();

private:
    TCertificadoEmUso AbrirCertificado(const TCertificadoSettings& settings);

    /// Keeps a token logged in from one signature of a batch to the next.
    std::shared_ptr<TAcessoAoToken> token_;
    /// The same for the keys that the operating system keeps, by certificate and PIN.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const TCertificado>> doSistema_;
    std::string redirecionamento_;
};

}  // namespace kzr
