/*
 * Turns a document and its parameters into print settings and runs one action of the report
 * service on them. The public actions differ only in the member pointer they hand to `Executar`,
 * which calls `Preparar` and then that action. `Preparar` fills a data loader and the settings
 * from the same parameters, then finds the XML, the template and the data in that order, since
 * each step uses the one before. A standard exception from any step leaves `Executar` as one of
 * two exception types. The settings live in `brax_` and outlast the call, so what isn't written
 * again carries over.
 */
#include "danfe/danfe.h"

#include "danfe/invoice_data.h"
#include "danfe/other_documents.h"
#include "danfe/print_params.h"
#include "danfe/serializer.h"
#include "foundation/enum_texts.h"
#include "foundation/exceptions.h"
#include "foundation/xml_text.h"
#include "platform/decimal.h"
#include "platform/files.h"
#include "platform/text.h"

namespace kzr {
namespace {

// Ties a parameter's key to the field it fills, so a new option of a type that has a table needs
// one more row there and no new code.
template <class Tipo>
struct TParametro {
    std::string_view Chave;
    Tipo TkzrNFeDanfeDados::*Campo;
};

// These are assigned without a test: an empty value replaces whatever the field held by default.
constexpr TParametro<std::string> kTextos[] = {
    {"FraseContingencia", &TkzrNFeDanfeDados::FraseContingencia},
    {"FraseHomologacao", &TkzrNFeDanfeDados::FraseHomologacao},
    {"ProtocoloDPEC", &TkzrNFeDanfeDados::ProtocoloDPEC},
    {"DataHoraDPEC", &TkzrNFeDanfeDados::DataHoraDPEC},
    {"ProtocoloEPEC", &TkzrNFeDanfeDados::ProtocoloEPEC},
    {"DataHoraEPEC", &TkzrNFeDanfeDados::DataHoraEPEC},
    {"LineDelimiter", &TkzrNFeDanfeDados::LineDelimiter},
    {"ConfigTextoRodapeEsq", &TkzrNFeDanfeDados::ConfigTextoRodapeEsq},
    {"ConfigTextoRodapeDir", &TkzrNFeDanfeDados::ConfigTextoRodapeDir},
    {"EmailEmitente", &TkzrNFeDanfeDados::EmailEmitente},
};

// Unlike the texts, these keep the field's default when the value is empty.
constexpr TParametro<bool> kChaves[] = {
    {"ValidarRegrasNegocio", &TkzrNFeDanfeDados::ValidarRegrasNegocio},
    {"InfCplQuebrarLinhaAut", &TkzrNFeDanfeDados::InfCplQuebrarLinhaAut},
    {"ImprimirVolume", &TkzrNFeDanfeDados::ImprimirVolume},
    {"ImprimirDuplicata", &TkzrNFeDanfeDados::ImprimirDuplicata},
    {"ImprimirUnidadeTributada", &TkzrNFeDanfeDados::ImprimirUnidadeTributada},
    {"ImprimirObsCont", &TkzrNFeDanfeDados::ImprimirObsCont},
    {"ImprimirLocalRetiradaEntrega", &TkzrNFeDanfeDados::ImprimirLocalRetiradaEntrega},
    {"ImprimirVlrTotalDanfeSimplificado", &TkzrNFeDanfeDados::ImprimirVlrTotalDanfeSimplificado},
    {"ExibirAcrescimoEDesconto", &TkzrNFeDanfeDados::ExibirAcrescimoEDesconto},
    {"MensagemPartilhaAutomatica", &TkzrNFeDanfeDados::MensagemPartilhaAutomatica},
    {"MensagemFCP", &TkzrNFeDanfeDados::MensagemFCP},
    {"MensagemIcmsDesonerado", &TkzrNFeDanfeDados::MensagemIcmsDesonerado},
    {"MensagemIcmsMonofasico", &TkzrNFeDanfeDados::MensagemIcmsMonofasico},
};

// A number is tried first, and anything but zero is true: "0" gives false, "1" and "-1" give true.
// The two words match in either case, and other text raises an error that stops the action.
bool StrToBool(std::string_view texto) {
    if (const auto numero = TDecimal::TentarLer(texto)) return !numero->EhZero();
    if (IguaisSemCaixa(texto, "True")) return true;
    if (IguaisSemCaixa(texto, "False")) return false;
    throw EConvertError(Format("\"%s\" não é um valor lógico válido", Citar(texto)));
}

// Raised to capitals first so that the parameter may come in small letters. Both the data and the
// settings ask here, which keeps them in agreement.
TImprimirFrenteVersoKind FrenteVerso(const TParametrosImpressao& parametros) {
    return StrToImprimirFrenteVerso(Maiusculas(parametros.Valor("ImprimirFrenteVerso")));
}

void AplicarParametros(const TParametrosImpressao& parametros, TkzrNFeDanfeDados& dados) {
    for (const auto& [chave, campo] : kTextos) dados.*campo = parametros.Valor(chave);
    for (const auto& [chave, campo] : kChaves) {
        if (const auto valor = parametros.Valor(chave); !valor.empty()) dados.*campo = StrToBool(valor);
    }
    if (const auto colunas = parametros.Valor("InfCplMaxCol"); !colunas.empty()) dados.InfCplMaxCol = StrToInt(colunas);
    if (const auto linhas = parametros.Valor("InfCplMaxRow"); !linhas.empty()) dados.InfCplMaxRow = StrToInt(linhas);
    // Only "1" turns these two marks on. "True" doesn't, and a parameter left out turns them off,
    // whatever the default was.
    dados.ImprimirTarjaCancelada = parametros.Valor("ImprimirTarjaCancelada") == "1";
    dados.ImprimirTarjaDenegada = parametros.Valor("ImprimirTarjaDenegada") == "1";
    dados.ImprimirFrenteVerso = FrenteVerso(parametros);
}

void AplicarParametros(const TParametrosImpressao& parametros, IPrintSettings& impressao) {
    if (const auto copias = parametros.Valor("QtdeCopias"); !copias.empty()) impressao.QtdeCopias = StrToInt(copias);
    if (const auto destino = parametros.Valor("SalvarComo"); !destino.empty()) impressao.SalvarComo = destino;
    if (parametros.Valor("FormatoExportacao") == "2") impressao.FormatoExportacao = 2;
    // From here on the fields are written on every action, so nothing of an earlier printer or
    // logo remains.
    impressao.FrenteVerso = FrenteVerso(parametros);
    impressao.Impressora = parametros.Valor("Impressora");
    const auto logotipo = parametros.Valor("LogotipoEmitente");
    // A logo that can't be found is left out, and the report goes on without it; a template that
    // can't be found stops the action.
    impressao.LogotipoEmitente = ArquivoExiste(logotipo) ? logotipo : "";
}

/// A cancellation and a summary have no `tpImp`: their template comes as the portrait one.
std::string ObterArquivoRtm(const TParametrosImpressao& parametros, const TDocumentoImpresso& documento,
                            std::string_view diretorioLogErro) {
    // Only the value "2" picks landscape; any other, or none, falls to portrait.
    const auto modelo = parametros.Valor(documento.IsCCe()                 ? "ArquivoRtm"
                                         : documento.Valor("tpImp") == "2" ? "ModeloPaisagem"
                                                                           : "ModeloRetrato");
    if (EmBranco(modelo)) throw EkzrNFeReportException("Arquivo RTM não definido.", diretorioLogErro);
    auto arquivo = LocalizarSemCaixa(modelo);
    // The lookup may still give a path where there is no file, so the result is tested before use.
    if (!ArquivoExiste(arquivo)) {
        throw EkzrNFeReportException(Format("Arquivo RTM \"%s\" não encontrado.", arquivo), diretorioLogErro);
    }
    return arquivo;
}

// The order of the cases matters. With the cancelled mark on, a cancellation isn't loaded as one
// but goes on to the summary test and the invoices, where its events mark the invoices they name.
// The test for an empty text comes last, just before the invoices are read.
TkzrDataSet CarregarDados(std::string_view xml, const TDocumentoImpresso& documento, const TkzrNFeDanfeDados& dados,
                          std::string_view diretorioLogErro) {
    if (documento.IsCCe()) return CarregarCCe(xml, dados.LineDelimiter);
    if (!dados.ImprimirTarjaCancelada && documento.IsCancelamento()) return CarregarCancelamento(xml, diretorioLogErro);
    if (documento.IsResumo()) return CarregarResumo(xml);
    if (xml.empty()) throw EkzrNFeReportException("XML para impressão da Danfe está vazio.", diretorioLogErro);
    return dados.CarregarDados(documento.Documento());
}

}  // namespace

void TkzrNFeDanfe::Imprimir() { Executar(&TkzrBrax::Imprimir); }

void TkzrNFeDanfe::Visualizar() { Executar(&TkzrBrax::Visualizar); }

void TkzrNFeDanfe::Exportar() { Executar(&TkzrBrax::Exportar); }

void TkzrNFeDanfe::Editar() { Executar(&TkzrBrax::Editar); }

void TkzrNFeDanfe::Preparar() {
    const TParametrosImpressao parametros(Params);
    // The version must be settled before `Criar`, which picks the loader by it. It is stored in
    // the public field, so it also holds for later actions that bring no such parameter.
    if (const auto versao = parametros.Valor("VersaoManual"); !versao.empty()) {
        Versao = StrToVersaoManual(versao, DiretorioLogErro);
    }
    const auto dados = TkzrNFeDanfeDados::Criar(Versao);
    dados->DiretorioLogErro = DiretorioLogErro;
    AplicarParametros(parametros, *dados);

    auto& impressao = brax_.PrintSettings;
    AplicarParametros(parametros, impressao);
    impressao.Params = Params;
    impressao.ValidarSubreport = ValidarSubreport;
    // `XML` may be just a path, so the steps below read the loaded text from the settings and not
    // the field.
    impressao.XML = LerArquivoOuTexto(XML);
    const TDocumentoImpresso documento(impressao.XML);
    impressao.ArquivoRtm = ObterArquivoRtm(parametros, documento, DiretorioLogErro);
    // Comes last: when loading fails the action isn't run, though the settings above are already
    // changed.
    impressao.DadosJson = DatasetsToJson(CarregarDados(impressao.XML, documento, *dados, DiretorioLogErro));
}

// The handler covers preparation and action alike, and more specific exceptions come out as
// `EkzrException` with their message kept. That message belongs to `erro`, so the view is good
// only inside the handler.
void TkzrNFeDanfe::Executar(void (TkzrBrax::*acao)()) {
    try {
        Preparar();
        (brax_.*acao)();
    } catch (const std::exception& erro) {
        const std::string_view mensagem = erro.what();
        // The cause can be told only by the message, which must have both words in whatever case.
        // `Editar` is left out, so there the same message gives the general exception.
        if (acao != &TkzrBrax::Editar && ContemSemCaixa(mensagem, "subreport") &&
            ContemSemCaixa(mensagem, "datapipeline")) {
            throw EkzrPrintDataPipelineException(mensagem, DiretorioLogErro);
        }
        // The root writes no line of its own, yet it is what the host receives: the log names it as well.
        RegistrarErro("EkzrException", mensagem, DiretorioLogErro);
        throw EkzrException(mensagem, DiretorioLogErro);
    }
}

}  // namespace kzr
