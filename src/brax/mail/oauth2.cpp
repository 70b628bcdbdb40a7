#include "brax/mail/oauth2.h"

#include <nlohmann/json.hpp>

#include "brax/error.h"
#include "brax/net/http.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/settings.h"
#include "platform/text.h"

namespace kzr {
namespace {

/// A token about to expire might not last until the login.
constexpr std::chrono::seconds kFolga(60);

struct TProvedor {
    std::string_view nome;
    /// In both addresses, %s is the tenant.
    std::string_view autorizacao;
    std::string_view token;
    std::string_view escopo;
    /// Without it a second consent would bring no refresh token.
    std::string_view parametros;
};

constexpr TProvedor kProvedores[] = {
    {"Google", "https://accounts.google.com/o/oauth2/v2/auth", "https://oauth2.googleapis.com/token",
     "https://mail.google.com/", "&access_type=offline&prompt=consent"},
    {"Microsoft", "https://login.microsoftonline.com/%s/oauth2/v2.0/authorize",
     "https://login.microsoftonline.com/%s/oauth2/v2.0/token", "https://outlook.office.com/SMTP.Send offline_access"},
};

const TProvedor& ProvedorDe(const IEmailSettings& conta) {
    if (EmBranco(conta.ClientId)) throw EkzrBraxError("O ClientId do OAuth2 não foi informado");
    for (const auto& provedor : kProvedores) {
        if (IguaisSemCaixa(provedor.nome, Trim(conta.ProvedorOAuth))) return provedor;
    }
    throw EkzrBraxError(
        Format("O ProvedorOAuth \"%s\" não é suportado. Utilize: Google ou Microsoft", conta.ProvedorOAuth));
}

std::string Endereco(std::string_view doProvedor, const std::string& ajuste, const IEmailSettings& conta) {
    if (!ajuste.empty()) return ajuste;
    return Format(doProvedor, EmBranco(conta.TenantId) ? "common" : CodificarUrl(Trim(conta.TenantId)));
}

/// A member of the answer as text, be it a text or a number; empty when there is none.
std::string Campo(const nlohmann::json& resposta, const char* nome) {
    const auto campo = resposta.find(nome);
    if (campo == resposta.end()) return {};
    return campo->is_string() ? campo->get<std::string>() : campo->is_number() ? campo->dump() : "";
}

void PedirTokens(IEmailSettings& conta, const IHttpSettings& http, std::vector<TCampoHttp> campos) {
    const auto url = Endereco(ProvedorDe(conta).token, ajustes::EnderecoTokenOAuth(), conta);
    campos.push_back({"client_id", conta.ClientId});
    if (!conta.ClientSecret.empty()) campos.push_back({"client_secret", conta.ClientSecret});
    const auto formulario = CodificarFormulario(campos);

    auto pedido = PedidoPeloProxy(url, http);
    pedido.Corpo = formulario;
    pedido.Cabecalhos = {"Content-Type: application/x-www-form-urlencoded", "Accept: application/json"};
    pedido.TimeOut = conta.TimeOut;
    pedido.SomenteHttps = true;
    const auto resposta = RequisitarHttp(pedido);

    const auto json = nlohmann::json::parse(resposta.Corpo, nullptr, false);
    const auto acesso = Campo(json, "access_token");
    if (!resposta.Sucesso() || acesso.empty()) {
        auto motivo =
            Concatenar("o OAuth2 não concedeu o token. ", Campo(json, "error"), " ", Campo(json, "error_description"));
        // A server may quote what it was sent.
        for (const auto& [nome, valor] : campos) {
            if (EhUmDe(nome, {"code", "refresh_token", "client_secret"})) motivo = Substituir(motivo, valor, "***");
        }
        throw ErroHttp(url, resposta.Status, Trim(motivo));
    }
    conta.AccessToken = acesso;
    if (const auto renovacao = Campo(json, "refresh_token"); !renovacao.empty()) conta.RefreshToken = renovacao;
    const std::chrono::seconds validade(ParaInteiro(Campo(json, "expires_in")).value_or(0));
    conta.ExpireIn = FormatDateTime("dd/mm/yyyy hh:nn:ss", Agora() + validade);
}

}  // namespace

std::string EnderecoDeAutorizacao(const IEmailSettings& conta, std::string_view redirecionamento) {
    const auto& provedor = ProvedorDe(conta);
    const auto pagina = Endereco(provedor.autorizacao, ajustes::EnderecoAutorizacaoOAuth(), conta);
    return Concatenar(pagina, Contem(pagina, "?") ? "&" : "?",
                      CodificarFormulario({{"response_type", "code"},
                                           {"client_id", conta.ClientId},
                                           {"redirect_uri", redirecionamento},
                                           {"scope", provedor.escopo}}),
                      provedor.parametros);
}

void TrocarCodigoPorTokens(IEmailSettings& conta, const IHttpSettings& http, std::string_view codigo,
                           std::string_view redirecionamento) {
    if (codigo.empty() || redirecionamento.empty()) {
        throw EkzrBraxError("Informe o código de autorização do OAuth2 e o endereço de redirecionamento que o recebeu");
    }
    PedirTokens(conta, http,
                {{"grant_type", "authorization_code"}, {"code", codigo}, {"redirect_uri", redirecionamento}});
}

void GarantirTokenDeAcesso(IEmailSettings& conta, const IHttpSettings& http) {
    if (conta.RefreshToken.empty()) {
        if (conta.AccessToken.empty())
            throw EkzrBraxError("A conta de e-mail ainda não foi autorizada: não há RefreshToken nem AccessToken");
        return;
    }
    const auto expiracao = LerDataHora(conta.ExpireIn);
    if (!conta.AccessToken.empty() && expiracao && *expiracao > Agora() + kFolga) return;
    PedirTokens(conta, http, {{"grant_type", "refresh_token"}, {"refresh_token", conta.RefreshToken}});
}

}  // namespace kzr
