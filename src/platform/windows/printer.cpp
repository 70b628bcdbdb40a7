#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/desktop.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/windows/bitmap.h"
#include "platform/windows/win32.h"

// Windows has nothing that prints a PDF, so the sheets are drawn on the printer itself.
namespace kzr {
namespace {

using namespace relatorio;

[[noreturn]] void Falhar(std::string_view motivo) {
    throw EInOutError(Format("Não foi possível imprimir: %s", motivo));
}

void Exigir(bool certo, const std::wstring& impressora) {
    if (certo) return;
    const auto motivo = so::Motivo();
    Falhar(Format("impressora %s: %s", so::Estreito(impressora), motivo));
}

std::wstring ImpressoraPadrao() {
    wchar_t nome[1024];
    DWORD tamanho = std::size(nome);
    if (!GetDefaultPrinterW(nome, &tamanho)) Falhar("não há impressora padrão");
    return nome;
}

void EscolherPapel(DEVMODEW& modo, const TFolha& folha) {
    const auto [menor, maior] = std::minmax(folha.Largura, folha.Altura);
    modo.dmOrientation = folha.Largura > folha.Altura ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    modo.dmFields = (modo.dmFields | DM_ORIENTATION | DM_PAPERSIZE) & ~(DM_FORMNAME | DM_PAPERWIDTH | DM_PAPERLENGTH);
    if (std::lround(menor) == 210 && std::lround(maior) == 297) {
        modo.dmPaperSize = DMPAPER_A4;
    } else {
        modo.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
        modo.dmPaperSize = DMPAPER_USER;
        modo.dmPaperWidth = static_cast<short>(std::lround(menor * 10));
        modo.dmPaperLength = static_cast<short>(std::lround(maior * 10));
    }
}

/// The printer with the user's own preferences, but for the paper and the sides.
HDC AbrirImpressora(std::wstring nome, const TFolha& folha, TFrenteVerso frenteVerso) {
    HANDLE aberta = nullptr;
    Exigir(OpenPrinterW(nome.data(), &aberta, nullptr), nome);
    const auto impressora = so::Possuir(aberta, ClosePrinter);
    const auto propriedades = [&](DEVMODEW* modo, DWORD acao) {
        const LONG resposta = DocumentPropertiesW(nullptr, aberta, nome.data(), modo, modo, acao);
        Exigir(resposta > 0, nome);
        return resposta;
    };
    // The driver's own settings follow the structure.
    std::vector<DEVMODEW> modo(propriedades(nullptr, 0) / sizeof(DEVMODEW) + 1);
    propriedades(modo.data(), DM_OUT_BUFFER);

    constexpr short kLados[] = {DMDUP_SIMPLEX, DMDUP_VERTICAL, DMDUP_HORIZONTAL};
    EscolherPapel(modo[0], folha);
    modo[0].dmFields |= DM_COPIES | DM_DUPLEX;
    modo[0].dmCopies = 1;
    modo[0].dmDuplex = kLados[static_cast<int>(frenteVerso)];
    propriedades(modo.data(), DM_IN_BUFFER | DM_OUT_BUFFER);

    HDC contexto = CreateDCW(nullptr, nome.c_str(), nullptr, modo.data());
    Exigir(contexto, nome);
    return contexto;
}

/// Draws one sheet, in the printer's own dots. A failure shows when the page ends.
class TPagina {
public:
    TPagina(HDC contexto, const TImpresso& impresso, const TFolha& folha) : contexto_(contexto), impresso_(impresso) {
        const auto medida = [&](int qual) { return static_cast<float>(GetDeviceCaps(contexto, qual)); };
        escala_ = {medida(LOGPIXELSX) / 25.4F, medida(LOGPIXELSY) / 25.4F};
        margem_ = {medida(PHYSICALOFFSETX), medida(PHYSICALOFFSETY)};
        // On a smaller paper, such as Letter for A4, the sheet shrinks rather than lose its edge.
        const float reducao = std::min({1.0F, medida(PHYSICALWIDTH) / (folha.Largura * escala_.X),
                                        medida(PHYSICALHEIGHT) / (folha.Altura * escala_.Y)});
        escala_ = {escala_.X * reducao, escala_.Y * reducao};
    }

    void Desenhar(const TFolha& folha, const so::TBitmap& logotipo) const {
        Preencher(folha.Sombras, kCinzaDaSombra);
        Escrever(folha.Marcas, kCinzaDaMarca);
        for (const auto& lugar : folha.Logotipos) logotipo.Desenhar(contexto_, Area(lugar));
        Preencher(folha.Barras, 0);
        Riscar(folha.Separadores, kCinzaDoSeparador, false);
        Riscar(folha.Picotes, 0, true);
        Riscar(folha.Tracos, 0, false);
        Contornar(folha.Bordas);
        Escrever(folha.Textos, 0);
    }

private:
    static COLORREF Cor(float cinza) {
        const auto nivel = static_cast<BYTE>(std::lround(cinza * 255));
        return RGB(nivel, nivel, nivel);
    }

    LONG Pontos(float milimetros) const { return std::max(std::lround(milimetros * escala_.Y), 1L); }

    POINT Ponto(TPonto ponto) const {
        return {std::lround(ponto.X * escala_.X - margem_.X), std::lround(ponto.Y * escala_.Y - margem_.Y)};
    }

