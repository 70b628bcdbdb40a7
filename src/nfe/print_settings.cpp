// What every component that prints needs: its DANFE component, and its settings as print parameters.

#include "foundation/enum_texts.h"
#include "foundation/xml_text.h"
#include "nfe/custom_nfe.h"
#include "platform/files.h"
#include "platform/text.h"

namespace kzr {
namespace {

// Ties a parameter key to a pointer to the TDanfeSettings member that holds its value, so one loop
// can copy a whole group of settings of one type. The key is a view and owns nothing, so rows must
// use text that outlives the table, such as literals.
template <class Tipo>
struct TAjuste {
    std::string_view Chave;
    Tipo TDanfeSettings::*Campo;
};

// Copied as they stand, empty ones included. A new text setting needs just a row here, because
// ObterParametrosDanfe walks the table.
constexpr TAjuste<std::string> kTextos[] = {
    {"FraseContingencia", &TDanfeSettings::FraseContingencia},
    {"FraseHomologacao", &TDanfeSettings::FraseHomologacao},
    {"LineDelimiter", &TDanfeSettings::LineDelimiter},
    {"ModeloRTMCCe", &TDanfeSettings::ModeloRTMCCe},
    {"ConfigTextoRodapeEsq", &TDanfeSettings::ConfigTextoRodapeEsq},
    {"ConfigTextoRodapeDir", &TDanfeSettings::ConfigTextoRodapeDir},
    {"EmailEmitente", &TDanfeSettings::EmailEmitente},
};

// Same scheme for switches, which ObterParametrosDanfe turns into "-1" or "0".
constexpr TAjuste<bool> kLogicos[] = {
    {"InfCplQuebrarLinhaAut", &TDanfeSettings::InfCplQuebrarLinhaAut},
    {"ImprimirVolume", &TDanfeSettings::ImprimirVolume},
    {"ImprimirDuplicata", &TDanfeSettings::ImprimirDuplicata},
    {"ImprimirUnidadeTributada", &TDanfeSettings::ImprimirUnidadeTributada},
    {"ImprimirObsCont", &TDanfeSettings::ImprimirObsCont},
    {"ImprimirLocalRetiradaEntrega", &TDanfeSettings::ImprimirLocalRetiradaEntrega},
    {"ImprimirVlrTotalDanfeSimplificado", &TDanfeSettings::ImprimirVlrTotalDanfeSimplificado},
    {"ExibirAcrescimoEDesconto", &TDanfeSettings::ExibirAcrescimoEDesconto},
    {"MensagemPartilhaAutomatica", &TDanfeSettings::MensagemPartilhaAutomatica},
    {"MensagemFCP", &TDanfeSettings::MensagemFCP},
    {"MensagemIcmsDesonerado", &TDanfeSettings::MensagemIcmsDesonerado},
    {"MensagemIcmsMonofasico", &TDanfeSettings::MensagemIcmsMonofasico},
};

// Adds to the key and member what is needed to find the model file. The inherited part is an
// aggregate base, hence the inner braces around the first two values of each row in kModelos.
struct TModelo : TAjuste<std::string> {
    std::string_view Descricao;
    // Passed along as the fallback when the settings name a model; Descricao and this field play
    // no part when the setting is empty.
    std::string_view Padrao;
    /// How the message names it when none is configured and the shipped one is missing.
    std::string_view DescricaoDoPadrao;
    // The file asked for when the setting is empty. It takes Padrao unless a row gives its own, so
    // the cancellation row ends up with "RetratoCanc.rtm" while the portrait row asks for
    // "Retrato.rtm". It must stay declared after Padrao, which has to be initialized first.
    std::string_view NomeDoPadrao = Padrao;
};

constexpr TModelo kModelos[] = {
    {{"ModeloRetrato", &TDanfeSettings::ModeloRetrato},
     "Modelo Retrato",
     "retrato.rtm",
     "modelo Retrato",
     "Retrato.rtm"},
    {{"ModeloPaisagem", &TDanfeSettings::ModeloPaisagem},
     "Modelo Paisagem",
     "paisagem.rtm",
     "modelo Paisagem",
     "Paisagem.rtm"},
    {{"ModeloRetratoCancelamento", &TDanfeSettings::ModeloRetratoCancelamento},
     "Modelo Cancelamento",
     "RetratoCanc.rtm",
     "ModeloRetratoCancelamento"},
    {{"ModeloDanfeXmlResumo", &TDanfeSettings::ModeloDanfeXmlResumo},
     "Modelo Resumo",
     "resumo.rtm",
     "ModeloDanfeXmlResumo"},
};

}  // namespace

// Refreshes the single danfe_ member from the current settings at each call, so a version or log
// folder changed since the last print still takes effect. XML and Params are left as they were;
// DanfeCom replaces those.
TkzrNFeDanfe& TkzrCustomNFe::GetDanfe() {
    danfe_.Versao = versaoManual_;
    danfe_.DiretorioLogErro = DiretorioLogErro();
    danfe_.ValidarSubreport = ValidarSubreport;
    return danfe_;
}

// Builds a fresh set of parameters from the settings at the moment of the call. Callers then
// override single keys, so document rules and explicit models must be applied after this, not
// before.
TParametrosImpressao TkzrCustomNFe::ObterParametrosDanfe(bool semLogotipo) const {
    TParametrosImpressao parametros;
    parametros.Definir("Versao", VersaoManualToStr(versaoManual_));
    parametros.Definir("VersaoManual", VersaoManualToStr(versaoManual_));
    parametros.Definir("QtdeCopias", std::to_string(DanfeSettings.QtdeCopias));
    parametros.Definir("InfCplMaxCol", std::to_string(DanfeSettings.InfCplMaxCol));
    parametros.Definir("InfCplMaxRow", std::to_string(DanfeSettings.InfCplMaxRow));
    parametros.Definir("ImprimirFrenteVerso", ImprimirFrenteVersoToStr(DanfeSettings.ImprimirFrenteVerso));
    // Leaves the logo out of this one set of parameters without touching the stored setting.
    parametros.Definir("LogotipoEmitente", semLogotipo ? "" : DanfeSettings.LogotipoEmitente);
    for (const auto& [chave, campo] : kTextos) parametros.Definir(chave, DanfeSettings.*campo);
    for (const auto& [chave, campo] : kLogicos) parametros.Definir(chave, DanfeSettings.*campo ? "-1" : "0");
    for (const auto& modelo : kModelos) {
        const auto& nome = DanfeSettings.*modelo.Campo;
        // An empty setting asks for the shipped file with no fallback: ModeloRetrato unset looks
        // up "Retrato.rtm" as "modelo Retrato". With "meu.rtm" configured, that name is looked up
        // as "Modelo Retrato" with "retrato.rtm" as fallback. All four models are resolved here,
        // before the kind of document is known.
        parametros.Definir(modelo.Chave, nome.empty()
                                             ? ObterArquivoModelo(modelo.DescricaoDoPadrao, modelo.NomeDoPadrao, {})
                                             : ObterArquivoModelo(modelo.Descricao, nome, modelo.Padrao));
    }
    return parametros;
}

// An empty name keeps the models already in the parameters. Otherwise both orientations receive
// the same file, so the choice holds for either one.
void TkzrCustomNFe::DefinirModelo(TParametrosImpressao& parametros, std::string_view modelo) {
    if (modelo.empty()) return;
    parametros.Definir("ModeloRetrato", modelo);
    parametros.Definir("ModeloPaisagem", modelo);
}

void TkzrCustomNFe::ChecarModeloDanfeSimplificado(TParametrosImpressao& parametros, std::string_view modelo,
                                                  const TDocumentoImpresso& documento) const {
    // Runs before any model is set, and even when the caller names one: with DanfeSimplificado on,
    // a document whose tpEmis is "9" stops here.
    if (DanfeSimplificado && !EhUmDe(documento.Valor("tpEmis"), {"1", "3"})) {
        Falhar("Uso do Modelo RTM Danfe Simplificado apenas para NFe em modo Normal ou Scan.");
    }
    // A model named by the caller wins over the simplified one; with both absent, DefinirModelo
    // changes nothing.
    if (!DanfeSimplificado || !modelo.empty()) return DefinirModelo(parametros, modelo);
    parametros.Definir("ModeloRetrato", DanfeSettings.ModeloDanfeSimplificado);
    parametros.Definir("ModeloPaisagem", DanfeSettings.ModeloDanfeSimplificado);
}

std::string TkzrCustomNFe::CarregarXmlOuArquivo(std::string_view xml) {
    return TkzrGovUtils::NormalizarXml(TkzrGovUtils::TratarXml(LerArquivoOuTexto(xml)));
}

// Loads the request into the shared component, replacing the previous one, so the caller must
// print, show or export before another request is loaded. Parameters are turned into text here,
// and keys defined afterwards would not reach the component.
TkzrNFeDanfe& TkzrCustomNFe::DanfeCom(TPedidoDeImpressao pedido) {
    auto& danfe = GetDanfe();
    danfe.XML = std::move(pedido.Xml);
    danfe.Params = pedido.Parametros.Texto();
    return danfe;
}

void TkzrCustomNFe::ImprimirEm(TPedidoDeImpressao pedido, std::string_view impressora) {
    pedido.Parametros.Definir("Impressora", impressora);
    DanfeCom(std::move(pedido)).Imprimir();
}

// Both keys go in before DanfeCom turns the parameters into text. The request is taken by value,
// so adding them does not alter a copy the caller kept.
void TkzrCustomNFe::ExportarPara(TPedidoDeImpressao pedido, int formato, std::string_view arquivo) {
    pedido.Parametros.Definir("FormatoExportacao", std::to_string(formato));
    pedido.Parametros.Definir("SalvarComo", arquivo);
    DanfeCom(std::move(pedido)).Exportar();
}

}  // namespace kzr
