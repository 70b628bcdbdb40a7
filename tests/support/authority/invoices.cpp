/*
 * Judges, records and answers the invoice services of a simulated tax office: batches, receipt and
 * invoice queries, voiding of number ranges and cancellation. Reception files an authorised or
 * denied invoice under its key, and that key under issuer, model, series and number. The other
 * calls read or change those records, so what one call leaves behind decides what later ones
 * answer. The judging methods change nothing and return the first obstacle they meet; their
 * callers do the recording. A `Recusa` already set in the call outranks any judgement made here.
 */
#include <algorithm>

#include "platform/text.h"
#include "support/authority/sample_invoice.h"
#include "support/authority/tax_office.h"

namespace kzr::testes {
namespace {

bool EhAutorizacao(int cStat) { return cStat == 100 || cStat == 150; }
bool EhDenegacao(int cStat) { return cStat == 110 || (cStat >= 301 && cStat <= 303); }

// Copiar counts from 1, so this drops the three characters \"NFe\" that precede the key in the Id.
std::string ChaveDe(const TElemento& nota) { return std::string(Copiar(nota.Em("infNFe").Atributo("Id"), 4)); }

/// The issuer, the model and the series, as keys and voiding Ids spell them.
std::string SerieDe(const TElemento& emitente, const TElemento& identificacao) {
    // An issuer has a CNPJ or a CPF, so the sum is whichever is there; a CPF of 11 digits gains
    // three zeros. With a model of two digits and series 1 as \"001\", the result has 19
    // characters.
    return PreencherZeros(emitente["CNPJ"] + emitente["CPF"], 14) + identificacao["mod"] +
           PreencherZeros(identificacao["serie"], 3);
}

// Number 42 becomes \"000000042\". The fixed width makes the order of the texts that of the
// numbers, on which the range search in JulgarInutilizacao depends.
std::string Numerar(const std::string& serie, int64_t numero) {
    return serie + PreencherZeros(std::to_string(numero), 9);
}
// Text that is no number counts as 0.
int64_t Inteiro(std::string_view texto) { return ParaInt64(texto).value_or(0); }

std::string NumeracaoDe(const TElemento& inf) {
    return Numerar(SerieDe(inf.Em("emit"), inf.Em("ide")), Inteiro(inf["ide/nNF"]));
}

// Builds the key that the invoice's own fields imply. A date of 2024-05-17 gives \"24\" and
// \"05\", and the parts add up to 2 + 2 + 2 + 28 + 1 + 8 + 1 = 44 characters; in layout 1.10 the
// longer cNF makes up for the missing emission type.
std::string ChavePelosCampos(const TElemento& inf) {
    const auto ide = inf.Em("ide");
    const auto emissao = ide["dhEmi"] + ide["dEmi"];
    // In layout 1.10 cNF has nine digits, and the key no emission type.
    return Concatenar(ide["cUF"], Copiar(emissao, 3, 2), Copiar(emissao, 6, 2), NumeracaoDe(inf),
                      inf.Atributo("versao") == "1.10" ? "" : ide["tpEmis"], ide["cNF"], ide["cDV"]);
}

// `infProt` is the content without its own tag, the form in which TNota keeps it, so a later query
// can wrap the same text again.
std::string Protocolo(std::string_view versao, std::string_view infProt) {
    return Marcar("protNFe", Marcar("infProt", infProt), Concatenar("versao=\"", versao, "\""));
}

std::string Resumo(const TElemento& inf, const TElemento& protocolo) {
    // Layouts with a bare date get midnight: 2013-05-17 becomes 2013-05-17T00:00:00-03:00.
    const auto emissao = inf.Em("ide/dhEmi") ? inf["ide/dhEmi"] : inf["ide/dEmi"] + "T00:00:00-03:00";
    return MarcarRaiz("resNFe", "1.01",
                      Repetir(protocolo, {"chNFe"}) + Repetir(inf.Em("emit"), {"CNPJ", "CPF", "xNome", "IE"}) +
                          Marcar("dhEmi", emissao) + Repetir(inf, {"ide/tpNF", "total/ICMSTot/vNF"}) +
                          Repetir(protocolo, {"digVal", "dhRecbto", "nProt"}) + Marcar("cSitNFe", "1"));
}

}  // namespace

// The order of the checks decides which rejection an invoice with several faults gets. Nothing is
// recorded here; ProtocolarNota does that.
TSituacao TFisco::JulgarNota(const TChamada& chamada, const TElemento& nota) const {
    const auto inf = nota.Em("infNFe");
    const auto chave = ChaveDe(nota);
    if (!nota.AssinaturaConfere()) return kAssinaturaDifere;
    if (inf["ide/tpAmb"] != chamada.tpAmb) return kAmbienteDiverge;
    if (chave != ChavePelosCampos(inf)) {
        return {
            502,
            "Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes"};
    }
    // The comparison above cannot catch a wrong check digit, since cDV is one of the fields it
    // joins. Here the digit is worked out again from the first 43 characters.
    if (chave != ComDigito(Copiar(chave, 1, 43))) {
        return {253, "Rejeição: Digito Verificador da chave de acesso composta inválida"};
    }
    // Has to precede the search by number, because an invoice sent twice is found there too and
    // would be reported as having a different key.
    if (notas_.contains(chave)) return {204, "Rejeição: Duplicidade de NF-e"};
    if (const auto outra = numeracao_.find(NumeracaoDe(inf)); outra != numeracao_.end()) {
        return {539, "Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso [chNFe:" + outra->second + "]"};
    }
    const auto serie = SerieDe(inf.Em("emit"), inf.Em("ide"));
    const auto numero = Inteiro(inf["ide/nNF"]);
    // Both ends of a voided range belong to it.
    for (const auto& faixa : inutilizadas_) {
        if (faixa.Serie == serie && faixa.Inicio <= numero && numero <= faixa.Fim) {
            return {206, "Rejeição: NF-e já está inutilizada na Base de dados da SEFAZ"};
        }
    }
    return {100, "Autorizado o uso da NF-e"};
}

std::string TFisco::ProtocolarNota(const TChamada& chamada, const TElemento& nota) {
    const auto chave = ChaveDe(nota);
    const auto situacao = Decidir(JulgarNota(chamada, nota));
    // A rejected invoice leaves no trace and gets no protocol number, so its number stays free for
    // another attempt. A denied one uses it up.
    const bool registrada = EhAutorizacao(situacao.cStat) || EhDenegacao(situacao.cStat);
    const auto nProt = registrada ? NovoNumero(chamada) : "";
    const auto infProt =
        Marcar("tpAmb", chamada.tpAmb) +
        MarcarSituacao(situacao, Marcar("chNFe", chave) + MarcarAgora("dhRecbto") +
                                     (registrada ? Marcar("nProt", nProt) : "") +
                                     Marcar("digVal", nota["Signature/SignedInfo/Reference/DigestValue"]));
    auto protocolo = Protocolo(chamada.Versao, infProt);
    if (registrada) {
        // `retCancNFe` stays empty until MarcarCancelada fills it.
        notas_[chave] = {situacao, nProt, infProt};
        numeracao_[NumeracaoDe(nota.Em("infNFe"))] = chave;
    }
    // Denied invoices are recorded but not published. An authorised one is published twice, first
    // as a summary and then whole with its protocol.
    if (EhAutorizacao(situacao.cStat)) {
        Publicar(Resumo(nota.Em("infNFe"), TElemento::Ler(protocolo).Em("infProt")));
        Publicar(MarcarRaiz("nfeProc", chamada.Versao, nota.Isolado().Xml() + protocolo));
    }
    return protocolo;
}

std::string TFisco::ReceberLote(const TChamada& chamada) {
    const auto notas = chamada.Mensagem.Filhos("NFe");
    const bool sincrono = chamada.Mensagem["indSinc"] == "1";
    // Layout 1.10 dates the receipt, the later ones the answer.
    const bool dataNoRecibo = chamada.Versao == "1.10";
    const auto responder = [&](const TSituacao& situacao, const std::string& resto = {}) {
        return MarcarRaiz("retEnviNFe", chamada.Versao,
                          chamada.Cabecalho(situacao) + Marcar("cUF", chamada.cUF) +
                              (dataNoRecibo ? "" : MarcarAgora("dhRecbto")) + resto);
    };
    // This refusal and the next come before any invoice is judged, so a refused batch changes no
    // records.
    if (chamada.Recusa) return responder(*chamada.Recusa);
    if (sincrono && notas.size() > 1) {
        return responder({764, "Rejeição: Solicitada resposta síncrona para Lote com mais de uma NF-e (indSinc=1)"});
    }

    std::string protocolos;
    // Invoices are recorded one by one, so a second copy within the same batch already meets the
    // first in `notas_`.
    for (const auto& nota : notas) protocolos += ProtocolarNota(chamada, nota);
    if (sincrono) return responder({104, "Lote processado"}, protocolos);
    const auto recibo = NovoNumero(chamada);
    // Even without a synchronous answer the judging is over by now; the receipt merely keeps the
    // finished protocols for ConsultarRecibo.
    recibos_[recibo] = protocolos;
    return responder(
        {103, "Lote recebido com sucesso"},
        Marcar("infRec", Marcar("nRec", recibo) + (dataNoRecibo ? MarcarAgora("dhRecbto") : "") + Marcar("tMed", "1")));
}

std::string TFisco::ConsultarRecibo(const TChamada& chamada) {
    const auto lote = recibos_.find(chamada.Mensagem["nRec"]);
    // The receipt is not erased, so asking again brings the same protocols.
    const bool achado = !chamada.Recusa && lote != recibos_.end();
    const auto situacao =
        achado ? TSituacao{104, "Lote processado"} : chamada.Recusa.value_or(TSituacao{106, "Lote não localizado"});
    // Versions are compared as text, which holds while the part before the dot has one digit:
    // \"4.00\" and \"3.10\" pass, \"2.01\" does not.
    return MarcarRaiz("retConsReciNFe", chamada.Versao,
                      Marcar("tpAmb", chamada.tpAmb) + MarcarSituacao(situacao, Repetir(chamada.Mensagem, {"nRec"})) +
                          Marcar("cUF", chamada.cUF) + (chamada.Versao >= "3.10" ? MarcarAgora("dhRecbto") : "") +
                          (achado ? lote->second : ""));
}

std::string TFisco::ConsultarNota(const TChamada& chamada) {
    const auto chave = chamada.Mensagem["chNFe"];
    const auto achada = notas_.find(chave);
    // A refusal or an unknown key yields a TNota with nothing but its situation, and the empty
    // `infProt` then keeps protocol and events out of the answer.
    const auto nota =
        !chamada.Recusa && achada != notas_.end()
            ? achada->second
            : TNota{chamada.Recusa.value_or(TSituacao{217, "Rejeição: NF-e não consta na base de dados da SEFAZ"})};
    auto resposta = chamada.Cabecalho(nota.Situacao) + Marcar("cUF", chamada.cUF);
    if (chamada.Versao == "1.07") {
        // The stored text has no root, so it is wrapped before being parsed. This layout puts the
        // protocol's fields straight among those of the answer.
        resposta += Repetir(TElemento::Ler(Marcar("infProt", nota.infProt)), {"chNFe", "dhRecbto", "nProt", "digVal"});
        return MarcarRaiz("retConsSitNFe", chamada.Versao, Marcar("infProt", resposta));
    }
    resposta += (chamada.Versao >= "3.10" ? MarcarAgora("dhRecbto") : "") + Repetir(chamada.Mensagem, {"chNFe"});
    if (!nota.infProt.empty()) {
        // After a cancellation the situation above is 101, while this protocol is still the
        // original authorisation, followed by the cancellation's answer. A query in 2.01 carries a
        // protocol marked 2.00.
        resposta += Protocolo(chamada.Versao == "2.01" ? "2.00" : chamada.Versao, nota.infProt) + nota.retCancNFe;
        for (const auto& [id, evento] : eventos_[chave]) resposta += evento;
    }
    return MarcarRaiz("retConsSitNFe", chamada.Versao, resposta);
}

TSituacao TFisco::JulgarInutilizacao(const TElemento& pedido, const TFaixa& faixa) const {
    if (!pedido.AssinaturaConfere()) return kAssinaturaDifere;
    // The Id has to end in the series and both numbers, 19 + 9 + 9 characters: a range from 5 to 7
    // ends in \"000000005000000007\". What stands before them is not compared.
    if (!pedido.Em("infInut").Atributo("Id").ends_with(Numerar(Numerar(faixa.Serie, faixa.Inicio), faixa.Fim))) {
        return {502, "Rejeição: Campo Id não corresponde à concatenação dos campos correspondentes"};
    }
    if (faixa.Inicio > faixa.Fim) return {224, "Rejeição: A faixa inicial é maior que a faixa final"};
    for (const auto& outra : inutilizadas_) {
        // Skips ranges of another series and those wholly before or after this one. Against a
        // voided 1 to 10, a request for 11 to 12 is skipped and one for 10 to 12 goes on to be
        // rejected.
        if (outra.Serie != faixa.Serie || outra.Fim < faixa.Inicio || faixa.Fim < outra.Inicio) continue;
        if (outra.Inicio == faixa.Inicio && outra.Fim == faixa.Fim) {
            return {563, "Rejeição: Já existe pedido de Inutilização com a mesma faixa de inutilização"};
        }
        return {256, "Rejeição: Uma NF-e da faixa já está inutilizada na Base de dados da SEFAZ"};
    }
    // The bounds are the first used number not below the start and the first beyond the end. They
    // coincide exactly when no number in between is taken: with 6 in use, a request for 5 to 7
    // gets two different positions.
    if (numeracao_.lower_bound(Numerar(faixa.Serie, faixa.Inicio)) !=
        numeracao_.upper_bound(Numerar(faixa.Serie, faixa.Fim))) {
        return {241, "Rejeição: Um número da faixa já foi utilizado"};
    }
    return {102, "Inutilização de número homologado"};
}

std::string TFisco::Inutilizar(const TChamada& chamada) {
    const auto inf = chamada.Mensagem.Em("infInut");
    // Here issuer, model and series are siblings in `infInut`, so the same element serves as both
    // arguments.
    const TFaixa faixa{SerieDe(inf, inf), Inteiro(inf["nNFIni"]), Inteiro(inf["nNFFin"])};
    // The judgement is worked out even when the call is already refused, which does no harm
    // because it changes nothing.
    const auto situacao = chamada.Recusa.value_or(JulgarInutilizacao(chamada.Mensagem, faixa));
    auto resposta = chamada.Cabecalho(situacao) + Marcar("cUF", chamada.cUF);
    if (situacao.cStat == 102) {
        inutilizadas_.push_back(faixa);
        resposta += Repetir(inf, {"ano", "CNPJ", "CPF", "mod", "serie", "nNFIni", "nNFFin"}) + MarcarAgora("dhRecbto") +
                    Marcar("nProt", NovoNumero(chamada));
    } else {
        resposta += MarcarAgora("dhRecbto");
    }
    return MarcarRaiz("retInutNFe", chamada.Versao, Marcar("infInut", resposta));
}

// Empty means that nothing stands in the way. That includes a key this office has no record of:
// Cancelar accepts it, and MarcarCancelada then finds nothing to change.
std::optional<TSituacao> TFisco::ObstaculoAoCancelamento(const std::string& chave, const std::string& nProt) const {
    const auto nota = notas_.find(chave);
    if (nota == notas_.end()) return {};
    if (EhDenegacao(nota->second.Situacao.cStat))
        return {{205, "Rejeição: NF-e está denegada na base de dados da SEFAZ"}};
    if (nota->second.Situacao.cStat == 101)
        return {{218, "Rejeição: NF-e já está cancelada na base de dados da SEFAZ"}};
    if (nota->second.nProt != nProt) return {{222, "Rejeição: Protocolo de Autorização de Uso difere do cadastrado"}};
    return {};
}

// The protocol and the entry in `numeracao_` stay, so the number of a cancelled invoice remains
// taken.
void TFisco::MarcarCancelada(const std::string& chave, const std::string& retCancNFe) {
    if (const auto nota = notas_.find(chave); nota != notas_.end()) {
        nota->second.Situacao = {101, "Cancelamento de NF-e homologado"};
        nota->second.retCancNFe = retCancNFe;
    }
}

std::string TFisco::Cancelar(const TChamada& chamada) {
    const auto inf = chamada.Mensagem.Em("infCanc");
    auto recusa = chamada.Recusa;
    if (!recusa) {
        recusa = chamada.Mensagem.AssinaturaConfere() ? ObstaculoAoCancelamento(inf["chNFe"], inf["nProt"])
                                                      : kAssinaturaDifere;
    }
    auto resposta = chamada.Cabecalho(recusa.value_or(TSituacao{101, "Cancelamento de NF-e homologado"})) +
                    Marcar("cUF", chamada.cUF);
    if (!recusa) resposta += Repetir(inf, {"chNFe"}) + MarcarAgora("dhRecbto") + Marcar("nProt", NovoNumero(chamada));
    resposta = MarcarRaiz("retCancNFe", chamada.Versao, Marcar("infCanc", resposta));
    // Kept after the closing tag is in place, since ConsultarNota repeats this answer as it
    // stands.
    if (!recusa) MarcarCancelada(inf["chNFe"], resposta);
    return resposta;
}

// Cancelled invoices drop out, as their situation is now 101.
std::vector<std::string> TFisco::Autorizadas() const {
    std::vector<std::string> chaves;
    for (const auto& [chave, nota] : notas_) {
        if (EhAutorizacao(nota.Situacao.cStat)) chaves.push_back(chave);
    }
    return chaves;
}

}  // namespace kzr::testes
