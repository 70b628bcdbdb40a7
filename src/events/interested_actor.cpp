// The event that lets a further party, such as a carrier, download the invoice.

#include "events/event_component.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr int kTransportador = 3;
constexpr int kPodeSubcontratar = 1;
constexpr std::string_view kCondicaoUso =
    "O emitente ou destinatário da NF-e, declara que permite o transportador declarado no campo CNPJ/CPF deste evento "
    "a autorizar os transportadores subcontratados ou redespachados a terem acesso ao download da NF-e";

// Goes from the plainest cause to the finest, so the message fits the mistake: nothing given, a
// length other than 11 or 14, then a number that is valid neither as CPF nor as CNPJ.
void ValidarAutorizado(const TChecagemEvento& checar, std::string_view documento) {
    checar.Preenchido(documento, "Favor preencher CNPJ/CPF do Autorizado.");
    const size_t tamanho = Comprimento(documento);
    checar.ChecarParametro(tamanho != 11 && tamanho != 14,
                           "CNPJ do Autorizado deve conter 14 dígitos ou 11 dígitos quando for CPF.");
    checar.ChecarParametro(!TkzrGovUtils::ValidarCPF(documento) && !TkzrGovUtils::ValidarCNPJ(documento),
                           "CNPJ/CPF do Autorizado não está em um formato válido.");
}

}  // namespace

std::string TkzrNFeEventos::EnviarAtorInteressado(TDadosEvento dados, const TAutorEvento& autor,
                                                  std::string_view autorizado, int tpAutorizacao) {
    dados = ComFusoPadrao(std::move(dados));
    const auto checar = Checagem();
    checar.ValidarChaveNFe(dados.chNFe);
    checar.Orgao(dados.cOrgao);
    checar.OrgaoAutor(autor.cOrgaoAutor);
    checar.Sequencia(dados.nSeqEvento, 20);
    checar.DataHora(dados.dhEvento);
    checar.Fuso(dados.FusoHorario);
    checar.ValidarCNPJCPF(CNPJ);
    ValidarAutorizado(checar, autorizado);

    // Only the issuer and the recipient say whether the access may be passed on.
    const bool transportador = autor.tpAutor == kTransportador;
    const auto autorizacao = TipoAutorizacaoToStr(tpAutorizacao);
    // The terms of use go along only when someone other than the carrier chooses 1. With tpAutor 1
    // and tpAutorizacao 1 the text is sent; with tpAutor 3 and tpAutorizacao 1 condicao is empty
    // and ElementoOpcional writes no xCondUso.
    const auto condicao = !transportador && tpAutorizacao == kPodeSubcontratar ? kCondicaoUso : "";
    auto evento = MontarEvento(kAtorInteressado, dados, CNPJ,
                               {autor.cOrgaoAutor, TipoAutorToStr(autor.tpAutor), autor.verAplic,
                                ElementoDocumento(autorizado), autorizacao, ElementoOpcional("xCondUso", condicao)});
    // The place for autorizacao is filled whoever the author is, so a carrier's event has the
    // whole element cut out again. The text to find is built from the same value, as it must match
    // what was filled in. This has to happen before EnviarEvento, which signs the event: a later
    // change would break the signature.
    if (transportador) evento = Substituir(evento, Elemento("tpAutorizacao", autorizacao).Xml(), "");
    return EnviarEvento(kAtorInteressado, dados, evento);
}

}  // namespace kzr
