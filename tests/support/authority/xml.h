#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/authority/pki.h"

struct _xmlDoc;
struct _xmlNode;

// The authority's own reading, checking and signing of XML, on libxml2 and xmlsec.
namespace kzr::testes {

inline constexpr char kEspacoNFe[] = "http://www.portalfiscal.inf.br/nfe";

/// An element, which keeps its document alive. A missing one is false, and has no children and no text.
class TElemento {
public:
    TElemento() = default;
    /// The root; missing when the text is not well-formed.
    static TElemento Ler(std::string_view xml);

    explicit operator bool() const { return no_; }
    std::string Nome() const;
    std::string Espaco() const;
    std::string Atributo(const char* nome) const;
    std::string Texto() const;
    std::string Xml() const;

    /// All of them for an empty name.
    std::vector<TElemento> Filhos(std::string_view nome = {}) const;
    /// Follows local names such as "ide/nNF".
    TElemento Em(std::string_view caminho) const;
    std::string operator[](std::string_view caminho) const { return Em(caminho).Texto(); }
    /// A copy that is a document of its own, without the namespaces that were only declared around it.
    TElemento Isolado() const;

    /// Whether blanks or line breaks stand between tags.
    bool TemCaracteresDeEdicao() const;
    /// The first thing that the schema file finds wrong, or nothing.
    std::string ErroDeEsquema(const std::string& esquema) const;
    /// Whether the `Signature` child covers the first child, and verifies with the certificate that it carries.
    bool AssinaturaConfere() const;
    /// The document with such a signature added.
    std::string Assinado(const TCredencial& credencial) const;

private:
    TElemento(std::shared_ptr<_xmlDoc> documento, _xmlNode* no) : documento_(std::move(documento)), no_(no) {}

    std::shared_ptr<_xmlDoc> documento_;
    _xmlNode* no_ = nullptr;
};

/// An element around content that is XML already.
std::string Marcar(std::string_view nome, std::string_view conteudo, std::string_view atributos = {});
/// The same for the root of a fiscal document.
std::string MarcarRaiz(std::string_view nome, std::string_view versao, std::string_view conteudo);
std::string TextoEmXml(std::string_view texto);

/// Gzip and Base64, as in `docZip` and `nfeDadosMsgZip`.
std::string Empacotar(std::string_view xml);
/// Empty when the text is no such thing.
std::string Desempacotar(std::string_view base64);

}  // namespace kzr::testes
