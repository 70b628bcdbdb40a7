#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datasets/datasets.h"

namespace kzr {

/// Fills the datasets from the tax authority's TXT: one record on each line, its id and then its values, between "|".
class TkzrNFeRecToDs {
public:
    explicit TkzrNFeRecToDs(TkzrNFeDataSets& dataSets) : dataSets_(dataSets) {}

    /// A line for each value that was passed over because the dictionary has no field at its position.
    std::vector<std::string> ErrorList;

    /// The `infNFe` element of each invoice, with CR LF after it.
    std::string Converter(std::string_view texto);

private:
    void IniciarRegistro(std::string_view registro);
    void GravarValores(std::string_view registro, std::span<const std::string_view> valores);
    bool NotaAberta() const { return dataSets_.State() == dsInsert; }

    TkzrNFeDataSets& dataSets_;
};

}  // namespace kzr
