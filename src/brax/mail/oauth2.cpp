#include "brax/mail/oauth2.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "brax/crypto/digest.h"
#include "brax/error.h"
#include "brax/gov_utils.h"
#include "brax/net/http.h"
#include "brax/net/secrets.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/system.h"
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

/// A consent can be paid for with a code only by whoever asked for it: the browser brings `state` back with the code,
/// and the exchange proves with the PKCE verifier that it comes from the same installation as the consent address.
struct TConsentimento {
    std::string estado;
    std::string verificador;
};

/// Long enough for a user to log in and consent; a later address starts a new consent.
constexpr std::chrono::hours kValidadeDoConsentimento(1);

std::string Hexadecimal(std::string_view bytes) {
    std::string texto;
    for (const unsigned char byte : bytes) texto += fmt::format("{:02x}", byte);
    return texto;
}

/// Base64 with the alphabet of addresses and without padding (RFC 7636).
std::string Base64Url(std::string_view bytes) {
    auto texto = CodificarBase64(bytes);
    std::ranges::replace(texto, '+', '-');
    std::ranges::replace(texto, '/', '_');
    std::erase(texto, '=');
    return texto;
}

/// One consent in progress for each account and redirect address, beside the key that enciphers it.
std::string ArquivoDoConsentimento(const IEmailSettings& conta, std::string_view redirecionamento) {
    const auto conjunto = Concatenar(Minusculas(Trim(conta.ProvedorOAuth)), "\n", conta.ClientId, "\n",
                                     Trim(conta.TenantId), "\n", redirecionamento);
    return JuntarCaminho(so::DiretorioDeConfiguracao(),
                         Concatenar("kzrnfe/oauth2-", Hexadecimal(Sha256(conjunto)).substr(0, 32)));
}

std::optional<TConsentimento> LerConsentimento(const std::string& arquivo) {
    if (!ArquivoExiste(arquivo)) return std::nullopt;
    try {
        const auto texto = TkzrGovUtils::DecifrarTexto(LerBytes(arquivo));
        const auto partes = Dividir(texto, "\n");
        const auto inicio = partes.size() == 3 ? LerDataHora(partes[2]) : std::nullopt;
        if (inicio && *inicio <= Agora() + kFolga && Agora() < *inicio + kValidadeDoConsentimento) {
            return TConsentimento{std::string(partes[0]), std::string(partes[1])};
        }
    } catch (const std::exception&) {
        // Another user's key or a damaged file: a consent that cannot be read is started again.
    }
    return std::nullopt;
}

/// The consent in progress, or a new one. Asking for the address again while the user consents gives the same one.
TConsentimento Consentimento(const IEmailSettings& conta, std::string_view redirecionamento) {
    const auto arquivo = ArquivoDoConsentimento(conta, redirecionamento);
    if (auto aberto = LerConsentimento(arquivo)) return *aberto;
    TConsentimento novo{Base64Url(BytesAleatorios(24)), Base64Url(BytesAleatorios(32))};
    SalvarArquivo(TkzrGovUtils::CifrarTexto(Concatenar(novo.estado, "\n", novo.verificador, "\n",
                                                       FormatDateTime("yyyy-mm-dd hh:nn:ss", Agora()))),
                  arquivo, {.duravel = false, .privado = true});
    return novo;
}

std::string DecodificarComponente(std::string_view texto) {
    std::string decodificado;
    for (size_t i = 0; i < texto.size(); ++i) {
        const auto hexa = texto.substr(i + 1, std::min<size_t>(2, texto.size() - i - 1));
        if (texto[i] == '%' && hexa.size() == 2 && std::isxdigit(static_cast<unsigned char>(hexa[0])) &&
            std::isxdigit(static_cast<unsigned char>(hexa[1]))) {
            decodificado += static_cast<char>(std::stoi(std::string(hexa), nullptr, 16));
            i += 2;
        } else {
            decodificado += texto[i] == '+' ? ' ' : texto[i];
        }
    }
    return decodificado;
}

/// What the browser brought back: the code alone, or the address it went to (or its query), with `state` in it.
struct TRetorno {
    std::string codigo;
    std::optional<std::string> estado;
};

