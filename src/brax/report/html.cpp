/*
 * Writes finished sheets as a single HTML text, each one an inline SVG drawn in millimetres.
 * GerarHtml builds a page object, which opens the document and embeds the logo, then appends the
 * sheets in turn and closes the markup. The pieces go to the end of one string, so the order of
 * the calls is the order of the output. Within a sheet it is also the stacking order, since SVG
 * paints later elements over earlier ones.
 */
#include "brax/report/html.h"

#include <fmt/format.h>

#include <iterator>

#include "brax/gov_utils.h"
#include "brax/report/font.h"
#include "platform/encoding.h"
#include "platform/text.h"

namespace kzr::relatorio {
namespace {

// This is a format string, so the braces of the CSS are doubled. The paper size is that of the
// first sheet. The break rule applies to a sheet that follows another, so no blank page comes
// first.
constexpr std::string_view kInicio = R"(<!DOCTYPE html>
<html lang="pt-BR">
<head>
<meta charset="utf-8"/>
<meta name="viewport" content="width=device-width"/>
<title>Documento</title>
<style>
@page {{ size: {0:.2f}mm {1:.2f}mm; margin: 0 }}
body {{ margin: 0 }}
.folha {{ display: block; margin: auto; background: white; break-inside: avoid; stroke-width: {2} }}
.folha + .folha {{ break-before: page }}
text {{ font-family: "Times New Roman", Times, "Liberation Serif", serif; text-rendering: geometricPrecision; white-space: pre }}
@media screen {{ body {{ background: #ddd }} .folha {{ margin: 4mm auto; max-width: 100%; height: auto }} }}
</style>
</head>
<body>
)";

// Takes a grey from 0, black, to 1, white, and drops the fraction: 0.5 gives 127, which is
// #7f7f7f.
std::string Cor(float cinza) { return fmt::format("#{0:02x}{0:02x}{0:02x}", static_cast<int>(cinza * 255)); }

class TPaginaHtml {
public:
    TPaginaHtml(const TFolha& primeira, const TLogotipo* logotipo) {
        Escrever(kInicio, primeira.Largura, primeira.Altura, kEspessuraDoTraco);
        if (!logotipo) return;
        // The picture is embedded once as a symbol and the sheets refer to it by its id, so many
        // sheets don't repeat the base64.
        Escrever(R"(<svg width="0" height="0" style="position: absolute"><symbol id="logotipo" viewBox="0 0 {0} {1}">)"
                 R"(<image width="{0}" height="{1}" href="data:image/{2};base64,{3}"/></symbol></svg>)",
                 logotipo->Largura, logotipo->Altura, logotipo->EhJpeg() ? "jpeg" : "png",
                 TkzrGovUtils::CodificarBase64(logotipo->Arquivo));
    }

    void Acrescentar(const TFolha& folha) {
        // The viewBox repeats the size in millimetres, so one unit of the drawing is one
        // millimetre.
        Escrever("<svg class=\"folha\" width=\"{0:.2f}mm\" height=\"{1:.2f}mm\" viewBox=\"0 0 {0:.2f} {1:.2f}\">\n",
                 folha.Largura, folha.Altura);
        Retangulos(folha.Sombras, Cor(kCinzaDaSombra), "none");
        Textos(folha.Marcas, kCinzaDaMarca);
        for (const auto& [x, y, largura, altura] : folha.Logotipos) {
            Escrever(R"(<use href="#logotipo" x="{:.2f}" y="{:.2f}" width="{:.2f}" height="{:.2f}"/>)", x, y, largura,
                     altura);
        }
        Retangulos(folha.Barras, "black", "none");
        Tracos(folha.Separadores, kCinzaDoSeparador, 0);
        Tracos(folha.Picotes, 0, kComprimentoDoPicote);
        Tracos(folha.Tracos, 0, 0);
        Retangulos(folha.Bordas, "none", "black");
        Textos(folha.Textos, 0);
        html_ += "</svg>\n";
    }

    // Callable only on an rvalue, because it moves the text out of the object.
    std::string Fechar() && { return std::move(html_) + "</body>\n</html>\n"; }

private:
    template <class... Valores>
    void Escrever(fmt::format_string<Valores...> formato, Valores&&... valores) {
        fmt::format_to(std::back_inserter(html_), formato, std::forward<Valores>(valores)...);
    }

    // One path holds the whole list: 30 by 5 at (10, 20) becomes M10 20H40V25H10z, with two
    // decimals. An empty list gives an empty path, which draws nothing.
    void Retangulos(const std::vector<TRetangulo>& retangulos, std::string_view fundo, std::string_view borda) {
        Escrever(R"(<path fill="{}" stroke="{}" d=")", fundo, borda);
        for (const auto& [x, y, largura, altura] : retangulos) {
            Escrever("M{0:.2f} {1:.2f}H{2:.2f}V{3:.2f}H{0:.2f}z", x, y, x + largura, y + altura);
        }
        html_ += "\"/>\n";
    }

    // A `picote` of 0 gives a dash array of 0, which SVG draws as a solid line.
    void Tracos(const std::vector<TTraco>& tracos, float cinza, float picote) {
        Escrever(R"(<path stroke="{}" stroke-dasharray="{}" d=")", Cor(cinza), picote);
        for (const auto& [de, ate] : tracos) Escrever("M{:.2f} {:.2f}L{:.2f} {:.2f}", de.X, de.Y, ate.X, ate.Y);
        html_ += "\"/>\n";
    }

    /// Each is given its length, so that it stays in its box also where the browser has no Times.
    void Textos(const std::vector<TEscrito>& textos, float cinza) {
        Escrever("<g fill=\"{}\">\n", Cor(cinza));
        for (const auto& [texto, inicio, angulo, fonte, negrito] : textos) {
            Escrever(
                R"(<text x="{:.2f}" y="{:.2f}" font-size="{:.3f}" textLength="{:.2f}" lengthAdjust="spacingAndGlyphs")",
                inicio.X, inicio.Y, fonte / kPontosPorMm, TFonte{fonte, negrito}.Largura(texto));
            if (negrito) html_ += R"( font-weight="bold")";
            // The angles of the sheet grow counter-clockwise and those of SVG clockwise, hence the
            // minus sign. The turn is about the start of the text.
            if (angulo != 0) Escrever(" transform=\"rotate({:.2f} {:.2f} {:.2f})\"", -angulo, inicio.X, inicio.Y);
            Escrever(">{}</text>\n", EscaparHtml(DeWindows1252(texto)));
        }
        html_ += "</g>\n";
    }

    std::string html_;
};

}  // namespace

// The ampersand must be replaced first; otherwise the one in "&lt;" would be escaped again, as
// "&amp;lt;".
std::string EscaparHtml(std::string_view texto) { return Substituir(Substituir(texto, "&", "&amp;"), "<", "&lt;"); }

// `folhas` must not be empty, because its first sheet sets the paper size.
std::string GerarHtml(const std::vector<TFolha>& folhas, const TLogotipo* logotipo) {
    TPaginaHtml pagina(folhas.front(), logotipo);
    for (const auto& folha : folhas) pagina.Acrescentar(folha);
    return std::move(pagina).Fechar();
}

}  // namespace kzr::relatorio
