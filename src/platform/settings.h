#pragma once

#include <optional>
#include <string>

// The deployment settings that have no INI key. Each is an environment variable, read anew on every use and listed in
// docs/configuration.md. An address has no default: while it is empty, nothing is sent there.
namespace kzr::ajustes {

/// KZRNFE_HOME, or the folder of `so::ArquivoDaAplicacao`: the library's on Linux, the program's on Windows.
std::string DiretorioAplicacao();
/// KZRNFE_CA_FILE, or icp-brasil.pem in the application folder when it is there; else empty.
std::string ArquivoDeRaizes();
/// KZRNFE_CERT_STORE, or Certificados in the application folder.
std::string RepositorioDeCertificados();

/// KZRNFE_TELEMETRY_URL
std::string EnderecoTelemetria();
/// KZRNFE_SERVER_LISTS_URL: the folder that holds the two server-list archives.
std::string EnderecoListasDeServidores();
/// KZRNFE_VALIDATOR_URL
std::string EnderecoValidador();

/// KZRNFE_OAUTH_AUTH_URL and KZRNFE_OAUTH_TOKEN_URL, which replace the addresses of the e-mail account's provider.
std::string EnderecoAutorizacaoOAuth();
std::string EnderecoTokenOAuth();

/// KZRNFE_UPDATER_TIMEOUT: the milliseconds that the local updater's request may last, when it is a whole number above
/// 0; else nothing, and the request waits for the updater's answer as long as it takes.
std::optional<int> TimeOutDoAtualizador();

}  // namespace kzr::ajustes
