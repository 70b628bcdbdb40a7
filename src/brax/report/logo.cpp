/*
 * Loads a logo through a cache, keyed by its full path. The first bytes decide whether LerPng or
 * LerJpeg fills in the TLogotipo. A PNG is decoded to RGB pixels and reduced when large, while a
 * JPEG is only walked for its size and keeps Pixels empty. A picture that can't be used ends in
 * Recusar, which throws with the path and the reason.
 */
#include "brax/report/logo.h"

#include <png.h>

#include <algorithm>

#include "brax/error.h"
#include "platform/file_cache.h"
#include "platform/format.h"
#include "platform/paths.h"

namespace kzr::relatorio {
namespace {

// Checked before the pixel buffer is allocated: at 3 bytes a pixel, it keeps that buffer to 75 MB.
constexpr uint64_t kMaximoDePixels = 25'000'000;
/// Over 300 dpi for a logo of 50 mm. Every pixel is compressed again for each PDF.
constexpr uint32_t kLadoSuficiente = 600;

[[noreturn]] void Recusar(std::string_view caminho, std::string_view motivo) {
    throw EkzrBraxError(Format("Não foi possível ler o logotipo %s: %s", caminho, motivo));
}

/// Replaces each square of `fator` pixels a side by their mean.
void Reduzir(TLogotipo& logotipo, uint32_t fator) {
    // The division drops the columns and rows that don't fill a square: a width of 1251 with a
    // factor of 2 gives 625 and ignores the last column.
    const uint32_t largura = logotipo.Largura / fator;
    const uint32_t altura = logotipo.Altura / fator;
    std::vector<uint64_t> somas(size_t{largura} * 3);
    std::string pixels;
    for (size_t y = 0; y < size_t{altura} * fator; ++y) {
        const char* linha = &logotipo.Pixels[y * logotipo.Largura * 3];
        // Adds each byte to the sum of its colour in the reduced pixel. With a factor of 2, byte 7
        // is the green of pixel 2, which falls in reduced pixel 1, so it goes to sum 4.
        for (size_t i = 0; i < somas.size() * fator; ++i)
            somas[i / 3 / fator * 3 + i % 3] += static_cast<uint8_t>(linha[i]);
        if ((y + 1) % fator != 0) continue;
        // Once `fator` rows are added, writes the means and resets the sums for the next band of
        // rows.
        for (auto& soma : somas) pixels += static_cast<char>(std::exchange(soma, 0) / fator / fator);
    }
    // The bytes of the file are kept as they were; only the pixels and the size shrink.
    logotipo = {largura, altura, std::move(logotipo.Arquivo), std::move(pixels)};
}

/// libharu's own PNG reader ends the process on a damaged file.
void LerPng(TLogotipo& logotipo, std::string_view caminho) {
    png_image png{.version = PNG_IMAGE_VERSION};
    // Frees what libpng holds on every way out, including the exceptions of Recusar.
    const std::unique_ptr<png_image, void (*)(png_image*)> dono(&png, png_image_free);
    if (!png_image_begin_read_from_memory(&png, logotipo.Arquivo.data(), logotipo.Arquivo.size())) {
        Recusar(caminho, png.message);
    }
    if (uint64_t{png.width} * png.height > kMaximoDePixels) Recusar(caminho, "a imagem é grande demais");
    // Must be set before PNG_IMAGE_SIZE, which depends on it. The format has no alpha, so
    // transparent parts are blended with the white given below.
    png.format = PNG_FORMAT_RGB;
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    logotipo.Largura = png.width;
    logotipo.Altura = png.height;
    logotipo.Pixels.resize(PNG_IMAGE_SIZE(png));
    const png_color branco{255, 255, 255};
    if (!png_image_finish_read(&png, &branco, logotipo.Pixels.data(), 0, nullptr)) Recusar(caminho, png.message);

    const auto [menor, maior] = std::minmax(png.width, png.height);
    // A picture of 3000 by 1000 has a factor of 5 and becomes 600 by 200; below 1200 on the longer
    // side it is left alone. The limit of `menor` keeps at least one pixel across a very thin
    // picture.
    if (const uint32_t fator = std::min(maior / kLadoSuficiente, menor); fator > 1) Reduzir(logotipo, fator);
}

/// Walks the segments up to the picture's data, taking the size from the frame header.
void LerJpeg(TLogotipo& logotipo, std::string_view caminho) {
    std::string_view resto = std::string_view(logotipo.Arquivo).substr(2);
    const auto numero = [&](size_t i) {
        return static_cast<uint8_t>(resto[i]) * 256U + static_cast<uint8_t>(resto[i + 1]);
    };
    // Ten bytes must remain, because the width is read from bytes 7 and 8.
    while (resto.size() > 9 && resto[0] == '\xFF' && resto[1] != '\xDA') {
        // Accepts baseline, extended and progressive frames. Other kinds leave the size at zero
        // and are refused below.
        if (numero(0) >= 0xFFC0 && numero(0) <= 0xFFC2) {
            logotipo.Altura = numero(5);
            logotipo.Largura = numero(7);
        }
        // The length of a segment counts its own two bytes but not the marker's, hence the 2. One
        // that runs past the end empties the rest, which is then refused.
        resto.remove_prefix(std::min<size_t>(2 + numero(2), resto.size()));
    }
    if (logotipo.Largura == 0 || logotipo.Altura == 0 || !resto.starts_with("\xFF\xDA") ||
        resto.rfind("\xFF\xD9") == resto.npos) {
        Recusar(caminho, "o JPEG está danificado ou é de um tipo que o PDF não aceita");
    }
}

}  // namespace

std::shared_ptr<const TLogotipo> CarregarLogotipo(std::string_view arquivo) {
    static TCacheDeArquivos<TLogotipo> logotipos(8);
    const auto caminho = CaminhoCompleto(arquivo);
    return logotipos.Obter(caminho, [&](TDependencias& dependencias) {
        dependencias.Adicionar(caminho);
        TLogotipo logotipo{.Arquivo = LerBytes(caminho)};
        if (logotipo.Arquivo.starts_with("\x89PNG")) {
            LerPng(logotipo, caminho);
        } else if (logotipo.Arquivo.starts_with("\xFF\xD8")) {
            LerJpeg(logotipo, caminho);
        } else {
            Recusar(caminho, "a imagem não é PNG nem JPEG");
        }
        return logotipo;
    });
}

}  // namespace kzr::relatorio
