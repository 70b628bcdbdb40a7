/*
 * Prepares text for printing and measures and breaks it with the character widths of the regular
 * or bold face. Measuring and breaking index those widths by Windows-1252 byte, so a text must go
 * through TextoImprimivel first.
 */
#include "brax/report/font.h"

#include <algorithm>

#include "brax/report/pdf.h"
#include "platform/encoding.h"
#include "platform/text.h"

namespace kzr::relatorio {
namespace {

/// So that a text fits the width that was measured for it, whatever the rounding.
constexpr float kTolerancia = 0.01F;

}  // namespace

std::string TextoImprimivel(std::string_view texto) {
    auto bytes = ParaWindows1252(Trim(texto));
    size_t tamanho = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        // Of "\r\n" the '\n' alone is kept, and a lone '\r' becomes one. Past the last character a
        // std::string reads as '\0', so a final '\r' needs no test.
        if (c == '\r' && bytes[i + 1] == '\n') continue;
        if (c == '\r' || c == '\n') {
            c = '\n';
        } else if (EhBranco(c) || c == '\xA0') {
            c = ' ';
        } else if (c == '\xAD') {
            c = '-';
        } else if (LargurasDosCaracteres(false)[static_cast<uint8_t>(c)] == 0) {
            c = '?';
        }
        bytes[tamanho++] = c;
    }
    bytes.resize(tamanho);
    return bytes;
}

float TFonte::Largura(std::string_view linha) const {
    const auto& larguras = LargurasDosCaracteres(Negrito);
    // Widths are thousandths of the font size: a sum of 5000 at 10 points is 50 points.
    size_t milesimos = 0;
    for (const char c : linha) milesimos += larguras[static_cast<uint8_t>(c)];
    return static_cast<float>(milesimos) * Pontos / 1000 / kPontosPorMm;
}

float TFonte::MaiorPalavra(std::string_view texto) const {
    float maior = 0;
    while (!texto.empty()) {
        const auto palavra = texto.substr(0, texto.find_first_of(" \n"));
        maior = std::max(maior, Largura(palavra));
        texto.remove_prefix(std::min(palavra.size() + 1, texto.size()));
    }
    return maior;
}

std::vector<std::string> TFonte::Quebrar(std::string_view texto, float largura) const {
    const auto& larguras = LargurasDosCaracteres(Negrito);
    const float limite = (largura + kTolerancia) * kPontosPorMm * 1000 / Pontos;
    std::vector<std::string> linhas;
    while (!texto.empty()) {
        size_t fim = 0;
        size_t ultimoBranco = 0;
        for (float usada = 0; fim < texto.size() && texto[fim] != '\n'; ++fim) {
            if (texto[fim] == ' ') ultimoBranco = fim;
            usada += larguras[static_cast<uint8_t>(texto[fim])];
            // A line takes at least one character, however narrow the width, or the outer loop
            // would never end. Without a space to break at, the word itself is split.
            if (usada > limite && fim > 0) {
                if (ultimoBranco > 0) fim = ultimoBranco;
                break;
            }
        }
        linhas.emplace_back(Trim(texto.substr(0, fim)));
        // The spaces at a break go, and then one line break at most, so "a\n\nb" keeps its empty
        // middle line and a break just before '\n' adds none.
        texto.remove_prefix(std::min(texto.find_first_not_of(' ', fim), texto.size()));
        if (texto.starts_with('\n')) texto.remove_prefix(1);
    }
    return linhas;
}

}  // namespace kzr::relatorio
