#pragma once

#include <string>
#include <utility>
#include <vector>

#include "brax/report/expression.h"
#include "platform/file_cache.h"

namespace kzr::relatorio {

/// One line of a template, with the lines indented under it.
struct TComando {
    std::string Nome;
    /// The texts in double quotes, with their escapes still in them.
    std::vector<std::string> Textos;
    /// In the order written; the value is empty for a bare name.
    std::vector<std::pair<std::string, std::string>> Atributos;
    std::vector<TComando> Filhos;
    TOrigem Origem;
};

/// The lines of a template after its includes and its definitions have been put in their places.
std::vector<TComando> LerComandos(const std::string& arquivo, TDependencias& dependencias);

}  // namespace kzr::relatorio
