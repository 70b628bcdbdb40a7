/*
 * Draws finished sheets as the pages of a PDF with libharu and returns the file as bytes. The
 * logo, if there is one, is loaded first; then each sheet becomes a page, painted layer by layer
 * from its lists of shapes and texts, and saving comes last. Sheets measure millimetres from the
 * top and PDF measures points from the bottom, so coordinates are converted and flipped on the
 * way. The same document class also measures the two fonts for the layout.
 */
#include "brax/report/pdf.h"

#include <fmt/format.h>
#include <hpdf.h>

#include <cmath>
#include <numbers>

#include "brax/error.h"

namespace kzr::relatorio {
namespace {

const HPDF_BYTE* Bytes(const std::string& texto) { return reinterpret_cast<const HPDF_BYTE*>(texto.data()); }

/// libharu goes on after a failure, doing nothing; its first error is kept and raised by `Conferir`.
class TDocumento {
public:
    explicit TDocumento(HPDF_UINT compressao = HPDF_COMP_NONE) {
        if (!pdf_) throw std::bad_alloc();
        HPDF_SetCompressionMode(pdf_.get(), compressao);
        fontes_ = {HPDF_GetFont(pdf_.get(), "Times-Roman", "WinAnsiEncoding"),
                   HPDF_GetFont(pdf_.get(), "Times-Bold", "WinAnsiEncoding")};
        Conferir();
    }
    TDocumento(const TDocumento&) = delete;
    TDocumento& operator=(const TDocumento&) = delete;

    // Measures one-character strings, one for each code from the space up; the codes below it keep
    // a width of 0.
    std::array<uint16_t, 256> Larguras(bool negrito) const {
        std::array<uint16_t, 256> larguras{};
        for (size_t i = ' '; i < larguras.size(); ++i) {
            const HPDF_BYTE caractere[] = {static_cast<HPDF_BYTE>(i), 0};
            larguras[i] = static_cast<uint16_t>(HPDF_Font_TextWidth(fontes_[negrito], caractere, 1).width);
        }
        return larguras;
    }

    // Must come before `Acrescentar` for a sheet that shows the logo, since the page draws
    // `imagem_`. A JPEG goes in as the file stands; otherwise the pixels go in as RGB.
    void UsarLogotipo(const TLogotipo& logotipo) {
        imagem_ = logotipo.EhJpeg()
                      ? HPDF_LoadJpegImageFromMem(pdf_.get(), Bytes(logotipo.Arquivo), logotipo.Arquivo.size())
                      : HPDF_LoadRawImageFromMem(pdf_.get(), Bytes(logotipo.Pixels), logotipo.Largura, logotipo.Altura,
                                                 HPDF_CS_DEVICE_RGB, 8);
        Conferir("ler o logotipo");
    }

    // Later layers cover earlier ones, so the order of these calls is the stacking order: shadows
    // and watermark lie at the bottom, and the texts go over bars, lines and borders.
    void Acrescentar(const TFolha& folha) {
        pagina_ = HPDF_AddPage(pdf_.get());
        Conferir();
        altura_ = folha.Altura;
        HPDF_Page_SetWidth(pagina_, folha.Largura * kPontosPorMm);
        HPDF_Page_SetHeight(pagina_, folha.Altura * kPontosPorMm);
        HPDF_Page_Concat(pagina_, 1 / kEscala, 0, 0, 1 / kEscala, 0, 0);
        HPDF_Page_SetLineWidth(pagina_, Unidades(kEspessuraDoTraco));

        Preencher(folha.Sombras, kCinzaDaSombra);
        Escrever(folha.Marcas, kCinzaDaMarca);
        for (const auto& [x, y, largura, altura] : folha.Logotipos) {
            HPDF_Page_DrawImage(pagina_, imagem_, Unidades(x), DaBase(y + altura), Unidades(largura), Unidades(altura));
        }
        Preencher(folha.Barras, 0);
        Riscar(folha.Separadores, kCinzaDoSeparador);
        Picotar(folha.Picotes);
        Riscar(folha.Tracos, 0);
        // The borders are stroked in the black that `Riscar` has just set, which it does even for
        // an empty list.
        if (Contornar(folha.Bordas)) HPDF_Page_Stroke(pagina_);
        Escrever(folha.Textos, 0);
        Conferir();
    }

    std::string Salvar() {
        HPDF_SaveToStream(pdf_.get());
        Conferir();
        HPDF_UINT32 tamanho = HPDF_GetStreamSize(pdf_.get());
        std::string bytes(tamanho, '\0');
        HPDF_ReadFromStream(pdf_.get(), reinterpret_cast<HPDF_BYTE*>(bytes.data()), &tamanho);
        Conferir();
        return bytes;
    }

private:
    /// Pages are drawn in whole fractions of a point, which are short to write and so quick to compress.
    static constexpr float kEscala = 10;

    static float Unidades(float milimetros) { return std::round(milimetros * kPontosPorMm * kEscala); }
    float DaBase(float y) const { return Unidades(altura_ - y); }

