/*
 * Turns the print settings into a laid-out report and sends it to a printer, the viewer or a file,
 * or opens its template in an editor. Printing, viewing and exporting load the logo first, lay out
 * the pages with it and then draw them. The four actions do their work inside one wrapper, which
 * gives callers a single kind of error for file failures.
 */
#include <algorithm>

#include "brax/brax.h"
#include "brax/preview.h"
#include "brax/report/html.h"
#include "brax/report/layout.h"
#include "brax/report/pdf.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr int kFormatoHtml = 2;
/// A report can be made again from its XML, so it need not wait for the disk.
constexpr TOpcoesGravacao kGravacao{.duravel = false};

// Null when no logo is set; layout and drawing receive that null as it is.
std::shared_ptr<const relatorio::TLogotipo> Logotipo(const IPrintSettings& ajustes) {
    return ajustes.LogotipoEmitente.empty() ? nullptr : relatorio::CarregarLogotipo(ajustes.LogotipoEmitente);
}

// The logo is held here because both calls get a bare pointer to it.
std::string Gerar(const IPrintSettings& ajustes, decltype(relatorio::GerarPdf)* formato) {
    const auto logotipo = Logotipo(ajustes);
    return formato(relatorio::Diagramar(ajustes, logotipo.get()), logotipo.get());
}

// Only I/O errors are translated; others pass through unchanged.
template <class Acao>
void ComErroDoServico(Acao acao) {
    try {
        acao();
    } catch (const EInOutError& erro) {
        throw EkzrBraxError(erro.what());
    }
}

}  // namespace

void TkzrBrax::Imprimir() {
    ComErroDoServico([&] {
        const auto logotipo = Logotipo(PrintSettings);
        const auto folhas = relatorio::Diagramar(PrintSettings, logotipo.get());
        // The qualifier is needed, since this method hides the function of the same name. The PDF
        // callback refers to local pages and logo, so it is valid only during this call. Settings
        // are brought into range: 0 copies become 1, and a duplex value of 5 becomes 2 before the
        // cast.
        kzr::Imprimir({folhas, logotipo.get(), relatorio::LargurasDosCaracteres,
                       [&] { return relatorio::GerarPdf(folhas, logotipo.get()); }},
                      {PrintSettings.Impressora, std::max(PrintSettings.QtdeCopias, 1),
                       static_cast<TFrenteVerso>(std::clamp(PrintSettings.FrenteVerso, 0, 2))});
    });
}

void TkzrBrax::Visualizar() {
    ComErroDoServico([&] { MostrarNoVisualizador(Gerar(PrintSettings, relatorio::GerarPdf), "pdf"); });
}

// The template is not parsed: a broken one is the one most in need of an editor.
void TkzrBrax::Editar() {
    ComErroDoServico([&] { AbrirNoEditor(LocalizarSemCaixa(PrintSettings.ArquivoRtm)); });
}

void TkzrBrax::Exportar() {
    if (EmBranco(PrintSettings.SalvarComo)) throw EkzrBraxError("O arquivo de destino da exportação não foi informado");
    ComErroDoServico([&] {
        const auto formato =
            PrintSettings.FormatoExportacao == kFormatoHtml ? relatorio::GerarHtml : relatorio::GerarPdf;
        // The document is complete before the save begins, so a failure in layout leaves the
        // destination untouched.
        SalvarArquivo(Gerar(PrintSettings, formato), PrintSettings.SalvarComo, kGravacao);
    });
}

}  // namespace kzr
