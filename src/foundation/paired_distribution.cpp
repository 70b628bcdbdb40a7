/*
 * Joins a logged request and the authority's answer into one distribution document, for
 * cancellations, recipient manifestations and voidings. The free functions load both logs, choose
 * the template and the builder, and file the result when an output path is given. Each builder
 * checks that request and answer belong together and that the status is an accepted one, then
 * fills the template. A failed check raises an exception, so nothing is filed from a pair that
 * does not match.
 */
#include "foundation/paired_distribution.h"

#include "brax/gov_utils.h"
#include "brax/xml/document.h"
#include "foundation/exceptions.h"
#include "foundation/filing.h"
#include "foundation/templates.h"
#include "foundation/xml_logs.h"
#include "foundation/xml_text.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr std::string_view kCancelamento = "110111";

/// The checks of one pair of logs, each raising the builder's own exception.
template <class Excecao>
struct TConferencia {
    // Held by reference, so the pair must outlive the checks, and changes made to it later are
    // seen by them.
    const TParDeLogs& par;
    /// The request's name in the messages.
    std::string_view assunto;

    void Exigir(bool condicao, std::string_view mensagem) const {
        if (!condicao) throw Excecao(mensagem, par.DiretorioLogErro);
    }

    // The caller judges the request and passes the verdict; the answer need only contain the
    // element's name, in either case of letters.
    void Conteudos(std::string_view titulo, bool pedidoCerto, std::string_view retorno) const {
        Exigir(pedidoCerto, Format("O conteúdo do Log de pedido de %s é inválido.", titulo));
        Exigir(ContemSemCaixa(par.LogRetorno, retorno),
               Format("O conteúdo do Log de Retorno de %s é inválido.", titulo));
    }

    // Accepts the Id with or without "ID" in front, but not one that starts with 'N', such as a
    // key still carrying "NFe". The match is by containment, so the text looked for may be just a
    // part of the attribute.
    void Id(std::string_view elemento) const {
        Exigir(!par.Id.starts_with('N'), "A Chave deve ser composta apenas por Números");
        const auto id = TDocumentoXml(par.LogPedido).Raiz().Achar(elemento).Atributo("Id");
        Exigir(ContemSemCaixa(id, par.Id.starts_with("ID") ? par.Id : "ID" + par.Id),
               Format("ID informado não confere com a chave do log de pedido de %s.", assunto));
    }

    void Chave(std::string_view retorno) const {
        Exigir(GetTagValue("chNFe", par.LogPedido) == GetTagValue("chNFe", retorno),
               Format("A chave do log de pedido de %s não confere com a chave do log de retorno de %s.", assunto,
                      assunto));
    }

    std::string Montar(std::string_view retorno, std::initializer_list<std::string_view> aceitos,
                       std::string_view recusa) const {
        // The status comes before the template, so a refused request is reported as such even when
        // no template is set.
        Exigir(EhUmDe(GetTagValue("cStat", retorno), aceitos), recusa);
        Exigir(!par.Template.empty(), "O arquivo de template não foi configurado.");
        // The template takes the request first and the answer second. Both lose their XML
        // declaration, which is allowed only at the very start of a document.
        return Format(par.Template, RemoverDeclaracaoXml(par.LogPedido), RemoverDeclaracaoXml(retorno));
    }

    /// The answer to an event of that type, after all the checks but that of its status.
    std::string RetornoDoEvento(std::string_view titulo, std::string_view tipo) const {
        Conteudos(titulo, Contem(par.LogPedido, "infEvento") && GetTagValue("tpEvento", par.LogPedido) == tipo,
                  "retEvento");
        Id("infEvento");
        auto retorno = ObterRetEvento(par.LogRetorno, tipo, par.DiretorioLogErro);
        // Without a key in the answer, the request is compared with itself, which passes; the pair
        // then rests on the Id and the event type.
        Chave(Contem(retorno, "<chNFe>") ? retorno : par.LogPedido);  // a rejection may leave the key out
        return retorno;
    }
};

