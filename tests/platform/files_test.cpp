/*
 * Checks how names become paths under the sandbox folder, how files are replaced while others read
 * them, and how INI files are parsed, changed and cached. The tests write real files through
 * SalvarArquivo and read them back, as bytes where the encoding or line ends matter.
 */
#include "platform/files.h"

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/ini_file.h"
#include "platform/paths.h"
#include "support/sandbox.h"

namespace kzr::testes {
namespace {

using Files = TSandbox;

TEST_F(Files, RelativePathsLieUnderTheApplicationFolder) {
    EXPECT_EQ(CaminhoCompleto("\\Templates\\vm60"), casa_.Caminho() + "Templates/vm60");
    EXPECT_EQ(NormalizarDiretorio("Log"), casa_.Caminho() + "Log/");
    EXPECT_EQ(JuntarCaminho("/var/log", "nfe.log"), "/var/log/nfe.log");
}

TEST_F(Files, NoNameLeavesItsFolder) {
    // Normalizing resolves any ".." left in the result, so an escape would show as another parent
    // folder. The empty name and ".." must still yield some file name.
    for (const auto* nome : {"../fora", "..\\fora", "/etc/passwd", "..", "", "C:fora"}) {
        const auto caminho = std::filesystem::path(ArquivoNoDiretorio("/pasta", nome)).lexically_normal();
        EXPECT_EQ(caminho.parent_path(), "/pasta") << nome;
        EXPECT_TRUE(caminho.has_filename()) << nome;
    }
}

TEST_F(Files, AreFoundWhateverTheLetterCase) {
    SalvarArquivo("x", "Modelos/Danfe/retrato.rtm");
    EXPECT_EQ(LocalizarSemCaixa("modelos\\DANFE\\Retrato.rtm"), casa_.Caminho() + "Modelos/Danfe/retrato.rtm");
    // With no match on disk the name comes back as given, only with its slashes turned, so it can
    // serve for a file yet to be created.
    EXPECT_EQ(LocalizarSemCaixa("modelos\\outro.rtm"), casa_.Caminho() + "modelos/outro.rtm");
    EXPECT_THAT(ListarDiretorio("Modelos/Danfe", "*A?O.RTM"), testing::SizeIs(1));
    // A pattern has to cover the whole name: "*.rt" must not match the start of ".rtm".
    EXPECT_THAT(ListarDiretorio("Modelos/Danfe", "*.rt"), testing::IsEmpty());
}

TEST_F(Files, AReaderSeesTheOldContentOrTheNew) {
    // The two contents differ in both letter and length, so a cut or mixed read equals neither.
    const std::string a(200'000, 'a');
    const std::string b(100'000, 'b');
    SalvarArquivo(a, "pasta/nota.xml");
    using std::filesystem::perms;
    const auto permissoes = perms::owner_read | perms::owner_write | perms::group_read;
    std::filesystem::permissions(CaminhoCompleto("pasta/nota.xml"), permissoes);
    std::atomic<bool> fim = false;
    // If an assertion leaves the test early, the destructor of escritor still joins it, and it
    // goes before the strings and the flag that its lambda refers to.
    std::jthread escritor([&] {
        for (int i = 0; i < 200; ++i) SalvarArquivo(i % 2 ? a : b, "pasta/nota.xml", {.duravel = false});
        fim = true;
    });
    while (!fim) {
        const auto lido = LerBytes("pasta/nota.xml");
        ASSERT_TRUE(lido == a || lido == b);
    }
    // A single entry means that no temporary file stays behind after the 200 rewrites.
    EXPECT_THAT(ListarDiretorio("pasta"), testing::SizeIs(1));
    EXPECT_EQ(std::filesystem::status(CaminhoCompleto("pasta/nota.xml")).permissions(), permissoes);
}

TEST_F(Files, IniValuesFollowTheProfileRules) {
    // The section header inside a comment opens nothing, and the first of two equal keys wins. A
    // key that is present but empty gives "" instead of the default, quotes keep their inner
    // spaces, and a word that is no number leaves ReadBool with its default.
    const TIniFile ini("; [nfe]\n[NFE]\n uf = SP \nUF=RS\nVazio=\nHex=0x1F\nPalavra=false\nAspas=\" a \"\n");
    EXPECT_EQ(ini.ReadString("nfe", "UF"), "SP");
    EXPECT_EQ(ini.ReadString("NFE", "Vazio", "padrão"), "");
    EXPECT_EQ(ini.ReadString("NFE", "Aspas"), " a ");
    EXPECT_EQ(ini.ReadInteger("NFE", "Hex", 0), 31);
    EXPECT_TRUE(ini.ReadBool("NFE", "Palavra", true));
}

TEST_F(Files, AChangedIniKeepsItsCommentsAndEncoding) {
    SalvarArquivo("[NFE]\r\n; configura\xE7\xE3o\r\nUF=SP\r\n\r\n; correio\r\n[MAIL]\r\n", "a.ini");
    auto ini = TIniFile::Abrir("a.ini");
    ini.WriteString("nfe", "uf", "RS");
    // The line break becomes a space, since otherwise the value would open a second [MAIL]
    // section. The new key goes after the section's last entry, ahead of the blank line, and é is
    // written as the single byte E9 like the rest of the file.
    ini.WriteString("NFE", "Frase", "é\r\n[MAIL]");
    ini.UpdateFile();
    EXPECT_EQ(LerBytes("a.ini"),
              "[NFE]\r\n; configura\xE7\xE3o\r\nUF=RS\r\nFrase=\xE9 [MAIL]\r\n\r\n; correio\r\n[MAIL]\r\n");
}

TEST_F(Files, ACachedFileRewrittenAtOnceIsReadAgain) {
    // Each content has the same length, so size cannot reveal a change, and quick rewrites may
    // share a timestamp. The pause in odd rounds lets the cache also meet a file that is no longer
    // brand new.
    for (int i = 0; i < 10; ++i) {
        SalvarArquivo("[a]\nb=" + std::to_string(i), "a.ini", {.duravel = false});
        if (i % 2) std::this_thread::sleep_for(std::chrono::milliseconds(40));
        EXPECT_EQ(TIniFile::AbrirParaLeitura("a.ini")->ReadInteger("a", "b", -1), i);
    }
}

}  // namespace
}  // namespace kzr::testes
