#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "brax/report/font.h"
#include "brax/report/template.h"

namespace kzr::relatorio {

/// An element filled with data and measured. Its height is what it needs: it may be drawn taller.
struct TCaixa {
    const TElemento* Elemento = nullptr;
    float Largura = 0;
    float Altura = 0;
    std::vector<std::string> Rotulo;
    /// Of a barcode: one line with the widths of its bars and spaces.
    std::vector<std::string> Linhas;
    std::vector<TCaixa> Filhos;

    TFonte Fonte() const { return {Elemento->Fonte, Elemento->Negrito}; }
    TFonte FonteDoRotulo() const { return {Elemento->FonteRotulo, false}; }
    /// The height of the label and the margins.
    float AlturaFixa() const;
    /// With the content, and without the element's least height.
    float AlturaNatural() const;
};

/// Whether the conditions of an element hold.
bool Aparece(const TElemento& elemento, const TEscopo& escopo);

/// Fills and measures the elements of one document.
class TMedidor {
public:
    /// With `exigirConjuntos`, a dataset that the data lacks is an error instead of an empty list.
    TMedidor(bool haLogotipo, bool exigirConjuntos) : haLogotipo_(haLogotipo), exigirConjuntos_(exigirConjuntos) {}

    TCaixa Medir(const TElemento& elemento, const TEscopo& escopo, float largura);

    /// The lines that did not fit the boxes that overflow, in UTF-8.
    std::string Sobra;

private:
    /// An element with the row that it shows.
    struct TOcorrencia {
        const TElemento* elemento;
        TEscopo escopo;
    };

    std::span<const TRegistro> Registros(const TElemento& elemento, const TEscopo& escopo) const;
    std::vector<TOcorrencia> Ocorrencias(const TElemento& pai, const TEscopo& escopo);
    void MedirTexto(TCaixa& caixa, const TEscopo& escopo);
    void MedirLinha(TCaixa& caixa, const TEscopo& escopo, float largura);
    void MedirTabela(TCaixa& caixa, const TEscopo& escopo, float largura);
    void MedirGrade(TCaixa& caixa, const TEscopo& escopo, float largura);
    void Gastar(const TElemento& elemento, size_t caixas);

    bool haLogotipo_;
    bool exigirConjuntos_;
    size_t caixas_ = 0;
};

/// Takes off the top of a box as much as fits the height, leaving the rest in it; nothing when no piece does. Only
/// what may be divided is, unless `forcar` is set.
std::optional<TCaixa> Cortar(TCaixa& caixa, float altura, bool forcar);

}  // namespace kzr::relatorio