using TConferenciaCancelamento = TConferencia<EkzrNFeNotaCanceladaDestinatario>;
constexpr std::string_view kNaoCancelada = "Não se trata de cancelamento de NF-e homologado.";

/// The first element of that name as XML, or the empty text.
std::string Extrair(std::string_view xml, std::string_view nome) {
    const TDocumentoXml documento(xml);
    return documento.Xml(documento.Raiz().Achar(nome));
}

// Loads both logs, each given as a path or as the text itself, and leaves the template empty for
// `GerarArquivo` to fill. The emptiness checks look at the arguments, not at what was read from
// them.
TParDeLogs CarregarPar(std::string_view assunto, std::string_view id, std::string_view logPedido,
                       std::string_view logRetorno, const TAmbienteDestinatario& ambiente) {
    TParDeLogs par{
        std::string(id), LerArquivoOuTexto(logPedido), LerArquivoOuTexto(logRetorno), {}, ambiente.DiretorioLogErro};
    const TConferenciaCancelamento conferir{par};
    conferir.Exigir(!logPedido.empty(), Format("O log de pedido de %s não pode ser vazio.", assunto));
    conferir.Exigir(TkzrGovUtils::XmlValido(par.LogPedido),
                    Format("O log de pedido de %s deve ser um Xml válido.", assunto));
    conferir.Exigir(!logRetorno.empty(), Format("O log de retorno de %s não pode ser vazio.", assunto));
    // Done after the validity check, which therefore sees the request as it was given.
    par.LogPedido = TkzrGovUtils::TratarXml(par.LogPedido);
    par.LogRetorno = TkzrNFeXMLLogs::CarregarLog(par.LogRetorno, ambiente.DiretorioLog);
    return par;
}

template <class Gerador>
std::string GerarArquivo(TParDeLogs par, std::string_view modelo, TTipoArquivado tipo, std::string_view chave,
                         std::string_view arquivoSaida, const TAmbienteDestinatario& ambiente) {
    par.Template = CarregarTemplate(modelo, ambiente.UF, ambiente.DiretorioTemplates, ambiente.VersaoManual,
                                    ambiente.DiretorioLogErro);
    auto xml = Gerador{std::move(par)}.Gerar();
    // Without an output path the XML is just returned, and the checks made on filing do not run.
    if (!arquivoSaida.empty()) {
        ArquivarDocumento<EkzrNFeNotaCanceladaDestinatario>({xml, tipo, chave, CaminhoCompleto(arquivoSaida)},
                                                            ambiente.DiretorioLogErro);
    }
    return xml;
}

}  // namespace

// The keys are compared over the whole answer log, but status and output come from the extracted
// `retCancNFe`, so the envelope around it stays out of the document.
std::string TkzrNFeXmlCancelamentoDestinatario::Gerar() const {
    const TConferenciaCancelamento conferir{*this, "cancelamento"};
    conferir.Conteudos("Cancelamento", Contem(LogPedido, "infCanc"), "retCancNFe");
    conferir.Id("infCanc");
    conferir.Chave(LogRetorno);
    // The older manuals log the answer inside its SOAP envelope.
    return conferir.Montar(Extrair(LogRetorno, "retCancNFe"), {"101", "151"}, kNaoCancelada);
}

std::string TkzrNFeEventoXmlCancelamentoDestinatario::Gerar() const {
    const TConferenciaCancelamento conferir{*this, "cancelamento"};
    return conferir.Montar(conferir.RetornoDoEvento("Cancelamento", kCancelamento), {"135", "155"}, kNaoCancelada);
}

// The event type comes from the caller through `TipoEvento`, unlike the cancellation, whose type
// is fixed.
std::string TkzrNFeEventoXmlManifestacaoDestinatario::Gerar() const {
    const TConferencia<EkzrNFeEnviarManifestacaoDestinatario> conferir{*this, "manifestação"};
    return conferir.Montar(conferir.RetornoDoEvento("Manifestação", TipoEvento), {"135", "136"},
                           "Não se trata de um manifesto de destinatário.");
}

