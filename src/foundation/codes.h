#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/decimal.h"

// The authority's code tables and check digits. A lookup gives the empty text for what its table lacks.
namespace kzr {

struct TCodigoUF {
    std::string_view Sigla;
    std::string_view Codigo;
};

/// The IBGE codes of the states, and last that of the national environment.
inline constexpr TCodigoUF kCodigosUF[] = {
    {"AC", "12"}, {"AL", "27"}, {"AP", "16"}, {"AM", "13"}, {"BA", "29"}, {"CE", "23"}, {"DF", "53"},
    {"ES", "32"}, {"GO", "52"}, {"MA", "21"}, {"MT", "51"}, {"MS", "50"}, {"MG", "31"}, {"PA", "15"},
    {"PB", "25"}, {"PR", "41"}, {"PE", "26"}, {"PI", "22"}, {"RJ", "33"}, {"RN", "24"}, {"RS", "43"},
    {"RO", "11"}, {"RR", "14"}, {"SC", "42"}, {"SP", "35"}, {"SE", "28"}, {"TO", "17"}, {"AN", "91"},
};

/// Whatever the letter case.
std::string_view CodigoUF(std::string_view uf);

std::string_view DescricaoManifestacao(int evento);
std::string_view TipoPedidoProrrogacaoToStr(int prazo);
std::string_view TipoCancPedidoProrrogacaoToStr(int prazo);
std::string TipoAutorToStr(int tipo);
std::string TipoAutorizacaoToStr(int tipo);
std::string ComprovanteEntregaCodigoToStr(int codigo);
std::string MotivoInsucessoToStr(int motivo);

/// True for the empty text too.
bool SomenteZeros(std::string_view texto);
/// The empty text is valid. The check-digit routines raise `EConvertError` for a character that is no digit.
bool ValidarGTIN(std::string_view gtin);
bool ValidarCodigoMunicipio(std::string_view codigo);
std::string CalcularDVModulo10(std::string_view digitos);
/// Weights run from 2 to `maiorPeso`, right to left. A letter is worth its code less 48.
std::string CalcularDVModulo11(std::string_view texto, int maiorPeso = 9, bool somenteResto = false);

/// Both ends included.
bool ValorNaTolerancia(const TDecimal& valor, const TDecimal& referencia, const TDecimal& tolerancia);

/// The items of an extension request, with the quantity of each at the same position.
class TkzrAdicionaPedidoProrrogacao {
public:
    /// The items that one request may carry in the authority's schema.
    static constexpr size_t kMaximoItens = 990;

    void Adicionar(std::string_view item, std::string_view quantidade) {
        itens_.emplace_back(item);
        quantidades_.emplace_back(quantidade);
    }
    void Limpar() { *this = {}; }

    const std::vector<std::string>& Itens() const { return itens_; }
    const std::vector<std::string>& Quantidades() const { return quantidades_; }

private:
    std::vector<std::string> itens_;
    std::vector<std::string> quantidades_;
};

}  // namespace kzr
