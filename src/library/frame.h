#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "kzrnfe.h"
#include "nfe/nfe.h"
#include "platform/host_call.h"
#include "platform/host_string.h"

// The frame that every exported function runs in: it clears the last error, makes and configures a component for this
// call alone, converts the result, and turns a failure into the last-error text and an exception for the host.
namespace kzr {

/// What reaches the host when an export fails.
enum class TAoFalhar {
    mesmaExcecao,
    /// An `EkzrNFeException` with the same message.
    novaExcecao,
};

/// Names the component that an export works on.
template <class Componente>
struct Com {
    TAoFalhar aoFalhar = TAoFalhar::mesmaExcecao;

    std::unique_ptr<Componente> Criar() const { return std::make_unique<Componente>(); }
};
inline constexpr Com<TkzrNFe> kNFe;
inline constexpr Com<TkzrNFe> kNFeNovaExcecao{TAoFalhar::novaExcecao};

/// The normal component for mode 1, that of the SCAN contingency for mode 2.
struct PorModo {
    explicit PorModo(int32_t valor) : modo(valor) {}

    int32_t modo;
    TAoFalhar aoFalhar = TAoFalhar::mesmaExcecao;

    std::unique_ptr<TkzrNFe> Criar() const;
};

/// A text argument; null is the empty text.
std::string Texto(const char16_t* argumento);
/// A list result: the items between "|", in double quotes where they need them.
std::string TextoDelimitado(const std::vector<std::string>& itens);

/// The calling thread's last-error text.
std::string& UltimoErro();
void UsarExcecoes(bool ligado);
/// To be called while `erro` is being handled: records it, and gives what the host is to catch, unless it has switched
/// exceptions off.
std::exception_ptr RegistrarFalha(const std::exception& erro, TAoFalhar aoFalhar);

/// Runs the whole work of an export. A `std::string` result becomes a text that the host owns.
template <class Acao>
auto Proteger(TAoFalhar aoFalhar, Acao&& acao) {
    constexpr bool kDaTexto = std::is_same_v<decltype(acao()), std::string>;
    using Resultado = std::conditional_t<kDaTexto, char16_t*, decltype(acao())>;
    UltimoErro().clear();
    // Until the settings name it, an error line of this call goes to the application folder.
    const TLogErroDaChamada logErro;
    std::exception_ptr falha;
    try {
        const TPontoFlutuantePadrao pontoFlutuante;
        if constexpr (kDaTexto) {
            return NovoTextoDoHost(acao());
        } else {
            return acao();
        }
    } catch (const std::exception& erro) {
        falha = RegistrarFalha(erro, aoFalhar);
    }
    if (falha) LancarAoHost(std::move(falha));
    return Resultado();
}

/// Runs `operacao` on a new component, configured from the INI file.
template <class Qual, class Operacao>
auto Exportar(const Qual& qual, const char16_t* ini, Operacao&& operacao) {
    return Proteger(qual.aoFalhar, [&] {
        const auto componente = qual.Criar();
        try {
            componente->LoadConfig(Texto(ini));
        } catch (...) {
            TLogErroDaChamada::Definir(componente->DiretorioLogErro());
            throw;
        }
        TLogErroDaChamada::Definir(componente->DiretorioLogErro());
        return operacao(*componente);
    });
}

/// Runs `operacao` on a new component with its default settings.
template <class Qual, class Operacao>
auto ExportarSemIni(const Qual& qual, Operacao&& operacao) {
    return Proteger(qual.aoFalhar, [&] {
        const auto componente = qual.Criar();
        TLogErroDaChamada::Definir(componente->DiretorioLogErro());
        return operacao(*componente);
    });
}

}  // namespace kzr
