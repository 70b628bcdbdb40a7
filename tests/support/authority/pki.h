#pragma once

#include <ctime>
#include <string>
#include <string_view>

// A throw-away public-key infrastructure shaped like ICP-Brasil's: a root, an intermediate and what that one issues.
namespace kzr::testes {

inline constexpr char kCnpjEmitente[] = "11222333000181";
inline constexpr char kSenhaCertificado[] = "segredo";
inline constexpr std::time_t kUmDia = 24 * 60 * 60;

enum class TCifraPkcs12 { Aes256, TriploDes, Rc2De40Bits };

/// A certificate with its key, all in PEM.
struct TCredencial {
    /// The common name of the subject.
    std::string Nome;
    std::string Certificado;
    std::string Chave;
    /// The certificates between this one and the root.
    std::string Cadeia;

    /// The bytes of a .pfx file that holds the key, the certificate and the chain.
    std::string Pkcs12(const std::string& senha = kSenhaCertificado, TCifraPkcs12 cifra = TCifraPkcs12::Aes256) const;
};

struct TTitular {
    std::string Nome = "EMPRESA DE TESTE LTDA";
    std::string Cnpj = kCnpjEmitente;
    /// A moment in the past makes an expired certificate.
    std::time_t Vencimento = std::time(nullptr) + 365 * kUmDia;
};

/// Each object is a hierarchy of its own: to one, the certificates of another are a stranger's.
class TPki {
public:
    explicit TPki(const std::string& nome = "Teste");

    /// In PEM. A peer that trusts only this must be shown the chain.
    const std::string& Raiz() const { return raiz_.Certificado; }
    /// `nomes` as OpenSSL's subjectAltName takes them.
    TCredencial Servidor(std::string_view nomes = "IP:127.0.0.1,DNS:localhost") const;
    /// An A1 certificate, "<name>:<CNPJ>", with an RSA-2048 key. Holders of different CNPJs have different keys.
    TCredencial Cliente(const TTitular& titular = {}) const;

private:
    TCredencial raiz_;
    TCredencial intermediaria_;
};

}  // namespace kzr::testes
