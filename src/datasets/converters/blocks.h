#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kzr {

/// Writes invoices straight from the block layout: a header "C|", details "D|" and a footer "R|". The dictionary of
/// each kind of block names, line for line, the element that each value becomes.
class TkzrNFeConvDic {
public:
    /// The dictionaries lie in the folder "Conversor" of `diretorio`.
    TkzrNFeConvDic(std::string_view diretorio, std::string_view versaoLayout, std::string_view diretorioLogErro)
        : diretorio_(diretorio), versaoLayout_(versaoLayout), diretorioLogErro_(diretorioLogErro) {}

    /// The `infNFe` elements, one after the other.
    std::string Converter(std::string_view texto);

private:
    /// The invoice being written.
    struct TNota {
        std::string Xml;
        /// The parts of the access key, by the name of their entry.
        std::map<std::string, std::string, std::less<>> Capturados{{"tpEmis", "1"}};
        bool NoEmitente = true;
        /// Where in `Xml` the key's attributes and its check digit go, once they are known.
        std::vector<size_t> LugaresDoId;
        std::vector<size_t> LugaresDoDV;
    };

    void IniciarBloco(std::string_view marcador);
    void ConferirOrdem(std::string_view marcador);
    const std::vector<std::string>& Dicionario(std::string_view marcador);
    void LerDados(size_t indice, std::string_view linha);
    void EscreverValor(std::string_view entrada, std::string_view valor);
    void ConcluirNota();

    std::string diretorio_;
    std::string versaoLayout_;
    std::string diretorioLogErro_;
    std::map<std::string, std::vector<std::string>, std::less<>> dicionarios_;

    /// That of the current block; empty between invoices.
    std::string marcador_;
    size_t ponteiro_ = 0;
    TNota nota_;
    std::string lote_;
};

}  // namespace kzr
