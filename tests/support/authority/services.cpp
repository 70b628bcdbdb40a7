/*
 * Lists the web service operations that can be called, each tying a server-list key and a SOAP
 * action to the root element it expects and the `TFisco` method that answers. The tasks are
 * defined once and shared by the current and the old table, so generations of one service differ
 * in names, wrappers and versions but end in the same method. The current table is handed out as
 * it stands; the old one is extended on first use.
 */
#include "support/authority/services.h"

#include "platform/text.h"

namespace kzr::testes {
namespace {

// Ends in a slash, since actions and namespaces are appended to it directly.
constexpr std::string_view kEspacoWsdl = "http://www.portalfiscal.inf.br/nfe/wsdl/";

// The member pointer is bound to no object: the caller supplies the `TFisco` whose state the call
// reads or changes.
constexpr TTarefa kStatus{"consStatServ", &TFisco::InformarStatus};
constexpr TTarefa kLote{"enviNFe", &TFisco::ReceberLote};
constexpr TTarefa kRecibo{"consReciNFe", &TFisco::ConsultarRecibo};
constexpr TTarefa kNota{"consSitNFe", &TFisco::ConsultarNota};
constexpr TTarefa kInutilizacao{"inutNFe", &TFisco::Inutilizar};
constexpr TTarefa kCancelamento{"cancNFe", &TFisco::Cancelar};
constexpr TTarefa kCadastro{"ConsCad", &TFisco::ConsultarCadastro};
constexpr TTarefa kGtin{"consGTIN", &TFisco::ConsultarGtin};
constexpr TTarefa kEventos{"envEvento", &TFisco::ReceberEventos};
constexpr TTarefa kDistribuicao{"distDFeInt", &TFisco::DistribuirDocumentos};
constexpr TTarefa kDpec{"envDPEC", &TFisco::ReceberDpec};
constexpr TTarefa kConsultaDpec{"consDPEC", &TFisco::ConsultarDpec};

// clang-format off
constexpr TServico kAtuais[] = {
    {"NfeStatusServico4", "NFeStatusServico4/nfeStatusServicoNF", kStatus, "4.00"},
    {"NfeRecepcao4", "NFeAutorizacao4/nfeAutorizacaoLote", kLote, "4.00"},
    {"NfeRecepcao4", "NFeAutorizacao4/nfeAutorizacaoLoteZip", kLote, "4.00", "nfeResultMsg", "nfeDadosMsgZip"},
    {"NfeRetRecepcao4", "NFeRetAutorizacao4/nfeRetAutorizacaoLote", kRecibo, "4.00"},
    {"NfeConsulta4", "NFeConsultaProtocolo4/nfeConsultaNF", kNota, "4.00"},
    {"NfeInutilizacao4", "NFeInutilizacao4/nfeInutilizacaoNF", kInutilizacao, "4.00"},
    {"CadConsulta4", "CadConsultaCadastro4/consultaCadastro", kCadastro, "2.00"},
    {"nfeRecepcaoEvento4", "NFeRecepcaoEvento4/nfeRecepcaoEvento", kEventos, "1.00"},
    {"GTINConsulta1", "ccgConsGtin/ccgConsGTIN", kGtin, "1.00",
     "ccgConsGTINResponse/nfeResultMsg", "ccgConsGTIN/nfeDadosMsg"},
    {"nfeConsultaDFe", "NFeDistribuicaoDFe/nfeDistDFeInteresse", kDistribuicao, "1.01",
     "nfeDistDFeInteresseResponse/nfeDistDFeInteresseResult", "nfeDistDFeInteresse/nfeDadosMsg"},
};

// The fields are positional, so a row that needs the last one, the namespace, must spell out the
// two wrappers before it. A key may occur twice, as `NfeRecepcao3` does for the plain and the
// zipped batch; the action tells such rows apart.
constexpr TServico kAntigos[] = {
    // Manual 5.0a
    {"NfeStatusServico3", "NfeStatusServico3/nfeStatusServicoNF", kStatus, "3.10",
     "nfeStatusServicoNFResult", "nfeDadosMsg", "NfeStatusServico2"},
    {"NfeRecepcao3", "NfeAutorizacao/nfeAutorizacaoLote", kLote, "3.10", "nfeAutorizacaoLoteResult"},
    {"NfeRecepcao3", "NfeAutorizacao/nfeAutorizacaoLoteZip", kLote, "3.10",
     "nfeAutorizacaoLoteZipResult", "nfeDadosMsgZip"},
    {"NfeRetRecepcao3", "NfeRetAutorizacao/nfeRetAutorizacaoLote", kRecibo, "3.10", "nfeRetAutorizacaoLoteResult"},
    {"NfeConsulta3", "NfeConsulta3/nfeConsultaNF", kNota, "3.10", "nfeConsultaNFResult", "nfeDadosMsg", "NfeConsulta2"},
    {"NfeInutilizacao3", "NfeInutilizacao3/nfeInutilizacaoNF", kInutilizacao, "3.10",
     "nfeInutilizacaoNFResult", "nfeDadosMsg", "NfeInutilizacao2"},
    {"CadConsulta3", "CadConsultaCadastro2/consultaCadastro2", kCadastro, "2.00", "consultaCadastro2Result"},
    {"nfeRecepcaoEvento3", "RecepcaoEvento/nfeRecepcaoEvento", kEventos, "1.00", "nfeRecepcaoEventoResult"},

    // Manuals 4.0 and 5.0, and without the final "2" of the key, manual 3.0
    {"NfeStatusServico2", "NfeStatusServico2/nfeStatusServicoNF2", kStatus, "", "nfeStatusServicoNF2Result"},
    {"NfeRecepcao2", "NfeRecepcao2/nfeRecepcaoLote2", kLote, "", "nfeRecepcaoLote2Result"},
    {"NfeRetRecepcao2", "NfeRetRecepcao2/nfeRetRecepcao2", kRecibo, "", "nfeRetRecepcao2Result"},
    {"NfeConsulta2", "NfeConsulta2/nfeConsultaNF2", kNota, "", "nfeConsultaNF2Result"},
    {"NfeInutilizacao2", "NfeInutilizacao2/nfeInutilizacaoNF2", kInutilizacao, "", "nfeInutilizacaoNF2Result"},
    {"NfeCancelamento2", "NfeCancelamento2/nfeCancelamentoNF2", kCancelamento, "", "nfeCancelamentoNF2Result"},
    {"CadConsulta2", "CadConsultaCadastro2", kCadastro, "", "CadConsultaCadastroNF2Result"},
    {"nfeRecepcaoEvento", "RecepcaoEvento/nfeRecepcaoEvento", kEventos, "1.00", "nfeRecepcaoEventoResult"},

    // DPEC
    {"NfeRecepcao", "SCERecepcaoRFB/sceRecepcaoDPEC", kDpec, "1.01", "sceRecepcaoDPECResult", "sceDadosMsg"},
    {"NfeConsulta", "SCEConsultaRFB/sceConsultaDPEC", kConsultaDpec, "1.01", "sceConsultaDPECResult", "sceDadosMsg"},
};
// clang-format on

}  // namespace

std::string TServico::AcaoCompleta() const { return Concatenar(kEspacoWsdl, Acao); }

std::string TServico::EspacoDoWsdl() const {
    // Without an explicit namespace it is the part of the action before the slash:
    // "NFeStatusServico4/nfeStatusServicoNF" gives "NFeStatusServico4". An action that has no
    // slash, such as "CadConsultaCadastro2", is taken whole, because `substr` accepts `npos` as a
    // length.
    return Concatenar(kEspacoWsdl, Espaco.empty() ? Acao.substr(0, Acao.find('/')) : Espaco);
}

std::span<const TServico> ServicosAtuais() { return kAtuais; }

std::span<const TServico> ServicosAntigos() {
    static const auto servicos = [] {
        std::vector<TServico> todos(std::begin(kAntigos), std::end(kAntigos));
        for (auto servico : kAntigos) {
            // "NfeRecepcao2" is thus listed again as "NfeRecepcao", which is also the key of a
            // DPEC row. A lookup by key alone can therefore meet two different services.
            if (!servico.Chave.ends_with('2')) continue;
            // Only the view gets shorter; the literal behind it is untouched and outlives the
            // list.
            servico.Chave.remove_suffix(1);
            todos.push_back(servico);
        }
        return todos;
    }();
    // The vector is static, so the span stays valid after the return.
    return servicos;
}

}  // namespace kzr::testes
