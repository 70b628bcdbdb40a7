/*
 * Builds the folder in which a test issues invoices, edits its settings and finds its logs.
 */
#include "support/installation.h"

#include "platform/ini_file.h"

namespace kzr::testes {

TInstalacao::TInstalacao() : autoridade_({.Esquemas = HaReferencia() ? NaReferencia("schemas") : ""}) {
    autoridade_.Instalar(casa_.Caminho());
}

void TInstalacao::Configurar(std::string_view chave, std::string_view valor, std::string_view secao) const {
    auto ini = TIniFile::Abrir(ini_);
    ini.WriteString(secao, chave, valor);
    // Written at once, since the library reads the file on its own.
    ini.UpdateFile({.duravel = false});
}

// The folder is relative to the working directory.
std::string UltimoArquivoDeLog(std::string_view tipo) {
    const auto logs = ListarDiretorio("Log", "*" + std::string(tipo) + ".xml");
    return logs.empty() ? "" : logs.back();
}

}  // namespace kzr::testes
