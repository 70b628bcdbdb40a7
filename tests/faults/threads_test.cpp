// Threads of one host, each with its own INI file, certificate and folders, that sign, send, print and fail.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "faults/faults.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "support/host.h"
#include "support/pdf.h"

namespace kzr::testes {
namespace {

using testing::Each;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

std::string CnpjFormatado(std::string_view cnpj) {
    return Format("%s.%s.%s/%s-%s", cnpj.substr(0, 2), cnpj.substr(2, 3), cnpj.substr(5, 3), cnpj.substr(8, 4),
                  cnpj.substr(12));
}

struct TEmitente {
    std::string Cnpj;
    std::string Pasta;
    std::string Ini;
    TCredencial Credencial;
};

using Threads = TInstalacao;

TEST_F(Threads, EightIniFilesAndCertificatesNeverMixTheirCertificateLogOrLastError) {
    std::vector<TEmitente> emitentes;
    for (int i = 0; i < 8; ++i) {
        const auto cnpj = OutroCnpj(i + 1);
        const auto pasta = Format("%st%d/", casa_.Caminho(), i);
        const auto senha = Format("senha-%d", i);
        auto credencial = autoridade_.Pki.Cliente({.Nome = Format("EMPRESA %d", i), .Cnpj = cnpj});
        SalvarArquivo(credencial.Pkcs12(senha), pasta + "certificado.pfx");
        SalvarArquivo(Format("[NFE]\nCNPJ=%s\nUF=SP\nAmbiente=2\nCaminhoCertificado=%scertificado.pfx\n"
                             "SenhaCertificado=%s\nAtualizarArquivoServidores=0\nDiretorioLog=%sLog\n"
                             "DiretorioLogErro=%sLogErro\nDiretorioXmlDestinatario=%sDest\n",
                             cnpj, pasta, senha, pasta, pasta, pasta),
                      pasta + "nfeConfig.ini");
        emitentes.push_back({cnpj, pasta, pasta + "nfeConfig.ini", std::move(credencial)});
    }

    std::vector<std::thread> fios;
    for (size_t i = 0; i < emitentes.size(); ++i) {
        fios.emplace_back([&, i] {
            const auto& emitente = emitentes[i];
            EXPECT_EQ(ErroDe([&] {
                          for (int numero = 1; numero <= 3; ++numero) {
                              const TNotaDeExemplo nota{.Numero = numero, .Cnpj = emitente.Cnpj};
                              const auto assinada = Chamar(::AssinarNota, nota.InfNFe(), emitente.Ini, 1);
                              EXPECT_THAT(assinada, HasSubstr(CertificadoEmBase64(emitente.Credencial)));
                              EXPECT_THAT(Chamar(::EnviarNFSincrono, "1", assinada, false, emitente.Ini, 1),
                                          HasSubstr("<cStat>100</cStat>"));
                              const auto pdf = Format("%sdanfe-%d.pdf", emitente.Pasta, numero);
                              Chamar(::ExportarDanfe, nullptr,
                                     Format("%sDest/%s-nfe.xml", emitente.Pasta, nota.Chave()), nullptr, 1,
                                     emitente.Ini, pdf);
                              EXPECT_THAT(TextoDoPdf(pdf), HasSubstr(CnpjFormatado(emitente.Cnpj)));
                              const auto recibo = Format("%d%d", i, numero);
                              EXPECT_THAT(FalhaDe(::ConsultarRecibo, recibo, emitente.Ini, 1),
                                          HasSubstr("exatamente 15 dígitos: " + recibo));
                          }
                      }),
                      "");
        });
    }
    for (auto& fio : fios) fio.join();

    for (size_t i = 0; i < emitentes.size(); ++i) {
        const auto& emitente = emitentes[i];
        SCOPED_TRACE(emitente.Pasta);
        int enviadas = 0;
        for (const auto& pedido : autoridade_.Pedidos()) {
            if (!Contem(pedido.Mensagem, "<enviNFe") || !Contem(pedido.Mensagem, "<CNPJ>" + emitente.Cnpj)) continue;
            EXPECT_EQ(pedido.Cliente, emitente.Credencial.Nome);
            ++enviadas;
        }
        EXPECT_EQ(enviadas, 3);
        EXPECT_THAT(ListarDiretorio(emitente.Pasta + "Dest", "*-nfe.xml"), SizeIs(3));
        std::vector<std::string> escritos;
        for (const auto* pasta : {"Log", "Dest", "LogErro"}) {
            for (const auto& arquivo : ListarDiretorio(emitente.Pasta + pasta, "*.*")) {
                if (ArquivoExiste(arquivo)) escritos.push_back(LerArquivo(arquivo));
            }
        }
        for (size_t outro = 0; outro < emitentes.size(); ++outro) {
            if (outro == i) continue;
            EXPECT_THAT(escritos, Each(Not(HasSubstr(emitentes[outro].Cnpj))));
            EXPECT_THAT(escritos, Each(Not(HasSubstr(Format("dígitos: %d", outro)))));
        }
    }
}

/// A host that rewrites its INI file as careful programs do: under an exclusive flock on the file, to a new file that
/// replaces it. What it finds there before each write is what it wrote last, unless someone else wrote meanwhile.
class THospedeQueEdita {
public:
    explicit THospedeQueEdita(std::string ini) : ini_(std::move(ini)), base_(LerArquivo(ini_)) {
        EXPECT_TRUE(base_.starts_with("[NFE]\n")) << base_;
    }

