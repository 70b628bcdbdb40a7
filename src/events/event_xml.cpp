/*
 * Turns values into XML, fills templates with them and takes finished documents apart again. A
 * text is escaped once, as it becomes a TValorXml; the helpers that wrap or join values go through
 * Marcacao, so nothing is escaped twice. Preencher fills the places by position, so the values
 * must come in the order of the template's places.
 */
#include "events/event_xml.h"

#include "brax/xml/document.h"
#include "foundation/xml_text.h"
#include "platform/format.h"
#include "platform/text.h"

namespace kzr {

TValorXml::TValorXml(std::string_view texto) : xml_(EscaparXml(texto)) {}

TValorXml TValorXml::Marcacao(std::string xml) {
    TValorXml valor;
    valor.xml_ = std::move(xml);
    return valor;
}

TValorXml Elemento(std::string_view nome, const TValorXml& conteudo) {
    return TValorXml::Marcacao(Concatenar("<", nome, ">", conteudo.Xml(), "</", nome, ">"));
}

// The empty text becomes an empty value, not an empty element, so its place in the template closes
// without a trace.
TValorXml ElementoOpcional(std::string_view nome, std::string_view texto) {
    return texto.empty() ? texto : Elemento(nome, texto);
}

TValorXml ElementoDocumento(std::string_view documento) {
    return TValorXml::Marcacao(MontarTagCNPJCPF(true, EscaparXml(documento)));
}

TValorXml Juntar(const TValoresXml& valores) {
    std::string xml;
    for (const auto& valor : valores) xml += valor.Xml();
    return TValorXml::Marcacao(std::move(xml));
}

std::string Preencher(std::string_view modelo, const TValoresXml& valores) {
    std::vector<TValorFormat> lugares;
    lugares.reserve(valores.size());
    for (const auto& valor : valores) lugares.emplace_back(valor.Xml());
    return FormatLista(modelo, lugares);
}

// The sequence is padded to two digits: type 110110 and sequence 1 give "ID110110", the key and
// "01".
std::string GerarIdEvento(std::string_view tipoEvento, std::string_view chave, int sequencia) {
    return Format("ID%s%s%2.2d", tipoEvento, chave, sequencia);
}

std::string ObterElementoRaiz(std::string_view xml) {
    const TDocumentoXml documento(xml);
    return documento.Xml(documento.Raiz());
}

std::string ExtrairCorpoSoap(std::string_view resposta) {
    if (const auto documento = TDocumentoXml::TentarAbrir(resposta);
        documento && documento->Raiz().Nome() == "Envelope") {
        if (const auto corpo = documento->Raiz().Filho("Body").Filho()) return documento->Xml(corpo);
    }
    return std::string(resposta);
}

}  // namespace kzr