// No `chNFe` is compared here; the request is tied to the given Id alone. A missing answer element
// is reported by its own exception before the status is read.
std::string TkzrNFeInutilizacaoDestinatario::Gerar() const {
    const TConferenciaCancelamento conferir{*this, "Inutilização"};
    conferir.Id("infInut");
    const auto retorno = Extrair(LogRetorno, "retInutNFe");
    if (retorno.empty())
        throw EkzrEventoRetException("Não foi possível encontrar a tag RetInut do XML.", DiretorioLogErro);
    return conferir.Montar(retorno, {"102"}, "Não se trata de uma inutilização de faixa homologada.");
}

// Gives the form that `ChaveDoDocumento` returns for a voiding: "ID35..." and "35..." both become
// "35...".
std::string IdDeInutilizacao(std::string_view id) { return std::string(id.starts_with("ID") ? id.substr(2) : id); }

std::string ObterRetEvento(std::string_view xml, std::string_view tipoEvento, std::string_view diretorioLogErro) {
    const TDocumentoXml documento(xml);
    // The answer to an invoice query lists every event of the invoice.
    for (const auto retorno : documento.Raiz().AcharTodos("retEvento")) {
        const auto tipo = retorno.Achar("tpEvento").Texto();
        // The first match wins. An empty `tipoEvento` accepts any event, and an answer without
        // `tpEvento` is accepted for any type, so it can be taken ahead of a later one that names
        // the type.
        if (tipoEvento.empty() || tipo.empty() || tipo == tipoEvento) return documento.Xml(retorno);
    }
    throw EkzrEventoRetException("Não foi possível encontrar a tag RetEvento do XML.", diretorioLogErro);
}

std::string GerarXmlCancelamentoDestinatario(std::string_view chave, std::string_view logPedido,
                                             std::string_view logRetorno, std::string_view arquivoSaida,
                                             const TAmbienteDestinatario& ambiente) {
    auto par = CarregarPar("cancelamento", chave, logPedido, logRetorno, ambiente);
    // The presence of an `evento` element tells the two forms of cancellation apart; without it,
    // the request is treated as the older `cancNFe`.
    auto evento = Extrair(par.LogPedido, "evento");
    if (evento.empty()) {
        return GerarArquivo<TkzrNFeXmlCancelamentoDestinatario>(
            std::move(par), "cancxml_dest.xml", TTipoArquivado::procCancNFe, chave, arquivoSaida, ambiente);
    }
    // The event's Id is built from type, key and a sequence of two digits: sequence 1 gives
    // "110111", the key, then "01". `Id` adds the "ID" in front when it compares.
    par.Id = Concatenar(kCancelamento, chave, PreencherZeros(GetTagValue("nSeqEvento", evento), 2));
    // The request shrinks to the event itself, without the batch around it. This has to follow the
    // reading of `nSeqEvento`, as the move empties `evento`.
    par.LogPedido = std::move(evento);
    return GerarArquivo<TkzrNFeEventoXmlCancelamentoDestinatario>(
        std::move(par), "eventoxml_dest.xml", TTipoArquivado::procEventoNFe, chave, arquivoSaida, ambiente);
}

std::string GerarXmlInutilizacaoDestinatario(std::string_view id, std::string_view logPedido,
                                             std::string_view logRetorno, std::string_view arquivoSaida,
                                             const TAmbienteDestinatario& ambiente) {
    // The logs are checked against the Id as given, the filed document against it without "ID".
    // The stripped text is a temporary that lives until the call returns, long enough for the view
    // taken of it.
    return GerarArquivo<TkzrNFeInutilizacaoDestinatario>(
        CarregarPar("inutilização", id, logPedido, logRetorno, ambiente), "inutxml_dest.xml",
        TTipoArquivado::ProcInutNFe, IdDeInutilizacao(id), arquivoSaida, ambiente);
}

}  // namespace kzr
