/*
 * Isolates tests from the machine and from each other: TSandbox fills a private application folder
 * from the data folder, and TVariavel changes an environment variable for as long as it lives. The
 * rest finds files of the repository and runs outside tools, whose exit code Julgar turns into a
 * test result with the tool's output and the start of the document.
 */
#include "support/sandbox.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/paths.h"
#include "platform/text.h"

namespace kzr::testes {
namespace {

namespace fs = std::filesystem;

/// Runs a command with a file that holds the document as its last argument.
testing::AssertionResult Julgar(std::vector<std::string> comando, std::string_view xml) {
    const TDiretorioPrivado pasta;
    comando.push_back(pasta.Caminho() + "documento.xml");
    SalvarArquivo(xml, comando.back(), {.duravel = false});
    const auto [codigo, saida] = Executar(comando);
    return codigo == 0 ? testing::AssertionSuccess() : testing::AssertionFailure() << saida << Copiar(xml, 1, 2000);
}

}  // namespace

TVariavel::TVariavel(std::string nome, const std::string& valor)
    : nome_(std::move(nome)), anterior_(so::VariavelDeAmbiente(nome_.c_str())) {
    setenv(nome_.c_str(), valor.c_str(), 1);
}

// An earlier value that was empty counts as unset.
TVariavel::~TVariavel() { anterior_.empty() ? unsetenv(nome_.c_str()) : setenv(nome_.c_str(), anterior_.c_str(), 1); }

TSandbox::TSandbox() {
    for (const auto& entrada : fs::directory_iterator(KZRNFE_DATA_DIR)) {
        const auto destino = casa_.Caminho() / entrada.path().filename();
        // A link and not a copy, so writing under Templates would change the data folder itself.
        if (destino.filename() == "Templates") {
            fs::create_directory_symlink(entrada, destino);
        } else {
            fs::copy(entrada, destino, fs::copy_options::recursive);
        }
    }
}

std::string NoRepositorio(std::string_view relativo) { return JuntarCaminho(KZRNFE_SOURCE_DIR, relativo); }

std::string NaInstalacao(std::string_view relativo) { return JuntarCaminho(KZRNFE_DATA_DIR, relativo); }

std::string NaReferencia(std::string_view relativo) {
    const auto pasta = so::VariavelDeAmbiente("KZRNFE_REFERENCE");
    // An absolute folder is taken as it is and a relative one starts at the repository; without
    // the variable, it is ../shared/reference from there.
    return JuntarCaminho(
        EhCaminhoAbsoluto(pasta) ? pasta : NoRepositorio(pasta.empty() ? "../shared/reference" : pasta), relativo);
}

bool HaReferencia() {
    const bool existe = DiretorioExiste(NaReferencia("schemas"));
    // Elsewhere a missing folder only gives false, but in CI it also fails the test.
    if (!existe && so::VariavelDeAmbiente("CI") == "true") ADD_FAILURE() << NaReferencia("schemas") << " is missing";
    return existe;
}

TExecucao Executar(const std::vector<std::string>& comando) {
    std::string linha;
    // Quotes each argument for the shell, closing and reopening the quotes around an apostrophe:
    // it's becomes 'it'\''s'.
    for (const auto& argumento : comando) linha += "'" + Substituir(argumento, "'", R"('\'')") + "' ";
    FILE* processo = popen((linha + "2>&1").c_str(), "r");
    if (!processo) return {-1, "could not start " + linha};
    std::string saida;
    char bloco[4096];
    while (const size_t lidos = fread(bloco, 1, sizeof bloco, processo)) saida.append(bloco, lidos);
    const int estado = pclose(processo);
    // A command ended by a signal has no exit code and gives -1, as does one that could not start.
    return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, saida};
}

testing::AssertionResult ValidoNoEsquemaOficial(std::string_view xml, std::string_view esquema) {
    return Julgar({"xmllint", "--noout", "--nonet", "--schema", NaReferencia(Concatenar("schemas/", esquema))}, xml);
}

testing::AssertionResult AssinaturaConfere(std::string_view xml, std::string_view elemento) {
    // Tells xmlsec1 that Id on this element is an identifier, so that the signature's reference
    // finds it. With --insecure the certificate's chain is not checked.
    return Julgar({"xmlsec1", "--verify", "--insecure", "--id-attr:Id", std::string(elemento)}, xml);
}

}  // namespace kzr::testes
