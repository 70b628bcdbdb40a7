/*
 * Checks what the exported functions have in common, whatever service they stand for: how text
 * crosses the boundary, how errors are kept and logged, how the ini file is found, refused and
 * rewritten, and how logs are listed and read. Chamar gives the result of a call and FalhaDe its
 * error text, which is empty on success. That text reads "class, message", while the error log has
 * "class : message". Files are named relative to the sandbox folder, where the library also writes
 * its error log.
 */
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/encoding.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "support/host.h"
#include "support/sandbox.h"

namespace kzr::testes {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;
using Frame = TSandbox;

TEST_F(Frame, TextResultsAreLengthPrefixedAndNullWhenEmpty) {
    char16_t* texto = ::RemoverAcentos(u"ação 😀");
    uint32_t bytes = 0;
    // The length lies in the four bytes before the text and counts bytes without the terminator.
    // "acao 😀" is five units and a surrogate pair, so 7 units or 14 bytes. memcpy reads it without
    // assuming alignment.
    std::memcpy(&bytes, reinterpret_cast<char*>(texto) - sizeof bytes, sizeof bytes);
    EXPECT_EQ(bytes, 14);
    EXPECT_EQ(Recebido(texto), "acao 😀");
    EXPECT_EQ(::RemoverAcentos(nullptr), nullptr);
    EXPECT_EQ(Chamar(::Versao), "14.1.6.120");
}

TEST_F(Frame, TheLastErrorIsTheThreadsOwnAndLastsUntilItsNextCall) {
    const auto erro = "EkzrNFeException, UF AN não encontrada.";
    EXPECT_EQ(FalhaDe(::ObterCodigoUF, "AN"), erro);
    // The other thread sees no error, and its call does not clear the one of this thread.
    std::thread([] { EXPECT_EQ(Chamar(::GetUltimoErro), ""); }).join();
    EXPECT_EQ(Chamar(::GetUltimoErro), erro);
    // A call that succeeds clears the error, and the empty text then comes back as null. The state
    // code is found in lower case too.
    EXPECT_EQ(Chamar(::ObterCodigoUF, "rs"), 43);
    EXPECT_EQ(::GetUltimoErro(), nullptr);
    EXPECT_THAT(LerArquivo("LogErro/nfe_exception.log"), HasSubstr(" - EkzrNFeException : UF AN não encontrada.\r\n"));
}

TEST_F(Frame, NewerExportsRaiseTheirOwnClassWithTheSameMessage) {
    EXPECT_THAT(ErroDe([] { ::StatusDoServico(u"falta.ini", 1); }), StartsWith("EkzrConfigINIException, Arquivo "));
    EXPECT_THAT(ErroDe([] { ::ConsultarGTIN(u"1", u"falta.ini"); }), StartsWith("EkzrNFeException, Arquivo "));
    // The host caught EkzrNFeException from ConsultarGTIN, yet the last error still names
    // EkzrConfigINIException, so the two classes may differ.
    EXPECT_THAT(Chamar(::GetUltimoErro), StartsWith("EkzrConfigINIException, Arquivo "));
}

TEST_F(Frame, BadInputEndsInAClearError) {
    // The mode is checked before the ini is opened: the file does not exist either, but the error
    // speaks of the mode.
    EXPECT_EQ(FalhaDe(::StatusDoServico, "falta.ini", 3), "EkzrNFeCheckParams, Tipos de Emissão (1-Normal / 2-SCAN)");
    // Positions count UTF-16 units from 1, so the lone surrogate after "a" stands at 2. The plus
    // turns the literal into a pointer.
    EXPECT_THAT(FalhaDe(::RemoverAcentos, +u"a\xD800"), HasSubstr("UTF-16 inválido na posição 2"));

    // The first two texts need explicit lengths because they hold zero bytes, where a plain
    // literal would end. The second is a UTF-16 mark, two whole units and half of a third, 7 bytes
    // in all.
    const std::pair<std::string, const char*> casos[] = {
        {std::string("[NFE]\0UF=SP", 12), "não é um texto"},
        {std::string("\xFF\xFE[\0N\0\xD8", 7), "não é um texto"},
        {"<html>erro</html>", "não tem nenhuma seção"},
        {"[NFE]\nAmbiente=3", "Erro ao carregar configurações: Ambiente informado: 3"},
        {"[NFE]\nAmbiente=producao", "Ambiente informado: producao"},
        {"[NFE]\nVersaoManual=5.0A", "Versão do Manual informada: 5.0A"},
        {"[NFE]\nUF=XX", "a sigla da UF XX, é inválida."},
        {"[NFE]\n[MAIL]\nUseTLS=sim", "UseTLS informado: sim"},
    };
    for (const auto& [conteudo, erro] : casos) {
        SalvarArquivo(conteudo, "ruim.ini");
        EXPECT_THAT(FalhaDe(::LoadTemplate, "pedido_status.xml", "ruim.ini"), HasSubstr(erro));
    }
}

TEST_F(Frame, AFolderAsTheIniMeansTheFileInThatFolder) {
    // The parent folder has an ini with a different wrong state, so an error naming XX would show
    // that the last part of the path was dropped.
    SalvarArquivo("[NFE]\nUF=XX", "empresas/nfeConfig.ini");
    SalvarArquivo("[NFE]\nUF=YY", "empresas/a/nfeConfig.ini");
    CriarDiretorios("empresas/b");
    const auto a = CaminhoCompleto("empresas/a");
    for (const auto& pasta : {a, a + "/", a + "\\", std::string("empresas/a")}) {
        EXPECT_THAT(FalhaDe(::LoadTemplate, "pedido_status.xml", pasta), HasSubstr("a sigla da UF YY")) << pasta;
    }
    // A folder without the file is an error naming the full path expected there; the ini of the
    // parent folder is not used instead.
    EXPECT_THAT(FalhaDe(::StatusDoServico, CaminhoCompleto("empresas/b"), 1),
                HasSubstr("Arquivo " + CaminhoCompleto("empresas/b/nfeConfig.ini") + " não foi encontrado"));
    // A log here would mean that the folder had been taken for the ini file itself, and its parent
    // for the home of the logs.
    EXPECT_FALSE(DiretorioExiste("empresas/LogErro"));
}

TEST_F(Frame, ThePinOfAFileCertificateIsErasedAndNothingElseOfTheFile) {
    namespace fs = std::filesystem;
    struct TCaso {
        std::string antes;
        std::string depois;
    };
    // Builds both sides of a case from one text, with # standing for the PIN before and for
    // nothing after, so that they differ in the PIN alone.
    const auto utf16 = [](std::string_view texto, TCodificacao codificacao) {
        return TCaso{CodificarTexto(Substituir(texto, "#", "1234"), codificacao),
                     CodificarTexto(Substituir(texto, "#", ""), codificacao)};
    };
    // The byte order mark, the line ends and bytes that are not UTF-8 must survive. So must the
    // PinCode of [MAIL] and that of a second [NFE] section, as the first [NFE] is the one in
    // force. Quotes and blanks around the value go with it.
    const TCaso casos[] = {
        {"; nota\n[NFE]\nPinCode=1234\nUF=SP", "; nota\n[NFE]\nPinCode=\nUF=SP"},
        {"\xEF\xBB\xBF[nfe]\r\n PinCode = \"12 34\" \r\n[MAIL]\nPinCode=9\r\n",
         "\xEF\xBB\xBF[nfe]\r\n PinCode =\r\n[MAIL]\nPinCode=9\r\n"},
        {"; configura\xE7\xE3o\r\n[NFE]\r\nPinCode=1234\r\n[NFE]\r\nPinCode=5\r\n",
         "; configura\xE7\xE3o\r\n[NFE]\r\nPinCode=\r\n[NFE]\r\nPinCode=5\r\n"},
        utf16("; configuração\r\n[NFE]\r\nPinCode=#\r\nUF=SP\r\n", TCodificacao::utf16le),
        utf16("[NFE]\nPinCode=#\nUF=SP\n", TCodificacao::utf16be),
    };
    // Through a link, into a file of the host's own mode.
    CriarDiretorios("empresa");
    const auto alvo = CaminhoCompleto("empresa/nfeConfig.ini");
    // Replacing the file by renaming a new one over the given path would turn the link into a
    // plain file; the rewrite has to reach the target and keep its mode.
    fs::create_symlink(alvo, CaminhoCompleto("ligacao.ini"));
    for (const auto& [antes, depois] : casos) {
        SalvarArquivo(antes, alvo);
        fs::permissions(alvo, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        EXPECT_EQ(FalhaDe(::LoadTemplate, "pedido_status.xml", "ligacao.ini"), "");
        EXPECT_TRUE(fs::is_symlink(CaminhoCompleto("ligacao.ini")));
        EXPECT_EQ(LerBytes(alvo), depois);
        EXPECT_EQ(fs::status(alvo).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
}

TEST_F(Frame, AnErrorLogThatCannotBeWrittenDoesNotHideTheError) {
    // A file under the name of the log folder makes the folder impossible to create.
    SalvarArquivo("no folder", "LogErro");
    EXPECT_EQ(FalhaDe(::ObterCodigoUF, "XX"), "EkzrNFeException, UF XX não encontrada.");
}

TEST_F(Frame, ListsAndReadsLogs) {
    // Each file holds its own name, so reading one back shows which file was opened.
    for (const auto* nome : {"1-sta.xml", "2 b-ped-sta.xml", "3-rec.xml"})
        SalvarArquivo(nome, JuntarCaminho("Log", nome));
    const auto pasta = NormalizarDiretorio("Log");
    // Results are full paths joined by a bar, and a path with a blank in it is quoted. Kind 14
    // takes in both the status request and its answer, but not the receipt.
    EXPECT_EQ(Chamar(::ListarLogs, 14, "", ""), pasta + "1-sta.xml|\"" + pasta + "2 b-ped-sta.xml\"");
    EXPECT_EQ(Chamar(::ListarLogs, 256, "3-r", ""), pasta + "3-rec.xml");
    // Under kind 15 the filter is a mask, and one that climbs out of the log folder finds nothing.
    EXPECT_EQ(Chamar(::ListarLogs, 15, "../*.ini", ""), "");
    // Only kind 15 takes the filter as the mask, not a kind whose low byte is 15.
    for (const int tipo : {271, -241}) EXPECT_EQ(Chamar(::ListarLogs, tipo, "3-r", ""), pasta + "3-rec.xml") << tipo;
    // A backslash separates folders here as well, as in paths from Windows hosts.
    EXPECT_EQ(Chamar(::LerLog, "Log\\3-rec.xml"), "3-rec.xml");
    EXPECT_THAT(FalhaDe(::LerLog, "Log/4.xml"), HasSubstr(pasta + "4.xml não encontrado."));
}

TEST_F(Frame, ObsoleteExportsRefuse) {
    // The arguments below are mostly empty or zero: the refusal comes before they are looked at.
    // The tail of the message names the replacement where there is one.
    const auto obsoleto = [](const char* resto) {
        return AllOf(StartsWith("EkzrNFeDeprecatedException, O método "), testing::EndsWith(resto));
    };
    EXPECT_THAT(FalhaDe(::CancelarNF, "", "", "", "", 1),
                obsoleto("CancelarNF está obsoleto. Utilize: CancelarNFeEvento"));
    EXPECT_THAT(FalhaDe(::GerarNotasAleatorias, 1, "", ""), obsoleto("GerarNotasAleatorias está obsoleto."));
    EXPECT_THAT(FalhaDe(::ValidarLoteItem, "", "", ""), obsoleto("ValidarLoteParaEnvio ou AuditarXml"));
    EXPECT_THAT(FalhaDe(::ConsultarNFeDestinadas, 0, 0, "", ""), obsoleto("ConsultarDistribuicaoDFe"));
    EXPECT_THAT(FalhaDe(::DownloadNFe, "", "", "x"), obsoleto("ConsultarDistribuicaoDFeChave"));
    EXPECT_THAT(FalhaDe(::VisualizarDanfeLog, "", ""), obsoleto("VisualizarDanfeLog está obsoleto."));
    EXPECT_THAT(FalhaDe(::EmailDanfe, "", "", "", ""), obsoleto("EnviarNotaDestinatarioAnexos"));
}

}  // namespace
}  // namespace kzr::testes
