/*
 * Checks who takes part in an invoice and where they are: issuer, recipient, places of pickup and
 * delivery, carrier. `TEndereco` holds the names of two fields, not their values, so one set of
 * address checks serves the recipient, the pickup and the delivery. Abroad is told in two ways, by
 * the state EX in the recipient's address or by the declared destination 3, and rules that look
 * alike may differ only in that. Some conditions also look into the items, where a single CFOP or
 * state of consumption can decide for the whole invoice.
 */
#include "foundation/codes.h"
#include "rules/catalogue.h"
#include "rules/code_tables.h"
#include "rules/terms.h"

namespace kzr {
namespace {

constexpr std::string_view kMunicipioExterior = "9999999";
constexpr std::string_view kBrasil = "1058";

// A field for which `EhNull` holds passes before its check digits are looked at. `CNPJErrado` in
// turn passes a field that is not filled, so a missing CNPJ is left to other rules.
bool CNPJErradoSalvoNull(const TNota& nota, TCampo cnpj) { return !EhNull(nota[cnpj]) && CNPJErrado(nota, cnpj); }
bool CPFErradoSalvoNull(const TNota& nota, TCampo cpf) { return !EhNull(nota[cpf]) && CPFErrado(nota, cpf); }

/// The municipality and the state of an address.
struct TEndereco {
    TCampo cMun, UF;

