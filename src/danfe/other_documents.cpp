/*
 * Loads correction letters, cancellations and summaries into datasets of their own, and tells from
 * its elements what kind of document a text is. Each loader strips the processing instructions,
 * parses the text, and copies elements into rows of a fixed structure. `TDocumentoImpresso` parses
 * once and answers its questions from that tree, where a missing element reads as empty text, so
 * its checks need no test for null.
 */
#include "danfe/other_documents.h"

#include <algorithm>

#include "brax/gov_utils.h"
#include "danfe/reading.h"
#include "foundation/xml_text.h"
#include "platform/text.h"

namespace kzr {
namespace {

// Both the declared size of the field and the cut in `CarregarCCe`, so the two stay equal.
constexpr size_t kTamanhoCorrecao = 1000;

// clang-format off
constexpr TCampoRelatorio kCamposCCe[] = {
    "CNPJ", "chNFe", "nProt", "dhRegEvento", "nSeqEvento", {"xCorrecao", kTamanhoCorrecao, true}, "cOrgao",
    "LogotipoEmitente", {"CPFCNPJDest", 14}, {"xMotivo", 1000}, {"tpEvento", 14},
};
constexpr TCampoRelatorio kCamposCancelamento[] = {
    "ChaveCancelamento", "CodOrgao", "ChaveNFe", "DataHoraPedido", "NumSeqEvento", "NumProtAutorizacaoNFe",
    "Justificativa", "TipoEvento", "Motivo", "DataHoraRegistro", "NumProtCancelamento",
};
constexpr TCampoRelatorio kCamposResumo[] = {
    "chNFe", "xNome", "CNPJ", "IE", "dhEmi", "tpNF", "vNF", "digVal", "dhRecbto", "nProt", "cSitNFe",
};
// clang-format on

/// The time is left out at midnight.
std::string LerInstante(TNoXml grupo, std::string_view tag) {
    // A missing or unreadable value gives an empty text.
    const auto dataHora = TkzrGovUtils::ConverterDataHora(LerTexto(grupo, tag));
    if (!dataHora) return {};
    // Compares the instant with the start of its day, so 00:00:01 already keeps its time. In the
    // format below `nn` stands for minutes, as `mm` is the month.
    const bool meiaNoite = *dataHora == std::chrono::floor<std::chrono::days>(*dataHora);
    return FormatDateTime(meiaNoite ? "dd/mm/yyyy" : "dd/mm/yyyy hh:nn:ss", *dataHora);
}

TNoXml UltimoEvento(TNoXml raiz) {
    TNoXml ultimo;
    int maior = 0;
    for (const auto evento : raiz.AcharTodos("procEventoNFe")) {
        // The first event is taken whatever its number, even 0. After that only a higher one
        // replaces it, so sequences 1, 3, 2 give 3, and of two equal ones the earlier stays.
        if (const int sequencia = StrToInt(LerTexto(evento, "nSeqEvento")); !ultimo || sequencia > maior) {
            ultimo = evento;
            maior = sequencia;
        }
    }
    return ultimo;
}

}  // namespace

TkzrDataSet CarregarCCe(std::string_view xml, std::string_view lineDelimiter) {
    // Static because the returned dataset goes on using the structure after this function ends.
    static const TEstruturaDataSet estrutura("Dados", kCamposCCe);
    const auto texto = RemoverInstrucoesProcessamento(xml);
    const TDocumentoXml documento(texto);
    const auto evento = UltimoEvento(documento.Raiz());

    TkzrDataSet tabela(estrutura);
    // The row is added even when no event was found; its fields are then empty.
    auto& dados = tabela.Incluir();
    CopiarCampos(evento, dados, cvTexto, {"chNFe", "nProt", "nSeqEvento", "cOrgao", "tpEvento", "xMotivo"});
    dados.Definir("CNPJ", LerPrimeiro(evento, {"CNPJ", "CPF"}));
    dados.Definir("CPFCNPJDest", LerPrimeiro(evento, {"CNPJDest", "CPFDest"}));
    dados.Definir("dhRegEvento", LerInstante(evento, "dhRegEvento"));
    // Cut before the line breaks lengthen it, or a letter of the full size would lose its end.
    dados.Definir("xCorrecao",
                  Substituir(Copiar(LerTexto(evento, "xCorrecao"), 1, kTamanhoCorrecao), lineDelimiter, kCrLf));
    return tabela;
}

TkzrDataSet CarregarCancelamento(std::string_view xml, std::string_view diretorioLogErro) {
    static const TEstruturaDataSet estrutura("Dados", kCamposCancelamento);
    const auto texto = RemoverInstrucoesProcessamento(xml);

    TkzrDataSet tabela(estrutura);
    auto& dados = tabela.Incluir();
    dados.Definir("ChaveCancelamento", TkzrNFeXmlUtils::ObterAtributo(texto, "infEvento", "Id", diretorioLogErro));
    const TDocumentoXml documento(texto);
    CopiarCampos(documento.Raiz(), dados, cvTexto,
                 {{"cOrgao", "CodOrgao"},
                  {"chNFe", "ChaveNFe"},
                  {"dhEvento", "DataHoraPedido"},
                  {"nSeqEvento", "NumSeqEvento"},
                  {"nProt", "NumProtAutorizacaoNFe"},
                  {"xJust", "Justificativa"},
                  {"tpEvento", "TipoEvento"},
                  {"xMotivo", "Motivo"},
                  {"dhRegEvento", "DataHoraRegistro"}});
    // `nProt` occurs both in the request, as the invoice's authorisation, and in the answer, as
    // the number of the cancellation. Starting from `retEvento` gets the second.
    dados.Definir("NumProtCancelamento", LerTexto(documento.Raiz().Achar("retEvento"), "nProt"));
    return tabela;
}

TkzrDataSet CarregarResumo(std::string_view xml) {
    static const TEstruturaDataSet estrutura("Dados", kCamposResumo);
    const auto texto = RemoverInstrucoesProcessamento(xml);
    const TDocumentoXml documento(texto);

    TkzrDataSet tabela(estrutura);
    // With no `resNFe` the table has no rows, unlike the letter and the cancellation, which have
    // one in any case.
    for (const auto resumo : documento.Raiz().AcharTodos("resNFe")) {
        auto& dados = tabela.Incluir();
        CopiarCampos(resumo, dados, cvTexto, {"chNFe", "xNome", "IE", "tpNF", "digVal", "nProt", "cSitNFe"});
        dados.Definir("CNPJ", LerPrimeiro(resumo, {"CNPJ", "CPF"}));
        dados.Definir("dhEmi", LerInstante(resumo, "dhEmi"));
        dados.Definir("dhRecbto", LerInstante(resumo, "dhRecbto"));
        dados.Definir("vNF", FormatarValor(LerNumero(resumo, "vNF").Texto(2)));
    }
    return tabela;
}

// Members are initialised in the order of their declaration, so `texto_` has to stay declared
// before `documento_`, which is parsed from it.
TDocumentoImpresso::TDocumentoImpresso(std::string_view xml)
    : texto_(RemoverInstrucoesProcessamento(xml)), documento_(TDocumentoXml::TentarAbrir(texto_)) {}

// Looks inside `evento` first, since the answer to an event has a `tpEvento` as well.
std::string TDocumentoImpresso::TipoDoEvento() const { return Raiz().Achar("evento").Achar("tpEvento").Texto(); }

bool TDocumentoImpresso::IsCCe() const { return TipoDoEvento() == "110110"; }

bool TDocumentoImpresso::IsCancelamento() const { return TipoDoEvento() == "110111"; }

bool TDocumentoImpresso::IsResumo() const { return static_cast<bool>(Raiz().Achar("resNFe")); }

// `IsCancelamento` can be true for the same text, so a caller that tells the two apart has to ask
// this one first.
bool TDocumentoImpresso::IsNFeComCancelamento() const {
    return Valor("tpEvento") == "110111" && !Valor("xLgr").empty();
}

bool TDocumentoImpresso::CancelamentoConfere() const {
    const auto chave = Raiz().Achar("infEvento").Achar("chNFe").Texto();
    // The `Id` of an invoice is its key after "NFe": key 123 matches "NFe123". An empty key is
    // ruled out, as it would match an `Id` of just "NFe". One matching invoice among several is
    // enough.
    return !chave.empty() && std::ranges::any_of(Raiz().AcharTodos("infNFe"), [&](TNoXml nota) {
        return nota.Atributo("Id") == Concatenar("NFe", chave);
    });
}

// Looks at every `cStat` at any depth, so a single denied invoice among several makes it true.
bool TDocumentoImpresso::TemNotaDenegada() const {
    return std::ranges::any_of(Raiz().AcharTodos("cStat"), [](TNoXml cStat) {
        return EhUmDe(cStat.Texto(), {"301", "302"});
    });
}

}  // namespace kzr
