#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "kzrnfe.h"
#include "platform/encoding.h"

// Calls the built library as a host does, with UTF-8 texts on the test's side.
namespace kzr::testes {

/// Frees a text result.
inline std::string Recebido(char16_t* texto) {
    auto copia = texto ? DeUtf16(texto) : "";
    kzrLiberarTexto(texto);
    return copia;
}

/// A text argument, alive until the end of the call.
struct TArgumento {
    std::u16string texto;

    operator const char16_t*() const { return texto.c_str(); }
};

template <class Valor>
auto Argumento(const Valor& valor) {
    if constexpr (std::convertible_to<Valor, std::string_view> && !std::is_null_pointer_v<Valor>) {
        return TArgumento{ParaUtf16(valor)};
    } else {
        return valor;
    }
}

/// `Chamar(::ConsultarNF, chave, ini, 1)` gives the result as a `std::string`; other kinds of result pass unchanged.
template <class Resultado, class... Parametros, class... Valores>
auto Chamar(Resultado (*funcao)(Parametros...), const Valores&... valores) {
    if constexpr (std::is_same_v<Resultado, char16_t*>) {
        return Recebido(funcao(Argumento(valores)...));
    } else {
        return funcao(Argumento(valores)...);
    }
}

/// The last-error text after a call that throws; empty when it does not throw.
template <class Funcao, class... Valores>
std::string FalhaDe(Funcao funcao, const Valores&... valores) {
    try {
        Chamar(funcao, valores...);
    } catch (const std::exception&) {
        return Recebido(GetUltimoErro());
    }
    return {};
}

}  // namespace kzr::testes
