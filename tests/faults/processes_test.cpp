// Hosts that die in the middle of their work, and hosts that share one set of folders.

#include <signal.h>

#include <array>
#include <atomic>
#include <barrier>
#include <chrono>
#include <random>
#include <thread>

#include "faults/faults.h"
#include "platform/format.h"
#include "platform/ini_file.h"
#include "platform/system.h"
#include "platform/text.h"
#include "support/authority/xml.h"
#include "support/host.h"

namespace kzr::testes {
namespace {

using std::chrono::microseconds;
using testing::HasSubstr;
using testing::IsEmpty;
using Relogio = std::chrono::steady_clock;

// Runs hosts as separate processes against one installation, kills them or lets them compete, and
// then inspects the folders they shared. A THospede reports when it is ready, just before its
// first call, and the tests time their kills or their own work from that point. The authority
// belongs to the test and survives a killed host, so its list of authorised invoices is the
// measure of what must not be lost. After the work, the files are searched for broken ones and the
// distribution files are compared with what was authorised or delivered.
struct Processes : TInstalacao {
    std::vector<std::string> Partidos() const { return ArquivosPartidos(casa_.Caminho(), casa_.Caminho() + "Log"); }

    /// The invoice's distribution file is there, holds its own protocol and verifies.
    void ConferirDistribuicao(const std::string& chave) const {
        const auto arquivo = "XmlDestinatario/" + chave + "-nfe.xml";
        // A failed ASSERT returns from this method only, so a caller's loop still goes on to the
        // next invoice.
        ASSERT_TRUE(ArquivoExiste(arquivo)) << chave;
        const auto xml = LerArquivo(arquivo);
        // The protocol names the key in chNFe and the invoice in its Id; checking both catches an
        // invoice joined to another one's protocol.
        EXPECT_THAT(xml, HasSubstr("<chNFe>" + chave + "</chNFe>"));
        EXPECT_THAT(xml, HasSubstr("Id=\"NFe" + chave + "\""));
        EXPECT_TRUE(AssinaturaConfere(xml)) << chave;
    }
};

/// KZRNFE_SEMENTE replays a failed run.
unsigned Semente() {
    const auto dada = so::VariavelDeAmbiente("KZRNFE_SEMENTE");
    // The default is fixed, so runs draw from the same sequence. The range of some draws is a
    // measured time, so a replay comes close to the failed run without matching it to the
    // microsecond.
    return dada.empty() ? 20261229 : static_cast<unsigned>(std::stoul(dada));
}

TEST_F(Processes, AHostKilledAnywhereLeavesWholeFilesAndLosesNoAuthorisedInvoice) {
    const auto semente = Semente();
    std::mt19937 sorteio(semente);
    std::string historia = Format("KZRNFE_SEMENTE=%d", semente);
    // The trace keeps the text as it is now. Rounds added later are not in it, which is why the
    // assertions below print `historia` themselves.
    SCOPED_TRACE(historia);

    // A whole run tells how long one invoice takes, from the host's first call to its end.
    Relogio::duration duracao{};
    {
        THospede hospede(ini_, 1, 1, "sinc");
        hospede.AguardarPronto();
        // Started after "pronto", so that the time for starting the process does not widen the
        // range of the kills.
        const auto inicio = Relogio::now();
        const auto [codigo, saida] = hospede.Aguardar();
        duracao = Relogio::now() - inicio;
        ASSERT_EQ(codigo, 0) << saida;
    }

    // Half of the kills come a little after the authority got the batch or the event, which it then takes unanswered.
    std::atomic<pid_t> alvo{0};
    std::atomic<int64_t> atraso{0};
    std::atomic<const char*> pedidoAlvo{""};
    autoridade_.AoReceber([&](const TPedidoHttp& pedido) {
        if (!Contem(pedido.Corpo, pedidoAlvo.load())) return;
        // The exchange hands out the process id once, so a second matching request cannot signal
        // it again.
        if (const pid_t id = alvo.exchange(0); id > 0) {
            // The wait holds back the answer, so the host is killed while its request is still
            // open.
            std::this_thread::sleep_for(microseconds(atraso));
            kill(id, SIGKILL);
        }
    });
    const auto microssegundos = std::chrono::duration_cast<microseconds>(duracao).count();
    for (int rodada = 0; rodada < 18; ++rodada) {
        const bool noPedido = rodada % 2 == 1;
        // Rounds go in pairs: 0 and 1 are "sinc", 2 and 3 "lote", 4 and 5 "cancelar", then again
        // from the start. Each mode therefore meets both kinds of kill, three times each in 18
        // rounds.
        const std::string modo = std::array{"sinc", "lote", "cancelar"}[rodada / 2 % 3];
        // After a request the wait is at most 20 ms; otherwise it can fall anywhere in the time
        // measured for a whole invoice.
        const auto espera = std::uniform_int_distribution<int64_t>(0, noPedido ? 20'000 : microssegundos)(sorteio);
        historia += Format("\nnota %d (%s): morta %d µs depois %s", rodada + 2, modo, espera,
                           noPedido ? "do pedido chegar" : "da primeira chamada");

        // Invoice 1 was used for the measurement, so the rounds issue 2 to 19.
        THospede hospede(ini_, rodada + 2, 1, modo);
        hospede.AguardarPronto();
        if (noPedido) {
            // In "cancelar" the invoice is sent first, so waiting for the event means that the
            // kill comes after the authorisation.
            pedidoAlvo = modo == "cancelar" ? "<envEvento" : "<enviNFe";
            atraso = espera;
            // Set last, because a nonzero id arms the hook, which then reads the delay.
            alvo = hospede.Id();
        } else {
            std::this_thread::sleep_for(microseconds(espera));
            hospede.Matar();
        }
        // The exit code is not checked, since the host may have finished before the signal came.
        hospede.Aguardar();
        // Disarmed once the process is gone, as the system may give its id to another one.
        alvo = 0;
        ASSERT_THAT(Partidos(), IsEmpty()) << historia;
    }
    // The hook refers to local variables of this test and must not outlive them.
    autoridade_.AoReceber({});

    const auto autorizadas = autoridade_.Autorizadas();
    // Guards against a run in which the kills came so early that there was hardly anything to
    // lose.
    EXPECT_GT(autorizadas.size(), 4U) << historia;
    for (const auto& chave : autorizadas) {
        // The query is what lets the library file an invoice whose answer the killed host never
        // received.
        EXPECT_THAT(Chamar(::ConsultarNF, chave, ini_, 1), HasSubstr("<cStat>100</cStat>"));
        ConferirDistribuicao(chave);
    }
    EXPECT_THAT(Partidos(), IsEmpty());
}

TEST_F(Processes, TwoHostsSharingTheFoldersFileEveryInvoiceWholeAndCountEveryCall) {
    // The numbers 1 to 4 and 5 to 8 do not overlap, so the hosts share folders and counters but no
    // invoice.
    THospede sincrono(ini_, 1, 4, "sinc"), emLote(ini_, 5, 4, "lote");
    for (auto* hospede : {&sincrono, &emLote}) {
        hospede->AguardarPronto();
    }
    for (auto* hospede : {&sincrono, &emLote}) {
        const auto [codigo, saida] = hospede->Aguardar();
        EXPECT_EQ(codigo, 0) << saida;
    }
    for (int numero = 1; numero <= 8; ++numero) ConferirDistribuicao(TNotaDeExemplo{numero}.Chave());
    EXPECT_THAT(Partidos(), IsEmpty());
    EXPECT_THAT(ListarDiretorio("LogErro"), IsEmpty());

    // The usage counters are shared by both: no update may be lost.
    const auto contadores = ListarDiretorio("Log/diagnosticmode/nfe", "*.ini");
    // A single file means that both hosts counted in the same place.
    ASSERT_EQ(contadores.size(), 1U);
    const auto ini = TIniFile::Abrir(contadores[0]);
    std::map<std::string, int> contados;
    for (const auto& [nome, total] : ini.ReadSection("DIAGNOSTIC")) contados[nome] = std::stoi(total);
    EXPECT_EQ(contados["AssinarNota"], 8) << LerArquivo(contadores[0]);
    // Four calls of each kind are expected; a name missing from the file counts as 0 and makes the
    // sum fall short.
    EXPECT_EQ(contados["EnviarNFSincrono"] + contados["EnviarNF"], 8) << LerArquivo(contadores[0]);
}

TEST_F(Processes, ThreadsAndProcessesFilingOneKeyAtOnceNeverLeaveTheLesserDocument) {
    // The invoice and its cancellation, and their summaries, as the distribution service delivers them.
    const TNotaDeExemplo nota;
    const auto chave = nota.Chave();
    const auto autorizada = Chamar(::EnviarNFSincrono, "1", nota.Assinada(autoridade_.Emitente), false, ini_, 1);
    Chamar(::CancelarNFeEvento, chave, Entre(autorizada, "<nProt>", "</nProt>"), "Pedido desfeito pelo cliente", "", "",
           ini_, 1, 1);
    const auto ns = R"( xmlns="http://www.portalfiscal.inf.br/nfe")";
    // The cancellation comes first and the invoice second, in the same order as the summaries
    // below; the final checks rely on these positions.
    const std::vector<std::string> completos = {LerArquivo("XmlDestinatario/" + chave + "-caneve.xml"),
                                                LerArquivo("XmlDestinatario/" + chave + "-nfe.xml")};
    const std::vector<std::string> resumos = {
        Format("<resEvento%s versao=\"1.01\"><chNFe>%s</chNFe><tpEvento>110111</tpEvento></resEvento>", ns, chave),
        Format("<resNFe%s versao=\"1.01\"><chNFe>%s</chNFe></resNFe>", ns, chave)};
    const auto resposta = [&](const std::vector<std::string>& documentos) {
        std::string lote;
        for (const auto& documento : documentos) lote += Marcar("docZip", Empacotar(documento));
        return Format("<retDistDFeInt%s><cStat>138</cStat><loteDistDFeInt>%s</loteDistDFeInt></retDistDFeInt>", ns,
                      lote);
    };
    // Half of the callers file the summaries, the other half what they sum up, each round at once.
    const std::array respostas = {resposta(resumos), resposta(completos)};
    // A host picks its file by whether its first number is even or odd, so `primeiro` files the
    // summaries and `segundo` the complete documents.
    SalvarArquivo(respostas[0], "dfe-0.xml");
    SalvarArquivo(respostas[1], "dfe-1.xml");

    // Without the usage counters, whose lock would take turns for the callers.
    Configurar("DiagnosticMode", "0");
    constexpr int kRodadas = 300;
    constexpr size_t kFios = 8;
    THospede primeiro(ini_, 0, kRodadas, "arquivar"), segundo(ini_, 1, kRodadas, "arquivar");
    primeiro.AguardarPronto();
    segundo.AguardarPronto();
    // Releases the eight threads together in each round, four per answer. The two processes are
    // not part of it and overlap with them only by timing.
    std::barrier largada(kFios);
    std::vector<std::thread> fios;
    for (size_t i = 0; i < kFios; ++i) {
        // `i` is copied because the loop changes it while the threads are running.
        fios.emplace_back([&, i] {
            EXPECT_EQ(ErroDe([&] {
                          for (int rodada = 0; rodada < kRodadas; ++rodada) {
                              largada.arrive_and_wait();
                              Chamar(::TratarXMLRetornoDFe, respostas[i % 2], Format("corrida/%d", rodada), ini_);
                          }
                      }),
                      "");
        });
    }
    for (auto& fio : fios) fio.join();
    for (auto* hospede : {&primeiro, &segundo}) {
        const auto [codigo, saida] = hospede->Aguardar();
        EXPECT_EQ(codigo, 0) << saida;
    }

    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        const auto pasta = Format("corrida/%d/", rodada);
        SCOPED_TRACE(pasta);
        // Whatever the order of arrival, the complete cancellation must be the one that stays
        // under this name, never its summary. The invoice's summary has a place of its own in
        // Resumo and remains beside the complete invoice.
        EXPECT_EQ(LerArquivo(pasta + chave + "-caneve.xml"), ComLinhasCrLf(completos[0]));
        EXPECT_EQ(LerArquivo(pasta + chave + "-nfe.xml"), ComLinhasCrLf(completos[1]));
        EXPECT_EQ(LerArquivo(pasta + "Resumo/" + chave + ".xml"), ComLinhasCrLf(resumos[1]));
    }
    EXPECT_THAT(Partidos(), IsEmpty());
}

}  // namespace
}  // namespace kzr::testes
