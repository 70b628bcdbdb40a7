#pragma once

#include <string>
#include <string_view>

#include "datasets/datasets.h"

namespace kzr {

/// Replays a KD5 text, whose lines are commands and field=value, against the datasets.
class TkzrNFeConvTXTDataSet {
public:
    explicit TkzrNFeConvTXTDataSet(TkzrNFeDataSets& dataSets) : dataSets_(dataSets) {}

    /// The `infNFe` element of each invoice that the text saves, with CR LF after it.
    std::string Converter(std::string_view texto);

private:
    void ProcessarLinha(size_t indice, std::string_view linha);
    void AtribuirCampo(std::string_view nome, std::string_view valor);
    bool NotaAberta() const { return dataSets_.State() == dsInsert; }
    void ExigirNotaFechada() const;

    TkzrNFeDataSets& dataSets_;
    /// The part that "INCLUIRPARTE" opened, until the next command.
    TXmlDataSetNFe* parte_ = nullptr;
    bool houveNota_ = false;
};

}  // namespace kzr
