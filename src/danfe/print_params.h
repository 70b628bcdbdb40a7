#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kzr {

/// The print parameters: lines of key=value, whose keys ignore the letter case.
class TParametrosImpressao {
public:
    TParametrosImpressao() = default;
    explicit TParametrosImpressao(std::string_view texto);

    /// Empty when the key is absent.
    std::string_view Valor(std::string_view chave) const;
    /// Replaces the key's line, or adds one. A line break in the value becomes a blank, so that no value can bring a
    /// parameter of its own.
    void Definir(std::string_view chave, std::string_view valor);

    std::string Texto() const;

private:
    std::vector<std::pair<std::string, std::string>> linhas_;
};

}  // namespace kzr
