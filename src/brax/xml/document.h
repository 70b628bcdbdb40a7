#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// NOLINTBEGIN(bugprone-reserved-identifier): libxml2's own names
struct _xmlDoc;
struct _xmlNode;
// NOLINTEND(bugprone-reserved-identifier)

namespace kzr {

/// An element or an attribute of a `TDocumentoXml`, which must outlive it. A node that was not found is false, and
/// reads as empty, so that lookups can be chained.
class TNoXml {
public:
    TNoXml() = default;
    explicit TNoXml(_xmlNode* no) : no_(no) {}

    explicit operator bool() const { return no_ != nullptr; }

    /// The name without its prefix.
    std::string_view Nome() const;
    std::string_view Namespace() const;
    /// All the text inside, with its references resolved.
    std::string Texto() const;
    std::string Atributo(std::string_view nome) const;

    TNoXml Pai() const;
    /// The first child element of that name, or of any name.
    TNoXml Filho(std::string_view nome = {}) const;
    std::vector<TNoXml> Filhos(std::string_view nome = {}) const;
    /// The first element of that name at any depth, this one included.
    TNoXml Achar(std::string_view nome) const;
    std::vector<TNoXml> AcharTodos(std::string_view nome) const;

    /// For the rest of `brax/`.
    _xmlNode* Nativo() const { return no_; }

private:
    _xmlNode* no_ = nullptr;
};

/// Text that stands as it is in an element or in an attribute's value: no character of it can become markup.
std::string EscaparTextoXml(std::string_view texto);
/// An element that holds the text and nothing else.
std::string EscreverElemento(std::string_view nome, std::string_view texto);

/// A parsed document that remembers the text it came from, which must outlive it. The text is UTF-8 whatever its
/// declaration says. A DTD is refused, so there are no entities to expand and nothing is fetched.
class TDocumentoXml {
public:
    /// Raises `EkzrBraxError` with the line and the reason when the text is not well-formed.
    explicit TDocumentoXml(std::string_view xml);
    explicit TDocumentoXml(const char* xml) : TDocumentoXml(std::string_view(xml)) {}
    explicit TDocumentoXml(std::string&&) = delete;
    static std::optional<TDocumentoXml> TentarAbrir(std::string_view xml);

    TNoXml Raiz() const;
    /// The nodes that an XPath selects from the document. `namespaces` holds declarations as a start tag does.
    std::vector<TNoXml> Selecionar(std::string_view xpath, std::string_view namespaces = {}) const;

    /// An element exactly as it stands in the text.
    std::string_view Trecho(TNoXml elemento) const;
    /// An element as a document of its own: its `Trecho`, with the declarations of the namespaces it inherits and uses.
    /// Nothing is written anew, so what was signed stays byte for byte the same. An attribute gives name="value".
    std::string Xml(TNoXml no) const;

    /// For the rest of `brax/`.
    _xmlDoc* Nativo() const { return documento_.get(); }

private:
    std::string_view texto_;
    std::unique_ptr<_xmlDoc, void (*)(_xmlDoc*)> documento_;
    /// One for each element, which points at its own; filled on first use.
    mutable std::vector<std::string_view> trechos_;
};

}  // namespace kzr
