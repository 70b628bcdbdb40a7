#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kzr {

/// The root of every exception of the library. Its class name is part of the last-error text and of the error logs.
class Exception : public std::runtime_error {
public:
    explicit Exception(std::string_view mensagem) : Exception("Exception", mensagem) {}

    const char* ClassName() const noexcept { return classe_; }

    /// In bytes. Messages quote outside texts in part; one that a path still filled with a whole document would go
    /// to the error log, and to the host, at every call.
    static constexpr size_t kMaiorMensagem = 32 * 1024;

protected:
    Exception(const char* classe, std::string_view mensagem)
        : std::runtime_error(Limitada(mensagem)), classe_(classe) {}

private:
    static std::string Limitada(std::string_view mensagem) {
        if (mensagem.size() <= kMaiorMensagem) return std::string(mensagem);
        size_t corte = kMaiorMensagem;
        while (corte > 0 && (static_cast<unsigned char>(mensagem[corte]) & 0xC0) == 0x80) --corte;
        return std::string(mensagem.substr(0, corte)) + "...";
    }

private:
    const char* classe_;
};

/// A text that is not the number, date or encoding asked for.
struct EConvertError : Exception {
    explicit EConvertError(std::string_view mensagem) : Exception("EConvertError", mensagem) {}
};

/// A file, folder or child process that the operating system refused.
struct EInOutError : Exception {
    explicit EInOutError(std::string_view mensagem) : Exception("EInOutError", mensagem) {}
};

/// The class name of any exception; those of the standard library go by the root's.
inline const char* NomeDaClasse(const std::exception& erro) noexcept {
    const auto* nosso = dynamic_cast<const Exception*>(&erro);
    return nosso ? nosso->ClassName() : "Exception";
}

}  // namespace kzr
