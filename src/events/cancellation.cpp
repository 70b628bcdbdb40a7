// The cancellations of an invoice and of an extension request.

#include "events/event_component.h"

namespace kzr {
namespace {

/// The data with their defaults, checked.
TDadosEvento DadosDoCancelamento(TDadosEvento dados, std::string_view nProt, std::string_view uf,
                                 const TChecagemEvento& checar) {
    // The default zone has to be in place before the check, which refuses a blank one.
    dados = ComFusoPadrao(std::move(dados));
    if (dados.idLote.empty()) dados.idLote = "1";
    // Overwrites whatever organ the caller gave with the code of the state passed in.
    dados.cOrgao = CodigoUF(uf);
    checar.ValidarDataHoraEvento(dados);
    if (nProt.empty()) {
        throw EkzrNFeEventosNumeroProtException("Código do Protocolo não pode ser vazio.", checar.DiretorioLogErro);
    }
    return dados;
}

}  // namespace

std::string TkzrNFeEventos::CancelarNFeEvento(TDadosEvento dados, std::string_view nProt, std::string_view xJust) {
    return MontarEEnviar(kCancelamentoNFe, DadosDoCancelamento(std::move(dados), nProt, UF, Checagem()),
                         {nProt, xJust});
}

std::string TkzrNFeEventos::CancelarPedidoProrrogacao(TDadosEvento dados, std::string_view nProt,
                                                      std::string_view tpEvento) {
    dados = DadosDoCancelamento(std::move(dados), nProt, UF, Checagem());
    // A copy, so setting the event type leaves the shared constant as it is.
    auto familia = kCancelamentoPedidoProrrogacao;
    familia.TipoEvento = tpEvento;
    // Rebuilds the identifier of the request being cancelled: "111502" leads to "111500", and any
    // other type to "111501". The key and sequence number come from the cancellation's own data,
    // so its sequence must be that of the request.
    const auto idPedido = GerarIdEvento(tpEvento == "111502" ? "111500" : "111501", dados.chNFe, dados.nSeqEvento);
    return MontarEEnviar(familia, dados, {idPedido, nProt});
}

}  // namespace kzr
