/*
 * Parses, navigates, validates, signs and serializes XML on top of libxml2 and xmlsec, and packs
 * documents as gzip in base64. Trees come from `Ler`, which also starts the libraries; an element
 * found in a tree shares ownership of its document, so it may outlive the element it came from. A
 * failed parse or a missing child gives an empty element, and lookups on that give empty results
 * again. Signing and verifying work on an isolated copy, leaving the caller's tree as it was.
 */
#include "support/authority/xml.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <libxml/xmlschemastypes.h>
#include <openssl/evp.h>
#include <xmlsec/openssl/app.h>
#include <xmlsec/openssl/crypto.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmltree.h>
#define ZLIB_CONST
#include <zlib.h>
// This one needs the other headers of xmlsec before it.
#include <xmlsec/errors.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/text.h"
#include "support/authority/handle.h"

namespace kzr::testes {
namespace {

// Adding 16 to the window size makes zlib write and expect a gzip wrapper instead of its own.
constexpr int kJanelaGzip = 16 + MAX_WBITS;

// A form for xmlsec, which fills in the empty `DigestValue` and `SignatureValue`. It has no line
// breaks or indentation, since white space inside `SignedInfo` would be signed too.
constexpr std::string_view kModeloDeAssinatura =
    R"(<Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo>)"
    R"(<CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>)"
    R"(<SignatureMethod Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1"/><Reference URI="#{Id}"><Transforms>)"
    R"(<Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/>)"
    R"(<Transform Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/></Transforms>)"
    R"(<DigestMethod Algorithm="http://www.w3.org/2000/09/xmldsig#sha1"/><DigestValue/></Reference></SignedInfo>)"
    R"(<SignatureValue/></Signature>)";

// The view's length is lost here. Functions that look for a terminating NUL may only get literals
// or C strings through this; the others are given the size apart.
const xmlChar* Bytes(std::string_view texto) { return reinterpret_cast<const xmlChar*>(texto.data()); }
std::string ComoTexto(const xmlChar* texto) { return texto ? reinterpret_cast<const char*>(texto) : ""; }

// Takes ownership of a string that libxml2 allocated. Null, as for a missing attribute, becomes an
// empty string.
std::string Consumir(xmlChar* texto) {
    auto resultado = ComoTexto(texto);
    xmlFree(texto);
    return resultado;
}

// Should a step throw, `call_once` does not count it as done, and the next call tries again.
void Iniciar() {
    static std::once_flag uma;
    std::call_once(uma, [] {
        xmlInitParser();
        xmlSchemaInitTypes();
        // xmlsec installs a loader for the whole process, where the library under test may be living too.
        const auto carregador = xmlGetExternalEntityLoader();
        if (xmlSecInit() < 0 || xmlSecOpenSSLInit() < 0) throw std::runtime_error("xmlsec did not start");
        xmlSetExternalEntityLoader(carregador);
        // A signature that fails to verify is an ordinary result here, so xmlsec must not print
        // it.
        xmlSecErrorsDefaultCallbackEnableOutput(0);
    });
}

// Each schema file is compiled once and kept until the program ends, so the bare pointer stays
// valid. The lock covers the compilation as well, so two threads cannot both compile the same
// file. Later changes to the file go unnoticed.
xmlSchema* Compilado(const std::string& arquivo) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<xmlSchema>> esquemas;
    const std::lock_guard trava(mutex);
    auto& esquema = esquemas[arquivo];
    if (!esquema) {
        const auto leitor = Possuir(xmlSchemaNewParserCtxt(arquivo.c_str()), xmlSchemaFreeParserCtxt);
        esquema = Possuir(xmlSchemaParse(leitor.get()), xmlSchemaFree);
    }
    return esquema.get();
}

/// Signs or verifies with one key, whatever `KeyInfo` says.
std::shared_ptr<xmlSecDSigCtx> ContextoDeAssinatura(xmlNode* raiz, std::string_view chave,
                                                    xmlSecKeyDataFormat formato) {
    // No DTD declares `Id` to be an identifier. Without this registration the "#..." reference of
    // the signature would find no element.
    const xmlChar* atributos[] = {Bytes("Id"), nullptr};
    xmlSecAddIDs(raiz->doc, raiz, atributos);
    auto contexto = Possuir(xmlSecDSigCtxCreate(nullptr), xmlSecDSigCtxDestroy);
    // Keeps a reference in a document from making xmlsec open files or addresses.
    contexto->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
    // The context owns the key and frees it. The key is null when `chave` cannot be read.
    contexto->signKey = xmlSecOpenSSLAppKeyLoadMemory(Bytes(chave), static_cast<xmlSecSize>(chave.size()), formato,
                                                      nullptr, nullptr, nullptr);
    return contexto;
}

std::string SemBrancos(std::string_view texto) {
    std::string resultado(texto);
    std::erase_if(resultado, EhBranco);
    return resultado;
}

