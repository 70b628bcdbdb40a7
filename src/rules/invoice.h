#pragma once

#include <algorithm>
#include <chrono>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "datasets/core/dataset.h"
#include "foundation/exceptions.h"
#include "foundation/types.h"
#include "platform/decimal.h"

namespace kzr {

/// The name of a field, or its two names where layout 3.10 gave it another. Only literals will do: a run looks each up
/// once, and knows it by its address from then on.
struct TCampo {
    consteval TCampo(const char* nome) : Nome200(nome), Nome310(nome) {}
    consteval TCampo(const char* nome200, const char* nome310) : Nome200(nome200), Nome310(nome310) {}

    const char* Nome200;
    const char* Nome310;
};

inline constexpr TCampo kEmissao{"dEmi_B09", "dhEmi_B09"};
inline constexpr TCampo kRefNFe{"refNFe_B13", "refNFe_BA02"};
inline constexpr TCampo kProdutoANP{"cProdANP_L102", "cProdANP_LA02"};
inline constexpr TCampo kUFConsumo{"UFCons_L120", "UFCons_LA06"};

/// What the rules of one run share: the datasets, and the fields found in them so far.
class TLeituraDaNota {
public:
    TLeituraDaNota(TkzrXMLDataSetNFe& dataSet, TVersaoEsquema versaoEsquema);

    TkzrXMLDataSetNFe& DataSet;
    const TVersaoEsquema VersaoEsquema;
    const TVersaoManual VersaoRegra;

    const char* Nome(TCampo campo) const { return VersaoRegra == vm50a ? campo.Nome310 : campo.Nome200; }
    TXmlFieldNFe Achar(TCampo campo);

private:
    std::unordered_map<const char*, TXmlFieldNFe> achados_;
};

/// A saved invoice as a rule reads it, whole or at one of its items or references. It moves no cursor, so no rule
/// depends on those before it. The whole invoice shows its last item and its last reference, where the writing of the
/// XML left them; an item shows the first record of each of its groups.
///
/// A text that is not the number, date or code asked for raises an error that names the field.
class TNota {
public:
    explicit TNota(TLeituraDaNota& leitura) : leitura_(&leitura) {}

    TVersaoEsquema VersaoEsquema() const { return leitura_->VersaoEsquema; }
    TVersaoManual VersaoRegra() const { return leitura_->VersaoRegra; }
    const std::string& DiretorioLogErro() const { return leitura_->DataSet.DiretorioLogErro; }

    // Texts, to which "NULL" is a text like any other.

    std::string_view operator[](TCampo campo) const;
    bool Tem(TCampo campo) const { return !(*this)[campo].empty(); }
    /// Whether the dictionary has the field at all.
    bool Define(std::string_view grupo, std::string_view campo) const;

    // Amounts, to which "NULL" is empty. An empty one is worth zero.

    bool TemValor(TCampo campo) const;
    TDecimal Valor(TCampo campo) const;

    /// The whole number that a stretch of the field holds, counted from 1.
    int Inteiro(TCampo campo, size_t inicio = 1, size_t digitos = std::string_view::npos) const;
    /// The day that the field names, whatever its time and zone.
    std::chrono::local_days Data(TCampo campo) const;
    std::chrono::sys_seconds Instante(TCampo campo) const;

    // Check digits. Only a GTIN is valid when empty.

    bool CNPJValido(TCampo campo) const;
    bool CPFValido(TCampo campo) const;
    bool GTINValido(TCampo campo) const;
    bool MunicipioValido(TCampo campo) const;
    /// `inicio` is where the access key starts in the field.
    bool ChaveConfere(TCampo campo, size_t inicio = 1) const;

    // Groups

    /// Whether the group's record holds any value, be it "NULL".
    bool DataSetPreenchido(std::string_view grupo) const;
    size_t Quantos(std::string_view grupo) const;
    /// The invoice at each record of the group. They are valid while this object is.
    std::vector<TNota> Cada(std::string_view grupo) const;
    std::vector<TNota> Itens() const { return Cada("H"); }
    std::vector<TNota> Referencias() const { return Cada("NREF"); }
    bool AlgumItem(auto teste) const { return std::ranges::any_of(Itens(), teste); }
    bool AlgumaReferencia(auto teste) const { return std::ranges::any_of(Referencias(), teste); }

private:
    using TRegistro = TXmlDataSetNFe::TRegistro;

    TNota(const TNota& externa, const TXmlDataSetNFe& grupo, const TRegistro& registro)
        : leitura_(externa.leitura_), externa_(&externa), grupo_(&grupo), registro_(&registro) {}

    std::span<const TRegistro> Registros(const TXmlDataSetNFe& grupo) const;
    const TRegistro* Registro(const TXmlDataSetNFe& grupo) const;
    /// What `ler` makes of the field's text. Its failure is raised again as an `Excecao` that names the field.
    template <class Excecao = EConvertError>
    auto Converter(TCampo campo, auto ler) const;

    TLeituraDaNota* leitura_;
    /// The view that this one narrows to one record of one group.
    const TNota* externa_ = nullptr;
    const TXmlDataSetNFe* grupo_ = nullptr;
    const TRegistro* registro_ = nullptr;
};

/// The number in an amount's text, with "." or "," before the decimals. Raises `EConvertError`.
TDecimal StrToFloatPonto(std::string_view texto);

}  // namespace kzr
