#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kzr::relatorio {

struct TLogotipo {
    /// In pixels.
    uint32_t Largura = 0;
    uint32_t Altura = 0;
    std::string Arquivo;
    /// Of a PNG: its rows as red, green and blue bytes, on white. A JPEG has none, since a PDF takes it as it is.
    std::string Pixels;

    bool EhJpeg() const { return Pixels.empty(); }
};

/// A PNG or a JPEG, whatever its name says. Decoded once for as long as the file stays the same.
std::shared_ptr<const TLogotipo> CarregarLogotipo(std::string_view arquivo);

}  // namespace kzr::relatorio
