/*
 * Checks the platform layer against Windows' own rules for paths, device names, locked files and
 * the time zone. The file tests work in a private folder, mostly writing through the library and
 * then reading or listing the result, with direct Win32 calls to set up attributes and open
 * handles. Several count the folder's entries at the end, which would reveal a temporary file left
 * behind.
 */
#include <thread>

#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/windows/win32.h"
#include "support/sandbox.h"

namespace kzr::testes {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class WindowsFiles : public testing::Test {
protected:
    // The full path of a name in the private folder, joined as it stands, without the device-name
    // treatment of ArquivoNoDiretorio.
    std::string Na(std::string_view nome) const { return JuntarCaminho(pasta_.Caminho(), nome); }

    TDiretorioPrivado pasta_;
};

TEST_F(WindowsFiles, DrivesAndSharesAreAbsoluteAndTheRestLiesBesideTheProgram) {
    EXPECT_TRUE(ArquivoExiste("windows_platform_tests.exe"));
    EXPECT_EQ(CaminhoCompleto("d:/notas/a.xml"), R"(d:\notas\a.xml)");
    EXPECT_EQ(NormalizarDiretorio(R"(\\servidor\notas)"), R"(\\servidor\notas\)");
    // A single leading backslash does not make a path absolute: it is dropped, and the rest lies
    // in the application folder.
    EXPECT_EQ(CaminhoCompleto(R"(\Log/a)"), DiretorioAplicacao() + R"(Log\a)");
    // A share that scripts/windows/wine sets up.
    SalvarArquivo("x", R"(\\servidor\notas\2026\a.xml)");
    EXPECT_THAT(ListarDiretorio("//servidor/notas/2026"), ElementsAre(R"(\\servidor\notas\2026\a.xml)"));
}

TEST_F(WindowsFiles, ANameFromOutsideIsNeverADevice) {
    // The last name ends in a superscript one, which Windows also accepts as a port digit. An
    // extension or a trailing blank does not stop a name from being a device.
    for (const auto* nome : {"CON", "nul", "Aux.xml", "prn .txt", "COM1", "lpt9.tar.gz", "CONIN$", "com\xC2\xB9.xml"}) {
        const auto arquivo = ArquivoNoDiretorio(pasta_.Caminho(), nome);
        SalvarArquivo(nome, arquivo);
        EXPECT_EQ(LerArquivo(arquivo), nome);
        EXPECT_THAT(ListarDiretorio(pasta_.Caminho()), ElementsAre(arquivo)) << nome;
        ApagarArquivo(arquivo);
    }
    // These only resemble devices: a longer word, a two-digit port or port 0 is an ordinary name
    // and has to stay unchanged.
    for (const auto* nome : {"CONSULTA.xml", "COM10", "nula", "LPT0", "35260111222333000181550010000000011-nfe.xml"}) {
        EXPECT_EQ(ArquivoNoDiretorio(pasta_.Caminho(), nome), Na(nome));
    }
}

TEST_F(WindowsFiles, NamesMayBeLongAndOutsideTheCodePage) {
    // The two names of 150 characters alone exceed the classic limit of 260 for a path.
    const auto pasta = Na(Concatenar("Emissão 日本\\", std::string(150, 'a'), "\\", std::string(150, 'b')));
    // The dots resolve to the parent of pasta, so this is a different file from the one appended
    // to below, and x need not exist.
    SalvarArquivo("um", pasta + "/../x/../ç.xml");
    AdicionarLinhaArquivo("dois", pasta + "/ç.xml");
    AdicionarLinhaArquivo("três", pasta + "/ç.xml");
    EXPECT_EQ(LerBytes(pasta + "/../Ç.XML"), "um");
    EXPECT_EQ(LerBytes(pasta + "/ç.xml"), "dois\r\ntrês\r\n");
    EXPECT_THAT(ListarDiretorio(pasta), ElementsAre(pasta + "\\ç.xml"));
}

TEST_F(WindowsFiles, WhatIsNoWritableFileIsRefusedAndLeftAsItWas) {
    SalvarArquivo("antigo", Na("a.xml"));
    // Set directly through Win32 so that the later save meets a read-only file.
    SetFileAttributesW(so::Largo(Na("a.xml")).c_str(), FILE_ATTRIBUTE_READONLY);
    CriarDiretorio(Na("pasta"));
    for (const auto* nome : {"a.xml", "pasta", "NUL", "com1.xml", "a<b"}) {
        EXPECT_THAT(ErroDe([&] { SalvarArquivo("novo", Na(nome)); }), AllOf(HasSubstr("EInOutError"), HasSubstr(nome)));
    }
    EXPECT_THAT(ErroDe([&] { LerBytes(Na("NUL")); }), HasSubstr("EInOutError"));
    EXPECT_EQ(LerBytes(Na("a.xml")), "antigo");
    // Only a.xml and pasta remain, so the refused saves left nothing behind.
    EXPECT_THAT(ListarDiretorio(Na("")), testing::SizeIs(2));
    // Windows does not delete a read-only file, so the attribute is taken off before the folder
    // goes.
    SetFileAttributesW(so::Largo(Na("a.xml")).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WindowsFiles, AReplacementWaitsForAReaderToLetGo) {
    SalvarArquivo("antigo", Na("a.xml"));
    const auto antes = EstadoDoArquivo(Na("a.xml"));
    // Sharing for reading only keeps others from writing, replacing or deleting the file while
    // this handle is open.
    HANDLE leitor =
        CreateFileW(so::Largo(Na("a.xml")).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // The reader never lets go here, so the wait has to end in an error.
    EXPECT_THAT(ErroDe([&] { SalvarArquivo("outro", Na("a.xml")); }), HasSubstr("EInOutError"));

    // Lets go after 20 ms, while the save below is already trying or about to.
    const std::jthread soltar([&] {
        Sleep(20);
        CloseHandle(leitor);
    });
    SalvarArquivo("novos!", Na("a.xml"));
    EXPECT_EQ(LerBytes(Na("a.xml")), "novos!");
    // "antigo" and "novos!" are both 6 bytes long, so the state has to differ by more than the
    // size.
    EXPECT_NE(EstadoDoArquivo(Na("a.xml")), antes);
    EXPECT_THAT(ListarDiretorio(Na("")), testing::SizeIs(1));
}

TEST_F(WindowsFiles, ALockKeepsTheOtherThreadsOut) {
    SalvarArquivo("", Na("conta"));
    const auto contar = [&] {
        for (int i = 0; i < 20; ++i) {
            // The lock spans both the read and the write. Without it, two threads could read the
            // same text and one x would be lost, leaving fewer than 2 times 20.
            const TTravaDeArquivo trava(Na("trava"));
            SalvarArquivo(LerBytes(Na("conta")) + "x", Na("conta"), {.duravel = false});
        }
    };
    std::jthread outra(contar);
    contar();
    outra.join();
    EXPECT_EQ(LerBytes(Na("conta")).size(), 40U);
}

// scripts/test-windows puts Wine in São Paulo.
TEST(WindowsClock, TheZoneIsTheSystems) { EXPECT_EQ(FusoLocal(), std::chrono::hours(-3)); }

}  // namespace
}  // namespace kzr::testes
