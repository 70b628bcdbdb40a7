/*
 * Parses the parameter text into a list of pairs, looks keys up in it and writes it back in the
 * same order. Reading and changing go through one search, so both agree on which line a key means.
 */
#include "danfe/print_params.h"

#include <algorithm>

#include "platform/text.h"

namespace kzr {

namespace {

// Finds the first match, so of two lines with the same key the later one is never read or
// replaced.
auto AcharChave(auto& linhas, std::string_view chave) {
    return std::ranges::find_if(linhas, [&](const auto& linha) { return IguaisSemCaixa(linha.first, chave); });
}

}  // namespace

TParametrosImpressao::TParametrosImpressao(std::string_view texto) {
    for (const std::string_view linha : Linhas(texto)) {
        // Only the first equals sign separates: "a=b=c" gives the key "a" and the value "b=c". A
        // line without one is dropped.
        if (const size_t igual = linha.find('='); igual != linha.npos) {
            linhas_.emplace_back(linha.substr(0, igual), linha.substr(igual + 1));
        }
    }
}

std::string_view TParametrosImpressao::Valor(std::string_view chave) const {
    const auto linha = AcharChave(linhas_, chave);
    return linha == linhas_.end() ? std::string_view() : linha->second;
}

void TParametrosImpressao::Definir(std::string_view chave, std::string_view valor) {
    std::string texto(valor);
    std::ranges::replace_if(
        texto, [](char c) { return c == '\r' || c == '\n'; }, ' ');
    if (const auto linha = AcharChave(linhas_, chave); linha != linhas_.end()) {
        linha->second = std::move(texto);
    } else {
        linhas_.emplace_back(chave, std::move(texto));
    }
}

std::string TParametrosImpressao::Texto() const {
    std::string texto;
    for (const auto& [chave, valor] : linhas_) texto.append(chave).append("=").append(valor).append(kCrLf);
    return texto;
}

}  // namespace kzr
