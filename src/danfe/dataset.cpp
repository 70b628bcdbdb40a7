/*
 * Keeps report rows as lists of texts whose places are set by a `TEstruturaDataSet`. Field and
 * detail names are turned into positions through the structure, so a row stores values and detail
 * tables but no names. Rows point to their structure, which must therefore outlive them and stay
 * where it is in memory.
 */
#include "danfe/dataset.h"

#include <algorithm>

#include "platform/text.h"

namespace kzr {

TEstruturaDataSet::TEstruturaDataSet(std::string_view nome, std::span<const TCampoRelatorio> campos,
                                     std::string_view ordem, std::vector<TEstruturaDataSet> detalhes)
    : Nome(nome), Campos(campos.begin(), campos.end()), Ordem(ordem), Detalhes(std::move(detalhes)) {
    // The keys are views of the names, not copies, and a repeated name keeps its first position.
    for (size_t i = 0; i < Campos.size(); ++i) posicoes_.emplace(Campos[i].Nome, i);
}

// Makes one empty text per field and one empty table per detail, in the structure's order; this is
// why a position found there also serves here.
TLinhaRelatorio::TLinhaRelatorio(const TEstruturaDataSet& estrutura)
    : estrutura_(&estrutura),
      valores_(estrutura.Campos.size()),
      detalhes_(estrutura.Detalhes.begin(), estrutura.Detalhes.end()) {}

void TLinhaRelatorio::Definir(std::string_view campo, std::string valor) {
    const size_t posicao = estrutura_->Posicao(campo);
    const auto& definicao = estrutura_->Campos[posicao];
    // Sizes count characters while `size()` counts bytes, which are never fewer, so the quick test
    // misses no long text. "ação" has 6 bytes in UTF-8 and stays whole in a field of 4.
    if (!definicao.Longo && valor.size() > definicao.Tamanho) valor.resize(Copiar(valor, 1, definicao.Tamanho).size());
    valores_[posicao] = std::move(valor);
}

TLinhaRelatorio& TLinhaRelatorio::Incluir(std::string_view detalhe) {
    auto& linha = detalhes_.at(PosicaoDoDetalhe(detalhe)).Incluir();
    // Copies the master's value as it is now, so that field must be set before the first detail
    // row is added.
    linha.valores_.front() = Valor(linha.estrutura_->Campos.front().Nome);
    return linha;
}

const TkzrDataSet& TLinhaRelatorio::Detalhe(std::string_view nome) const {
    return detalhes_.at(PosicaoDoDetalhe(nome));
}

void TLinhaRelatorio::OrdenarDetalhes() {
    for (auto& detalhe : detalhes_) {
        if (detalhe.Estrutura->Ordem.empty()) continue;
        const size_t campo = detalhe.Estrutura->Posicao(detalhe.Estrutura->Ordem);
        // Compares as text, so "10" comes before "9"; rows with equal text keep the order they
        // came in.
        std::stable_sort(detalhe.Linhas.begin(), detalhe.Linhas.end(),
                         [&](const auto& a, const auto& b) { return a.valores_[campo] < b.valores_[campo]; });
    }
}

// An unknown name gives the count of details, which `at` in the callers turns into an exception.
size_t TLinhaRelatorio::PosicaoDoDetalhe(std::string_view nome) const {
    const auto& detalhes = estrutura_->Detalhes;
    return static_cast<size_t>(std::ranges::find(detalhes, nome, &TEstruturaDataSet::Nome) - detalhes.begin());
}

}  // namespace kzr