TRetorno LerRetorno(std::string_view colado) {
    const bool endereco = Contem(colado, "://") || Contem(colado, "?") ||
                          std::ranges::any_of(std::initializer_list<std::string_view>{"code=", "state=", "error="},
                                              [&](auto nome) { return colado.starts_with(nome); });
    if (!endereco) return {std::string(colado), std::nullopt};
    auto consulta = colado.substr(colado.find('?') == colado.npos ? 0 : colado.find('?') + 1);
    consulta = consulta.substr(0, consulta.find('#'));
    std::map<std::string, std::string, std::less<>> campos;
    for (const auto par : Dividir(consulta, "&")) {
        const size_t igual = par.find('=');
        if (igual != par.npos)
            campos.emplace(DecodificarComponente(par.substr(0, igual)), DecodificarComponente(par.substr(igual + 1)));
    }
    if (const auto erro = campos.find("error"); erro != campos.end()) {
        throw EkzrBraxError(
            Format("O provedor do OAuth2 não autorizou a conta: %s", TemControle(erro->second) ? "" : erro->second));
    }
    const auto codigo = campos.find("code");
    if (codigo == campos.end() || codigo->second.empty()) {
        throw EkzrBraxError("O endereço de retorno do OAuth2 não traz o código de autorização (code)");
    }
    const auto estado = campos.find("state");
    return {codigo->second, estado == campos.end() ? std::nullopt : std::optional(estado->second)};
}

/// A member of the answer as text, be it a text or a number; empty when there is none.
std::string Campo(const nlohmann::json& resposta, const char* nome) {
    const auto campo = resposta.find(nome);
    if (campo == resposta.end()) return {};
    return campo->is_string() ? campo->get<std::string>() : campo->is_number() ? campo->dump() : "";
}

/// A value to keep. The tokens go back to the host as lines of the INI file, where a line break would bring settings
/// of the server's choosing.
std::string ValorDoToken(const nlohmann::json& resposta, const char* nome) {
    auto valor = Campo(resposta, nome);
    if (TemControle(valor)) {
        throw EkzrBraxError(Format("O OAuth2 devolveu em %s um caractere de controle, e nada foi guardado", nome));
    }
    return valor;
}

/// A value to quote in an error, only when it is plain text.
std::string Citavel(const nlohmann::json& resposta, const char* nome) {
    auto valor = Campo(resposta, nome);
    return TemControle(valor) ? "" : valor;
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
    if (!resposta.Sucesso() || Campo(json, "access_token").empty()) {
        TSegredos segredos{http.Senha};
        for (const auto& [nome, valor] : campos) {
            if (EhUmDe(nome, {"code", "code_verifier", "refresh_token", "client_secret"})) segredos.Adicionar(valor);
        }
        const auto motivo = Concatenar("o OAuth2 não concedeu o token. ", Citavel(json, "error"), " ",
                                       Citavel(json, "error_description"));
        throw ErroHttp(url, resposta.Status, Trim(segredos.Mascarar(motivo)));
    }
    const auto acesso = ValorDoToken(json, "access_token");
    const auto renovacao = ValorDoToken(json, "refresh_token");
    const auto duracao = ValorDoToken(json, "expires_in");
    conta.AccessToken = acesso;
    if (!renovacao.empty()) conta.RefreshToken = renovacao;
    const std::chrono::seconds validade(ParaInteiro(duracao).value_or(0));
    conta.ExpireIn = FormatDateTime("dd/mm/yyyy hh:nn:ss", Agora() + validade);
}

}  // namespace

std::string EnderecoDeAutorizacao(const IEmailSettings& conta, std::string_view redirecionamento) {
    const auto& provedor = ProvedorDe(conta);
    const auto pagina = Endereco(provedor.autorizacao, ajustes::EnderecoAutorizacaoOAuth(), conta);
    const auto consentimento = Consentimento(conta, redirecionamento);
    return Concatenar(pagina, Contem(pagina, "?") ? "&" : "?",
                      CodificarFormulario({{"response_type", "code"},
                                           {"client_id", conta.ClientId},
                                           {"redirect_uri", redirecionamento},
                                           {"scope", provedor.escopo},
                                           {"state", consentimento.estado},
                                           {"code_challenge", Base64Url(Sha256(consentimento.verificador))},
                                           {"code_challenge_method", "S256"}}),
                      provedor.parametros);
}

void TrocarCodigoPorTokens(IEmailSettings& conta, const IHttpSettings& http, std::string_view codigo,
                           std::string_view redirecionamento) {
    if (codigo.empty() || redirecionamento.empty()) {
        throw EkzrBraxError("Informe o código de autorização do OAuth2 e o endereço de redirecionamento que o recebeu");
    }
    const auto retorno = LerRetorno(codigo);
    const auto arquivo = ArquivoDoConsentimento(conta, redirecionamento);
    const auto consentimento = LerConsentimento(arquivo);
    if (!consentimento) {
        throw EkzrBraxError(
            "Não há autorização do OAuth2 em andamento para este endereço de redirecionamento: peça o endereço de autorização outra vez");
    }
    if (retorno.estado && *retorno.estado != consentimento->estado) {
        throw EkzrBraxError("O código de autorização do OAuth2 não veio do endereço de autorização desta conta");
    }
    PedirTokens(conta, http,
                {{"grant_type", "authorization_code"},
                 {"code", retorno.codigo},
                 {"redirect_uri", redirecionamento},
                 {"code_verifier", consentimento->verificador}});
    ApagarArquivo(arquivo);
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
