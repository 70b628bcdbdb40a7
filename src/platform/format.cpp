/*
 * Fills a template from left to right. FormatLista copies the text up to each per cent sign, takes
 * the width, the digits and the letter off the front of what remains, and uses up one value per
 * place. The type of the value, not the letter, decides how it is written.
 */
#include "platform/format.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/text.h"

namespace kzr {
namespace {

/// Takes the number of up to two digits that starts the text, 0 when there is none.
size_t TirarNumero(std::string_view& texto) {
    size_t numero = 0;
    // Two digits bound the padding to 99. A third one is left in the text and makes the place
    // invalid.
    for (int i = 0; i < 2 && !texto.empty() && EhDigito(texto.front()); ++i) {
        numero = numero * 10 + (texto.front() - '0');
        texto.remove_prefix(1);
    }
    return numero;
}

bool Tirar(std::string_view& texto, char c) {
    if (!texto.starts_with(c)) return false;
    texto.remove_prefix(1);
    return true;
}

}  // namespace

std::string FormatLista(std::string_view formato, std::span<const TValorFormat> valores) {
    std::string resultado;
    std::string_view resto = formato;
    for (size_t marca; (marca = resto.find('%')) != resto.npos;) {
        resultado += resto.substr(0, marca);
        resto.remove_prefix(marca + 1);
        if (Tirar(resto, '%')) {
            resultado += '%';
            continue;
        }
        const size_t largura = TirarNumero(resto);
        const size_t digitos = Tirar(resto, '.') ? TirarNumero(resto) : 0;
        if (!(Tirar(resto, 's') || Tirar(resto, 'd')) || valores.empty()) {
            throw EConvertError(Concatenar("Formato inválido ou sem argumento: ", Copiar(formato, 1, 80)));
        }
        if (const auto* numero = std::get_if<int64_t>(&valores.front().valor)) {
            std::string texto = std::to_string(*numero);
            const size_t sinal = *numero < 0 ? 1 : 0;
            // The zeros go after the sign and the blanks before it: -7 under "%5.3d" becomes
            // "-007" and then " -007". The std::min calls keep the unsigned differences from
            // wrapping when the text is already longer.
            texto.insert(sinal, digitos - std::min(digitos, texto.size() - sinal), '0');
            resultado.append(largura - std::min(largura, texto.size()), ' ').append(texto);
        } else {
            // Width and digits have no effect on a text.
            resultado += std::get<std::string_view>(valores.front().valor);
        }
        valores = valores.subspan(1);
    }
    resultado += resto;
    return resultado;
}

}  // namespace kzr
