#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kzr::so {

struct TFimDePrograma {
    /// 0 for success; 128 and the signal's number when one ended it.
    int codigo = 0;
    std::string saida;
    std::string erros;
};

/// Runs a program of the PATH with these arguments, through no shell, and waits for its end. It inherits none of the
/// host's open files. Nothing when there is no such program.
std::optional<TFimDePrograma> ExecutarPrograma(std::vector<std::string> comando);

}  // namespace kzr::so
