/*
 * Fills the report table with one row for each invoice in a document. `CarregarDados` finds the
 * `infNFe` groups, checks their authorization when the business rules are on, and has
 * `CarregarNota` run the loaders that each fill a part of the row. It then adds the marks that
 * depend on the options or on other parts of the document. The loaders share nothing but the row
 * and the options, yet some read what earlier ones wrote, so their order counts.
 */
#include "danfe/invoice_data.h"

#include <set>

#include "danfe/invoice_datasets.h"
#include "danfe/invoice_groups.h"
#include "danfe/reading.h"
#include "foundation/dates.h"
#include "foundation/enum_texts.h"
#include "foundation/exceptions.h"
#include "platform/text.h"

namespace kzr {
namespace {

// Gathers the keys named by the cancellation events, known by their type 110111, from the whole
// document. A set lets each invoice be looked up by its key.
std::set<std::string> ChavesCanceladas(TNoXml raiz) {
    std::set<std::string> chaves;
    for (const auto evento : raiz.AcharTodos("infEvento")) {
        if (LerTexto(evento, "tpEvento") == "110111") chaves.insert(LerTexto(evento, "chNFe"));
    }
    return chaves;
}

// Climbs from the invoice to the `nfeProc` around it, and ends with an empty node when there is
// none.
TNoXml ProcessoDe(TNoXml no) {
    while (no && no.Nome() != "nfeProc") no = no.Pai();
    return no;
}

}  // namespace

bool UsoDenegado(std::string_view cStat) { return EhUmDe(cStat, {"301", "302"}); }

const TEstruturaDataSet& TkzrNFeDanfeDados::Estrutura() const { return EstruturaDaNota(vm202a); }

TkzrDataSet TkzrNFeDanfeDados::CarregarDados(std::string_view xml) const {
    const auto texto = RemoverInstrucoesProcessamento(xml);
    const auto documento = TDocumentoXml::TentarAbrir(texto);
    // A text that can't be parsed goes on as null, so the other overload raises the one error for
    // both cases.
    return CarregarDados(documento ? &*documento : nullptr);
}

TkzrDataSet TkzrNFeDanfeDados::CarregarDados(const TDocumentoXml* documento) const {
    const auto notas = documento ? documento->Raiz().AcharTodos("infNFe") : std::vector<TNoXml>();
    // With the business rules off, a document without invoices isn't an error and gives an empty
    // table.
    if (!documento || (notas.empty() && ValidarRegrasNegocio)) {
        throw EkzrNFeExportarPreverDanfeException("XML para exportação do Danfe inválido.", DiretorioLogErro);
    }
    const auto canceladas = ImprimirTarjaCancelada ? ChavesCanceladas(documento->Raiz()) : std::set<std::string>();

    TkzrDataSet tabela(Estrutura());
    for (const auto infNFe : notas) {
        TNotaDanfe nota{*documento, infNFe};
        if (ValidarRegrasNegocio) {
            nota.Processo = ProcessoDe(infNFe);
            ValidarAutorizacao(nota);
        }
        auto& dados = tabela.Incluir();
        CarregarNota(nota, dados);

        // Must follow `CarregarNota`, which may have put the test-environment phrase in this
        // field; the preview phrase replaces it.
        if (!ValidarRegrasNegocio) dados.Definir("FraseHomologacao", "PREVISÃO DE DANFE. SEM VALOR FISCAL");
        // The key is read back from the row, so this too needs the bar code loaded.
        if (canceladas.contains(dados.Valor("CodBarra"))) dados.Definir("TarjaCancelada", "CANCELADA");
        // Among several invoices, the mark belongs to the denied ones alone.
        if (ImprimirTarjaDenegada && (notas.size() == 1 || UsoDenegado(LerTexto(nota.Protocolo(), "cStat")))) {
            dados.Definir("TarjaDenegada", "NFe SEM VALOR FISCAL\r\n" + LerTexto(nota.Protocolo(), "xMotivo"));
        }
    }
    return tabela;
}

void TkzrNFeDanfeDados::CarregarNota(const TNotaDanfe& nota, TLinhaRelatorio& dados) const {
    CarregarIde(nota, dados);  // first, since every detail copies the number
    CarregarOpcoes(dados);
    CarregarEmitente(nota.Grupo("emit"), dados);
    CarregarDestinatario(nota.Grupo("dest"), dados);
    CarregarCodigoBarras(nota, dados);
    CarregarReferencias(nota.Grupo("ide"), dados);
    CarregarLocais(nota, dados);
    CarregarDets(nota, dados);
    CarregarTotais(nota.Grupo("total"), dados);
    CarregarTransportador(nota, dados);
    CarregarVeiculoTransporte(nota, dados);
    CarregarVolumes(nota.Grupo("transp"), dados);
    CarregarFatura(nota.Grupo("cobr"), dados);
    CarregarDuplicatas(nota, dados);
    CarregarPagamentos(nota, dados);
    // Comes after `CarregarVolumes`, since it reads the "vol" rows to write them out as text.
    CarregarInfAdic(nota, dados);
    // Sorting waits until the loaders have added their rows; it would also move rows that a loader
    // still held by reference.
    dados.OrdenarDetalhes();
}

void TkzrNFeDanfeDados::CarregarIde(const TNotaDanfe& nota, TLinhaRelatorio& dados) const {
    const auto ide = nota.Grupo("ide");
    // A plain name is the same in the XML and the row; a pair gives the XML tag and then the
    // field.
    CopiarCampos(ide, dados, cvTexto, {"tpEmis", {"natOp", "NatOper"}, {"serie", "Serie"}, "indPag", "cNF"});
    // Padded to nine digits, so 123 becomes "000000123".
    dados.Definir("nNF", PreencherZeros(LerTexto(ide, "nNF"), 9));
    // Invoices with date and time use other tags than those with the date alone, so the two kinds
    // are read apart.
    if (nota.TemDataHora()) {
        dados.Definir("DtEmissao", DataNFeToDataBRVersao(LerTexto(ide, "dhEmi"), "3.10"));
        dados.Definir("DtSaida", DataNFeToDataBRVersao(LerTexto(ide, "dhSaiEnt"), "3.10"));
    } else {
        CopiarCampos(ide, dados, cvData, {{"dEmi", "DtEmissao"}, {"dSaiEnt", "DtSaida"}});
    }
    if (LerTexto(ide, "tpAmb") == "2") dados.Definir("FraseHomologacao", FraseHomologacao);
    // Every emission type other than "1" counts as contingency here.
    if (nota.TpEmis() != "1") dados.Definir("FraseContingencia", FraseContingencia);
}

// The rows hold only texts, so the switches go in as "1" and "0", or "T" and "F" for
// `ExibirAcrescimoEDesconto`. The field names must match the structure letter for letter, even
// where they are shorter than the option's name.
void TkzrNFeDanfeDados::CarregarOpcoes(TLinhaRelatorio& dados) const {
    dados.Definir("imprimirDuplicata", ImprimirDuplicata ? "1" : "0");
    dados.Definir("imprimirLocalRetiradaEntrega", ImprimirLocalRetiradaEntrega ? "1" : "0");
    dados.Definir("ImprimirVlrTotalDanfeSimplific", ImprimirVlrTotalDanfeSimplificado ? "1" : "0");
    dados.Definir("ExibirAcrescimoEDesconto", ExibirAcrescimoEDesconto ? "T" : "F");
    dados.Definir("ImprimirFrenteVerso", std::string(ImprimirFrenteVersoToStr(ImprimirFrenteVerso)));
    dados.Definir("ConfigTextoRodapeEsq", ConfigTextoRodapeEsq);
    dados.Definir("ConfigTextoRodapeDir", ConfigTextoRodapeDir);
    dados.Definir("EmailEmitente", EmailEmitente);
}

void TkzrNFeDanfeDados::CarregarCodigoBarras(const TNotaDanfe& nota, TLinhaRelatorio& dados) const {
    // Positions count from 1, so this drops the "NFe" in front of the `Id` and leaves the access
    // key, in the form that the cancellation events give it.
    dados.Definir("CodBarra", std::string(Copiar(nota.InfNFe.Atributo("Id"), 4)));
}

// The payments came with manual 6.0.
void TkzrNFeDanfeDados::CarregarPagamentos(const TNotaDanfe& /*nota*/, TLinhaRelatorio& dados) const {
    dados.Definir("vTroco", "0,00");
}

std::string TkzrNFeDanfeDados::LerLinhas(TNoXml grupo, std::string_view tag) const {
    // Each line delimiter becomes a carriage return: with ";" as delimiter, "a;b" gives two lines.
    // The CDATA wrapping is taken off first, so only the content is searched.
    return Substituir(RemoverCDATA(LerTexto(grupo, tag)), LineDelimiter, "\r");
}

}  // namespace kzr
