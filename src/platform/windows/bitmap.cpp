#include "platform/windows/bitmap.h"

#include <wincodec.h>

#include <algorithm>

#include "platform/error.h"
#include "platform/format.h"

namespace kzr::so {
namespace {

constexpr int64_t kMaximoDePixels = 25'000'000;

void Exigir(HRESULT resultado) {
    if (FAILED(resultado)) throw EInOutError(Format("Não foi possível ler o logotipo: %s", Motivo(resultado)));
}

/// The COM object that a call leaves in its last argument.
template <class Interface>
auto Criar(auto chamada) {
    Interface* objeto = nullptr;
    Exigir(chamada(&objeto));
    return Possuir(objeto, [](Interface* criado) { criado->Release(); });
}

/// The rows as red, green and blue bytes.
std::string DecodificarJpeg(const relatorio::TLogotipo& logotipo) {
    const TUsoDoCom com;
    const auto fabrica = Criar<IWICImagingFactory>([](auto nova) {
        return CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(nova));
    });
    const auto fluxo = Criar<IWICStream>([&](auto novo) { return fabrica->CreateStream(novo); });
    Exigir(fluxo->InitializeFromMemory(Bytes(logotipo.Arquivo.data()), logotipo.Arquivo.size()));
    const auto leitor = Criar<IWICBitmapDecoder>([&](auto novo) {
        return fabrica->CreateDecoderFromStream(fluxo.get(), nullptr, WICDecodeMetadataCacheOnDemand, novo);
    });
    const auto quadro = Criar<IWICBitmapFrameDecode>([&](auto novo) { return leitor->GetFrame(0, novo); });
    const auto imagem = Criar<IWICBitmapSource>(
        [&](auto nova) { return WICConvertBitmapSource(GUID_WICPixelFormat24bppRGB, quadro.get(), nova); });

    std::string pixels(size_t{logotipo.Largura} * logotipo.Altura * 3, '\0');
    Exigir(imagem->CopyPixels(nullptr, logotipo.Largura * 3, pixels.size(), Bytes(pixels.data())));
    return pixels;
}

}  // namespace

TBitmap::TBitmap(const relatorio::TLogotipo& logotipo) : largura_(logotipo.Largura), altura_(logotipo.Altura) {
    if (int64_t{largura_} * altura_ > kMaximoDePixels) Exigir(WINCODEC_ERR_IMAGESIZEOUTOFRANGE);
    const auto rgb = logotipo.EhJpeg() ? DecodificarJpeg(logotipo) : logotipo.Pixels;
    // Rows go from the bottom up, in blue, green and red, each filled up to a multiple of four bytes.
    const size_t passo = (largura_ * 3 + 3) / 4 * 4;
    pixels_.resize(passo * altura_);
    for (LONG y = 0; y < altura_; ++y) {
        for (LONG x = 0; x < largura_; ++x) {
            const char* pixel = &rgb[(y * largura_ + x) * 3];
            std::reverse_copy(pixel, pixel + 3, &pixels_[(altura_ - 1 - y) * passo + x * 3]);
        }
    }
}

void TBitmap::Desenhar(HDC contexto, const RECT& area) const {
    const BITMAPINFO formato{{sizeof(BITMAPINFOHEADER), largura_, altura_, 1, 24, BI_RGB}};
    SetStretchBltMode(contexto, HALFTONE);
    StretchDIBits(contexto, area.left, area.top, area.right - area.left, area.bottom - area.top, 0, 0, largura_,
                  altura_, pixels_.data(), &formato, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace kzr::so
