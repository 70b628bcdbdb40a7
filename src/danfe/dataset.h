#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The tables of display texts that a template reads. A row owns its detail rows, so they can show under no other.
namespace kzr {

struct TCampoRelatorio {
    constexpr TCampoRelatorio(const char* nome, size_t tamanho = 255, bool longo = false)
        : Nome(nome), Tamanho(tamanho), Longo(longo) {}

    std::string_view Nome;
    /// In characters.
    size_t Tamanho;
    /// Holds its text whole, whatever size it declares.
    bool Longo;
};

/// What a dataset is made of. The first field of a detail links it to the master's field of that name.
class TEstruturaDataSet {
public:
    TEstruturaDataSet(std::string_view nome, std::span<const TCampoRelatorio> campos, std::string_view ordem = {},
                      std::vector<TEstruturaDataSet> detalhes = {});

    bool TemCampo(std::string_view campo) const { return posicoes_.contains(campo); }
    size_t Posicao(std::string_view campo) const { return posicoes_.at(campo); }

    std::string_view Nome;
    std::vector<TCampoRelatorio> Campos;
    /// The field by whose text the rows of one master are sorted; empty to keep them as they came.
    std::string_view Ordem;
    std::vector<TEstruturaDataSet> Detalhes;

private:
    std::unordered_map<std::string_view, size_t> posicoes_;
};

class TkzrDataSet;

class TLinhaRelatorio {
public:
    explicit TLinhaRelatorio(const TEstruturaDataSet& estrutura);

    const std::string& Valor(std::string_view campo) const { return valores_[estrutura_->Posicao(campo)]; }
    /// Cuts the text to the field's size.
    void Definir(std::string_view campo, std::string valor);
    /// Appends a row to one of this row's details, with its link filled.
    TLinhaRelatorio& Incluir(std::string_view detalhe);
    const TkzrDataSet& Detalhe(std::string_view nome) const;
    /// Puts the rows of the details in their order.
    void OrdenarDetalhes();

    const std::vector<std::string>& Valores() const { return valores_; }
    const std::vector<TkzrDataSet>& Detalhes() const { return detalhes_; }

private:
    size_t PosicaoDoDetalhe(std::string_view nome) const;

    const TEstruturaDataSet* estrutura_;
    std::vector<std::string> valores_;
    std::vector<TkzrDataSet> detalhes_;
};

class TkzrDataSet {
public:
    explicit TkzrDataSet(const TEstruturaDataSet& estrutura) : Estrutura(&estrutura) {}

    /// The reference holds until the next row is appended.
    TLinhaRelatorio& Incluir() { return Linhas.emplace_back(*Estrutura); }

    const TEstruturaDataSet* Estrutura;
    std::vector<TLinhaRelatorio> Linhas;
};

}  // namespace kzr
