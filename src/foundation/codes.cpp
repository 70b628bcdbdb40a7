#include "foundation/codes.h"

#include <algorithm>

#include "platform/text.h"

namespace kzr {
namespace {

int Digito(char c) { return StrToInt({&c, 1}); }

std::string SeListado(int valor, std::initializer_list<int> aceitos) {
    return std::find(aceitos.begin(), aceitos.end(), valor) == aceitos.end() ? "" : std::to_string(valor);
}

}  // namespace

std::string_view CodigoUF(std::string_view uf) {
    for (const auto& [sigla, codigo] : kCodigosUF) {
        if (IguaisSemCaixa(sigla, uf)) return codigo;
    }
    return {};
}

std::string_view DescricaoManifestacao(int evento) {
    constexpr std::pair<int, std::string_view> kDescricoes[] = {
        {210200, "Confirmacao da Operacao"},
        {210210, "Ciencia da Operacao"},
        {210220, "Desconhecimento da Operacao"},
        {210240, "Operacao nao Realizada"},
    };
    for (const auto& [codigo, descricao] : kDescricoes) {
        if (codigo == evento) return descricao;
    }
    return {};
}

std::string_view TipoPedidoProrrogacaoToStr(int prazo) { return prazo == 0 ? "111500" : prazo == 1 ? "111501" : ""; }
std::string_view TipoCancPedidoProrrogacaoToStr(int prazo) {
    return prazo == 0 ? "111502" : prazo == 1 ? "111503" : "";
}
std::string TipoAutorToStr(int tipo) { return SeListado(tipo, {1, 2, 3}); }
std::string TipoAutorizacaoToStr(int tipo) { return SeListado(tipo, {0, 1}); }
std::string ComprovanteEntregaCodigoToStr(int codigo) { return SeListado(codigo, {1, 2, 3, 5, 6, 9}); }
std::string MotivoInsucessoToStr(int motivo) { return SeListado(motivo, {1, 2, 3, 4}); }

bool SomenteZeros(std::string_view texto) { return texto.find_first_not_of('0') == texto.npos; }

bool ValidarGTIN(std::string_view gtin) {
    const size_t tamanho = gtin.size();
    if (tamanho == 0) return true;
    if (!(tamanho == 8 || (tamanho >= 12 && tamanho <= 14) || tamanho == 18) || SomenteZeros(gtin)) return false;
    int soma = 0;
    for (size_t i = 0; i < tamanho; ++i) soma += Digito(gtin[tamanho - 1 - i]) * (i % 2 ? 3 : 1);
    return soma % 10 == 0;
}

bool ValidarCodigoMunicipio(std::string_view codigo) {
    // The IBGE issued these with a digit that breaks its own rule.
    if (EhUmDe(codigo,
               {"2201919", "2201988", "2202251", "2611533", "3117836", "3152131", "4305871", "5203939", "5203962"})) {
        return true;
    }
    return codigo.size() >= 7 && CalcularDVModulo10(codigo.substr(0, 6)) == codigo.substr(6, 1);
}

std::string CalcularDVModulo10(std::string_view digitos) {
    int soma = 0;
    for (size_t i = 0; i < digitos.size(); ++i) {
        const int produto = Digito(digitos[i]) * (i % 2 ? 2 : 1);
        soma += produto / 10 + produto % 10;
    }
    return std::to_string((10 - soma % 10) % 10);
}

std::string CalcularDVModulo11(std::string_view texto, int maiorPeso, bool somenteResto) {
    const bool alfanumerico = std::any_of(texto.begin(), texto.end(), EhMaiuscula);
    int resto = 0;
    int peso = 2;
    for (auto c = texto.rbegin(); c != texto.rend(); ++c) {
        const int valor = alfanumerico && EhMaiuscula(Maiuscula(*c)) ? Maiuscula(*c) - '0' : Digito(*c);
        resto = (resto + valor * peso) % 11;
        peso = peso < maiorPeso ? peso + 1 : 2;
    }
    return std::to_string(somenteResto ? resto : resto < 2 ? 0 : 11 - resto);
}

bool ValorNaTolerancia(const TDecimal& valor, const TDecimal& referencia, const TDecimal& tolerancia) {
    return (valor - referencia).Abs() <= tolerancia;
}

}  // namespace kzr
