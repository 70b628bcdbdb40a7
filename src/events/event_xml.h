#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kzr {

/// What fills one place of a template. A text is escaped as it becomes one, so no value reaches a document unescaped.
class TValorXml {
public:
    TValorXml(std::string_view texto);
    TValorXml(const std::string& texto) : TValorXml(std::string_view(texto)) {}
    TValorXml(int numero) : xml_(std::to_string(numero)) {}
    /// XML of our own making, which stands as it is.
    static TValorXml Marcacao(std::string xml);

    const std::string& Xml() const { return xml_; }

private:
    TValorXml() = default;

    std::string xml_;
};

using TValoresXml = std::vector<TValorXml>;

TValorXml Elemento(std::string_view nome, const TValorXml& conteudo);
/// Nothing for the empty text.
TValorXml ElementoOpcional(std::string_view nome, std::string_view texto);
/// A `CPF` element for eleven characters, else a `CNPJ` element.
TValorXml ElementoDocumento(std::string_view documento);
TValorXml Juntar(const TValoresXml& valores);
std::string Preencher(std::string_view modelo, const TValoresXml& valores);

std::string GerarIdEvento(std::string_view tipoEvento, std::string_view chave, int sequencia);

/// The document without what stands around its root element.
std::string ObterElementoRaiz(std::string_view xml);
/// The first child of the SOAP body; an answer that has none is given back whole.
std::string ExtrairCorpoSoap(std::string_view resposta);

}  // namespace kzr
