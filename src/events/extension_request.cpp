// The request for more time to bring back goods that left with the ICMS suspended.

#include <algorithm>

#include "events/event_component.h"
#include "platform/text.h"

namespace kzr {
namespace {

// The empty list is refused first: any_of finds nothing in it, so the two later checks would let
// through a request without items.
void ValidarItens(const TChecagemEvento& checar, const TkzrAdicionaPedidoProrrogacao& lista) {
    const auto recusar = [&](bool falhou, std::string_view motivo) {
        checar.ChecarParametro(falhou, Concatenar(motivo, "favor adicione utilizando o método: AdicionarItens."));
    };
    recusar(lista.Itens().empty(), "Nenhum item encontrado,");
    recusar(std::ranges::any_of(lista.Itens(), &std::string::empty), "Item não pode ser vazio, ");
    recusar(std::ranges::any_of(lista.Quantidades(), &std::string::empty), "quantidade não pode ser vazio, ");
}

// Pairs the two lists by index: item 1 with quantity 5 becomes an itemPedido with numItem 1 and
// qtdeItem 5. Preencher escapes both, so the joined text is passed on as finished markup.
TValorXml MontarItensPedido(const TkzrAdicionaPedidoProrrogacao& lista) {
    std::string itens;
    for (size_t i = 0; i < lista.Itens().size(); ++i) {
        itens += Preencher(R"(<itemPedido numItem="%s"><qtdeItem>%s</qtdeItem></itemPedido>)",
                           {lista.Itens()[i], lista.Quantidades()[i]});
    }
    return TValorXml::Marcacao(std::move(itens));
}

}  // namespace

std::string TkzrNFeEventos::EnviarPedidoProrrogacao(TDadosEvento dados, std::string_view nProt,
                                                    std::string_view tpEvento) {
    dados = ComFusoPadrao(std::move(dados));
    const auto checar = Checagem();
    checar.ValidarChaveNFe(dados.chNFe);
    checar.Orgao(dados.cOrgao);
    ValidarItens(checar, ItensQuantidade);
    checar.Sequencia(dados.nSeqEvento, 20);
    checar.DataHora(dados.dhEvento);
    checar.Fuso(dados.FusoHorario);
    checar.Preenchido(tpEvento, "Favor preencher tpEvento.");
    checar.ChecarParametro(!SomenteDigitos(tpEvento), "tpEvento deve conter apenas números.");

    // The row has no code of its own, so a copy takes tpEvento, which then enters both the Id and
    // the event. The copy only views the caller's text.
    auto familia = kPedidoProrrogacao;
    familia.TipoEvento = tpEvento;
    // The items become text before the list is cleared. A check that fails above leaves the list
    // as it was, so the host can correct it and try again.
    auto itens = MontarItensPedido(ItensQuantidade);
    // A request is made of the items now: sent or refused, they are spent, and the next request starts afresh.
    ItensQuantidade.Limpar();
    return MontarEEnviar(familia, dados, {nProt, std::move(itens)});
}

}  // namespace kzr
