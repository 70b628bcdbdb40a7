#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace kzr {

/// A value for `Format`: a text or an integer.
struct TValorFormat {
    TValorFormat(std::string_view texto) : valor(texto) {}
    TValorFormat(const std::string& texto) : valor(std::string_view(texto)) {}
    TValorFormat(const char* texto) : valor(std::string_view(texto)) {}
    TValorFormat(std::integral auto numero) : valor(static_cast<int64_t>(numero)) {}

    std::variant<std::string_view, int64_t> valor;
};

/// Fills a message or a template, which may come from a file: `%s` and `%d` take the values in order, `%2.2d` pads with
/// zeros and `%%` is a per cent sign. Values left over are ignored; a place without a value raises `EConvertError`.
std::string FormatLista(std::string_view formato, std::span<const TValorFormat> valores);

template <class... Valores>
std::string Format(std::string_view formato, const Valores&... valores) {
    return FormatLista(formato, std::array<TValorFormat, sizeof...(Valores)>{TValorFormat(valores)...});
}

}  // namespace kzr
