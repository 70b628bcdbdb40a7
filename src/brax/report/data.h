#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace kzr::relatorio {

struct TConjunto;

struct TRegistro {
    struct TCampo {
        std::string_view Nome;
        std::string_view Valor;
    };

    std::vector<TCampo> Campos;
    std::vector<TConjunto> Detalhes;
};

struct TConjunto {
    std::string_view Nome;
    /// Without the rows that hold nothing but their link, which is how a dataset with no rows arrives.
    std::vector<TRegistro> Registros;
};

/// The datasets of a report, read in place from their JSON, which must outlive them. That text takes 9 KB for each row
/// of a wide dataset, so a general parser's tree would cost more than all the rest of the report.
class TDados {
public:
    explicit TDados(std::string_view json);

    /// The rows of the first dataset: each is one document.
    const std::vector<TRegistro>& Documentos() const { return principal_.Registros; }

private:
    /// The texts that had escapes.
    std::deque<std::string> traduzidos_;
    TConjunto principal_;
};

}  // namespace kzr::relatorio
