#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/error.h"
#include "platform/format.h"

namespace kzr {
namespace {

constexpr size_t npos = std::string_view::npos;

bool MesmaLetra(char a, char b) { return Maiuscula(a) == Maiuscula(b); }
bool IniciaCaractere(char c) { return (c & 0xC0) != 0x80; }

/// The bytes that the first `caracteres` characters take.
size_t Bytes(std::string_view texto, size_t caracteres) {
    if (caracteres >= texto.size()) return texto.size();
    for (size_t i = 0; i < texto.size(); ++i) {
        if (IniciaCaractere(texto[i]) && caracteres-- == 0) return i;
    }
    return texto.size();
}

std::string SubstituirTodas(std::string_view texto, std::string_view de, std::string_view para, decltype(Achar) achar) {
    if (de.empty()) return std::string(texto);
    std::string resultado;
    resultado.reserve(texto.size());
    for (size_t posicao; (posicao = achar(texto, de, 0)) != npos; texto.remove_prefix(posicao + de.size())) {
        resultado.append(texto.substr(0, posicao)).append(para);
    }
    resultado.append(texto);
    return resultado;
}

}  // namespace

std::string Maiusculas(std::string_view texto) {
    std::string resultado(texto);
    for (char& c : resultado) c = Maiuscula(c);
    return resultado;
}

std::string Minusculas(std::string_view texto) {
    std::string resultado(texto);
    for (char& c : resultado) c = Minuscula(c);
    return resultado;
}

std::string_view Trim(std::string_view texto) {
    while (!texto.empty() && EhBranco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && EhBranco(texto.back())) texto.remove_suffix(1);
    return texto;
}

bool SomenteDigitos(std::string_view texto) { return std::all_of(texto.begin(), texto.end(), EhDigito); }

bool IguaisSemCaixa(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), MesmaLetra);
}

size_t Achar(std::string_view texto, std::string_view trecho, size_t inicio) {
    // The search runs on the tag's name, whose first letter is far rarer than the '<' or "</" before it.
    const size_t prefixo = trecho.find_first_not_of("</");
    if (prefixo == 0 || prefixo == npos || inicio > texto.size()) return texto.find(trecho, inicio);
    const auto nome = trecho.substr(prefixo);
    for (size_t i = texto.find(nome, inicio + prefixo); i != npos; i = texto.find(nome, i + 1)) {
        if (texto.substr(i - prefixo, prefixo) == trecho.substr(0, prefixo)) return i - prefixo;
    }
    return npos;
}

size_t AcharSemCaixa(std::string_view texto, std::string_view trecho, size_t inicio) {
    for (size_t i = inicio; i <= texto.size() && trecho.size() <= texto.size() - i; ++i) {
        if (std::equal(trecho.begin(), trecho.end(), texto.begin() + i, MesmaLetra)) return i;
    }
    return npos;
}

size_t Contar(std::string_view texto, std::string_view trecho) {
    if (trecho.empty()) return 0;
    size_t total = 0;
    for (size_t i = Achar(texto, trecho); i != npos; i = Achar(texto, trecho, i + trecho.size())) ++total;
    return total;
}

bool EhUmDe(std::string_view texto, std::initializer_list<std::string_view> opcoes) {
    return std::find(opcoes.begin(), opcoes.end(), texto) != opcoes.end();
}

std::string_view Entre(std::string_view texto, std::string_view abre, std::string_view fecha) {
    const size_t inicio = Achar(texto, abre);
    if (inicio == npos) return {};
    texto.remove_prefix(inicio + abre.size());
    const size_t fim = Achar(texto, fecha);
    return fim == npos ? std::string_view() : texto.substr(0, fim);
}

std::string Substituir(std::string_view texto, std::string_view de, std::string_view para) {
    return SubstituirTodas(texto, de, para, Achar);
}

std::string SubstituirSemCaixa(std::string_view texto, std::string_view de, std::string_view para) {
    return SubstituirTodas(texto, de, para, AcharSemCaixa);
}

