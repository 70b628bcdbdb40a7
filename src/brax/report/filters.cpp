/*
 * Holds the named filters that rewrite field values, found through a table of plain functions.
 * Some reformat a value and give it back unchanged when it does not suit them. Others act as
 * tests: they return the value or an empty text, which makes an optional bracket vanish or a
 * condition fail.
 */
#include "brax/report/filters.h"

#include <algorithm>
#include <utility>

#include "platform/clock.h"
#include "platform/text.h"

namespace kzr::relatorio {
namespace {

std::string Se(bool condicao, std::string_view valor) { return std::string(condicao ? valor : ""); }

// An argument that is not a number counts as 0, and the cap of 999 bounds how much padding a
// template can ask for.
size_t Quantidade(std::string_view argumento) { return std::clamp(ParaInteiro(argumento).value_or(0), 0, 999); }

/// Fills the first of the masks that has a '#' for each character.
std::string Mascara(std::string_view valor, std::string_view mascaras) {
    // A value that already has punctuation passes as it is, so it is not masked twice.
    if (!std::ranges::all_of(valor, [](char c) { return EhDigito(c) || EhMaiuscula(c); })) return std::string(valor);
    for (const auto mascara : Dividir(mascaras, ",")) {
        // The count of '#' picks the mask: 11 digits skip a mask with 14 and fill
        // "###.###.###-##", as in 123.456.789-01. With no mask of that length the value stays as
        // it was.
        if (Contar(mascara, "#") != valor.size()) continue;
        std::string texto(mascara);
        size_t proximo = 0;
        for (char& c : texto) {
            if (c == '#') c = valor[proximo++];
        }
        return texto;
    }
    return std::string(valor);
}

std::string Grupos(std::string_view valor, std::string_view) {
    std::string texto;
    for (; !valor.empty(); valor.remove_prefix(Copiar(valor, 1, 4).size())) {
        if (!texto.empty()) texto += ' ';
        texto += Copiar(valor, 1, 4);
    }
    return texto;
}

std::string DataHora(std::string_view valor, std::string_view) {
    const auto instante = LerDataHora(valor);
    // A date without a time has no colon and is left as it came.
    return instante && Contem(valor, ":") ? FormatDateTime("dd/mm/yyyy hh:nn:ss", *instante) : std::string(valor);
}

/// At least that many decimals, and no zero that says nothing after them: the amount is never rounded.
std::string Casas(std::string_view valor, std::string_view argumento) {
    std::string texto(valor);
    if (valor.find_first_not_of("-0123456789.,") != valor.npos) return texto;
    // The comma also shields the zeros of a whole number: "100" becomes "100,", whose last
    // character other than zero is the comma, and with 2 decimals ends as "100,00". "12,5000"
    // becomes "12,50", while "12,3456" keeps all its decimals.
    if (!Contem(texto, ",")) texto += ',';
    const size_t minimo = texto.find(',') + 1 + Quantidade(argumento);
    texto.resize(std::max(minimo, texto.find_last_not_of('0') + 1), '0');
    if (texto.ends_with(',')) texto.pop_back();
    return texto;
}

std::string Troca(std::string_view valor, std::string_view pares) {
    for (const auto par : Dividir(pares, ",")) {
        // The "=" is part of the comparison, so the value 1 does not match the pair "10=X". The
        // first match wins.
        if (par.starts_with(Concatenar(valor, "="))) return std::string(par.substr(valor.size() + 1));
    }
    return std::string(valor);
}

std::string Trecho(std::string_view valor, std::string_view limites) {
    const auto partes = Dividir(limites, ",");
    if (partes.size() != 2) return std::string(valor);
    // Positions count from 1, so "2,3" takes BCD out of ABCDEF; a start of 0 is raised to 1.
    return std::string(Copiar(valor, std::max<size_t>(Quantidade(partes[0]), 1), Quantidade(partes[1])));
}

std::string Igual(std::string_view valor, std::string_view opcoes) {
    return Se(std::ranges::count(Dividir(opcoes, ","), valor) > 0, valor);
}

// "maior" compares optionals, where no number ranks below any number: a value that is not a number
// fails, and a limit that is not one lets every number pass. "par" reads the last character, so it
// must never get an empty value.
constexpr std::pair<std::string_view, TFiltro> kFiltros[] = {
    {"mascara", Mascara},
    {"documento", [](auto valor, auto) { return Mascara(valor, "##.###.###/####-##,###.###.###-##"); }},
    {"cep", [](auto valor, auto) { return Mascara(valor, "#####-###"); }},
    {"telefone", [](auto valor, auto) { return Mascara(valor, "(##) ####-####,(##) #####-####"); }},
    {"milhares",
     [](auto valor, auto) { return Mascara(valor, "#.###,##.###,###.###,#.###.###,##.###.###,###.###.###"); }},
    {"grupos", Grupos},
    {"datahora", DataHora},
    {"casas", Casas},
    {"zeros", [](auto valor, auto largura) { return PreencherZeros(valor, Quantidade(largura)); }},
    {"troca", Troca},
    {"trecho", Trecho},
    {"sem", [](auto valor, auto trecho) { return std::string(Trim(SubstituirPrimeira(valor, trecho, ""))); }},
    {"igual", Igual},
    {"maior", [](auto valor, auto limite) { return Se(ParaInteiro(valor) > ParaInteiro(limite), valor); }},
    {"naozero", [](auto valor, auto) { return Se(valor.find_first_of("123456789") != valor.npos, valor); }},
    {"letras", [](auto valor, auto) { return Se(!SomenteDigitos(valor), valor); }},
    {"par", [](auto valor, auto) { return Se(EhDigito(valor.back()) && valor.back() % 2 == 0, valor); }},
};

}  // namespace

TFiltro AcharFiltro(std::string_view nome) {
    const auto* achado = std::ranges::find(kFiltros, nome, [](auto& filtro) { return filtro.first; });
    return achado == std::end(kFiltros) ? nullptr : achado->second;
}

}  // namespace kzr::relatorio
