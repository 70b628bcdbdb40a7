/*
 * Parses XML text with libxml2 and gives read access to the tree, while keeping hold of the exact
 * bytes of its elements. The constructor of TDocumentoXml checks the text, refuses a DOCTYPE and
 * owns the tree; TNoXml is a bare pointer into it. Achar and AcharTodos search the tree through
 * Percorrer. Trecho answers with a view into the source text instead: when first needed, a scan of
 * the text and a walk of the tree are paired up, and Xml builds on that view.
 */
#include "brax/xml/document.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <climits>

#include "brax/error.h"
#include "brax/xml/libxml.h"
#include "platform/encoding.h"
#include "platform/format.h"
#include "platform/text.h"

namespace kzr {
namespace {

bool EhElemento(const xmlNode* no, std::string_view nome = {}) {
    return no->type == XML_ELEMENT_NODE && (nome.empty() || Texto(no->name) == nome);
}

/// Visits an element and those inside it in document order, until `visitar` answers false. The parser limits the depth.
template <class Visitar>
bool Percorrer(xmlNode* elemento, Visitar&& visitar) {
    // A false from a child is passed up through all levels, so it ends the whole walk and not just
    // one branch.
    if (!visitar(elemento)) return false;
    for (xmlNode* filho = elemento->children; filho; filho = filho->next) {
        if (EhElemento(filho) && !Percorrer(filho, visitar)) return false;
    }
    return true;
}

// Takes the place of the parser's own DOCTYPE handler. The mark in _private lets the constructor
// tell this stop from a syntax error.
void RecusarDtd(void* contexto, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* leitor = static_cast<xmlParserCtxt*>(contexto);
    leitor->_private = leitor;
    xmlStopParser(leitor);
}

/// Where each element stands in a well-formed text, in document order.
std::vector<std::string_view> LocalizarElementos(std::string_view xml) {
    std::vector<std::string_view> trechos;
    std::vector<size_t> abertos;
    // Until its closing tag is met, a view runs to the end of the text. When a holds an empty b, b
    // is cut first, yet a stays at index 0, because views are stored as their elements open.
    const auto fechar = [&](size_t fim) {
        auto& trecho = trechos[abertos.back()];
        trecho = {trecho.data(), xml.data() + fim + 1};
        abertos.pop_back();
    };
    for (size_t i = xml.find('<'); i != xml.npos; i = xml.find('<', i)) {
        const auto marca = xml.substr(i);
        if (marca[1] == '!' || marca[1] == '?') {
            const bool comentario = marca.starts_with("<!--");
            // A "<" inside a comment, a CDATA section or a processing instruction opens no
            // element, so the scan jumps to the end of it. After "!" CDATA is the one other case
            // left, since a DOCTYPE was refused on parsing.
            i = xml.find(comentario ? "-->" : marca[1] == '!' ? "]]>" : "?>", i + (comentario ? 4 : 2));
        } else if (marca[1] == '/') {
            fechar(i = xml.find('>', i));
        } else {
            abertos.push_back(trechos.size());
            trechos.push_back(marca);
            for (; xml[i] != '>'; ++i) {
                // A quoted value may hold a bare ">", which must not end the tag, so the scan
                // jumps from a quote to its match.
                if (xml[i] == '"' || xml[i] == '\'') i = xml.find(xml[i], i + 1);
            }
            if (xml[i - 1] == '/') fechar(i);
        }
    }
    return trechos;
}

std::string ComoAtributo(std::string_view nome, std::string_view valor) {
    return Concatenar(nome, "=\"", EscaparTextoXml(valor), "\"");
}

/// The declarations that an element's ancestors hold and that it, or something inside it, relies on.
std::string NamespacesHerdados(xmlNode* elemento) {
    std::string declaracoes;
    for (const xmlNode* acima = elemento->parent; acima && EhElemento(acima); acima = acima->parent) {
        for (const xmlNs* ns = acima->nsDef; ns; ns = ns->next) {
            // Declarations are compared by pointer, not by prefix. A node points at the
            // declaration in force for it, so an outer one that a nearer ancestor redefines counts
            // as unused, and the same xmlns is not written twice.
            const bool semUso = Percorrer(elemento, [&](const xmlNode* no) {
                for (const xmlAttr* atributo = no->properties; atributo; atributo = atributo->next) {
                    if (atributo->ns == ns) return false;
                }
                return no->ns != ns;
            });
            if (semUso) continue;
            declaracoes +=
                " " + ComoAtributo(Concatenar("xmlns", ns->prefix ? ":" : "", Texto(ns->prefix)), Texto(ns->href));
        }
    }
    return declaracoes;
}

}  // namespace

// An apostrophe stays as it is, so an attribute value must stand in double quotes, as ComoAtributo
// writes it.
std::string EscaparTextoXml(std::string_view texto) {
    std::string escapado;
    escapado.reserve(texto.size());
    for (const char c : texto) {
        switch (c) {
            case '&':
                escapado += "&amp;";
                break;
            case '<':
                escapado += "&lt;";
                break;
            case '>':
                escapado += "&gt;";
                break;
            case '"':
                escapado += "&quot;";
                break;
            default:
                escapado += c;
        }
    }
    return escapado;
}

std::string EscreverElemento(std::string_view nome, std::string_view texto) {
    return Concatenar("<", nome, ">", EscaparTextoXml(texto), "</", nome, ">");
}

std::string_view TNoXml::Nome() const { return no_ ? kzr::Texto(no_->name) : ""; }

std::string_view TNoXml::Namespace() const {
    return no_ && EhElemento(no_) && no_->ns ? kzr::Texto(no_->ns->href) : "";
}

std::string TNoXml::Texto() const {
    if (!no_) return {};
    if (no_->type == XML_TEXT_NODE || no_->type == XML_CDATA_SECTION_NODE) return std::string(kzr::Texto(no_->content));
    std::string texto;
    for (xmlNode* filho = no_->children; filho; filho = filho->next) texto += TNoXml(filho).Texto();
    return texto;
}

// The name is matched without its prefix, so "schemaLocation" finds xsi:schemaLocation. A missing
// attribute reads the same as an empty one.
std::string TNoXml::Atributo(std::string_view nome) const {
    for (xmlAttr* atributo = no_ && EhElemento(no_) ? no_->properties : nullptr; atributo; atributo = atributo->next) {
        if (kzr::Texto(atributo->name) == nome) return TNoXml(reinterpret_cast<xmlNode*>(atributo)).Texto();
    }
    return {};
}

// The parent of the root is the document node, which is no element, so the root has no Pai; Trecho
// relies on that to recognise it.
TNoXml TNoXml::Pai() const { return TNoXml(no_ && no_->parent && EhElemento(no_->parent) ? no_->parent : nullptr); }

TNoXml TNoXml::Filho(std::string_view nome) const {
    xmlNode* filho = no_ ? no_->children : nullptr;
    while (filho && !EhElemento(filho, nome)) filho = filho->next;
    return TNoXml(filho);
}

std::vector<TNoXml> TNoXml::Filhos(std::string_view nome) const {
    std::vector<TNoXml> filhos;
    for (xmlNode* filho = no_ ? no_->children : nullptr; filho; filho = filho->next) {
        if (EhElemento(filho, nome)) filhos.emplace_back(filho);
    }
    return filhos;
}

TNoXml TNoXml::Achar(std::string_view nome) const {
    TNoXml achado;
    if (!no_) return achado;
    Percorrer(no_, [&](xmlNode* no) {
        if (EhElemento(no, nome)) achado = TNoXml(no);
        return !achado;
    });
    return achado;
}

std::vector<TNoXml> TNoXml::AcharTodos(std::string_view nome) const {
    std::vector<TNoXml> achados;
    if (!no_) return achados;
    Percorrer(no_, [&](xmlNode* no) {
        if (EhElemento(no, nome)) achados.emplace_back(no);
        return true;
    });
    return achados;
}

TDocumentoXml::TDocumentoXml(std::string_view xml) : texto_(Trim(SemBom(xml))), documento_(nullptr, xmlFreeDoc) {
    // Other first bytes, or a zero, would make the parser guess at another encoding.
    if (!texto_.starts_with('<') || texto_.find('\0') != texto_.npos || texto_.size() > INT_MAX) {
        throw EkzrBraxError(texto_.empty() ? "XML inválido: o texto está vazio" : "XML inválido: o texto não é XML");
    }
    const TErrosLibXml erros;
    const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> leitor(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!leitor) throw std::bad_alloc();
    leitor->sax->internalSubset = RecusarDtd;
    leitor->keepBlanks = 1;  // whatever default the host has set: white space is part of what is signed
    leitor->sax->ignorableWhitespace = leitor->sax->characters;
    // The cast holds because sizes above INT_MAX were turned away earlier. XML_PARSE_IGNORE_ENC
    // keeps a declaration that names ISO-8859-1, say, from changing how the bytes are read.
    documento_.reset(xmlCtxtReadMemory(leitor.get(), texto_.data(), static_cast<int>(texto_.size()), nullptr, nullptr,
                                       XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_COMPACT));
    if (leitor->_private) throw EkzrBraxError("XML inválido: uma declaração DOCTYPE não é aceita");
    // An undeclared prefix still yields a tree and clears just nsWellFormed, so a document that is
    // not null is not proof enough.
    if (!documento_ || !leitor->nsWellFormed) throw EkzrBraxError("XML inválido: " + erros.Motivo());
}

std::optional<TDocumentoXml> TDocumentoXml::TentarAbrir(std::string_view xml) {
    try {
        return TDocumentoXml(xml);
    } catch (const EkzrBraxError&) {
        return std::nullopt;
    }
}

TNoXml TDocumentoXml::Raiz() const { return TNoXml(xmlDocGetRootElement(documento_.get())); }

std::vector<TNoXml> TDocumentoXml::Selecionar(std::string_view xpath, std::string_view namespaces) const {
    const TErrosLibXml erros;
    const std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> contexto(
        xmlXPathNewContext(documento_.get()), xmlXPathFreeContext);
    if (!contexto) throw std::bad_alloc();
    contexto->node = reinterpret_cast<xmlNode*>(documento_.get());
    for (const auto declaracao : Dividir(namespaces, "xmlns:")) {
        // For xmlns:n="urn:x" the piece left by the split is n="urn:x", which gives the prefix n
        // and the URI urn:x. A piece with no prefix is passed over.
        const std::string prefixo(Trim(declaracao.substr(0, declaracao.find('='))));
        const std::string uri(Entre(declaracao, "\"", "\""));
        if (!prefixo.empty()) xmlXPathRegisterNs(contexto.get(), TextoXml(prefixo), TextoXml(uri));
    }
    const std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> resultado(
        xmlXPathEval(TextoXml(std::string(xpath)), contexto.get()), xmlXPathFreeObject);
    if (!resultado) throw EkzrBraxError(Format("XPath inválido \"%s\": %s", xpath, erros.Motivo()));

    std::vector<TNoXml> nos;
    // An expression that yields a number or a string has no node set: the length is then 0 and the
    // list comes back empty.
    for (int i = 0; i < xmlXPathNodeSetGetLength(resultado->nodesetval); ++i) {
        xmlNode* no = resultado->nodesetval->nodeTab[i];
        if (no->type == XML_ELEMENT_NODE || no->type == XML_ATTRIBUTE_NODE) nos.emplace_back(no);
    }
    return nos;
}

std::string_view TDocumentoXml::Trecho(TNoXml elemento) const {
    if (!elemento || !EhElemento(elemento.Nativo())) return {};
    // A root with nothing beside it needs no search, and signing asks for no other element.
    if (const xmlNode* no = elemento.Nativo(); !elemento.Pai() && !no->prev && !no->next) {
        // The XML declaration is no node of the tree, so it does not count as a neighbour and is
        // cut off here.
        return Trim(texto_.substr(texto_.starts_with("<?") ? texto_.find("?>") + 2 : 0));
    }
    if (trechos_.empty()) {
        trechos_ = LocalizarElementos(texto_);
        size_t i = 0;
        Percorrer(Raiz().Nativo(), [&](xmlNode* no) {
            // The view at index i belongs to the element visited at step i, because both passes go
            // in document order. The nodes point into trechos_, so it must not grow or be refilled
            // afterwards.
            no->psvi = &trechos_.at(i++);  // a field that libxml2 leaves to its users
            return true;
        });
    }
    return *static_cast<const std::string_view*>(elemento.Nativo()->psvi);
}

std::string TDocumentoXml::Xml(TNoXml no) const {
    if (!no) return {};
    if (!EhElemento(no.Nativo())) return ComoAtributo(no.Nome(), no.Texto());
    const auto trecho = Trecho(no);
    // The inherited declarations go right after the tag's name: a start tag n:b a="1" that relies
    // on a parent's prefix n becomes n:b xmlns:n="urn:x" a="1".
    const size_t aposNome = trecho.find_first_of(" \t\r\n/>");
    return Concatenar(trecho.substr(0, aposNome), NamespacesHerdados(no.Nativo()), trecho.substr(aposNome));
}

}  // namespace kzr