    /// Whether the file still held the previous version, or that version without its PIN.
    bool Escrever(int versao) {
        const int descritor = open(ini_.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(descritor, 0);
        flock(descritor, LOCK_EX);
        const auto atual = LerArquivo(ini_);
        const bool intacto = versao == 1 || atual == Versao(versao - 1, "1234") || atual == Versao(versao - 1, "");
        SalvarArquivo(Versao(versao, "1234"), ini_, {.duravel = false});
        flock(descritor, LOCK_UN);
        close(descritor);
        return intacto;
    }

    std::string Versao(int versao, std::string_view pin) const {
        return Format("[NFE]\nPinCode=%s\n; versao %d\n%s", pin, versao, base_.substr(6));
    }

private:
    std::string ini_;
    std::string base_;
};

TEST_F(Threads, TheHostsEditsOfItsIniSurviveThePinErasureOfCallsRunningMeanwhile) {
    // A file certificate needs no PIN: each call that finds one erases it, while the host keeps writing the file.
    THospedeQueEdita hospede(ini_);
    constexpr int kVersoes = 200;
    std::atomic<bool> terminou = false;
    std::atomic<int> chamadas = 0;
    std::vector<std::thread> fios;
    for (int i = 0; i < 4; ++i) {
        fios.emplace_back([&] {
            for (int vez = 0; vez < 100'000 && !terminou; ++vez) {
                EXPECT_EQ(ErroDe([&] { Chamar(::GetVencimentoCertificado, ini_); }), "");
                ++chamadas;
                chamadas.notify_all();
            }
        });
    }
    int perdidas = 0;
    for (int versao = 1; versao <= kVersoes; ++versao) {
        perdidas += hospede.Escrever(versao) ? 0 : 1;
        // Each version meets a few calls, some of which read it and some an older one.
        for (int antes = chamadas, atual = antes; atual < antes + 4; atual = chamadas) chamadas.wait(atual);
    }
    terminou = true;
    for (auto& fio : fios) fio.join();

    EXPECT_EQ(perdidas, 0) << "of " << kVersoes << " writes, with " << chamadas << " calls";
    Chamar(::GetVencimentoCertificado, ini_);
    EXPECT_EQ(LerArquivo(ini_), hospede.Versao(kVersoes, ""));
}

}  // namespace
}  // namespace kzr::testes
