/*
 * Prints, shows, edits and exports invoices, cancellations, summaries and EPEC documents. Each
 * request starts as XML text or a file path, which is loaded and paired with parameters taken from
 * the settings; EscolherRelatorio then adjusts those to the kind of document, while the EPEC path
 * applies its model separately. The finished request goes to the one shared DANFE component, which
 * is loaded just before it acts. Folder printing reuses one set of parameters for all files and
 * logs the failure of a file instead of stopping.
 */
#include <map>
#include <vector>

#include "danfe/other_documents.h"
#include "danfe/versions.h"
#include "foundation/toolbox.h"
#include "nfe/nfe.h"
#include "platform/desktop.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

// Used where the caller has no say in the format: previews and folder exports.
constexpr int kFormatoPdf = 1;

}  // namespace

// Adjusts the parameters to what the XML turns out to be. They are taken by value, which lets the
// folder loop pass the same base set for each file without one document's stripes or models
// leaking into the next.
TPedidoDeImpressao TkzrNFe::EscolherRelatorio(std::string xml, std::string_view modelo,
                                              TParametrosImpressao parametros) const {
    const TDocumentoImpresso documento(xml);
    // Comes first because the branches below may replace the portrait model it sets.
    ChecarModeloDanfeSimplificado(parametros, modelo, documento);
    if (documento.IsNFeComCancelamento()) {
        // Invoice and cancellation arrive in one document here, and a mismatched pair must fail,
        // or the cancelled stripe would be printed on another invoice.
        if (!documento.CancelamentoConfere()) {
            Falhar<EkzrNFeReportException>("Os XMLs de envio e cancelamento informados não pertencem a mesma NF-e");
        }
        parametros.Definir("ImprimirTarjaCancelada", "1");
    } else if (documento.IsCancelamento()) {
        // A model named by the caller is already in ModeloRetrato by now, so the cancellation
        // model steps in just when none was given.
        if (modelo.empty()) parametros.Definir("ModeloRetrato", parametros.Valor("ModeloRetratoCancelamento"));
    } else if (documento.IsResumo()) {
        // Unlike the cancellation branch, this replaces the portrait model even if the caller
        // named one.
        parametros.Definir("ModeloRetrato", parametros.Valor("ModeloDanfeXmlResumo"));
    }
    // Stands outside the chain above, so the denied stripe can be combined with whichever branch
    // ran.
    if (documento.TemNotaDenegada()) parametros.Definir("ImprimirTarjaDenegada", "1");
    // The text is moved out last, after the final question to documento, which was built from it.
    return {std::move(xml), std::move(parametros)};
}

TPedidoDeImpressao TkzrNFe::PrepararDanfe(std::string_view xml, std::string_view modelo, bool semLogotipo) const {
    return EscolherRelatorio(CarregarXmlOuArquivo(xml), modelo, ObterParametrosDanfe(semLogotipo));
}

// The accents go as they would when the invoice is signed.
TPedidoDeImpressao TkzrNFe::PrepararPrevisao(std::string_view xml, std::string_view modelo) const {
    // The accents are removed before the document is examined, so the report is chosen from the
    // same text that is shown.
    auto pedido = EscolherRelatorio(RemoverAcentosCaracteres(CarregarXmlOuArquivo(xml), CaracteresRemoverAcentos),
                                    modelo, ObterParametrosDanfe());
    // Set after the report is chosen, on this request alone; the settings and later prints are not
    // affected.
    pedido.Parametros.Definir("ValidarRegrasNegocio", "0");
    return pedido;
}