std::string DeBase64(std::string_view texto) {
    const auto base64 = SemBrancos(texto);
    std::string bytes(base64.size(), '\0');
    const int tamanho =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()), Bytes(base64), static_cast<int>(base64.size()));
    // `EVP_DecodeBlock` counts the padding as zero bytes. "QQ==" gives 3, and each of the two
    // tests takes one off, leaving the single byte "A". Invalid input gives -1, which becomes an
    // empty string.
    bytes.resize(static_cast<size_t>(std::max(0, tamanho - base64.ends_with("=") - base64.ends_with("=="))));
    return bytes;
}

/// Runs zlib's `inflate` or `deflate` to the end; empty when it gets to none.
std::string Escoar(z_stream& fluxo, std::string_view entrada, int (*passo)(z_stream*, int), int modo) {
    fluxo.next_in = Bytes(entrada);
    fluxo.avail_in = static_cast<uInt>(entrada.size());
    std::string saida;
    int estado = Z_OK;
    // Output of 20000 bytes takes two rounds, of 16384 and 3616. Input that is cut short ends the
    // loop with `Z_BUF_ERROR`, because a round can make no more progress.
    while (estado == Z_OK) {
        char bloco[16384];
        fluxo.next_out = reinterpret_cast<Bytef*>(bloco);
        fluxo.avail_out = sizeof bloco;
        estado = passo(&fluxo, modo);
        saida.append(bloco, sizeof bloco - fluxo.avail_out);
    }
    return estado == Z_STREAM_END ? saida : "";
}

}  // namespace

TElemento TElemento::Ler(std::string_view xml) {
    Iniciar();
    xmlDoc* documento = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    return documento ? TElemento(Possuir(documento, xmlFreeDoc), xmlDocGetRootElement(documento)) : TElemento();
}

std::string TElemento::Nome() const { return no_ ? ComoTexto(no_->name) : ""; }
std::string TElemento::Espaco() const { return no_ && no_->ns ? ComoTexto(no_->ns->href) : ""; }
// A missing attribute and an empty one look the same to the caller.
std::string TElemento::Atributo(const char* nome) const { return Consumir(xmlGetProp(no_, Bytes(nome))); }
std::string TElemento::Texto() const { return Consumir(xmlNodeGetContent(no_)); }

std::string TElemento::Xml() const {
    if (!no_) return {};
    const auto saida = Possuir(xmlAllocOutputBuffer(nullptr), xmlOutputBufferClose);
    // Written without indentation, as added white space would break a signature over the element.
    xmlNodeDumpOutput(saida.get(), no_->doc, no_, 0, 0, "UTF-8");
    return ComoTexto(xmlOutputBufferGetContent(saida.get()));
}

// An empty name selects every child element. Only local names are compared, not namespaces, and
// text between the elements is skipped.
std::vector<TElemento> TElemento::Filhos(std::string_view nome) const {
    std::vector<TElemento> filhos;
    for (xmlNode* filho = xmlFirstElementChild(no_); filho; filho = xmlNextElementSibling(filho)) {
        if (nome.empty() || nome == reinterpret_cast<const char*>(filho->name)) filhos.push_back({documento_, filho});
    }
    return filhos;
}

// Follows the first match at each step and does not go back to try a second one. Once a step
// fails, the remaining ones stay on the empty element.
TElemento TElemento::Em(std::string_view caminho) const {
    auto atual = *this;
    for (const auto nome : Dividir(caminho, "/")) {
        const auto filhos = atual.Filhos(nome);
        atual = filhos.empty() ? TElemento() : filhos.front();
    }
    return atual;
}

// The deep copy becomes the root of its own document. A namespace that the element uses but
// inherits from a parent is declared anew on the copy. Canonicalization would otherwise also take
// in the namespaces of outer elements, such as an envelope.
TElemento TElemento::Isolado() const {
    if (!no_) return {};
    const auto documento = Possuir(xmlNewDoc(Bytes("1.0")), xmlFreeDoc);
    xmlNode* copia = xmlDocCopyNode(no_, documento.get(), 1);
    xmlDocSetRootElement(documento.get(), copia);
    return {documento, copia};
}

bool TElemento::TemCaracteresDeEdicao() const {
    const auto filhos = Filhos();
    // Blanks inside an element without children are content, not layout: "<b> </b>" passes, while
    // "<a> <b/></a>" is reported.
    if (filhos.empty()) return false;
    for (const xmlNode* filho = no_->children; filho; filho = filho->next) {
        if (xmlIsBlankNode(filho)) return true;
    }
    return std::ranges::any_of(filhos, &TElemento::TemCaracteresDeEdicao);
}

