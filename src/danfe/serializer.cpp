/*
 * Writes a dataset and its nested details as JSON into a single growing string. Rows and datasets
 * call each other in turn: a dataset writes its rows, and each row writes its fields and then its
 * detail datasets. The fixed text around the values is built once for each structure and reused
 * for every row.
 */
#include "danfe/serializer.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace kzr {
namespace {

/// Written by hand: an item takes over a hundred objects, and a general library's tree of them would cost more than the
/// rest of the report.
class TEscritorJson {
public:
    // Callable only on a temporary, since the buffer is moved out at the end and the writer cannot
    // serve twice.
    std::string Escrever(const TkzrDataSet& dados) && {
        json_.reserve(Estimar(dados));
        json_ += "[{";
        EscreverLinhas(dados);
        fmt::format_to(std::back_inserter(json_), R"(,"Name":"{}"}}])", dados.Estrutura->Nome);
        return std::move(json_);
    }

private:
    /// The texts that every row of a dataset repeats.
    struct TMoldura {
        std::vector<std::string> AbreCampos;
        std::string AbreDetalhe;
        std::string FechaDetalhe;
    };

    // Only sets the initial capacity: two rows of ten fields count as 1600 bytes. A low estimate
    // costs a reallocation, not correctness. An empty dataset counts as one row because one is
    // written for it.
    static size_t Estimar(const TkzrDataSet& dados) {
        constexpr size_t kBytesPorCampo = 80;
        size_t bytes = std::max<size_t>(dados.Linhas.size(), 1) * dados.Estrutura->Campos.size() * kBytesPorCampo;
        for (const auto& linha : dados.Linhas) {
            for (const auto& detalhe : linha.Detalhes()) bytes += Estimar(detalhe);
        }
        return bytes;
    }

    // Cached by the address of the structure, with a filled AbreCampos as the sign that the entry
    // is ready. The returned reference stays valid while nested details add entries, because a
    // std::map does not move its elements. A structure needs at least one field, as the first
    // links the detail to its master.
    const TMoldura& Moldura(const TEstruturaDataSet& estrutura) {
        auto& moldura = molduras_[&estrutura];
        if (!moldura.AbreCampos.empty()) return moldura;
        for (const auto& campo : estrutura.Campos) {
            moldura.AbreCampos.push_back(
                fmt::format(R"({{"Name":"{}","Size":{},"Type":"string","Value":")", campo.Nome, campo.Tamanho));
        }
        const auto ligacao = estrutura.Campos.front().Nome;
        // With a link field "A" and the order "B" the index reads "A;B"; without an order it is
        // just "A".
        moldura.AbreDetalhe = fmt::format(R"({{"IndexFieldNames":"{}{}{}",)", ligacao,
                                          estrutura.Ordem.empty() ? "" : ";", estrutura.Ordem);
        moldura.FechaDetalhe =
            fmt::format(R"(,"MasterFields":"{}","Name":"{}","Type":"dataset"}},)", ligacao, estrutura.Nome);
        return moldura;
    }

    // Every member of a list is followed by a comma, and the last comma becomes the closing bracket.

    void EscreverLinhas(const TkzrDataSet& dados) {
        const auto& moldura = Moldura(*dados.Estrutura);
        json_ += R"("Items":[)";
        if (dados.Linhas.empty()) EscreverLinha(TLinhaRelatorio(*dados.Estrutura), moldura);
        for (const auto& linha : dados.Linhas) EscreverLinha(linha, moldura);
        // There is always a comma to overwrite here, since at least one row has been written.
        json_.back() = ']';
    }

    void EscreverLinha(const TLinhaRelatorio& linha, const TMoldura& moldura) {
        json_ += '[';
        for (size_t i = 0; i < moldura.AbreCampos.size(); ++i) {
            json_ += moldura.AbreCampos[i];
            // Values are matched to field openings by position, so a row must hold them in the
            // order of its structure's fields.
            EscreverTexto(linha.Valores()[i]);
            json_ += "\"},";
        }
        for (const auto& detalhe : linha.Detalhes()) {
            const auto& doDetalhe = Moldura(*detalhe.Estrutura);
            json_ += doDetalhe.AbreDetalhe;
            EscreverLinhas(detalhe);
            json_ += doDetalhe.FechaDetalhe;
        }
        json_.back() = ']';
        json_ += ',';
    }

    void EscreverTexto(std::string_view texto) {
        constexpr std::string_view kCaracteres = "\"\\/\n\r\t";
        constexpr std::string_view kLetras = "\"\\/nrt";
        for (const char c : texto) {
            // Without the unsigned cast, the bytes of accented UTF-8 letters could be negative and
            // would be taken for control characters.
            if (static_cast<unsigned char>(c) >= ' ' && c != '"' && c != '\\' && c != '/') {
                json_ += c;
            } else if (const size_t i = kCaracteres.find(c); i != kCaracteres.npos) {
                json_ += {'\\', kLetras[i]};
            } else {
                json_ += fmt::format("\\u{:04x}", static_cast<int>(c));
            }
        }
    }

    std::string json_;
    std::map<const TEstruturaDataSet*, TMoldura> molduras_;
};

}  // namespace

std::string DatasetsToJson(const TkzrDataSet& dados) { return TEscritorJson().Escrever(dados); }

}  // namespace kzr
