#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A finished sheet, which PDF, HTML and a printer show alike. Lengths are in millimetres from the top left corner.
namespace kzr::relatorio {

inline constexpr float kPontosPorMm = 72 / 25.4F;
inline constexpr float kEspessuraDoTraco = 0.15F;
inline constexpr float kComprimentoDoPicote = 1;
/// From black, 0, to white, 1.
inline constexpr float kCinzaDaSombra = 0.92F;
inline constexpr float kCinzaDaMarca = 0.87F;
inline constexpr float kCinzaDoSeparador = 0.65F;

struct TPonto {
    float X = 0;
    float Y = 0;
};

struct TRetangulo {
    float X = 0;
    float Y = 0;
    float Largura = 0;
    float Altura = 0;
};

struct TTraco {
    TPonto De;
    TPonto Ate;
};

struct TEscrito {
    /// In Windows-1252, without control characters.
    std::string Texto;
    /// On the baseline.
    TPonto Inicio;
    /// In degrees, counterclockwise.
    float Angulo = 0;
    /// In points.
    float Fonte = 0;
    bool Negrito = false;
};

struct TLogotipo {
    /// In pixels.
    uint32_t Largura = 0;
    uint32_t Altura = 0;
    std::string Arquivo;
    /// Of a PNG: its rows as red, green and blue bytes, on white. A JPEG has none, since a PDF takes it as it is.
    std::string Pixels;

    bool EhJpeg() const { return Pixels.empty(); }
};

/// The lists are in the order in which they are painted.
struct TFolha {
    float Largura = 0;
    float Altura = 0;

    std::vector<TRetangulo> Sombras;
    std::vector<TEscrito> Marcas;
    std::vector<TRetangulo> Logotipos;
    std::vector<TRetangulo> Barras;
    std::vector<TTraco> Separadores;
    std::vector<TTraco> Picotes;
    std::vector<TTraco> Tracos;
    std::vector<TRetangulo> Bordas;
    std::vector<TEscrito> Textos;
};

}  // namespace kzr::relatorio
