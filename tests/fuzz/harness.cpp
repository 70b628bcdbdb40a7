#include "fuzz/harness.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "foundation/exceptions.h"
#include "platform/files.h"
#include "platform/system.h"

namespace kzr::fuzz {
namespace {

namespace fs = std::filesystem;

/// A fresh installation: its folders are links to the build's, its files copies, so that a target may change them.
std::unique_ptr<TDiretorioPrivado> PrepararCasa() {
    auto casa = std::make_unique<TDiretorioPrivado>();
    const fs::path raiz = casa->Caminho();
    for (const auto& entrada : fs::directory_iterator(KZRNFE_DATA_DIR)) {
        const auto destino = raiz / entrada.path().filename();
        if (entrada.is_directory()) {
            fs::create_directory_symlink(entrada, destino);
        } else {
            fs::copy_file(entrada, destino);
        }
    }
    // A line for each refused input would fill the disk in a long run.
    for (const auto log : {kLogErroNFe, kLogErroEventos}) fs::create_symlink("/dev/null", raiz / log);
    // NOLINTBEGIN(concurrency-mt-unsafe): once, before any target runs
    setenv("KZRNFE_HOME", casa->Caminho().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (raiz / "config").c_str(), 1);
    // NOLINTEND(concurrency-mt-unsafe)
    return casa;
}

}  // namespace

const std::string& Casa() {
    static const auto casa = PrepararCasa();
    return casa->Caminho();
}

void Executar(TAlvo alvo, std::string_view entrada) {
    Casa();
    try {
        alvo(entrada);
    } catch (const Exception& erro) {
        // A refusal in the library's own words; KZRNFE_FUZZ_VERBOSE shows which, to tell a seed that gets nowhere.
        if (!so::VariavelDeAmbiente("KZRNFE_FUZZ_VERBOSE").empty())
            std::fprintf(stderr, "  %s: %s\n", erro.ClassName(), erro.what());
    }
}

void Exigir(bool condicao, const char* promessa, std::string_view resposta) {
    if (condicao) return;
    std::fprintf(stderr, "broken promise: %s\n%.*s\n", promessa, static_cast<int>(resposta.size()), resposta.data());
    std::abort();
}

std::pair<std::string_view, std::string_view> Partes(std::string_view entrada) {
    const auto nulo = entrada.find('\0');
    if (nulo == std::string_view::npos) return {entrada, {}};
    return {entrada.substr(0, nulo), entrada.substr(nulo + 1)};
}

std::string PastaDasEntradas() { return KZRNFE_FUZZ_DIR; }

std::vector<TRegistro>& Alvos() {
    static std::vector<TRegistro> alvos;
    return alvos;
}

bool Registrar(const char* nome, TAlvo alvo) {
    Alvos().push_back({nome, alvo});
    return true;
}

}  // namespace kzr::fuzz
