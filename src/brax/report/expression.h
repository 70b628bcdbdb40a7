#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "brax/report/data.h"
#include "brax/report/filters.h"

namespace kzr::relatorio {

/// The line of a template that an error is about.
struct TOrigem {
    std::shared_ptr<const std::string> Arquivo;
    size_t Linha = 0;

    /// The reason quotes nothing of the file: the file named as a template may be any file, and its first line a
    /// secret.
    [[noreturn]] void Falhar(std::string_view motivo) const;
};

/// Where names are looked up: in a row, and then in the rows that it belongs to.
struct TEscopo {
    const TRegistro& Registro;
    const TEscopo* Pai = nullptr;

    const std::string_view* Campo(std::string_view nome) const;
    const TConjunto* Conjunto(std::string_view nome) const;
};

/// A text of a template: "CNPJ {Cnpj|documento}[ - IE {Ie}]". What stands in brackets is left out when all of its
/// fields are empty. A dataset's name gives the number of its rows, if any. A field whose name starts with '@' may be
/// missing.
class TExpressao {
public:
    TExpressao() = default;
    TExpressao(std::string_view fonte, TOrigem origem);

    std::string Avaliar(const TEscopo& escopo) const;

private:
    struct TParte {
        enum { literal, campo, abre, fecha } tipo;
        std::string texto;
        std::vector<std::pair<TFiltro, std::string>> filtros;
    };

    TParte LerCampo(std::string_view fonte) const;
    std::string Valor(const TParte& campo, const TEscopo& escopo) const;

    std::vector<TParte> partes_;
    TOrigem origem_;
};

}  // namespace kzr::relatorio
