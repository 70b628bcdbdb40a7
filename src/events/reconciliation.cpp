// The financial reconciliation (ECONF), which tells how an invoice was paid, and its cancellation.

#include "events/event_component.h"

namespace kzr {
namespace {

// Shared by the event and its cancellation, so a change here touches both. The sequence may go up
// to 99, where the extension request and the interested actor stop at 20.
void ValidarConciliacaoFinanceira(const TChecagemEvento& checar, const TDadosEvento& dados, std::string_view cnpj) {
    checar.ValidarChaveNFe(dados.chNFe);
    checar.Orgao(dados.cOrgao, OrgaoSVRS);
    checar.Sequencia(dados.nSeqEvento, 99);
    checar.DataHora(dados.dhEvento);
    checar.Fuso(dados.FusoHorario);
    checar.ValidarCNPJCPF(cnpj);
}

// Elements come out in the order written here. The means, value and date of payment are written
// even when empty, while an empty optional field leaves no element: with only tPag, vPag and dPag
// filled, just those three appear.
TValorXml DetalhePagamento(const TPagamentoConciliado& pagamento) {
    return Juntar({
        ElementoOpcional("indPag", pagamento.indPag),
        Elemento("tPag", pagamento.tPag),
        ElementoOpcional("xPag", pagamento.xPag),
        Elemento("vPag", pagamento.vPag),
        Elemento("dPag", pagamento.dPag),
        ElementoOpcional("CNPJPag", pagamento.CNPJPag),
        ElementoOpcional("UFPag", pagamento.UFPag),
        ElementoOpcional("CNPJIF", pagamento.CNPJIF),
        ElementoOpcional("tBand", pagamento.tBand),
        ElementoOpcional("cAut", pagamento.cAut),
        ElementoOpcional("CNPJReceb", pagamento.CNPJReceb),
        ElementoOpcional("UFReceb", pagamento.UFReceb),
    });
}

}  // namespace

std::string TkzrNFeEventos::EnviarConciliacaoFinanceira(TDadosEvento dados, std::string_view verAplic,
                                                        const TPagamentoConciliado& pagamento) {
    dados = ComFusoPadrao(std::move(dados));
    ValidarConciliacaoFinanceira(Checagem(), dados, CNPJ);

    auto familia = kConciliacaoFinanceira;
    // The names are made from the row's own log types before these are replaced: sequence 1 gives
    // the key, "-1-" and "econf-env". TransmitirLote still adds the batch number as the log's id.
    const auto logEnvio = Format("%s-%d-%s", dados.chNFe, dados.nSeqEvento, familia.LogEnvio);
    const auto logRetorno = Format("%s-%d-%s", dados.chNFe, dados.nSeqEvento, familia.LogRetorno);
    // The row holds only views, so both strings must live until MontarEEnviar returns; assigning
    // the result of Format directly would leave the views dangling.
    familia.LogEnvio = logEnvio;
    familia.LogRetorno = logRetorno;
    return MontarEEnviar(familia, dados, {verAplic, DetalhePagamento(pagamento)});
}

std::string TkzrNFeEventos::CancelarConciliacaoFinanceira(TDadosEvento dados, std::string_view verAplic,
                                                          std::string_view nProtEvento) {
    dados = ComFusoPadrao(std::move(dados));
    const auto checar = Checagem();
    ValidarConciliacaoFinanceira(checar, dados, CNPJ);
    checar.VersaoAplicativo(verAplic);
    checar.ProtocoloDoEvento(nProtEvento, "Conciliação Financeira");
    // Unlike the event itself, the cancellation uses its row unchanged, so its logs are told apart
    // by the batch number alone.
    return MontarEEnviar(kCancelamentoConciliacaoFinanceira, dados, {verAplic, nProtEvento});
}

}  // namespace kzr
