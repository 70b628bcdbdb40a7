#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text.h"

namespace kzr {

struct THashSemCaixa {
    using is_transparent = void;
    size_t operator()(std::string_view nome) const;
};

struct TIgualSemCaixa {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b || IguaisSemCaixa(a, b); }
};

/// Finds a name whatever its letter case.
template <class Valor>
using TIndice = std::unordered_map<std::string, Valor, THashSemCaixa, TIgualSemCaixa>;

struct TDefinicaoCampo {
    /// The tag, "_" and the id that the layout gives it: "cUF_B02".
    std::string FieldName;
    std::string DisplayLabel;
    std::string Dica;
    /// The values allowed; any, when empty.
    std::vector<std::string> Enum;
    /// In characters, before escaping.
    size_t TamanhoMaximo = 0;
    bool Escape = false;
    bool Required = false;
    bool TagVazia = false;
    bool Visible = false;
    /// What stands before and after the value in the XML, as an element or as an attribute.
    std::string Abertura;
    std::string Fechamento;
};

struct TDefinicaoGrupo {
    std::string Name;
    std::vector<TDefinicaoCampo> Campos;
    TIndice<size_t> CampoPorNome;
    /// The fields that are required or have a list of values.
    std::vector<size_t> Conferidos;
    size_t Handle = 0;

    /// The group of which this one is a detail, with its field that `KeyField` repeats.
    std::optional<size_t> MasterSource;
    size_t MasterField = 0;
    size_t KeyField = 0;
};

struct TLocalCampo {
    size_t Grupo;
    size_t Campo;
};

/// A dictionary file: which groups an invoice has, and their fields. It never changes, so that calls can share it.
struct TDicionario {
    /// Parses the file only when it has changed.
    static std::shared_ptr<const TDicionario> Abrir(const std::string& arquivo, std::string_view diretorioLogErro);

    std::vector<TDefinicaoGrupo> Grupos;
    TIndice<size_t> GrupoPorNome;
    /// Where two groups have a name, the first.
    TIndice<TLocalCampo> CampoPorNome;
    /// By the items of the `rec` attribute, such as "B=2": a record of the authority's TXT and a position in it.
    TIndice<TLocalCampo> CampoPorPosicao;
};

}  // namespace kzr
