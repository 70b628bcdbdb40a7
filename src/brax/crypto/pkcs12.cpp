/*
 * Opens PKCS#12 files in two passes. The first decrypts the file inside a private OpenSSL context
 * that has the legacy algorithms and keeps only DER; the second decodes that DER once the thread's
 * former context is back, so that the resulting objects do not depend on the private one. The
 * finished certificate is cached under its path, name and password, with the file as a dependency
 * of the entry.
 */
#include "brax/crypto/pkcs12.h"

#include <openssl/pkcs12.h>
#include <openssl/provider.h>

#include "brax/error.h"
#include "platform/format.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr size_t kCertificadosAbertos = 64;

/// Makes RC2-40, which protects many A1 certificates, available to this thread while it lives, leaving the host's
/// OpenSSL as it is. Nothing made meanwhile may outlive it.
class TContextoLegado {
public:
    TContextoLegado() : anterior_(OSSL_LIB_CTX_set0_default(contexto_.get())) {}
    // The body runs before the members are destroyed, so the context is no longer the thread's
    // default when it is freed.
    ~TContextoLegado() { OSSL_LIB_CTX_set0_default(anterior_); }
    TContextoLegado(const TContextoLegado&) = delete;
    TContextoLegado& operator=(const TContextoLegado&) = delete;

private:
    using TProvedor = TPonteiro<OSSL_PROVIDER, OSSL_PROVIDER_unload>;

    // Comes first so as to be freed last, after the providers loaded into it.
    TPonteiro<OSSL_LIB_CTX, OSSL_LIB_CTX_free> contexto_{Alocado(OSSL_LIB_CTX_new())};
    // Has to be named: loading any provider explicitly stops OpenSSL from loading the default one
    // by itself.
    TProvedor padrao_{OSSL_PROVIDER_load(contexto_.get(), "default")};
    TProvedor legado_{OSSL_PROVIDER_load(contexto_.get(), "legacy")};
    OSSL_LIB_CTX* anterior_;
};

/// What a PKCS#12 file holds, decrypted and in DER.
struct TConteudo {
    // Overwrites the unencrypted private key before its memory is given back.
    ~TConteudo() { OPENSSL_cleanse(chave.data(), chave.size()); }

    std::string chave;
    std::string titular;
    std::vector<std::string> emissores;
};

template <class Objeto>
Objeto* DeDer(Objeto* (*decodificar)(Objeto**, const unsigned char**, long), std::string_view der) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
    return decodificar(nullptr, &bytes, static_cast<long>(der.size()));
}

TConteudo Decifrar(const std::string& arquivo, const std::string& senha) {
    const auto bytes = LerArquivoDeCertificado(arquivo);
    // Declared ahead of the OpenSSL objects below, so that they are freed while it still exists.
    const TContextoLegado contexto;
    const TErrosOpenSsl erros;
    const TPonteiro<PKCS12, PKCS12_free> pacote(DeDer(d2i_PKCS12, bytes));
    if (!pacote) throw EkzrBraxError(Format("O arquivo %s não é um certificado PKCS#12 (.pfx ou .p12)", arquivo));

    EVP_PKEY* chaveLida = nullptr;
    X509* titularLido = nullptr;
    STACK_OF(X509)* outros = nullptr;
    const bool aberto = PKCS12_parse(pacote.get(), senha.c_str(), &chaveLida, &titularLido, &outros);
    // Owners take the results before any check, so that each throw below frees them.
    const TChavePrivada chave(chaveLida);
    const TX509 titular(titularLido);
    // sk_X509_shift gives null for an empty stack and for a null one, which ends the loop.
    std::vector<std::string> emissores;
    while (const TX509 emissor{sk_X509_shift(outros)}) emissores.push_back(ParaDer(i2d_X509, emissor.get()));
    sk_X509_free(outros);

    // Only a failed integrity check is put down to the password; other failures carry OpenSSL's
    // reason.
    if (!aberto && ERR_GET_REASON(ERR_peek_last_error()) == PKCS12_R_MAC_VERIFY_FAILURE) {
        throw EkzrBraxError(Format("A senha do certificado %s está incorreta", arquivo));
    }
    if (!aberto) throw EkzrBraxError(Format("Não foi possível abrir o certificado %s: %s", arquivo, erros.Motivo()));
    // PKCS12_parse also succeeds on a file without a key or without its certificate.
    if (!chave || !titular) {
        throw EkzrBraxError(Format("O arquivo %s não contém um certificado com a sua chave privada", arquivo));
    }
    return {ParaDer(i2d_PrivateKey, chave.get()), ParaDer(i2d_X509, titular.get()), std::move(emissores)};
}

TCertificado Abrir(const std::string& arquivo, const std::string& senha, std::string_view nome) {
    const TErrosOpenSsl erros;
    const auto conteudo = Decifrar(arquivo, senha);
    const auto lido = [&](auto* objeto) {
        if (!objeto) throw EkzrBraxError(Format("Não foi possível ler o certificado %s: %s", arquivo, erros.Motivo()));
        return objeto;
    };
    // Decifrar has returned, so this decodes in the thread's former context.
    TChavePrivada chave(lido(DeDer(d2i_AutoPrivateKey, conteudo.chave)));
    TX509 titular(lido(DeDer(d2i_X509, conteudo.titular)));
    TCadeia emissores;
    for (const auto& emissor : conteudo.emissores) emissores.emplace_back(lido(DeDer(d2i_X509, emissor)));
    return {nome, std::move(chave), std::move(titular), std::move(emissores), false};
}

}  // namespace

std::shared_ptr<const TCertificado> AbrirPkcs12(const std::string& arquivo, const std::string& senha,
                                                std::string_view nome) {
    // The length is given because a plain literal would end at its NUL. The separator keeps name
    // "ab" with password "c" apart from name "a" with password "bc".
    constexpr std::string_view kSeparador("\0", 1);
    return CacheSobreOpenSsl<TCertificado, kCertificadosAbertos>().Obter(
        Concatenar(arquivo, kSeparador, nome, kSeparador, senha), [&](TDependencias& dependencias) {
            dependencias.Adicionar(arquivo);
            return Abrir(arquivo, senha, nome);
        });
}

}  // namespace kzr
