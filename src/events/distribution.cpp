// The distribution document of an event: the signed event beside the authority's answer to it.

#include "events/distribution.h"

#include <algorithm>

#include "brax/xml/document.h"
#include "danfe/other_documents.h"
#include "events/event_component.h"
#include "foundation/filing.h"
#include "foundation/paired_distribution.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

/// 136 is registered without being linked to an invoice.
bool Registrado(std::string_view cStat) { return EhUmDe(cStat, {"135", "136"}); }

/// An answer may leave out any of the three values, and the authority may list its answers in any order.
bool Responde(TNoXml retorno, TNoXml evento) {
    return std::ranges::all_of(std::array{"chNFe", "tpEvento", "nSeqEvento"}, [&](std::string_view campo) {
        const auto valor = retorno.Filho(campo);
        return !valor || valor.Texto() == evento.Filho(campo).Texto();
    });
}

std::string ArquivoDoLog(std::string_view log, std::string_view diretorioLog) {
    const auto arquivo = ArquivoNoDiretorio(diretorioLog, ExtrairNomeArquivo(log));
    return !EhCaminhoAbsoluto(log) && ArquivoExiste(arquivo) ? arquivo : std::string(log);
}

std::string LerConteudoLog(std::string_view log, std::string_view diretorioLogErro) {
    if (EhCaminhoAbsoluto(log) && !ArquivoExiste(log)) {
        throw EkzrEventoLogNotFoundException(Format("Arquivo de Log %s não existe.", Citar(log)), diretorioLogErro);
    }
    return TkzrGovUtils::TratarXml(LerArquivoOuTexto(log));
}

}  // namespace

std::vector<TEventoRespondido> ParearEventos(std::string_view lote, std::string_view resposta) {
    const TDocumentoXml enviado(lote);
    const TDocumentoXml recebido(resposta);
    const auto retornos = recebido.Raiz().AcharTodos("retEvento");

    std::vector<TEventoRespondido> pares;
    for (const auto evento : enviado.Raiz().AcharTodos("evento")) {
        const auto infEvento = evento.Filho("infEvento");
        // An event that stood twice in the batch has a rejection as a duplicate beside the protocol that counts.
        TNoXml proprio;
        for (const auto retorno : retornos) {
            if (!Responde(retorno.Filho("infEvento"), infEvento)) continue;
            if (!proprio || (!proprio.Achar("nProt") && retorno.Achar("nProt"))) proprio = retorno;
        }
        pares.push_back({infEvento.Atributo("Id"), infEvento.Filho("chNFe").Texto(), enviado.Xml(evento),
                         recebido.Xml(proprio), proprio.Achar("cStat").Texto()});
    }
    return pares;
}

bool VerificarEventoRegistrado(std::string_view arquivoOuXml) {
    // By its elements: a comment or a CDATA section that holds an answer registers nothing.
    const TDocumentoImpresso documento(LerArquivoOuTexto(arquivoOuXml));
    return std::ranges::any_of(documento.Raiz().AcharTodos("retEvento"),
                               [](TNoXml retorno) { return Registrado(retorno.Achar("cStat").Texto()); });
}

void TkzrNFeEventos::ArquivarEvento(const TFamiliaEvento& familia, const TEventoRespondido& evento) const {
    const TParDeLogs par{evento.Id, evento.Evento, evento.RetEvento, CarregarTemplateEvento(familia.ModeloDestinatario),
                         DiretorioLogErro};
    const auto arquivo = ArquivoNoDiretorio(DiretorioXmlDestinatario, Concatenar(evento.chNFe, familia.Sufixo));
    const auto arquivar = [&](std::string_view xml) {
        ArquivarDocumento<EkzrEventoXmlDestinatario>({xml, TTipoArquivado::procEventoNFe, evento.chNFe, arquivo},
                                                     DiretorioLogErro);
    };
    if (familia.Comando == kCancelamentoNFe.Comando) {
        arquivar(TkzrNFeEventoXmlCancelamentoDestinatario{par}.Gerar());
        if (OnXmlCanDestinatario) OnXmlCanDestinatario(arquivo);
    } else if (familia.Comando == kManifestacao.Comando) {
        arquivar(TkzrNFeEventoXmlManifestacaoDestinatario{par, std::string(familia.TipoEvento)}.Gerar());
    } else {
        arquivar(ComLinhasCrLf(Format(par.Template, par.LogPedido, par.LogRetorno)));
    }
}

std::string TkzrNFeEventos::GerarXmlDestinatario(const TFamiliaEvento& familia, std::string_view id,
                                                 std::string_view logPedido, std::string_view logRetorno,
                                                 std::string_view arquivo) const {
    const auto exigirAutorizacao = [&](bool autorizado) {
        if (autorizado) return;
        throw EkzrEventoXmlDestinatario(
            Concatenar("Não foi possível gerar o XML Destinatário: ", familia.NaoAutorizado), DiretorioLogErro);
    };
    const auto retorno = ArquivoDoLog(logRetorno, DiretorioLog);
    exigirAutorizacao(VerificarEventoRegistrado(retorno));
    Checagem().ChecarParametro(logPedido.empty(), "Log de envio do evento não informado");

    const auto pedido = LerConteudoLog(ArquivoDoLog(logPedido, DiretorioLog), DiretorioLogErro);
    if (!TkzrGovUtils::XmlValido(pedido)) {
        throw EkzrEventoRetException("O log de envio do evento está inválido ou não foi possível encontrá-lo",
                                     DiretorioLogErro);
    }
    const auto eventos = ParearEventos(pedido, LerConteudoLog(retorno, DiretorioLogErro));
    if (eventos.empty()) {
        throw EkzrEventoXmlDestinatario(Format("Evento Id: %s não encontrada no Log : %s ", Citar(id), Citar(pedido)),
                                        DiretorioLogErro);
    }
    const auto pedida = std::ranges::find_if(eventos, [&](const auto& evento) { return Contem(evento.Id, id); });
    const auto& evento = pedida == eventos.end() ? eventos.front() : *pedida;
    exigirAutorizacao(Registrado(evento.cStat));

    auto xml = Format(CarregarTemplateEvento(familia.ModeloDestinatario), evento.Evento, evento.RetEvento);
    if (!arquivo.empty()) {
        ArquivarDocumento<EkzrEventoXmlDestinatario>(
            {ComLinhasCrLf(xml), TTipoArquivado::procEventoNFe, evento.chNFe, CaminhoCompleto(arquivo)},
            DiretorioLogErro);
    }
    return xml;
}

}  // namespace kzr
