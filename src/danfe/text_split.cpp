/*
 * Divides the complementary information into what fits its box and what goes on elsewhere. One
 * function respects the given lines and counts rows; the other reflows words and counts
 * characters. Both give the remainder a heading only when it has text.
 */
#include "danfe/text_split.h"

#include "platform/text.h"

namespace kzr {
namespace {

std::string ComTitulo(std::string_view continuacao) {
    return EmBranco(continuacao) ? "" : Concatenar("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES\r\n", continuacao);
}

}  // namespace

TTextoDividido QuebrarInfCpl(std::string_view texto, size_t maxCol, size_t maxRow) {
    std::string impresso;
    std::string resto;
    size_t linhas = 0;
    for (auto linha : Linhas(texto)) {
        // True at the start so that an empty line still takes a row. If the box is already full
        // the loop is skipped, and the whole line goes to the remainder.
        bool pendente = true;
        for (; pendente && linhas < maxRow; ++linhas) {
            // With 10 columns and 2 rows, a line of 25 characters prints two pieces of 10 and
            // leaves 5 for the continuation.
            const auto trecho = Copiar(linha, 1, maxCol);
            impresso.append(trecho).append(kCrLf);
            linha.remove_prefix(trecho.size());
            pendente = !linha.empty();
        }
        if (pendente) resto.append(linha).append(kCrLf);
    }
    return {impresso, ComTitulo(resto)};
}

TTextoDividido QuebrarTextoAutomatico(std::string_view texto, size_t maxCol, size_t maxRow) {
    const auto corrido = Substituir(Substituir(ComLinhasCrLf(texto), kCrLf, " "), "  ", " ");
    std::string impresso;
    std::string linha;
    uint64_t noImpresso = 0;
    size_t naLinha = 0;
    const auto fecharLinha = [&] {
        impresso.append(linha).append(kCrLf);
        noImpresso += naLinha + kCrLf.size();
    };

    bool cheio = false;
    const auto palavras = Dividir(corrido, " ");
    for (const auto palavra : palavras) {
        const size_t tamanho = Comprimento(palavra);
        if (!cheio && naLinha + tamanho >= maxCol) {
            // A first word wider than the column finds nothing gathered yet, and closing here
            // would print an empty line.
            if (!EmBranco(linha)) fecharLinha();
            cheio = noImpresso + naLinha + tamanho >= uint64_t{maxCol} * maxRow;
            // Once the box is full, this buffer is no longer broken into lines and gathers all
            // remaining words for the continuation.
            linha.clear();
            naLinha = 0;
            // A first word that fills the box by itself is still printed there.
            if (cheio && impresso.empty()) {
                impresso = Concatenar(palavra, " ");
                continue;
            }
        }
        linha.append(palavra).append(" ");
        naLinha += tamanho + 1;
    }
    if (!cheio) {
        if (!palavras.empty()) fecharLinha();
        return {impresso, {}};
    }
    // Reflowing removed the line breaks around the tax authority heading, so it gets its own line
    // back.
    return {impresso,
            ComTitulo(Substituir(linha, Concatenar(kTituloFisco, " "), Concatenar(kCrLf, kTituloFisco, kCrLf)))};
}

}  // namespace kzr
