/*
 * Turns the XML of an invoice back into KD5 lines, so that a test can convert them again and
 * compare. `Kd5` writes the opening, walks the tree with `Escrever` and closes with `SALVAR`. The
 * walk carries the current group down, and `Campo` uses it with the element's tag to find the full
 * field name in the dictionary.
 */
#pragma once

#include <map>

#include "brax/xml/document.h"
#include "datasets/core/dictionary.h"

namespace kzr::testes {

// `xNome_E04` gives `xNome`; a name without an underscore comes back whole. The result is a view
// of the argument, which must outlive it.
inline std::string_view TagDe(std::string_view campo) { return campo.substr(0, campo.find('_')); }

/// Writes an invoice out as KD5, knowing only which elements open a group.
class TEscritorDeKd5 {
public:
    explicit TEscritorDeKd5(const std::string& dicionario) : dicionario_(TDicionario::Abrir(dicionario, "")) {}

    std::string Kd5(TNoXml infNFe) {
        kd5_ = "INCLUIR\nversao_A02=" + infNFe.Atributo("versao") + "\n";
        Escrever(infNFe, "A");
        return kd5_ + "SALVAR\n";
    }

private:
    // `grupo` is a copy, so a group entered in one child ends with it and the next sibling is back
    // in the parent's.
    void Escrever(TNoXml no, std::string_view grupo) {
        static const std::map<std::string_view, std::string_view> kUnicos = {
            {"ide", "B"},    {"emit", "C"},       {"dest", "E"},   {"entrega", "G"},     {"det", "V"},
            {"prod", "I"},   {"imposto", "M"},    {"ICMS", "N"},   {"IPI", "O"},         {"II", "P"},
            {"PIS", "Q"},    {"COFINS", "S"},     {"ISSQN", "U"},  {"ICMSUFDest", "NA"}, {"total", "W"},
            {"transp", "X"}, {"cobr", "Y"},       {"pag", "YA01"}, {"infAdic", "Z"},     {"exporta", "Z"},
            {"compra", "Z"}, {"infRespTec", "ZD"}};
        static const std::map<std::string_view, std::string_view> kRepetidos = {
            {"NFref", "NREF"}, {"autXML", "AUTXML"}, {"DI", "DI"},     {"adi", "ADI"},        {"rastro", "I80"},
            {"vol", "VOL"},    {"dup", "DUP"},       {"detPag", "YA"}, {"obsCont", "OBSCONT"}};

        if (no.Nome() == "det") kd5_ += "INCLUIRITEM\nnItem_H02=" + no.Atributo("nItem") + "\n";
        if (kUnicos.contains(no.Nome())) grupo = kUnicos.at(no.Nome());
        // The assignment inside the call also sets the group for the children.
        if (kRepetidos.contains(no.Nome())) kd5_ += Concatenar("INCLUIRPARTE=", grupo = kRepetidos.at(no.Nome()), "\n");
        if (no.Nome() == "obsCont") kd5_ += "xCampo_Z05=" + no.Atributo("xCampo") + "\n";
        if (!no.Filho()) kd5_ += Concatenar(Campo(grupo, no.Nome()), "=", no.Texto(), "\n");
        for (const auto filho : no.Filhos()) Escrever(filho, grupo);
    }

    /// Of the group's fields with that tag, the next after the one last written.
    std::string_view Campo(std::string_view grupo, std::string_view tag) {
        const auto& campos = dicionario_->Grupos[dicionario_->GrupoPorNome.find(grupo)->second].Campos;
        auto& ultimo = ultimos_[grupo];
        for (size_t tentativa = 0; tentativa < campos.size(); ++tentativa) {
            // The search resumes after the last field written and wraps around, so a tag that
            // occurs twice in a group gets its first field, then its second. A new group starts at
            // index 1 and tries index 0 last.
            ultimo = (ultimo + 1) % campos.size();
            if (campos[ultimo].Visible && TagDe(campos[ultimo].FieldName) == tag) return campos[ultimo].FieldName;
        }
        return tag;
    }

    std::shared_ptr<const TDicionario> dicionario_;
    // The keys are views of the literals above, which last for the whole program.
    std::map<std::string_view, size_t> ultimos_;
    std::string kd5_;
};

}  // namespace kzr::testes
