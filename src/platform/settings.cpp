/*
 * Turns environment variables into folders, files, addresses and a time limit. An empty variable
 * counts as one that is not set. Paths come back in full, while addresses are passed on as they
 * stand.
 */
#include "platform/settings.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "platform/text.h"

namespace kzr::ajustes {

std::string DiretorioAplicacao() {
    // `CaminhoCompleto` would not do here: it puts a relative path under the application folder,
    // which is what is being sought.
    if (const auto casa = so::VariavelDeAmbiente("KZRNFE_HOME"); !casa.empty()) return CaminhoNoDiretorioAtual(casa);
    // Worked out once per process, unlike the variable above, which is looked up on each call.
    static const std::string padrao(ExtrairDiretorio(so::ArquivoDaAplicacao()));
    return padrao;
}

std::string ArquivoDeRaizes() {
    if (const auto arquivo = so::VariavelDeAmbiente("KZRNFE_CA_FILE"); !arquivo.empty())
        return CaminhoCompleto(arquivo);
    const auto padrao = CaminhoCompleto("icp-brasil.pem");
    return ArquivoExiste(padrao) ? padrao : "";
}

std::string RepositorioDeCertificados() {
    const auto diretorio = so::VariavelDeAmbiente("KZRNFE_CERT_STORE");
    return NormalizarDiretorio(diretorio.empty() ? "Certificados" : diretorio);
}

std::string EnderecoTelemetria() { return so::VariavelDeAmbiente("KZRNFE_TELEMETRY_URL"); }
std::string EnderecoListasDeServidores() { return so::VariavelDeAmbiente("KZRNFE_SERVER_LISTS_URL"); }
std::string EnderecoValidador() { return so::VariavelDeAmbiente("KZRNFE_VALIDATOR_URL"); }

std::string EnderecoAutorizacaoOAuth() { return so::VariavelDeAmbiente("KZRNFE_OAUTH_AUTH_URL"); }
std::string EnderecoTokenOAuth() { return so::VariavelDeAmbiente("KZRNFE_OAUTH_TOKEN_URL"); }

std::optional<int> TimeOutDoAtualizador() {
    const auto valor = ParaInteiro(so::VariavelDeAmbiente("KZRNFE_UPDATER_TIMEOUT"));
    // "5000" gives 5000; "0" and "-5" give nothing.
    return valor && *valor > 0 ? valor : std::nullopt;
}

}  // namespace kzr::ajustes
