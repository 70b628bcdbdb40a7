/*
 * Checks the documents that an invoice refers to: their keys and numbers, repeated references, and
 * whether the operation needs a reference or limits what it may be. References come in several
 * kinds, each filling its own fields, so the conditions first ask whether a field is filled and
 * pass over the other kinds. The helpers at the top walk the references, and the rules supply the
 * fields and the check. Some fields are known under two ids, which a single `TCampo` holds
 * together.
 */
#include <set>

#include "foundation/access_key.h"
#include "rules/catalogue.h"
#include "rules/code_tables.h"
#include "rules/terms.h"

namespace kzr {
namespace {

constexpr TCampo kRefCTe{"refCTe_B20i", "refCTe_BA19"};
constexpr TCampo kCNPJDaNF{"CNPJ_B17", "CNPJ_BA06"};
constexpr TCampo kCNPJDoProdutor{"CNPJ_B20d", "CNPJ_BA13"};
constexpr TCampo kCPFDoProdutor{"CPF_B20e", "CPF_BA14"};

/// Whether some reference breaks the check of that field.
bool EmAlgumaReferencia(const TNota& nota, bool (*errado)(const TNota&, TCampo), TCampo campo) {
    // The checks passed in accept an unfilled field, so a reference of another kind is no error.
    return nota.AlgumaReferencia([&](const TNota& ref) { return errado(ref, campo); });
}

bool AlgumaChaveDeOutroModelo(const TNota& nota, TCampo chave, std::string_view modelo) {
    // Characters 21 and 22 of a key are the document's model, after the state (2), year and month
    // (4) and CNPJ (14). 55 is an NF-e, 57 a CT-e.
    return nota.AlgumaReferencia(
        [&](const TNota& ref) { return ref.Tem(chave) && Copiar(ref[chave], 21, 2) != modelo; });
}

/// Whether two references agree in all the fields, the first of which tells their kind.
bool AlgumaRepetida(const TNota& nota, std::initializer_list<TCampo> campos) {
    // The set keeps views, not copies, so the references' text must stay in place until the loop
    // ends.
    std::set<std::vector<std::string_view>> vistas;
    for (const auto& ref : nota.Referencias()) {
        // Without this, two references of another kind would both give blanks and count as
        // repeated. The list must therefore not be empty.
        if (!ref.Tem(*campos.begin())) continue;
        std::vector<std::string_view> valores;
        for (const auto campo : campos) valores.push_back(ref[campo]);
        // `insert` reports false for a combination already seen. Notes 10 and 11 of the same
        // issuer, model and series differ in the last value and both pass.
        if (!vistas.insert(std::move(valores)).second) return true;
    }
    return false;
}

}  // namespace

// Keys and documents

bool TkzrNFeGB13(const TNota& nota) { return EmAlgumaReferencia(nota, ChaveErrada, kRefNFe); }
bool TkzrNFeGB20i(const TNota& nota) { return EmAlgumaReferencia(nota, ChaveErrada, kRefCTe); }

bool TkzrNFeGB13a_NT003_2013(const TNota& nota) { return AlgumaChaveDeOutroModelo(nota, kRefNFe, "55"); }
bool TkzrNFeGB20ia_NT003_2013(const TNota& nota) { return AlgumaChaveDeOutroModelo(nota, kRefCTe, "57"); }

bool TkzrNFeGB17(const TNota& nota) { return EmAlgumaReferencia(nota, CNPJErrado, kCNPJDaNF); }
bool TkzrNFeGB20d(const TNota& nota) { return EmAlgumaReferencia(nota, CNPJErrado, kCNPJDoProdutor); }
bool TkzrNFeGB20e(const TNota& nota) { return EmAlgumaReferencia(nota, CPFErrado, kCPFDoProdutor); }

bool TkzrNFeBA02_40_NT015_002(const TNota& nota) {
    // Builds the invoice's own key from its header, since an invoice may not refer to itself.
    const auto propria =
        MontarChaveNFe(nota[kEmissao], nota["cUF_B02"], nota["CNPJ_C02"], nota["mod_B06"], nota["serie_B07"],
                       nota["nNF_B08"], nota["tpEmis_B22"], nota["cNF_B03"], nota.DiretorioLogErro());
    return nota.AlgumaReferencia([&](const TNota& ref) { return ref[kRefNFe] == propria; });
}

// Duplicates

bool TkzrNFeGB13b_NT003_2013(const TNota& nota) { return AlgumaRepetida(nota, {kRefNFe}); }

bool TkzrNFeGB20_NT003_2013(const TNota& nota) {
    return AlgumaRepetida(nota, {"CNPJ_B17", "mod_B18", "serie_B19", "nNF_B20"});
}

bool TkzrNFeGB20ha_NT003_2013(const TNota& nota) {
    return AlgumaRepetida(nota, {"IE_B20f", "mod_B20g", "serie_B20h", "nNF_B20ha"});
}

bool TkzrNFeGB20m_NT003_2013(const TNota& nota) { return AlgumaRepetida(nota, {"mod_B20k", "nECF_B20l", "nCOO_B20m"}); }

// A complementary invoice refers to exactly one document, of its own issuer and state.

bool TkzrNFeGB25(const TNota& nota) { return EhComplementar(nota) && nota.Quantos("NREF") == 0; }

bool TkzrNFeGB25_1(const TNota& nota) { return EhComplementar(nota) && nota.Quantos("NREF") > 1; }

bool TkzrNFeGB25_2(const TNota& nota) {
    const auto deOutroEmitente = [emitente = nota["CNPJ_C02"]](const TNota& ref) {
        // Characters 7 to 20 of the key are its issuer's CNPJ. A reference with neither field
        // passes.
        return (ref.Tem(kRefNFe) && Copiar(ref[kRefNFe], 7, 14) != emitente) ||
               (ref.Tem(kCNPJDaNF) && ref[kCNPJDaNF] != emitente);
    };
    return EhComplementar(nota) && nota.AlgumaReferencia(deOutroEmitente);
}

bool TkzrNFeGB25_3_NT003_2013(const TNota& nota) {
    const auto deOutraUF = [](const TNota& ref) {
        // The key's first two digits are the state's code, and a reference without a key gives it
        // in its own field. If that is blank too, there is nothing to compare and it passes.
        const auto uf = ref.Tem(kRefNFe) ? Copiar(ref[kRefNFe], 1, 2) : ref["cUF_B15"];
        return !uf.empty() && uf != ref["cUF_B02"];
    };
    return EhComplementar(nota) && nota.AlgumaReferencia(deOutraUF);
}

// Operations that need a reference

/// Only the last item's CFOP counts.
bool TkzrNFeGB25_7(const TNota& nota) {
    return EhDevolucao(nota) && nota.Quantos("NREF") == 0 && !Consta(nota["CFOP_I08"], kCFOPsDevolucaoSemReferencia);
}

bool TkzrNFeI08_190_NT015_002(const TNota& nota) {
    // One such item suffices, and only a reference with an NF-e key satisfies the rule; other
    // kinds do not count.
    return nota.AlgumItem([](const TNota& item) { return Consta(item["CFOP_I08"], kCFOPsExportacaoIndireta); }) &&
           !nota.AlgumaReferencia([](const TNota& ref) { return ref.Tem(kRefNFe); });
}

}  // namespace kzr
