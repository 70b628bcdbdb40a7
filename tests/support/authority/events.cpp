/*
 * Judges, registers and answers events, and receives and looks up DPECs. ReceberEventos hands each
 * event of a batch to ProtocolarEvento, which has JulgarEvento judge it, passes the result through
 * Decidir and keeps what is registered in eventos_, by invoice key and then by Id. ReceberDpec
 * files its signed receipt in dpecs_, where ConsultarDpec finds it. None of these methods locks,
 * so the caller has to, as TAutoridade::Atender does.
 */
#include "platform/text.h"
#include "support/authority/tax_office.h"

namespace kzr::testes {
namespace {

constexpr std::string_view kCancelamento = "110111";
constexpr std::string_view kEpec = "110140";

// Any other code is a refusal: the event gets no protocol number and is not kept.
bool EhRegistro(int cStat) { return cStat == 135 || cStat == 136 || cStat == 155; }

}  // namespace

// An event of an invoice that it never saw is registered too: the invoice may be older than this authority.
TSituacao TFisco::JulgarEvento(const TChamada& chamada, const TElemento& evento) const {
    // The checks run in a fixed order and the first that fails gives the answer. The method only
    // judges; ProtocolarEvento does the recording.
    const auto inf = evento.Em("infEvento");
    const auto id = inf.Atributo("Id");
    const auto chave = inf["chNFe"];
    const auto tipo = inf["tpEvento"];
    if (!evento.AssinaturaConfere()) return kAssinaturaDifere;
    if (inf["tpAmb"] != chamada.tpAmb) return kAmbienteDiverge;
    // For a cancellation with sequence 1 the Id must be ID110111, the invoice key and then 01.
    if (id != "ID" + tipo + chave + PreencherZeros(inf["nSeqEvento"], 2)) {
        return {572, "Rejeição: Erro Atributo ID do evento não corresponde a concatenação dos campos"};
    }
    // The Id includes the sequence number, so the same kind of event with the next number is no
    // duplicate. The contains test comes first because at throws for an invoice without events.
    if (eventos_.contains(chave) && eventos_.at(chave).contains(id)) return {573, "Rejeição: Duplicidade de Evento"};
    // Only a cancellation depends on the state of its invoice.
    if (tipo == kCancelamento) {
        if (const auto obstaculo = ObstaculoAoCancelamento(chave, inf["detEvento/nProt"])) return *obstaculo;
    }
    // An EPEC comes before its invoice.
    if (tipo == kEpec) return {136, "Evento registrado, mas não vinculado a NF-e"};
    return {135, "Evento registrado e vinculado a NF-e"};
}

std::string TFisco::ProtocolarEvento(const TChamada& chamada, const TElemento& evento) {
    const auto inf = evento.Em("infEvento");
    // What counts from here on is the result of Decidir, so a queued 135 registers even an event
    // that JulgarEvento refused.
    const auto situacao = Decidir(JulgarEvento(chamada, evento));
    const bool registrado = EhRegistro(situacao.cStat);
    const auto descricao = inf["detEvento/descEvento"];
    // The field takes five characters at least, which "EPEC" lacks.
    const auto xEvento = Marcar("xEvento", TextoEmXml(descricao.size() < 5 ? descricao + " registrado" : descricao));
    const auto nProt = registrado ? Marcar("nProt", NovoNumero(chamada)) : "";
    auto retorno =
        Marcar("retEvento",
               Marcar("infEvento", Marcar("tpAmb", chamada.tpAmb) + MarcarSituacao(situacao, Repetir(inf, {"cOrgao"})) +
                                       Repetir(inf, {"chNFe", "tpEvento"}) + xEvento + Repetir(inf, {"nSeqEvento"}) +
                                       MarcarAgora("dhRegEvento") + nProt),
               R"(versao="1.00")");
    // A refused event leaves no trace in eventos_, so sending it again is not a duplicate.
    if (!registrado) return retorno;

    // Event and answer are kept together as one document, the same that is published below.
    const auto processado = MarcarRaiz("procEventoNFe", "1.00", evento.Isolado().Xml() + retorno);
    eventos_[inf["chNFe"]][inf.Atributo("Id")] = processado;
    if (inf["tpEvento"] == kCancelamento) MarcarCancelada(inf["chNFe"]);
    Publicar(MarcarRaiz("resEvento", "1.01",
                        Repetir(inf, {"cOrgao", "CNPJ", "CPF", "chNFe", "dhEvento", "tpEvento", "nSeqEvento"}) +
                            xEvento + MarcarAgora("dhRecbto") + nProt));
    Publicar(processado);
    return retorno;
}

std::string TFisco::ReceberEventos(const TChamada& chamada) {
    const auto& lote = chamada.Mensagem;
    // An event without cOrgao leaves this empty, and the answer then gives the section's own code.
    const auto orgao = lote["evento/infEvento/cOrgao"];
    auto resposta = Repetir(lote, {"idLote"}) + Marcar("tpAmb", chamada.tpAmb) +
                    MarcarSituacao(chamada.Recusa.value_or(TSituacao{128, "Lote de Evento Processado"}),
                                   Marcar("cOrgao", orgao.empty() ? chamada.cUF : TextoEmXml(orgao)));
    // Refusing the batch registers none of its events. Otherwise 128 speaks for the batch alone,
    // and each event carries its own result, which may be a refusal.
    if (!chamada.Recusa) {
        for (const auto& evento : lote.Filhos("evento")) resposta += ProtocolarEvento(chamada, evento);
    }
    return MarcarRaiz("retEnvEvento", "1.00", resposta);
}

std::string TFisco::ReceberDpec(const TChamada& chamada) {
    const auto inf = chamada.Mensagem.Em("infDPEC");
    auto recusa = chamada.Recusa;
    // Checked only when nothing has refused the message yet, so an earlier reason is not
    // overwritten.
    if (!recusa && !chamada.Mensagem.AssinaturaConfere()) recusa = kAssinaturaDifere;
    const auto registro = NovoNumero(chamada);
    auto resposta =
        chamada.Cabecalho(recusa.value_or(TSituacao{124, "DPEC recebido pelo Sistema de Contingência Eletrônica"}));
    if (!recusa) resposta += MarcarAgora("dhRegDPEC") + Marcar("nRegDPEC", registro) + chamada.Mensagem.Xml();
    resposta = Marcar("infDPECReg", resposta, "Id=\"RETDPEC" + PreencherZeros(inf["ideDec/CNPJ"], 14) + "\"");
    // Signed last, because a change to the content after this would break the signature. Refusals
    // are signed too.
    resposta = TElemento::Ler(MarcarRaiz("retDPEC", "1.01", resposta)).Assinado(pki_.Cliente({"AMBIENTE NACIONAL"}));
    if (!recusa) {
        // The receipt is filed under its registration number and under the key of each invoice it
        // lists, so either one finds it.
        dpecs_[registro] = resposta;
        for (const auto& nota : inf.Filhos("resNFe")) dpecs_[nota["chNFe"]] = resposta;
    }
    return resposta;
}

std::string TFisco::ConsultarDpec(const TChamada& chamada) {
    const auto& pedido = chamada.Mensagem;
    // A query gives either the key or the number, and the missing one adds nothing, so the sum is
    // the one that was given. A query with both would find nothing.
    const auto dpec = dpecs_.find(pedido["chNFe"] + pedido["nRegDPEC"]);
    const auto ausente = pedido.Em("chNFe")
                             ? TSituacao{127, "Inexiste DPEC para a chave de acesso da NF-e informada"}
                             : TSituacao{126, "Inexiste DPEC para o número de registro de DPEC informado"};
    // A refusal wins even when the DPEC is on file.
    return MarcarRaiz("retConsDPEC", "1.01",
                      !chamada.Recusa && dpec != dpecs_.end()
                          ? chamada.Cabecalho({125, "DPEC localizado"}) + dpec->second
                          : chamada.Cabecalho(chamada.Recusa.value_or(ausente)));
}

}  // namespace kzr::testes
