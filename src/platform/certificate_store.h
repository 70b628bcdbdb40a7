#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The operating system's own store of personal certificates: the user's, then the machine's. Only Windows has one.
// A certificate is named by its DER encoding, and a refusal raises `EInOutError` with the system's reason.
namespace kzr::so {

enum class TResumo { sha1, sha256, sha384, sha512 };

/// Gives the RSA signature (PKCS#1 v1.5) of a digest.
using TAssinador = std::function<std::string(TResumo algoritmo, std::string_view resumo)>;

struct TCertificadoAberto {
    /// The issuers that the system knows, from the nearest up, without the root.
    std::vector<std::string> Emissores;
    /// The key stays with the system, or on its card, and stays open while this lives.
    TAssinador Assinar;
};

/// Those that have a private key.
std::vector<std::string> ListarCertificados();
/// Without a PIN, the system asks the user for one when the key needs it.
TCertificadoAberto AbrirCertificado(std::string_view der, std::string_view pin);
/// The key is left where it is: a renewed certificate may share it.
void RemoverCertificado(std::string_view der);

}  // namespace kzr::so
