#pragma once

#include "danfe/dataset.h"
#include "support/printable.h"

namespace kzr::testes {

/// The values of the fields named, with "|" between them.
inline std::string Campos(const TLinhaRelatorio& linha, std::string_view nomes) {
    std::vector<std::string> valores;
    for (const auto nome : Dividir(nomes, " ")) valores.push_back(linha.Valor(nome));
    return JuntarStrings("|", valores);
}

/// The same for every row, with "; " between the rows.
inline std::string Campos(const TkzrDataSet& tabela, std::string_view nomes) {
    std::vector<std::string> linhas;
    for (const auto& linha : tabela.Linhas) linhas.push_back(Campos(linha, nomes));
    return JuntarStrings("; ", linhas);
}

}  // namespace kzr::testes