// Checks the three inputs before loading anything, then adds the protocol and its date to the
// usual parameters. EscolherRelatorio is not used, so no stripe or model is chosen here and each
// caller applies its own model afterwards.
TPedidoDeImpressao TkzrNFe::PrepararEPEC(std::string_view xml, std::string_view protocolo,
                                         std::string_view dataHora) const {
    if (protocolo.empty()) Falhar<EkzrCheckParams>("Número de Protocolo do EPEC não foi informado");
    if (dataHora.empty()) Falhar<EkzrCheckParams>("Data Hora do EPEC não foi informado");
    if (xml.empty()) Falhar<EkzrCheckParams>("O XML informado de EPEC está vazio");
    auto nota = CarregarXmlOuArquivo(xml);
    if (!TDocumentoImpresso(nota).Raiz().Achar("infNFe")) Falhar<EkzrCheckParams>("O XML informado de EPEC é inválido");

    auto parametros = ObterParametrosDanfe();
    parametros.Definir("ProtocoloEPEC", protocolo);
    parametros.Definir("DataHoraEPEC", dataHora);
    return {std::move(nota), std::move(parametros)};
}

void TkzrNFe::ImprimirDanfe(std::string_view xml, std::string_view modelo, std::string_view impressora) {
    Operacao("ImprimirDanfe", [&] { ImprimirEm(PrepararDanfe(xml, modelo), impressora); });
}

void TkzrNFe::VisualizarDanfe(std::string_view xml, std::string_view modelo) {
    // PrepararDanfe finishes before DanfeCom touches the shared component, so an XML that fails to
    // load leaves the previous request in place.
    Operacao("VisualizarDanfe", [&] { DanfeCom(PrepararDanfe(xml, modelo)).Visualizar(); });
}

void TkzrNFe::EditarModeloDanfe(std::string_view xml, std::string_view modelo) {
    Operacao("EditarModeloDanfe", [&] { DanfeCom(PrepararDanfe(xml, modelo)).Editar(); });
}

void TkzrNFe::ExportarDanfe(std::string_view xml, std::string_view modelo, int formato, std::string_view arquivo,
                            bool semLogotipo) {
    RegistrarTelemetria("ExportarDANFE");
    // The usage above is recorded as "ExportarDANFE" and failures as "ExportarDanfe"; keep the
    // difference in letter case in mind when matching the two.
    ContarFalha("ExportarDanfe",
                [&] { ExportarOuPerguntar(PrepararDanfe(xml, modelo, semLogotipo), formato, arquivo); });
}

void TkzrNFe::PreverDanfe(std::string_view xml, std::string_view modelo) {
    Operacao("PreverDANFE", [&] { DanfeCom(PrepararPrevisao(xml, modelo)).Visualizar(); });
}

void TkzrNFe::ExportarPreverDanfe(std::string_view xml, std::string_view modelo, std::string_view arquivo) {
    Operacao("ExportarPreverDanfe", [&] {
        // Both the preparation and the export run inside, so an error from either carries the
        // prefix.
        ComPrefixo<EkzrNFeExportarPreverDanfeException>("Falha ao Exportar o PDF de previsão: ", [&] {
            ExportarOuPerguntar(PrepararPrevisao(xml, modelo), kFormatoPdf, arquivo);
        });
    });
}

// An empty file name opens the dialog, and an empty answer from it ends the call with no export
// and no error. The request is already prepared by then, so a bad XML fails before the user is
// asked for a destination.
void TkzrNFe::ExportarOuPerguntar(TPedidoDeImpressao pedido, int formato, std::string_view arquivo) {
    const auto destino = arquivo.empty() ? EscolherArquivoPdf() : std::string(arquivo);
    if (!destino.empty()) ExportarPara(std::move(pedido), formato, destino);
}

