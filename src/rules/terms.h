#pragma once

#include <chrono>
#include <string_view>

#include "rules/invoice.h"

// What the conditions of several subjects ask about an invoice, in the manuals' own terms.
namespace kzr {

inline bool EhSaida(const TNota& nota) { return nota["tpNF_B11"] == "1"; }
inline bool EhEntrada(const TNota& nota) { return nota["tpNF_B11"] == "0"; }

inline bool EhNormal(const TNota& nota) { return nota["finNFe_B25"] == "1"; }
inline bool EhComplementar(const TNota& nota) { return nota["finNFe_B25"] == "2"; }
inline bool EhDevolucao(const TNota& nota) { return nota["finNFe_B25"] == "4"; }

// The destination, as layout 3.10 declares it.
inline bool EhInterna(const TNota& nota) { return nota["idDest_B11a"] == "1"; }
inline bool EhInterestadual(const TNota& nota) { return nota["idDest_B11a"] == "2"; }
inline bool EhComExterior(const TNota& nota) { return nota["idDest_B11a"] == "3"; }

inline bool DestinatarioNoExterior(const TNota& nota) { return nota["UF_E12"] == "EX"; }
inline bool ParaIsento(const TNota& nota) { return nota["indIEDest_E16a"] == "2"; }
inline bool ParaNaoContribuinte(const TNota& nota) { return nota["indIEDest_E16a"] == "9"; }

inline bool EmitidaAntesDe(const TNota& nota, std::chrono::year_month_day limite) {
    return nota.Data(kEmissao) < std::chrono::local_days(limite);
}

/// Whether the item's CFOP starts with one of the digits: 1, 2 and 3 are entries from the state, from another and from
/// abroad; 5, 6 and 7 are exits to the same.
inline bool CFOPComeca(const TNota& item, std::string_view digitos) {
    const auto cfop = item["CFOP_I08"];
    return !cfop.empty() && digitos.find(cfop.front()) != digitos.npos;
}

// Check digits, of a field that is filled

inline bool CNPJErrado(const TNota& nota, TCampo cnpj) { return nota.Tem(cnpj) && !nota.CNPJValido(cnpj); }
inline bool CPFErrado(const TNota& nota, TCampo cpf) { return nota.Tem(cpf) && !nota.CPFValido(cpf); }
inline bool MunicipioErrado(const TNota& nota, TCampo cMun) { return nota.Tem(cMun) && !nota.MunicipioValido(cMun); }
inline bool ChaveErrada(const TNota& nota, TCampo chave) { return nota.Tem(chave) && !nota.ChaveConfere(chave); }

/// `taxa` per cent of `base`.
inline TDecimal Percentual(const TNota& item, TCampo base, TCampo taxa) {
    static const auto kCentesimo = TDecimal::Ler("0.01");
    return item.Valor(base) * item.Valor(taxa) * kCentesimo;
}

/// The sum of an amount over the items that pass the filter, or over all.
inline TDecimal Somar(const TNota& nota, TCampo campo, bool (*filtro)(const TNota&) = nullptr) {
    TDecimal soma;
    for (const auto& item : nota.Itens()) {
        if (item.TemValor(campo) && (!filtro || filtro(item))) soma += item.Valor(campo);
    }
    return soma;
}

}  // namespace kzr
