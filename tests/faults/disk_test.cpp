// A full disk and a read-only folder, made real with a small tmpfs.

#include <filesystem>

#include "faults/faults.h"
#include "platform/text.h"
#include "support/host.h"

namespace kzr::testes {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Mounts a small tmpfs over one folder of the installation, fills it or makes it read-only, and
// calls the exported functions against it. Each test then compares three things: what the caller
// was told, whether a request reached the authority, and which files were left. Invoices are
// mostly signed before the mount, so that signing is not the step that fails. A failure before the
// sending must stop the batch, whereas one after it must not hide the authority's answer. The
// mount lasts as long as its TMontagem, so the checks on the folder belong in the same scope.
struct Disk : TInstalacao {
    std::string Assinada(int numero) const { return Chamar(::AssinarNota, TNotaDeExemplo{numero}.InfNFe(), ini_, 1); }
    /// The names of the files under a folder that hold something, hidden ones too.
    static std::vector<std::string> Nomes(const std::string& pasta) {
        std::vector<std::string> nomes;
        for (const auto& entrada : std::filesystem::recursive_directory_iterator(pasta)) {
            // A full tmpfs can still create a file that it has no page to fill, so empty files are
            // not counted as content.
            if (entrada.is_regular_file() && entrada.file_size() > 0)
                nomes.push_back(entrada.path().filename().string());
        }
        // Directory order is unspecified, and ElementsAre compares in order.
        std::sort(nomes.begin(), nomes.end());
        return nomes;
    }
    /// Fills the folder as the authority receives the batch.
    void EncherAoEnviar(TMontagem& montagem) {
        // The hook outlives this function but refers to the caller's mount, so no batch may be
        // sent once that mount is gone.
        autoridade_.AoReceber([&](const TPedidoHttp& pedido) {
            if (Contem(pedido.Corpo, "<enviNFe")) montagem.Encher();
        });
    }
    static std::string Distribuicao(int numero) {
        return "XmlDestinatario/" + TNotaDeExemplo{numero}.Chave() + "-nfe.xml";
    }
};

TEST_F(Disk, WithoutRoomForItsLogABatchDoesNotLeave) {
    // GTEST_SKIP returns from the function it stands in, so this must be in the test body itself
    // and ahead of the first mount.
    KZR_EXIGIR_MONTAGENS();
    const auto assinada = Assinada(1);
    TMontagem log(casa_.Caminho() + "Log", 16);
    log.Encher();
    // An unchanged count afterwards proves that the batch was stopped before the authority saw it.
    const auto antes = autoridade_.Pedidos().size();
    EXPECT_THAT(FalhaDe(::EnviarNFSincrono, "1", assinada, false, ini_, 1), HasSubstr("No space left on device"));
    EXPECT_EQ(autoridade_.Pedidos().size(), antes);
    // Only the filler holds data, so no partly written log remains.
    EXPECT_THAT(Nomes(casa_.Caminho() + "Log"), ElementsAre(".enchimento"));

    log.Esvaziar();
    // The authority never received the first attempt, so the same signed batch can be sent again
    // and is authorised.
    EXPECT_THAT(Chamar(::EnviarNFSincrono, "1", assinada, false, ini_, 1), HasSubstr("<cStat>100</cStat>"));
    EXPECT_TRUE(ArquivoExiste(Distribuicao(1)));
}

TEST_F(Disk, AnAnswerThatFindsTheDiskFullReachesTheHostAndIsFiledByALaterQuery) {
    KZR_EXIGIR_MONTAGENS();
    const auto assinada = Assinada(1);
    TMontagem destino(casa_.Caminho() + "XmlDestinatario", 16);
    // Room for the index of the batch, not for the invoice with its protocol.
    destino.Encher(1);
    // The invoice is authorised by now, so the caller must get that answer even though filing it
    // fails.
    EXPECT_THAT(Chamar(::EnviarNFSincrono, "1", assinada, false, ini_, 1), HasSubstr("<cStat>100</cStat>"));
    // The index is named by the access key alone. The dot sorts before digits, which puts the
    // filler first.
    EXPECT_THAT(Nomes(casa_.Caminho() + "XmlDestinatario"), ElementsAre(".enchimento", TNotaDeExemplo{1}.Chave()));
    EXPECT_THAT(LerArquivo("LogErro/nfe_exception.log"), AllOf(HasSubstr("-nfe.xml"), HasSubstr("No space left")));

    destino.Esvaziar();
    // The caller gives only the key, so the invoice itself has to come from what the installation
    // kept of the batch.
    EXPECT_THAT(Chamar(::ConsultarNF, TNotaDeExemplo{1}.Chave(), ini_, 1), HasSubstr("<cStat>100</cStat>"));
    EXPECT_TRUE(AssinaturaConfere(LerArquivo(Distribuicao(1))));
}

TEST_F(Disk, ALogFolderThatFillsWhileTheBatchIsOutStopsNeitherTheAnswerNorItsInvoice) {
    KZR_EXIGIR_MONTAGENS();
    const auto assinada = Assinada(1);
    // Unlike the first test, the folder has room when the batch is logged and fills only once the
    // request has arrived, so it is the later writes that fail.
    TMontagem log(casa_.Caminho() + "Log", 64);
    EncherAoEnviar(log);
    EXPECT_THAT(Chamar(::EnviarNFSincrono, "1", assinada, false, ini_, 1), HasSubstr("<cStat>100</cStat>"));
    EXPECT_THAT(LerArquivo("LogErro/nfe_exception.log"), HasSubstr("No space left"));
    EXPECT_TRUE(AssinaturaConfere(LerArquivo(Distribuicao(1))));
}

TEST_F(Disk, ABatchWhoseReceiptCouldNotBeIndexedIsFiledByItsReceiptAllTheSame) {
    KZR_EXIGIR_MONTAGENS();
    const auto assinada = Assinada(1);
    TMontagem destino(casa_.Caminho() + "XmlDestinatario", 64);
    EncherAoEnviar(destino);
    const auto resposta = Chamar(::EnviarNF, "1", assinada, false, ini_, 1);
    EXPECT_THAT(LerArquivo("LogErro/nfe_exception.log"), HasSubstr("No space left"));
    // The hook is still set, but it fills the folder only for a request with `<enviNFe`, which the
    // query for the receipt is not.
    destino.Esvaziar();
    EXPECT_THAT(Chamar(::ConsultarRecibo, Entre(resposta, "<nRec>", "</nRec>"), ini_, 1),
                HasSubstr("<cStat>104</cStat>"));
    EXPECT_TRUE(AssinaturaConfere(LerArquivo(Distribuicao(1))));
}

TEST_F(Disk, AReadOnlyFolderStopsABatchBeforeItLeaves) {
    KZR_EXIGIR_MONTAGENS();
    const auto assinada = Assinada(1);
    TMontagem destino(casa_.Caminho() + "XmlDestinatario", 16);
    // The mount has free pages, so the refusal comes from the read-only state and not from lack of
    // room.
    destino.SomenteLeitura();
    const auto antes = autoridade_.Pedidos().size();
    EXPECT_THAT(FalhaDe(::EnviarNFSincrono, "1", assinada, false, ini_, 1), HasSubstr("Read-only file system"));
    EXPECT_EQ(autoridade_.Pedidos().size(), antes);
}

TEST_F(Disk, AnInstallationOnAReadOnlyFolderServesWithItsLogsElsewhere) {
    KZR_EXIGIR_MONTAGENS();
    const auto pasta = casa_.Caminho() + "somente-leitura/";
    TMontagem montagem(pasta, 64);
    // Copied after mounting, because a mount hides whatever the folder held before.
    std::filesystem::copy_file(casa_.Caminho() + "certificado.pfx", pasta + "certificado.pfx");
    // A PIN left in the file of an A1 certificate is one that the library would rub out.
    SalvarArquivo(Substituir(LerArquivo(ini_), "PinCode=\n",
                             Concatenar("PinCode=1234\nDiretorioLog=", casa_.Caminho(),
                                        "Log\nDiretorioXmlDestinatario=", casa_.Caminho(), "XmlDestinatario\n")),
                  pasta + "nfeConfig.ini");
    // The certificate is named by its full path in the mounted folder, so both it and the settings
    // are read from there.
    SalvarArquivo(Substituir(LerArquivo(pasta + "nfeConfig.ini"), "certificado.pfx", pasta + "certificado.pfx"),
                  pasta + "nfeConfig.ini");
    const auto ini = LerArquivo(pasta + "nfeConfig.ini");
    // Comes after the last write of the preparation, since nothing can be saved here from now on.
    montagem.SomenteLeitura();

    EXPECT_THAT(Chamar(::StatusDoServico, pasta + "nfeConfig.ini", 1), HasSubstr("<cStat>107</cStat>"));
    const auto assinada = Chamar(::AssinarNota, TNotaDeExemplo{}.InfNFe(), pasta + "nfeConfig.ini", 1);
    EXPECT_THAT(Chamar(::EnviarNFSincrono, "1", assinada, false, pasta + "nfeConfig.ini", 1),
                HasSubstr("<cStat>100</cStat>"));
    EXPECT_TRUE(ArquivoExiste(Distribuicao(1)));
    // The PIN is still in the file, and the empty LogErro below shows that leaving it there was
    // not recorded as an error.
    EXPECT_EQ(LerArquivo(pasta + "nfeConfig.ini"), ini);
    EXPECT_THAT(ListarDiretorio("LogErro"), IsEmpty());
}

}  // namespace
}  // namespace kzr::testes
