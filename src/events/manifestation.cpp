// What the recipient declares of an invoice issued to it.

#include "events/event_component.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr int kOperacaoNaoRealizada = 4;

// Fourteen characters are taken for a CNPJ and eleven digits for a CPF, and each is then validated
// as such; any other text, the empty one included, is refused as neither. The names returned are
// literals, so the row that keeps a view of one stays valid.
std::string_view ModeloDoDocumento(std::string_view documento, std::string_view diretorioLogErro) {
    if (Comprimento(documento) == 14) {
        if (TkzrGovUtils::ValidarCNPJ(documento)) return "evento_manifestacaodestinatariocnpj.xml";
        throw EkzrNFeEventosCNPJInvalidException("CNPJ é inválido.", diretorioLogErro);
    }
    if (documento.size() == 11 && SomenteDigitos(documento)) {
        if (TkzrGovUtils::ValidarCPF(documento)) return "evento_manifestacaodestinatariocpf.xml";
        throw EkzrNFeEventosCPFInvalidException("CPF é inválido.", diretorioLogErro);
    }
    throw EkzrNFeEventosCNPJCPFInvalidException("Campo CNPJ/CPF é inválido.", diretorioLogErro);
}

}  // namespace

std::string TkzrNFeEventos::EnviarManifestacaoDestinatario(int tipo, TDadosEvento dados, std::string_view documento,
                                                           std::string_view xJust) {
    // Guards the index tipo - 1 used below.
    if (tipo < 1 || tipo > std::ssize(kManifestacoes)) {
        throw EkzrNFeEventosTipoEventoException("Tipo do evento inválido.Apenas 1,2,3 e 4 são aceitos",
                                                DiretorioLogErro);
    }
    dados = ComFusoPadrao(std::move(dados));
    dados.idLote = "1";
    dados.cOrgao = CodigoUF(UF);
    Checagem().ValidarDataHoraEvento(dados);
    // Only type 4 carries a justification; what the host gives for the others is dropped. The
    // length is taken after trimming, so ten letters and five trailing spaces do not make fifteen.
    if (tipo != kOperacaoNaoRealizada) {
        xJust = {};
    } else if (Comprimento(Trim(xJust)) < 15) {
        throw EkzrNFeEventosJustificativaInvalidException("Justificativa deve possuir no mínimo 15 caracteres.",
                                                          DiretorioLogErro);
    }

    return Durante<EkzrNFeEventosException>("o Envio de Manifestação do Destinatário", [&] {
        auto familia = kManifestacao;
        // Type 2, for example, reads row 1: code 210210 and suffix "-ci-mde.xml". The shared row
        // is constant, so the changes go to a copy.
        familia.TipoEvento = kManifestacoes[tipo - 1].TipoEvento;
        familia.Sufixo = kManifestacoes[tipo - 1].Sufixo;
        familia.Modelo = ModeloDoDocumento(documento, DiretorioLogErro);
        const auto evento =
            MontarEvento(familia, dados, documento, {DescricaoManifestacao(StrToInt(familia.TipoEvento)), xJust});
        // An empty justification leaves an empty element behind, which is cut out here because
        // EnviarEvento signs what it gets.
        return EnviarEvento(familia, dados, Substituir(evento, "<xJust></xJust>", ""));
    });
}

}  // namespace kzr