void TkzrNFe::ImprimirDanfeXmlDiretorio(std::string_view diretorio, std::string_view modelo,
                                        std::string_view diretorioPdf, std::string_view impressora) {
    Operacao("ImprimirDanfeXmlDiretorio", [&] {
        const auto parametros = ObterParametrosDanfe();
        // Thrown outside the loop below, so a bad output folder ends the whole call before any
        // file is handled.
        if (!diretorioPdf.empty() && !DiretorioExiste(diretorioPdf)) Falhar("Diretório inválido ou inexistente.");

        const auto arquivos = ListarArquivos(diretorio, "*.xml", true, DiretorioLogErro());
        // The extension goes in any letter case, or the PDF could take the place of its own "NOTA.XML".
        const auto pdfDe = [&](std::string_view arquivo) {
            // Cuts at the last dot, so "nota.1.xml" becomes "nota.1.pdf".
            const auto nome = ExtrairNomeArquivo(arquivo);
            return ArquivoNoDiretorio(diretorioPdf, Concatenar(nome.substr(0, nome.rfind('.')), ".pdf"));
        };
        // Files of one name in two subfolders would write one PDF, the second in place of the first: neither is
        // written. Names are told apart as a folder of Windows tells them.
        std::map<std::string, std::vector<std::string>> origens;
        // Filled completely before the first export; counting during the loop would let the first
        // of two clashing files be written. "A\nota.xml" and "B\NOTA.XML" share one lower-case key
        // with two entries, so both are refused.
        if (!diretorioPdf.empty()) {
            for (const auto& arquivo : arquivos) origens[Minusculas(pdfDe(arquivo))].push_back(arquivo);
        }

        for (const auto& arquivo : arquivos) {
            try {
                // The file may have gone since the listing, and CarregarXmlOuArquivo also accepts
                // plain XML text, so the path could otherwise be taken for content.
                if (!ArquivoExiste(arquivo)) Falhar("Arquivo inválido ou inexistente.");
                auto pedido = EscolherRelatorio(CarregarXmlOuArquivo(arquivo), modelo, parametros);
                if (diretorioPdf.empty()) {
                    ImprimirEm(std::move(pedido), impressora);
                    continue;
                }
                const auto pdf = pdfDe(arquivo);
                // The key is built exactly as in the first pass, so the entry is already there and
                // lists this file too.
                if (const auto& mesmoPdf = origens[Minusculas(pdf)]; mesmoPdf.size() > 1) {
                    Falhar("O PDF %s seria gerado por mais de um arquivo: %s", pdf, JuntarStrings(", ", mesmoPdf));
                }
                ExportarPara(std::move(pedido), kFormatoPdf, pdf);
            } catch (const std::exception& erro) {
                // One bad file must not stop the rest, so its error goes to the log and the loop
                // goes on. The caller gets no exception for it.
                RegistrarErro("EkzrNFeException", Format("Arquivo %s com problema(s): %s", arquivo, erro.what()),
                              DiretorioLogErro());
            }
        }
    });
}

void TkzrNFe::ImprimirEPEC(std::string_view xml, std::string_view protocolo, std::string_view dataHora,
                           std::string_view modelo, std::string_view impressora) {
    Operacao("ImprimirEPEC", [&] {
        auto pedido = PrepararEPEC(xml, protocolo, dataHora);
        DefinirModelo(pedido.Parametros, modelo);
        ImprimirEm(std::move(pedido), impressora);
    });
}

void TkzrNFe::VisualizarEPEC(std::string_view xml, std::string_view protocolo, std::string_view dataHora,
                             std::string_view modelo) {
    Operacao("VisualizarEPEC", [&] {
        auto pedido = PrepararEPEC(xml, protocolo, dataHora);
        // PrepararEPEC leaves the model open, so it is settled here, while pedido still owns its
        // XML; the move comes after.
        ChecarModeloDanfeSimplificado(pedido.Parametros, modelo, TDocumentoImpresso(pedido.Xml));
        DanfeCom(std::move(pedido)).Visualizar();
    });
}

void TkzrNFe::ExportarEPEC(std::string_view xml, std::string_view protocolo, std::string_view dataHora,
                           std::string_view modelo, int formato, std::string_view arquivo) {
    Operacao("ExportarEPEC", [&] {
        auto pedido = PrepararEPEC(xml, protocolo, dataHora);
        ChecarModeloDanfeSimplificado(pedido.Parametros, modelo, TDocumentoImpresso(pedido.Xml));
        ExportarOuPerguntar(std::move(pedido), formato, arquivo);
    });
}

std::string TkzrNFe::CalcularCodigoBarrasNFeOffline(std::string_view xml) {
    return TkzrNFeDanfeDados30().CalcularCodigoBarras(xml);
}

}  // namespace kzr
