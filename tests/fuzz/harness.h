#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A fuzz target is one function over one input, written once with `KZR_ALVO`. Under clang with KZR_LIBFUZZER it is
// libFuzzer's entry; in the ordinary test build it joins the table that replays every committed input.
namespace kzr::fuzz {

using TAlvo = void (*)(std::string_view entrada);

/// Runs a target in the application folder of the run. What the library refuses with one of its own exceptions is a
/// fair answer to hostile input; anything else escapes, and is a fault.
void Executar(TAlvo alvo, std::string_view entrada);

/// The application folder, under which the library takes relative paths: what a fresh installation holds, with its
/// error logs thrown away. Made at the first call, before any target runs; it ends with a separator.
const std::string& Casa();

/// Ends the run when an answer breaks what the library promises, whatever the build, and shows the answer.
void Exigir(bool condicao, const char* promessa, std::string_view resposta = {});

/// The two parts of an input that carries a second one after its first NUL; the second is empty when there is none.
std::pair<std::string_view, std::string_view> Partes(std::string_view entrada);

/// Where the committed inputs of the targets lie: <folder>/seeds/<target> and <folder>/found/<target>.
std::string PastaDasEntradas();

/// The targets of the replay, as `KZR_ALVO` adds them.
struct TRegistro {
    const char* nome;
    TAlvo alvo;
};
std::vector<TRegistro>& Alvos();
bool Registrar(const char* nome, TAlvo alvo);

}  // namespace kzr::fuzz

#ifdef KZR_LIBFUZZER
#define KZR_ENTRADA_DO_ALVO(nome)                                                                     \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {                     \
        ::kzr::fuzz::Executar(Alvo, std::string_view(reinterpret_cast<const char*>(dados), tamanho)); \
        return 0;                                                                                     \
    }
#else
#define KZR_ENTRADA_DO_ALVO(nome) [[maybe_unused]] static const bool kRegistrado = ::kzr::fuzz::Registrar(#nome, Alvo);
#endif

/// Defines the target `nome`, whose body sees the input as `entrada`.
#define KZR_ALVO(nome)                          \
    static void Alvo(std::string_view entrada); \
    KZR_ENTRADA_DO_ALVO(nome)                   \
    static void Alvo(std::string_view entrada)