    RECT Area(const TRetangulo& retangulo) const {
        const auto inicio = Ponto({retangulo.X, retangulo.Y});
        const auto fim = Ponto({retangulo.X + retangulo.Largura, retangulo.Y + retangulo.Altura});
        return {inicio.x, inicio.y, fim.x, fim.y};
    }

    /// Draws with a new pen or font while the result lives.
    auto Usar(HGDIOBJ objeto) const {
        return so::Possuir(objeto, [this, anterior = SelectObject(contexto_, objeto)](HGDIOBJ usado) {
            SelectObject(contexto_, anterior);
            DeleteObject(usado);
        });
    }

    HPEN NovaCaneta(float cinza, bool picotada) const {
        const LOGBRUSH tinta{BS_SOLID, Cor(cinza), 0};
        const auto passo = static_cast<DWORD>(Pontos(kComprimentoDoPicote));
        const DWORD picote[] = {passo, passo};
        return ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER | (picotada ? PS_USERSTYLE : PS_SOLID),
                            Pontos(kEspessuraDoTraco), &tinta, picotada ? 2 : 0, picotada ? picote : nullptr);
    }

    void Preencher(const std::vector<TRetangulo>& retangulos, float cinza) const {
        const auto pincel = so::Possuir(CreateSolidBrush(Cor(cinza)), DeleteObject);
        for (const auto& retangulo : retangulos) {
            const RECT area = Area(retangulo);
            FillRect(contexto_, &area, pincel.get());
        }
    }

    void Riscar(const std::vector<TTraco>& tracos, float cinza, bool picotada) const {
        const auto caneta = Usar(NovaCaneta(cinza, picotada));
        for (const auto& [de, ate] : tracos) {
            const POINT pontas[] = {Ponto(de), Ponto(ate)};
            Polyline(contexto_, pontas, std::size(pontas));
        }
    }

    void Contornar(const std::vector<TRetangulo>& retangulos) const {
        const auto caneta = Usar(NovaCaneta(0, false));
        SelectObject(contexto_, GetStockObject(NULL_BRUSH));
        for (const auto& retangulo : retangulos) {
            const auto [esquerda, topo, direita, base] = Area(retangulo);
            Rectangle(contexto_, esquerda, topo, direita + 1, base + 1);
        }
    }

    /// Each character goes where the layout put it, whatever widths the font takes at this printer's resolution.
    std::vector<int> Avancos(const TEscrito& texto) const {
        const auto& larguras = impresso_.LargurasDosCaracteres(texto.Negrito);
        std::vector<int> avancos;
        float posicao = 0;
        for (const unsigned char caractere : texto.Texto) {
            const float anterior =
                std::exchange(posicao, posicao + larguras[caractere] * texto.Fonte / 1000 / kPontosPorMm * escala_.X);
            avancos.push_back(std::lround(posicao) - std::lround(anterior));
        }
        return avancos;
    }

    void Escrever(const std::vector<TEscrito>& textos, float cinza) const {
        SetBkMode(contexto_, TRANSPARENT);
        SetTextAlign(contexto_, TA_LEFT | TA_BASELINE);
        SetTextColor(contexto_, Cor(cinza));
        for (const auto& texto : textos) {
            const LONG angulo = std::lround(texto.Angulo * 10);
            const auto fonte =
                Usar(CreateFontW(-Pontos(texto.Fonte / kPontosPorMm), 0, angulo, angulo,
                                 texto.Negrito ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_ROMAN, L"Times New Roman"));
            const auto largo = so::Largo(DeWindows1252(texto.Texto));
            const auto [x, y] = Ponto(texto.Inicio);
            ExtTextOutW(contexto_, x, y, 0, nullptr, largo.data(), largo.size(), Avancos(texto).data());
        }
    }

    HDC contexto_;
    const TImpresso& impresso_;
    /// Dots in a millimetre, and dots between the paper's edge and the first that the printer reaches.
    TPonto escala_;
    TPonto margem_;
};

}  // namespace

void Imprimir(const TImpresso& impresso, const TOpcoesImpressao& opcoes) {
    if (impresso.Folhas.empty()) return;
    const auto logotipo = impresso.Logotipo ? so::TBitmap(*impresso.Logotipo) : so::TBitmap();
    const auto nome = opcoes.Impressora.empty() ? ImpressoraPadrao() : so::Largo(opcoes.Impressora);
    // Deleting the context abandons a document that has not ended.
    const auto contexto = so::Possuir(AbrirImpressora(nome, impresso.Folhas.front(), opcoes.FrenteVerso), DeleteDC);
    const DOCINFOW documento{.cbSize = sizeof documento, .lpszDocName = L"NF-e"};

    // Not every driver makes copies, or collates them. As a job of its own, each also starts on a new sheet of paper.
    for (int copia = 0; copia < opcoes.Copias; ++copia) {
        Exigir(StartDocW(contexto.get(), &documento) > 0, nome);
        for (const auto& folha : impresso.Folhas) {
            Exigir(StartPage(contexto.get()) > 0, nome);
            TPagina(contexto.get(), impresso, folha).Desenhar(folha, logotipo);
            Exigir(EndPage(contexto.get()) > 0, nome);
        }
        Exigir(EndDoc(contexto.get()) > 0, nome);
    }
}

}  // namespace kzr
