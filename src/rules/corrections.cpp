/*
 * Applies small repairs to the open invoice: the recipient's documents, the numeric code and the
 * program version. The controller walks the table and calls each function on the same datasets, so
 * a later one sees what an earlier one wrote.
 */
#include "rules/corrections.h"

namespace kzr {
namespace {

/// A recipient abroad has no Brazilian document.
void TkzrNFeNorva1(TkzrXMLDataSetNFe& nota) {
    if (nota.FindField("UF_E12").AsString() != "EX") return;
    nota.FindField("CNPJ_E02").SetAsString("");
    nota.FindField("CPF_E03").SetAsString("NULL");
}

/// The schema takes a CPF or a CNPJ, never both.
void TkzrNFeNorva2(TkzrXMLDataSetNFe& nota) {
    const auto cpf = nota.FindField("CPF_E03").AsString();
    // The "NULL" that Norva1 writes does not count as a CPF, so the CNPJ it emptied stays empty.
    if (!cpf.empty() && !EhNull(cpf)) nota.FindField("CNPJ_E02").SetAsString("NULL");
}

void TkzrNFeNorva3(TkzrXMLDataSetNFe& nota) {
    const auto codigo = nota.FindField("cNF_B03");
    // "0" counts as missing: with nNF_B08 at "123", the code becomes "123".
    if (EhUmDe(codigo.AsString(), {"", "0"})) codigo.SetAsString(nota.FindField("nNF_B08").AsString());
}

void TkzrNFeNorva4(TkzrXMLDataSetNFe& nota) {
    const auto versao = nota.FindField("verProc_B27");
    if (versao.AsString().empty()) versao.SetAsString("1.0");
}

constexpr TCorrecao kCorrecoes[] = {
    {"Norva1", TkzrNFeNorva1},
    {"Norva2", TkzrNFeNorva2},
    {"Norva3", TkzrNFeNorva3},
    {"Norva4", TkzrNFeNorva4},
};

}  // namespace

std::span<const TCorrecao> RegrasNorva() { return kCorrecoes; }

}  // namespace kzr
