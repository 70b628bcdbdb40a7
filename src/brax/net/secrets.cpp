#include "brax/net/secrets.h"

#include <algorithm>

#include "brax/crypto/digest.h"
#include "brax/net/http.h"
#include "platform/text.h"

namespace kzr {
namespace {

/// Fewer Base64 characters than this could stand anywhere in a reply.
constexpr size_t kMenorForma = 4;

/// The Base64 characters that only the secret's bytes decide when it starts `deslocamento` bytes into a group of
/// three: those before and after may also hold bits of the bytes around it.
std::string Base64Alinhado(std::string_view segredo, size_t deslocamento) {
    const auto codificado = CodificarBase64(std::string(deslocamento, '\0').append(segredo));
    const size_t inicio = (deslocamento * 8 + 5) / 6;
    const size_t fim = (deslocamento + segredo.size()) * 8 / 6;
    return fim > inicio ? codificado.substr(inicio, fim - inicio) : "";
}

}  // namespace

TSegredos::TSegredos(std::initializer_list<std::string_view> segredos) {
    for (const auto segredo : segredos) Adicionar(segredo);
}

void TSegredos::Adicionar(std::string_view segredo) {
    if (segredo.empty()) return;
    const auto url = CodificarUrl(segredo);
    std::vector<std::string> formas{std::string(segredo), url, Substituir(url, "%20", "+")};
    for (size_t deslocamento = 0; deslocamento < 3; ++deslocamento) {
        auto forma = Base64Alinhado(segredo, deslocamento);
        curtoDemais_ = curtoDemais_ || forma.size() < kMenorForma;
        formas.push_back(std::move(forma));
    }
    for (auto& forma : formas) {
        if (!forma.empty() && std::ranges::find(formas_, forma) == formas_.end()) formas_.push_back(std::move(forma));
    }
    // The longest first, so that no shorter form takes a piece of a longer one.
    std::ranges::sort(formas_, std::ranges::greater(), &std::string::size);
}

std::string TSegredos::Mascarar(std::string_view texto) const {
    if (curtoDemais_) return "***";
    std::string mascarado(texto);
    for (const auto& forma : formas_) mascarado = SubstituirSemCaixa(mascarado, forma, "***");
    return mascarado;
}

}  // namespace kzr
