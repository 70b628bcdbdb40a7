#pragma once

#include <string>
#include <string_view>
#include <vector>

// Reading and writing XML as plain text: fast, blind to namespaces, and sparing the bytes of what is signed.
namespace kzr {

/// The text, as written, of the first element of that name whose start tag has no attribute but the NF-e namespace;
/// empty when there is none.
std::string GetTagValue(std::string_view tag, std::string_view xml);
std::string GetTagValue2(std::string_view externa, std::string_view interna, std::string_view xml);
std::string NumeroRecibo(std::string_view xml);

/// Whether the first `cStat` is an authorisation, in time or late.
bool NFeAutorizada(std::string_view xml);
/// Whether a protocol is the one of that signed invoice.
bool DigestConfere(std::string_view nota, std::string_view protocolo);
bool XmlAssinado(std::string_view xml);
/// The first `Id` attribute of the document; raises when it has none.
std::string ObterAtributoId(std::string_view xml, std::string_view diretorioLogErro);

/// Makes a value fit to stand in an element. Escaping twice changes nothing: entities and character references stay.
/// So do the `<` and `>` of a complete CDATA section.
std::string EscaparXml(std::string_view texto);
bool ContemEntidadeXml(std::string_view texto);
/// Why the text cannot stand in an XML document: a character that XML 1.0 forbids, such as a control character or
/// U+FFFE, or bytes that are not UTF-8. Empty when it can.
std::string CaractereProibidoEmXml(std::string_view texto);
/// With `comoElemento`, the document in its `CPF` or `CNPJ` element; else the document alone.
std::string MontarTagCNPJCPF(bool comoElemento, std::string_view documento);

/// A document fit to stand inside another: without XML declarations and CR LF pairs.
std::string RemoverDeclaracaoXml(std::string_view xml);
/// Without its first declaration of the NF-e namespace.
std::string RemoverNamespaceNFe(std::string_view xml);

struct TkzrNFeXmlUtils {
    /// Every `infNFe` element as it stands in the text; with `ateProtocolo`, each up to the end of its `protNFe`.
    static std::vector<std::string_view> ListarInfNFe(std::string_view xml, bool ateProtocolo = false);
    /// One of those, counted from 0; empty when there are not so many.
    static std::string ObterInfNFe(size_t indice, std::string_view xml, bool ateProtocolo = false);
    static size_t ContarInfNFe(std::string_view xml);
    static bool ExisteEventoCancelamento(std::string_view chave, std::string_view xml);

    // These parse the document, and raise when it is not well-formed.

    static std::string ObterIdNFe(std::string_view xml, bool comPrefixo);
    static std::string ObterAtributo(std::string_view xml, std::string_view elemento, std::string_view atributo,
                                     std::string_view diretorioLogErro);
    /// The `nfeProc` or the `infNFe` element at that index; empty when there are not so many.
    static std::string ObterNo(size_t indice, std::string_view xml, bool comProtocolo);
    static size_t ContarNosInfNFe(std::string_view xml);
};

}  // namespace kzr
