#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "brax/crypto/openssl.h"
#include "platform/clock.h"

namespace kzr {

/// A certificate with its private key, ready to sign and to open connections.
struct TCertificado {
    /// Raises `EkzrBraxError` unless the key is an RSA key that belongs to the certificate. Without a name, it goes by
    /// its subject's common name.
    TCertificado(std::string_view nome, TChavePrivada chave, TX509 titular, TCadeia emissores, bool emToken);

    /// Raises `EkzrBraxError` outside the period of validity.
    void ExigirVigente() const;
    /// The RSA-SHA1 signature of the bytes.
    std::string Assinar(std::string_view bytes) const;

    TChavePrivada Chave;
    TX509 Titular;
    TCadeia Emissores;
    bool EmToken;
    /// The key cannot make the PSS signatures that TLS 1.3 demands.
    bool SomentePkcs1 = false;
    std::string Nome;
    /// The certificate as a signature carries it.
    std::string Base64;
    std::chrono::sys_seconds Inicio;
    std::chrono::sys_seconds Vencimento;
};

std::string NomeComum(const X509* certificado);
TDataHora HoraLocal(std::chrono::sys_seconds instante);
/// The file's bytes; one that cannot be read raises `EkzrBraxError`.
std::string LerArquivoDeCertificado(const std::string& arquivo);

/// The certificates of KZRNFE_CA_FILE: the same object for as long as the file stays the same, null without one.
std::shared_ptr<const TCadeia> RaizesAdicionais();

}  // namespace kzr
