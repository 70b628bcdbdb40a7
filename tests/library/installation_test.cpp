// The library where the build lays it, beside its data, and a host program somewhere else.

#include <filesystem>

#include "platform/paths.h"
#include "support/sandbox.h"

namespace kzr::testes {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::StartsWith;

using Installation = TSandbox;

TEST_F(Installation, AHostProgramElsewhereFindsTheDataBesideTheLibrary) {
    // As a Python, Java or C# host: the program that loads the library lies in a folder of the system's.
    const TDiretorioPrivado programa;
    const auto hospede = programa.Caminho() + "outside_host";
    fs::copy_file(KZRNFE_OUTSIDE_HOST, hospede);
    const auto biblioteca = casa_.Caminho() + "libkzrnfe.so";
    fs::copy_file(KZRNFE_LIBRARY, biblioteca);
    SalvarArquivo("[NFE]\nUF=SP\n", "nfeConfig.ini");

    const auto [codigo, saida] = Executar({"env", "-u", "KZRNFE_HOME", "--chdir", programa.Caminho(), hospede,
                                           biblioteca, NoRepositorio("examples/nota.kd5")});
    EXPECT_EQ(codigo, 0) << saida;
    EXPECT_THAT(saida, StartsWith("<infNFe "));
    std::vector<std::string> aoLadoDoPrograma;
    for (const auto& entrada : fs::directory_iterator(programa.Caminho())) {
        aoLadoDoPrograma.push_back(entrada.path().filename());
    }
    EXPECT_THAT(aoLadoDoPrograma, ElementsAre("outside_host"));
}

}  // namespace
}  // namespace kzr::testes
