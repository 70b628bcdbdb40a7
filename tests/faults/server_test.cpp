// The services that follow an invoice, when the authority's server stalls, hangs up or answers with what is no answer.

#include <functional>

#include "faults/faults.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/text.h"
#include "support/host.h"

namespace kzr::testes {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

struct Server : TInstalacao {
    Server() {
        const auto assinada = Chamar(::AssinarNota, nota_.InfNFe(), ini_, 1);
        nProt_ = Entre(Chamar(::EnviarNFSincrono, "1", assinada, false, ini_, 1), "<nProt>", "</nProt>");
    }

    const TNotaDeExemplo nota_;
    std::string nProt_;
};

TEST_F(Server, NoServiceTakesWhatIsNoAnswerForOneOrFilesIt) {
    const auto ano = FormatDateTime("yy", Agora());
    const std::pair<const char*, std::function<void()>> servicos[] = {
        {"EnviarCCe",
         [&] { Chamar(::EnviarCCe, nota_.Chave(), "Onde se lê 10 volumes, leia-se 12", "", "35", "1", 1, "", ini_); }},
        {"CancelarNFeEvento",
         [&] {
             Chamar(::CancelarNFeEvento, nota_.Chave(), nProt_, "Pedido desfeito pelo cliente", "", "", ini_, 1, 1);
         }},
        {"InutilizarNF",
         [&] { Chamar(::InutilizarNF, "", ano, kCnpjEmitente, "55", "1", "10", "12", "Numeração pulada", ini_, 1); }},
        {"ConsultarDistribuicaoDFe", [&] { Chamar(::ConsultarDistribuicaoDFe, ini_, "35", kCnpjEmitente, "0", 0); }},
    };
    const std::pair<TFalha, const char*> falhas[] = {
        {TFalha::Html, "não é XML"},
        {TFalha::Lixo, "não é XML"},
        {TFalha::DesligarDepois, "pode ter sido recebido"},
        {TFalha::CortarResposta, "chegou incompleta"},
        {TFalha::RespostaSemFim, "excede o limite"},
        {TFalha::TravarDepois, "Tempo limite"},
    };
    const auto arquivados = ListarDiretorio("XmlDestinatario");
    for (const auto& [servico, chamar] : servicos) {
        for (const auto& [falha, motivo] : falhas) {
            SCOPED_TRACE(Format("%s, %s", servico, motivo));
            // Only a stall waits for the time-out; an endless answer meets its cap however slowly it comes.
            Configurar("TimeOut", falha == TFalha::TravarDepois ? "1000" : "0");
            autoridade_.Falhar(falha);
            EXPECT_THAT(ErroDe(chamar), AllOf(StartsWith("Ekzr"), HasSubstr(motivo)));
            EXPECT_EQ(ListarDiretorio("XmlDestinatario"), arquivados);
        }
    }
}

}  // namespace
}  // namespace kzr::testes