std::string TElemento::ErroDeEsquema(const std::string& esquema) const {
    const auto validador = Possuir(xmlSchemaNewValidCtxt(Compilado(esquema)), xmlSchemaFreeValidCtxt);
    std::vector<std::string> erros;
    // The callback is a plain C function pointer and cannot capture, so the list reaches it
    // through the user data argument.
    xmlSchemaSetValidStructuredErrors(
        validador.get(),
        [](void* lista, xmlError* erro) { static_cast<decltype(erros)*>(lista)->emplace_back(erro->message); }, &erros);
    if (xmlSchemaValidateOneElement(validador.get(), no_) == 0) return {};
    // Only the first error is returned, without the namespace that libxml2 puts before element
    // names. Validation can also fail without a message, hence the fallback.
    return erros.empty() ? "invalid" : Substituir(Trim(erros.front()), Concatenar("{", kEspacoNFe, "}"), "");
}

bool TElemento::AssinaturaConfere() const {
    const auto raiz = Isolado();
    const auto assinatura = raiz.Em("Signature");
    // The signature has to refer to the first child of this element, or one made over some other
    // part would count. The existence test comes first, as it guarantees that `Filhos()[0]` is
    // there.
    if (!assinatura || assinatura.Em("SignedInfo/Reference").Atributo("URI") != "#" + raiz.Filhos()[0].Atributo("Id")) {
        return false;
    }
    // The key comes from the certificate inside the signature. The result says that this key
    // signed the content, not who issued the certificate.
    const auto contexto = ContextoDeAssinatura(raiz.no_, DeBase64(assinatura["KeyInfo/X509Data/X509Certificate"]),
                                               xmlSecKeyDataFormatCertDer);
    // A return of 0 only means that the check could be carried out; `status` says whether the
    // signature matched.
    return contexto->signKey && xmlSecDSigCtxVerify(contexto.get(), assinatura.no_) == 0 &&
           contexto->status == xmlSecDSigStatusSucceeded;
}

std::string TElemento::Assinado(const TCredencial& credencial) const {
    auto xml = Isolado().Xml();
    // The last "</" opens the closing tag of the root, so the signature becomes its last child.
    // The first child must carry the `Id`; without any child, `at` throws.
    xml.insert(xml.rfind("</"), Substituir(kModeloDeAssinatura, "{Id}", Filhos().at(0).Atributo("Id")));
    const auto raiz = Ler(xml);
    const auto contexto = ContextoDeAssinatura(raiz.no_, credencial.Chave, xmlSecKeyDataFormatPem);
    const auto assinatura = raiz.Em("Signature");
    if (xmlSecDSigCtxSign(contexto.get(), assinatura.no_) != 0) throw std::runtime_error("xmlsec could not sign");

    const auto valor = assinatura["SignatureValue"];
    const auto certificado = SemBrancos(Entre(credencial.Certificado, "CERTIFICATE-----", "-----END"));
    // xmlsec breaks the value into lines, which are joined here. Changing it and adding `KeyInfo`
    // after signing is harmless: the signature value covers only `SignedInfo`, and the digest
    // leaves out the whole `Signature`.
    return Substituir(raiz.Xml(), valor + "</SignatureValue>",
                      SemBrancos(valor) + "</SignatureValue>" +
                          Marcar("KeyInfo", Marcar("X509Data", Marcar("X509Certificate", certificado))));
}

// Content and attributes go in as they are, so plain text must first pass through `TextoEmXml`.
std::string Marcar(std::string_view nome, std::string_view conteudo, std::string_view atributos) {
    return Concatenar("<", nome, atributos.empty() ? "" : " ", atributos, ">", conteudo, "</", nome, ">");
}

std::string MarcarRaiz(std::string_view nome, std::string_view versao, std::string_view conteudo) {
    return Marcar(nome, conteudo, Concatenar("versao=\"", versao, "\" xmlns=\"", kEspacoNFe, "\""));
}

// The ampersand goes first. The other way round, "<" would become "&lt;" and then "&amp;lt;".
std::string TextoEmXml(std::string_view texto) { return Substituir(Substituir(texto, "&", "&amp;"), "<", "&lt;"); }

std::string Empacotar(std::string_view xml) {
    z_stream fluxo{};
    deflateInit2(&fluxo, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kJanelaGzip, 8, Z_DEFAULT_STRATEGY);
    const auto gzip = Escoar(fluxo, xml, deflate, Z_FINISH);
    deflateEnd(&fluxo);
    // Base64 makes 4 characters of every 3 bytes begun: 20 bytes give 28. The NUL that
    // `EVP_EncodeBlock` adds falls on the string's own terminator.
    std::string base64((gzip.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), Bytes(gzip), static_cast<int>(gzip.size()));
    return base64;
}

// Damaged base64 or a truncated stream gives an empty string, not the part that could be read.
std::string Desempacotar(std::string_view base64) {
    z_stream fluxo{};
    inflateInit2(&fluxo, kJanelaGzip);
    auto xml = Escoar(fluxo, DeBase64(base64), inflate, Z_NO_FLUSH);
    inflateEnd(&fluxo);
    return xml;
}

}  // namespace kzr::testes
