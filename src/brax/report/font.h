#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sheet.h"

namespace kzr::relatorio {

/// A UTF-8 text as the fonts take it: trimmed, in Windows-1252, with LF as its only control character.
std::string TextoImprimivel(std::string_view texto);

/// Times, plain or bold, at one size. It measures printable texts, in millimetres.
struct TFonte {
    float Pontos;
    bool Negrito;

    float AlturaDaLinha() const { return 1.13F * Pontos / kPontosPorMm; }
    /// From the top of a line to its baseline, with room for an accent over a capital.
    float Ascendente() const { return 0.9F * Pontos / kPontosPorMm; }

    float Largura(std::string_view linha) const;
    float MaiorPalavra(std::string_view texto) const;
    /// Breaks at line breaks and between words, and inside a word only when it is wider than a line.
    std::vector<std::string> Quebrar(std::string_view texto, float largura) const;
};

}  // namespace kzr::relatorio
