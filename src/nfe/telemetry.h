#pragma once

#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/ini_file.h"

namespace kzr {

/// From 1 to 6; weeks run from Sunday to Saturday.
int SemanaDoMes(TDataHora data);

/// Counts in one INI file for each week. The first count of a week posts the files of the earlier ones, when there is
/// an address to post them to, and deletes each once it is posted.
struct TkzrTelemetria {
    std::string Diretorio;
    std::string_view Versao;
    std::string_view CnpjSoftwareHouse;
    std::string_view CnpjEmitente;

    void RegistrarUso(std::string_view contador) const;
    std::string NomeArquivoContador() const;
    /// Empty when the file holds no count.
    std::string MontarJson(const TIniFile& contadores) const;

private:
    /// Tells whether it was the week's first count.
    bool Contar(std::string_view contador, const std::string& arquivo) const;
    std::string Instalacao() const;
};

}  // namespace kzr