    bool ExteriorComMunicipio(const TNota& nota) const { return nota[UF] == "EX" && nota[cMun] != kMunicipioExterior; }
    bool DigitoErrado(const TNota& nota) const {
        // A blank state is not EX, so the municipality is still checked then. That is why the
        // pickup and delivery rules ask for a filled state first.
        return !IguaisSemCaixa(nota[UF], "EX") && !nota.MunicipioValido(cMun);
    }
    bool DeOutraUF(const TNota& nota) const {
        // A municipality's code starts with the two digits of its state: 3550308 begins with 35,
        // which fits SP but breaks the rule with RJ, whose code is 33.
        return nota[UF] != "EX" && Copiar(nota[cMun], 1, 2) != CodigoUF(nota[UF]);
    }
};

// Municipality first, then state: both members have the same type, so a swapped pair would compile
// and check the wrong fields.
constexpr TEndereco kDestinatario{"cMun_E10", "UF_E12"};
constexpr TEndereco kRetirada{"cMun_F07", "UF_F09"};
constexpr TEndereco kEntrega{"cMun_G07", "UF_G09"};

// A blank country counts as Brazil here, so a recipient abroad must name one.
bool SemPaisEstrangeiro(const TNota& nota) { return EhUmDe(nota["cPais_E14"], {kBrasil, ""}); }

/// Fuel sold to a foreigner and consumed in another state: the one interstate sale that a foreigner may be party to.
bool CombustivelParaEstrangeiro(const TNota& nota) {
    // One such item is enough, whatever the other items carry.
    return nota.AlgumItem([](const TNota& item) { return item["CFOP_I08"] == "6667"; });
}

// The foreigner is told by the filled identity field, not by the state EX.
bool InternaParaEstrangeiro(const TNota& nota) { return EhInterna(nota) && nota.Tem("idEstrangeiro_E03a"); }

bool NaUFDoEmitente(const TNota& nota) { return IguaisSemCaixa(nota["UF_E12"], nota["UF_C12"]); }

}  // namespace

// The issuer

bool TkzrNFeGC02(const TNota& nota) { return CNPJErrado(nota, "CNPJ_C02"); }
// An issuer with a CPF passes only if group D holds data.
bool TkzrNFeGC02_a(const TNota& nota) { return nota.Tem("CPF_C02a") && !nota.DataSetPreenchido("D"); }
bool TkzrNFeGC02_a1(const TNota& nota) { return CPFErrado(nota, "CPF_C02a"); }

bool TkzrNFeGC10(const TNota& nota) { return !nota.MunicipioValido("cMun_C10"); }
// `cUF_B02` is already the numeric code of the state, so the prefix is compared without
// `CodigoUF`.
bool TkzrNFeGC10_1(const TNota& nota) { return Copiar(nota["cMun_C10"], 1, 2) != nota["cUF_B02"]; }

bool TkzrNFeGC17(const TNota& nota) { return !nota.Tem("IE_C17"); }
bool TkzrNFeGC18_14(const TNota& nota) { return nota.Tem("IEST_C18") && EhComExterior(nota); }

bool TkzrNFeGC18_40(const TNota& nota) {
    // `Tem` goes first because a blank IEST would otherwise match a blank IE of either party.
    return nota.Tem("IEST_C18") && EhUmDe(nota["IEST_C18"], {nota["IE_C17"], nota["IE_E17"]});
}

// The recipient's identity

/// Every invoice starts with a record in the group, so it is the data that tell.
bool TkzrNFeGE01(const TNota& nota) { return !nota.DataSetPreenchido("E"); }

bool TkzrNFeGE02(const TNota& nota) { return DestinatarioNoExterior(nota) && nota.Tem("CNPJ_E02"); }

bool TkzrNFeGE02_1(const TNota& nota) {
    return !DestinatarioNoExterior(nota) && !nota.Tem("CNPJ_E02") && !nota.Tem("CPF_E03");
}

bool TkzrNFeGE02_2(const TNota& nota) { return CNPJErradoSalvoNull(nota, "CNPJ_E02"); }
bool TkzrNFeGE03(const TNota& nota) { return CPFErradoSalvoNull(nota, "CPF_E03"); }

bool TkzrNFeGE03a(const TNota& nota) { return EhComExterior(nota) && !nota.Tem("idEstrangeiro_E03a"); }

bool TkzrNFeGE03a_1(const TNota& nota) {
    return EhInterestadual(nota) && nota.Tem("idEstrangeiro_E03a") && !CombustivelParaEstrangeiro(nota);
}

// With the next rule, a sale to a foreigner inside the state must be made in person (indPres 1)
// and to a final consumer (indFinal 1).
bool TkzrNFeGE03a_2(const TNota& nota) { return InternaParaEstrangeiro(nota) && nota["indPres_B25b"] != "1"; }
bool TkzrNFeGE03a_3(const TNota& nota) { return InternaParaEstrangeiro(nota) && nota["indFinal_B25a"] != "1"; }

bool TkzrNFeGE04(const TNota& nota) { return !nota.Tem("xNome_E04"); }

// The recipient's address

bool TkzrNFeGE10(const TNota& nota) { return kDestinatario.DigitoErrado(nota); }
bool TkzrNFeGE10_1(const TNota& nota) { return kDestinatario.DeOutraUF(nota); }
bool TkzrNFeGE10_2(const TNota& nota) { return kDestinatario.ExteriorComMunicipio(nota); }

bool TkzrNFeGE10_2_NT005_2013(const TNota& nota) {
    // Goes by the declared destination, where the rule above goes by the recipient's state.
    return EhComExterior(nota) && nota["cMun_E10"] != kMunicipioExterior;
}

bool TkzrNFeGE12(const TNota& nota) { return EhComExterior(nota) && !DestinatarioNoExterior(nota); }

bool TkzrNFeGE12_1(const TNota& nota) {
    return EhInterestadual(nota) && DestinatarioNoExterior(nota) && !CombustivelParaEstrangeiro(nota);
}

/// Only the last reference's CNPJ counts.
bool TkzrNFeGE12_2(const TNota& nota) {
    const auto consumidoFora = [](const TNota& item) {
        // Without `Tem`, an item that names no state of consumption would differ from the issuer's
        // state and excuse the invoice.
        return item.Tem(kUFConsumo) && item[kUFConsumo] != item["UF_C12"];
    };
    // With issuer and recipient both in SP, destination 2 is an error, unless an item is consumed
    // in, say, RJ or the recipient is the CNPJ referred to.
    return EhInterestadual(nota) && NaUFDoEmitente(nota) && nota["CNPJ_E02"] != nota["CNPJ_BA06"] &&
           !nota.AlgumItem(consumidoFora);
}

bool TkzrNFeGE12_3(const TNota& nota) {
    const auto consumidoAqui = [](const TNota& item) {
        return item.Tem(kUFConsumo) && item[kUFConsumo] == item["UF_C12"];
    };
    // The mirror of the rule above: declared internal, but the recipient is in another state. It
    // binds only sales with indFinal 0, and one item consumed in the issuer's state lifts it.
    return EhInterna(nota) && nota["indFinal_B25a"] == "0" && !NaUFDoEmitente(nota) && !nota.AlgumItem(consumidoAqui);
}

bool TkzrNFeGE14(const TNota& nota) { return DestinatarioNoExterior(nota) && SemPaisEstrangeiro(nota); }
bool TkzrNFeGE14_NT005_2013(const TNota& nota) { return EhComExterior(nota) && SemPaisEstrangeiro(nota); }

bool TkzrNFeGE14_1(const TNota& nota) { return !DestinatarioNoExterior(nota) && nota["cPais_E14"] != kBrasil; }

bool TkzrNFeGE14_1_NT005_2013(const TNota& nota) {
    // A blank country is not 1058, so it goes on to the exceptions below and breaks the rule if
    // none applies.
    if (EhComExterior(nota) || nota["cPais_E14"] == kBrasil) return false;
    return !InternaParaEstrangeiro(nota) && !(EhInterestadual(nota) && CombustivelParaEstrangeiro(nota));
}

// The recipient's state registration

bool TkzrNFeGE16a(const TNota& nota) { return EhComExterior(nota) && !ParaNaoContribuinte(nota); }

// Lets the word ISENTO stand for a recipient abroad, whereas `TkzrNFeGE17_3` accepts no filled
// registration at all.
bool TkzrNFeGE17(const TNota& nota) { return DestinatarioNoExterior(nota) && !EhUmDe(nota["IE_E17"], {"", "ISENTO"}); }
bool TkzrNFeGE17_1(const TNota& nota) { return nota["indIEDest_E16a"] == "1" && !nota.Tem("IE_E17"); }
bool TkzrNFeGE17_2(const TNota& nota) { return ParaIsento(nota) && nota.Tem("IE_E17"); }
bool TkzrNFeGE17_3(const TNota& nota) { return DestinatarioNoExterior(nota) && nota.Tem("IE_E17"); }

// The place of pickup

bool TkzrNFeGF02(const TNota& nota) { return CNPJErradoSalvoNull(nota, "CNPJ_F02"); }
bool TkzrNFeGF02_a(const TNota& nota) { return CPFErradoSalvoNull(nota, "CPF_F02a"); }
bool TkzrNFeGF07(const TNota& nota) { return kRetirada.ExteriorComMunicipio(nota); }
// `Tem` lets an invoice without a place of pickup pass; the recipient's rules have no such test.
bool TkzrNFeGF07_1(const TNota& nota) { return nota.Tem(kRetirada.UF) && kRetirada.DigitoErrado(nota); }
bool TkzrNFeGF07_2(const TNota& nota) { return nota.Tem(kRetirada.cMun) && kRetirada.DeOutraUF(nota); }

// The place of delivery

bool TkzrNFeGG02(const TNota& nota) { return CNPJErradoSalvoNull(nota, "CNPJ_G02"); }
bool TkzrNFeGG02_a(const TNota& nota) { return CPFErradoSalvoNull(nota, "CPF_G02a"); }
bool TkzrNFeGG07(const TNota& nota) { return kEntrega.ExteriorComMunicipio(nota); }
bool TkzrNFeGG07_1(const TNota& nota) { return nota.Tem(kEntrega.UF) && kEntrega.DigitoErrado(nota); }
bool TkzrNFeGG07_2(const TNota& nota) { return nota.Tem(kEntrega.cMun) && kEntrega.DeOutraUF(nota); }

bool TkzrNFeG07_20_NT015_002(const TNota& nota) {
    // The blank in the list does the work of `Tem` in `TkzrNFeGG07_1`: no state of delivery, no
    // check.
    return !EhUmDe(nota[kEntrega.UF], {"EX", ""}) && !nota.MunicipioValido(kEntrega.cMun);
}

// The carrier

bool TkzrNFeGX04(const TNota& nota) { return CNPJErrado(nota, "CNPJ_X04"); }
bool TkzrNFeGX05(const TNota& nota) { return CPFErrado(nota, "CPF_X05"); }
bool TkzrNFeGX07(const TNota& nota) { return nota.Tem("IE_X07") && !nota.Tem("UF_X10"); }
bool TkzrNFeGX17(const TNota& nota) { return MunicipioErrado(nota, "cMunFG_X17"); }

bool TkzrNFeGX04_1(const TNota& nota) {
    // Either document will do. Both checks pass an unfilled field, so a carrier with a valid CPF
    // and no CNPJ is identified, while one wrong number spoils it.
    const bool identificado = (nota.Tem("CNPJ_X04") || nota.Tem("CPF_X05")) && !TkzrNFeGX04(nota) && !TkzrNFeGX05(nota);
    // A blank state is not EX, so it does not exempt the carrier.
    return !identificado && EhNormal(nota) && nota["UF_X10"] != "EX" &&
           nota.AlgumItem([](const TNota& item) { return Consta(item["CFOP_I08"], kCFOPsCombustivelTransporte); });
}

}  // namespace kzr
