#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The certificate store: a folder of PKCS#12 files, each going by its file name without the extension, and after them
// the certificates that the operating system keeps.
namespace kzr {

struct TItemDoRepositorio {
    std::string Nome;
    /// One of the two: the file, or the certificate as the system has it.
    std::string Arquivo;
    std::string NoSistema;
};

std::vector<TItemDoRepositorio> ListarRepositorio();
/// The certificate of exactly that name or, failing that, of that name in another letter case.
std::optional<TItemDoRepositorio> AcharNoRepositorio(std::string_view nome);

}  // namespace kzr