    static void HPDF_STDCALL AnotarErro(HPDF_STATUS erro, HPDF_STATUS, void* primeiro) {
        if (auto& anotado = *static_cast<HPDF_STATUS*>(primeiro); anotado == HPDF_OK) anotado = erro;
    }

    void Conferir(std::string_view acao = "gerar o PDF") const {
        if (erro_ != HPDF_OK)
            throw EkzrBraxError(fmt::format("Não foi possível {}: erro {:#x} da libharu", acao, erro_));
    }

    /// Whether there is now a path to paint.
    bool Contornar(const std::vector<TRetangulo>& retangulos) {
        for (const auto& [x, y, largura, altura] : retangulos) {
            // Both edges are rounded and the size is their difference, so neighbours meet exactly.
            // With x and width both 10.4 units, the edges are 10 and 21 and the width is 11;
            // rounding the width by itself would give 10 and leave a gap before the next box at
            // 21. The height comes out negative, as the rectangle runs down from its top edge.
            HPDF_Page_Rectangle(pagina_, Unidades(x), DaBase(y), Unidades(x + largura) - Unidades(x),
                                DaBase(y + altura) - DaBase(y));
        }
        return !retangulos.empty();
    }

    void Preencher(const std::vector<TRetangulo>& retangulos, float cinza) {
        HPDF_Page_SetGrayFill(pagina_, cinza);
        // Painting without a path is an error in libharu, so an empty list sets the grey and no
        // more.
        if (Contornar(retangulos)) HPDF_Page_Fill(pagina_);
    }

    void Riscar(const std::vector<TTraco>& tracos, float cinza) {
        HPDF_Page_SetGrayStroke(pagina_, cinza);
        for (const auto& [de, ate] : tracos) {
            HPDF_Page_MoveTo(pagina_, Unidades(de.X), DaBase(de.Y));
            HPDF_Page_LineTo(pagina_, Unidades(ate.X), DaBase(ate.Y));
        }
        if (!tracos.empty()) HPDF_Page_Stroke(pagina_);
    }

    void Picotar(const std::vector<TTraco>& tracos) {
        const HPDF_UINT16 padrao[] = {static_cast<HPDF_UINT16>(Unidades(kComprimentoDoPicote))};
        // Restoring the state brings back solid lines and the earlier stroke grey for what is
        // drawn next.
        HPDF_Page_GSave(pagina_);
        HPDF_Page_SetDash(pagina_, padrao, 1, 0);
        Riscar(tracos, 0);
        HPDF_Page_GRestore(pagina_);
    }

    void Escrever(const std::vector<TEscrito>& textos, float cinza) {
        HPDF_Page_SetGrayFill(pagina_, cinza);
        HPDF_Page_BeginText(pagina_);
        const TEscrito* anterior = nullptr;
        for (const auto& texto : textos) {
            // The size goes in the text matrix, since libharu would refuse it in the page's small units.
            if (!anterior || anterior->Negrito != texto.Negrito)
                HPDF_Page_SetFontAndSize(pagina_, fontes_[texto.Negrito], 1);
            const float radianos = texto.Angulo * std::numbers::pi_v<float> / 180;
            // At 10 points and no angle the matrix gets 100 and 0, which the page scale turns back
            // into 10 points; at 90 degrees it gets 0 and 100, and the text runs upwards.
            const float cosseno = std::round(texto.Fonte * kEscala * std::cos(radianos));
            const float seno = std::round(texto.Fonte * kEscala * std::sin(radianos));
            HPDF_Page_SetTextMatrix(pagina_, cosseno, seno, -seno, cosseno, Unidades(texto.Inicio.X),
                                    DaBase(texto.Inicio.Y));
            HPDF_Page_ShowText(pagina_, texto.Texto.c_str());
            anterior = &texto;
        }
        HPDF_Page_EndText(pagina_);
    }

    // Must be declared before `pdf_`: libharu is given its address on creation and may write to it
    // until the document is freed.
    HPDF_STATUS erro_ = HPDF_OK;
    std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, decltype(&HPDF_Free)> pdf_{HPDF_New(AnotarErro, &erro_),
                                                                                HPDF_Free};
    /// Plain and bold.
    std::array<HPDF_Font, 2> fontes_{};
    HPDF_Image imagem_ = nullptr;
    HPDF_Page pagina_ = nullptr;
    float altura_ = 0;
};

}  // namespace

std::string GerarPdf(const std::vector<TFolha>& folhas, const TLogotipo* logotipo) {
    // Compressing a single sheet takes longer than making it, and saves some 12 KB.
    TDocumento documento(folhas.size() > 1 ? HPDF_COMP_ALL : HPDF_COMP_IMAGE);
    if (logotipo) documento.UsarLogotipo(*logotipo);
    for (const auto& folha : folhas) documento.Acrescentar(folha);
    return documento.Salvar();
}

// Measured on the first call, with a document that is then dropped; later calls return the same
// tables.
const std::array<uint16_t, 256>& LargurasDosCaracteres(bool negrito) {
    static const auto larguras = [] {
        const TDocumento documento;
        return std::array{documento.Larguras(false), documento.Larguras(true)};
    }();
    return larguras[negrito];
}

}  // namespace kzr::relatorio
