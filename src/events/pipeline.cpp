// The road of every event: build, sign, batch, check, log, send, log, file.

#include <algorithm>

#include "events/distribution.h"
#include "events/event_component.h"
#include "foundation/enum_texts.h"
#include "foundation/xml_text.h"
#include "platform/encoding.h"
#include "platform/text.h"

namespace kzr {

// Without a FalhaMontagem the step runs bare and its errors pass up unchanged. The manifestations
// count on this, as their whole build and sending already runs inside a Durante.
std::string TkzrNFeEventos::Montagem(const TFamiliaEvento& familia, const std::function<std::string()>& etapa) const {
    if (familia.FalhaMontagem.empty()) return etapa();
    return Durante<EkzrEventosException>(Concatenar("a geração do XML de ", familia.FalhaMontagem), etapa);
}

std::string TkzrNFeEventos::MontarEvento(const TFamiliaEvento& familia, const TDadosEvento& dados,
                                         std::string_view autor, const TValoresXml& detalhe) const {
    return Montagem(familia, [&] {
        // Some templates bring the author's element and some only its place; it is the document that decides which
        // element it is.
        auto modelo = CarregarTemplateEvento(familia.Modelo, familia.PastaModelos);
        // Both forms become a bare place, since ElementoDocumento brings its own tags; otherwise
        // the element would end up inside another.
        modelo = Substituir(Substituir(modelo, "<CNPJ>%s</CNPJ>", "%s"), "<CPF>%s</CPF>", "%s");

        // The order is that of the template's places: this common head, the event code, the
        // sequence, then the family's detail.
        TValoresXml valores{GerarIdEvento(familia.TipoEvento, dados.chNFe, dados.nSeqEvento),
                            dados.cOrgao,
                            AmbienteToStr(Ambiente),
                            ElementoDocumento(autor),
                            dados.chNFe,
                            FormatarDataHora(dados.dhEvento, dados.FusoHorario)};
        // The correction letter's template has its code written in.
        if (familia.Modelo != kCCe.Modelo) valores.emplace_back(familia.TipoEvento);
        valores.emplace_back(dados.nSeqEvento);
        valores.insert(valores.end(), detalhe.begin(), detalhe.end());
        auto evento = Preencher(modelo, valores);
        // Such a text would not be XML: no signer or authority could read it.
        if (const auto motivo = CaractereProibidoEmXml(evento); !motivo.empty()) {
            Checagem().ChecarParametro(true,
                                       Concatenar("O evento não pode conter ", motivo, ", que o XML não permite."));
        }
        return evento;
    });
}

// The events arrive signed and go in as markup; escaping them would turn their tags into text.
std::string TkzrNFeEventos::MontarLote(const TFamiliaEvento& familia, std::string_view idLote,
                                       std::string eventos) const {
    return Preencher(CarregarTemplateEvento(familia.ModeloLote, familia.PastaModelos),
                     {idLote, TValorXml::Marcacao(std::move(eventos))});
}

// Signs first, so the event must be complete when it comes in. The size and the batch number are
// checked before anything is logged or sent.
std::string TkzrNFeEventos::EnviarEvento(const TFamiliaEvento& familia, const TDadosEvento& dados,
                                         std::string_view evento) {
    const auto assinado = AssinarInfEvento(evento);
    VerificarTamanhoLote(assinado);
    Checagem().ChecarParametro(dados.idLote != RemoverAcentos(dados.idLote),
                               Format(familia.LoteComAcento, Citar(dados.idLote)));

    const auto enviar = [&] {
        // This one text is checked against the schema, logged and handed on for sending.
        const auto lote = ObterElementoRaiz(MontarLote(familia, dados.idLote, assinado));
        if (!familia.Comando.empty()) ValidarEsquema(lote, familia.Comando);
        return TransmitirLote(familia, familia.LogPorChave ? dados.chNFe : dados.idLote, lote);
    };
    // FalhaEnvio goes only before failures inside enviar; those of the signing and the checks
    // above keep their own message.
    return familia.FalhaEnvio.empty() ? enviar()
                                      : FalharComo<EkzrNFeException>(familia.FalhaEnvio, DiretorioLogErro, enviar);
}

std::string TkzrNFeEventos::MontarEEnviar(const TFamiliaEvento& familia, const TDadosEvento& dados,
                                          const TValoresXml& detalhe) {
    return EnviarEvento(familia, dados, MontarEvento(familia, dados, CNPJ, detalhe));
}

std::string TkzrNFeEventos::TransmitirLote(const TFamiliaEvento& familia, std::string_view idLog,
                                           std::string_view lote) {
    // Logged before sending, so the request is on file even when no answer comes.
    SalvarLog(lote, familia.LogEnvio, idLog);
    auto resposta = EnviarRecepcaoEvento(TkzrGovUtils::NormalizarXml(lote));
    if (!familia.RespostaComEnvelope) resposta = ExtrairCorpoSoap(resposta);

    // The authority may have registered the event by now, so a log that fails must not hide the
    // answer from the host.
    AposResposta([&] { SalvarLog(resposta, familia.LogRetorno, idLog); });
    // A host that turns the logs off keeps its documents elsewhere.
    if (familia.Sufixo.empty() || !utils_.GerarLog) return resposta;
    AposResposta([&] {
        for (const auto& evento : ParearEventos(lote, resposta)) {
            // Registrado has two slots, and a family with one status leaves the second empty. An
            // event without a status would match that slot, so it is skipped first.
            if (evento.cStat.empty() || std::ranges::count(familia.Registrado, evento.cStat) == 0) continue;
            // Wrapped once more for each event, so that one file that fails does not keep the rest
            // of the batch from being filed.
            AposResposta([&] { ArquivarEvento(familia, evento); });
        }
    });
    return resposta;
}

}  // namespace kzr
