/*
 * Cuts a measured box in two at a given height: the piece returned goes above, and the box passed
 * in keeps what goes below. Cortar decides whether a cut is allowed and picks the function for the
 * type of element. Rows and stacks call it again for their children, so a cut can go down through
 * several levels. The heights of both parts are computed again on the way back up.
 */
#include <algorithm>
#include <functional>
#include <iterator>
#include <span>
#include <utility>

#include "brax/report/box.h"

// Each function leaves the box as it was when it returns nothing.
namespace kzr::relatorio {
namespace {

/// The frame and the label of a box, without its content.
TCaixa Moldura(const TCaixa& caixa) { return {caixa.Elemento, caixa.Largura, caixa.AlturaFixa(), caixa.Rotulo}; }

bool Repete(const TCaixa& caixa) { return caixa.Elemento->Repetir; }

std::optional<TCaixa> CortarTexto(TCaixa& texto, float altura) {
    // Only whole lines go up: a height of 10 with lines of 4 takes two. A cut that would leave
    // either side without lines is refused, and so is turned text, whose lines don't follow one
    // another down the sheet.
    const auto cabem = static_cast<size_t>(altura / texto.Fonte().AlturaDaLinha());
    if (cabem == 0 || cabem >= texto.Linhas.size() || texto.Elemento->Girar) return std::nullopt;
    const auto corte = texto.Linhas.begin() + static_cast<ptrdiff_t>(cabem);
    auto topo = Moldura(texto);
    std::move(texto.Linhas.begin(), corte, std::back_inserter(topo.Linhas));
    texto.Linhas.erase(texto.Linhas.begin(), corte);
    return topo;
}

/// What is too tall is cut, or waits for the next sheet; what fits stays above and leaves its frame below.
std::optional<TCaixa> CortarLinha(TCaixa& linha, float altura, bool forcar) {
    // A repeated child must fit whole, since it is shown on both sides of the cut.
    if (std::ranges::any_of(linha.Filhos, [&](auto& filho) { return Repete(filho) && filho.Altura > altura; })) {
        return std::nullopt;
    }
    auto topo = Moldura(linha);
    std::vector<size_t> inteiros;
    bool cortou = false;
    for (auto& filho : linha.Filhos) {
        // Children that fit are only noted here and moved once some cut has succeeded, as
        // otherwise the row must stay intact.
        if (filho.Altura <= altura) inteiros.push_back(topo.Filhos.size());
        auto pedaco = filho.Altura > altura ? Cortar(filho, altura, forcar) : std::nullopt;
        cortou = cortou || pedaco;
        // A child that can't be cut stays whole below and leaves an empty box of its width above,
        // which keeps the columns in place.
        topo.Filhos.push_back(pedaco ? std::move(*pedaco) : TCaixa{filho.Elemento, filho.Largura});
    }
    if (!cortou) return std::nullopt;
    for (const size_t i : inteiros) {
        auto& filho = linha.Filhos[i];
        topo.Filhos[i] = Repete(filho) ? filho : std::exchange(filho, {filho.Elemento, filho.Largura});
    }
    return topo;
}

// Repeated children alone don't count as progress: a piece with nothing but them would bring the
// same rest back on each sheet. With a repeated heading H and rows A, B and C, a cut before C
// gives H, A, B above and H, C below.
std::optional<TCaixa> CortarPilha(TCaixa& pilha, float altura, bool forcar) {
    auto corte = pilha.Filhos.begin();
    bool avancou = false;
    for (; corte != pilha.Filhos.end() && corte->Altura <= altura; ++corte) {
        altura -= corte->Altura;
        avancou = avancou || !Repete(*corte);
    }
    if (corte == pilha.Filhos.end()) return std::nullopt;
    // Forcing is passed on only when nothing else went up; otherwise the child can wait for the
    // next sheet.
    auto pedaco = Repete(*corte) ? std::nullopt : Cortar(*corte, altura, forcar && !avancou);
    if (!pedaco && !avancou) return std::nullopt;

    auto topo = Moldura(pilha);
    for (auto& filho : std::span(pilha.Filhos.begin(), corte)) {
        topo.Filhos.push_back(Repete(filho) ? TCaixa(filho) : std::move(filho));
    }
    if (pedaco) topo.Filhos.push_back(std::move(*pedaco));
    // The children before the cut have been moved up, so only the repeated ones, which were
    // copied, stay in front of the rest.
    pilha.Filhos.erase(std::remove_if(pilha.Filhos.begin(), corte, std::not_fn(Repete)), corte);
    return topo;
}

}  // namespace

std::optional<TCaixa> Cortar(TCaixa& caixa, float altura, bool forcar) {
    // The frame and label appear on both pieces, so only the height left after them is available
    // to the content.
    altura -= caixa.AlturaFixa();
    if (altura <= 0 || !(forcar || caixa.Elemento->Dividir)) return std::nullopt;
    auto topo = caixa.Elemento->Tipo == TTipo::texto   ? CortarTexto(caixa, altura)
                : caixa.Elemento->Tipo == TTipo::linha ? CortarLinha(caixa, altura, forcar)
                                                       : CortarPilha(caixa, altura, forcar);
    if (topo) {
        topo->Altura = topo->AlturaNatural();
        caixa.Altura = caixa.AlturaNatural();
    }
    return topo;
}

}  // namespace kzr::relatorio