std::string SubstituirPrimeira(std::string_view texto, std::string_view de, std::string_view para) {
    const size_t posicao = de.empty() ? npos : Achar(texto, de);
    if (posicao == npos) return std::string(texto);
    return Concatenar(texto.substr(0, posicao), para, texto.substr(posicao + de.size()));
}

std::vector<std::string_view> Dividir(std::string_view texto, std::string_view separador) {
    std::vector<std::string_view> partes;
    if (texto.empty()) return partes;
    for (size_t fim; !separador.empty() && (fim = texto.find(separador)) != npos;) {
        partes.push_back(texto.substr(0, fim));
        texto.remove_prefix(fim + separador.size());
    }
    partes.push_back(texto);
    return partes;
}

std::string_view TirarLinha(std::string_view& texto) {
    size_t fim = 0;
    while (fim < texto.size() && texto[fim] != '\r' && texto[fim] != '\n') ++fim;
    const auto linha = texto.substr(0, fim);
    texto.remove_prefix(fim);
    if (!texto.empty()) texto.remove_prefix(texto.starts_with(kCrLf) ? 2 : 1);
    return linha;
}

bool TemControle(std::string_view texto) {
    for (size_t i = 0; i < texto.size(); ++i) {
        const auto byte = static_cast<unsigned char>(texto[i]);
        const auto seguinte = i + 1 < texto.size() ? static_cast<unsigned char>(texto[i + 1]) : 0;
        if (byte < ' ' || byte == 0x7F || (byte == 0xC2 && seguinte >= 0x80 && seguinte <= 0x9F)) return true;
    }
    return false;
}

std::vector<std::string_view> Linhas(std::string_view texto) {
    std::vector<std::string_view> linhas;
    while (!texto.empty()) linhas.push_back(TirarLinha(texto));
    return linhas;
}

std::string ComLinhasCrLf(std::string_view texto) {
    std::string resultado;
    resultado.reserve(texto.size() + kCrLf.size());
    for (const auto linha : Linhas(texto)) resultado.append(linha).append(kCrLf);
    return resultado;
}

std::string JuntarStrings(std::string_view separador, std::span<const std::string> itens) {
    std::string resultado;
    for (const auto& item : itens) {
        if (&item != itens.data()) resultado += separador;
        resultado += item;
    }
    return resultado;
}

size_t Comprimento(std::string_view texto) { return std::count_if(texto.begin(), texto.end(), IniciaCaractere); }

std::string_view Copiar(std::string_view texto, size_t inicio, size_t quantidade) {
    if (inicio > 1) texto.remove_prefix(Bytes(texto, inicio - 1));
    return texto.substr(0, Bytes(texto, quantidade));
}

std::string Citar(std::string_view texto) {
    const auto inicio = Copiar(texto, 1, kTamanhoCitacao);
    if (inicio.size() == texto.size()) return std::string(texto);
    return Concatenar(inicio, "... (", std::to_string(texto.size()), " bytes)");
}

std::string PreencherZeros(std::string_view texto, size_t largura) {
    return std::string(largura - std::min(largura, Comprimento(texto)), '0').append(texto);
}

std::optional<int64_t> ParaInt64(std::string_view texto) {
    while (texto.starts_with(' ')) texto.remove_prefix(1);
    if (texto.starts_with('+') && !texto.starts_with("+-")) texto.remove_prefix(1);
    int64_t valor = 0;
    const char* fim = texto.data() + texto.size();
    const auto [parou, erro] = std::from_chars(texto.data(), fim, valor);
    if (erro != std::errc() || parou != fim) return std::nullopt;
    return valor;
}

std::optional<int32_t> ParaInteiro(std::string_view texto) {
    const auto valor = ParaInt64(texto);
    if (!valor || !std::in_range<int32_t>(*valor)) return std::nullopt;
    return static_cast<int32_t>(*valor);
}

int32_t StrToInt(std::string_view texto) {
    if (const auto valor = ParaInteiro(texto)) return *valor;
    throw EConvertError(Format("'%s' não é um número inteiro válido", Citar(texto)));
}

}  // namespace kzr
