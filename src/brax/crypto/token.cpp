// OpenSSL 3 calls engines deprecated, but ships nothing else that reaches a token.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "brax/crypto/token.h"

#include <openssl/engine.h>
#include <openssl/ui.h>

#include <map>
#include <optional>

#include "brax/error.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

struct TUriDoToken {
    explicit TUriDoToken(std::string_view uri) {
        std::vector<std::string> atributos;
        const auto lista = Substituir(Substituir(uri.substr(uri.find(':') + 1), "?", ";"), "&", ";");
        for (const auto atributo : Dividir(lista, ";")) {
            if (atributo.starts_with("module-path=")) {
                modulo = CaminhoCompleto(atributo.substr(atributo.find('=') + 1));
            } else if (atributo.starts_with("pin-")) {
                throw EkzrBraxError("O PIN do token deve ser informado em PinCode, e não no nome do certificado");
            } else if (!atributo.starts_with("type=")) {
                atributos.emplace_back(atributo);
            }
        }
        objeto = "pkcs11:" + JuntarStrings(";", atributos);
    }

    bool operator==(const TUriDoToken&) const = default;

    /// Without a type, so that it names both the certificate and its key.
    std::string objeto;
    std::string modulo;
};

using TMotor = TPonteiro<ENGINE, ENGINE_free>;

/// An instance of the PKCS#11 engine of our own. Asked for by name, it would join OpenSSL's list, where the host shares
/// its PIN, and where it is taken as the default for RSA and crashes the driver when the process ends.
TMotor CarregarMotor(const std::string& modulo) {
    TMotor motor(ENGINE_by_id("dynamic"));
    const auto pasta = so::VariavelDeAmbiente("OPENSSL_ENGINES");
    const std::pair<const char*, const char*> comandos[] = {
        {"ID", "pkcs11"},
        {"DIR_LOAD", "2"},
        {"DIR_ADD", pasta.empty() ? OPENSSL_info(OPENSSL_INFO_ENGINES_DIR) : pasta.c_str()},
        {"LOAD", nullptr},
    };
    for (const auto& [comando, valor] : comandos) {
        if (!motor || !ENGINE_ctrl_cmd_string(motor.get(), comando, valor, 0)) {
            throw EkzrBraxError("O uso de um token exige o módulo pkcs11 do OpenSSL (libp11), que não está instalado");
        }
    }
    // Left to itself, the engine prints its errors and asks for a PIN on the terminal.
    ENGINE_ctrl_cmd(motor.get(), "QUIET", 0, nullptr, nullptr, 1);
    ENGINE_ctrl_cmd(motor.get(), "SET_USER_INTERFACE", 0, const_cast<UI_METHOD*>(UI_null()), nullptr, 1);
    if (!modulo.empty()) ENGINE_ctrl_cmd_string(motor.get(), "MODULE_PATH", modulo.c_str(), 0);
    return motor;
}

/// The engine of a driver, which only opens it while initialised. It is never freed: each unloading of it leaks.
ENGINE* MotorDe(const std::string& modulo) {
    static auto* const motores = new std::map<std::string, TMotor>;
    auto& motor = (*motores)[modulo];
    if (!motor) motor = CarregarMotor(modulo);
    return motor.get();
}

void Encerrar(ENGINE* motor) {
    ENGINE_ctrl_cmd_string(motor, "PIN", "", 0);
    ENGINE_finish(motor);
}

/// The key holds the engine, which keeps a reference to the key: left so, neither would be freed, nor the login ended.
void DesligarDoMotor(EVP_PKEY* chave) {
    EVP_PKEY_set1_engine(chave, nullptr);
    EVP_PKEY_free(chave);
}

/// A login to a token, with the certificate that it opened.
class TSessao {
public:
    TSessao(const TUriDoToken& uri, const std::string& pin) : uri_(uri), pin_(pin) {
        const TErrosOpenSsl erros;
        const auto falha = [&](std::string_view acao) {
            return EkzrBraxError(Format("Não foi possível %s do token %s: %s", acao, uri.objeto, erros.Motivo()));
        };
        auto* motor = MotorDe(uri.modulo);
        if (!ENGINE_init(motor)) throw falha("carregar o driver");
        motor_.reset(motor);

        struct {
            const char* uri;
            X509* certificado;
        } pedido{uri.objeto.c_str(), nullptr};
        ENGINE_ctrl_cmd_string(motor, "PIN", pin.c_str(), 0);
        ENGINE_ctrl_cmd(motor, "LOAD_CERT_CTRL", 0, &pedido, nullptr, 0);
        TX509 titular(pedido.certificado);
        if (!titular) throw falha("ler o certificado");

        chave_.reset(ENGINE_load_private_key(motor, uri.objeto.c_str(), const_cast<UI_METHOD*>(UI_null()), nullptr));
        if (!chave_) throw falha("abrir com este PIN a chave privada");
        EVP_PKEY_up_ref(chave_.get());
        certificado_ = std::make_shared<const TCertificado>(uri.objeto, TChavePrivada(chave_.get()), std::move(titular),
                                                            TCadeia(), true);
    }

    bool Serve(const TUriDoToken& uri, const std::string& pin) const { return uri == uri_ && pin == pin_; }
    const std::shared_ptr<const TCertificado>& Certificado() const { return certificado_; }

private:
    TUriDoToken uri_;
    std::string pin_;
    TPonteiro<ENGINE, Encerrar> motor_;
    TPonteiro<EVP_PKEY, DesligarDoMotor> chave_;
    std::shared_ptr<const TCertificado> certificado_;
};

struct TTokenAberto {
    std::mutex mutex;
    int acessos = 0;
    std::optional<TSessao> sessao;
};

TTokenAberto& TokenAberto() {
    static TTokenAberto aberto;
    return aberto;
}

}  // namespace

TAcessoAoToken::TAcessoAoToken() {
    auto& aberto = TokenAberto();
    const std::lock_guard trava(aberto.mutex);
    ++aberto.acessos;
}

TAcessoAoToken::~TAcessoAoToken() {
    auto& aberto = TokenAberto();
    const std::lock_guard trava(aberto.mutex);
    const TErrosOpenSsl erros;
    if (--aberto.acessos == 0) aberto.sessao.reset();
}

TCertificadoEmUso TAcessoAoToken::Abrir(std::string_view uri, const std::string& pin) const {
    const TUriDoToken partes(uri);
    // A token counts an empty PIN among the few wrong ones that block it.
    if (pin.empty()) throw EkzrBraxError(Format("O PIN (PinCode) do token %s não foi informado", partes.objeto));

    if (!partes.modulo.empty() && !ArquivoExiste(partes.modulo)) {
        throw EkzrBraxError(Format("O driver %s do token %s não foi encontrado", partes.modulo, partes.objeto));
    }

    auto& aberto = TokenAberto();
    std::unique_lock vez(aberto.mutex);
    const TErrosOpenSsl erros;
    if (!aberto.sessao || !aberto.sessao->Serve(partes, pin)) aberto.sessao.emplace(partes, pin);
    return {std::move(vez), aberto.sessao->Certificado()};
}

}  // namespace kzr
