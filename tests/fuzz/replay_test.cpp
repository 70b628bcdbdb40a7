#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "fuzz/harness.h"
#include "platform/files.h"

// Every committed input of every target, seeds and those that once broke the library, run as the fuzzer runs them:
// a regression shows here without clang, and under the sanitize preset with the sanitizers too.
namespace kzr::fuzz {
namespace {

namespace fs = std::filesystem;

class Replay : public testing::TestWithParam<TRegistro> {};

TEST_P(Replay, EveryCommittedInputIsAnsweredOrRefused) {
    const auto& [nome, alvo] = GetParam();
    std::vector<fs::path> arquivos;
    for (const auto* pasta : {"seeds", "found"}) {
        const auto caminho = fs::path(PastaDasEntradas()) / pasta / nome;
        if (!fs::is_directory(caminho)) continue;
        for (const auto& entrada : fs::recursive_directory_iterator(caminho)) {
            if (entrada.is_regular_file()) arquivos.push_back(entrada.path());
        }
    }
    ASSERT_FALSE(arquivos.empty()) << "no seeds for " << nome;
    std::sort(arquivos.begin(), arquivos.end());
    for (const auto& arquivo : arquivos) {
        // Said before it runs, since a fault may end the process.
        std::fprintf(stderr, "%s\n", arquivo.c_str());
        try {
            Executar(alvo, LerArquivo(arquivo.string()));
        } catch (const std::exception& erro) {
            ADD_FAILURE() << arquivo << ": " << erro.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, Replay, testing::ValuesIn(Alvos()),
                         [](const auto& registro) { return std::string(registro.param.nome); });

}  // namespace
}  // namespace kzr::fuzz
