/*
 * Signs and verifies XML signatures over an element known by its Id. Signing digests the element,
 * grafts the SignedInfo into the parsed tree to get its canonical form in place, signs that, and
 * then inserts the signature into the original text, whose other bytes stay as they were. The
 * digest has to be taken before the graft, which empties the parent. Verification first demands
 * the one accepted form and then reports the digest and the signature value separately, over
 * canonical forms made by the same function as in signing.
 */
#include "brax/crypto/signature.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>

#include <algorithm>

#include "brax/crypto/certificate.h"
#include "brax/crypto/digest.h"
#include "brax/error.h"
#include "brax/xml/document.h"
#include "brax/xml/libxml.h"
#include "platform/format.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr std::string_view kXmlDsig = "http://www.w3.org/2000/09/xmldsig#";
constexpr std::string_view kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
constexpr std::string_view kRsaSha1 = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
constexpr std::string_view kEnvelopada = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
constexpr std::string_view kSha1 = "http://www.w3.org/2000/09/xmldsig#sha1";

// Used both for the grafted tree and for the final text, so that the SignedInfo inherits the same
// namespace in both.
constexpr std::string_view kAbertura = R"(<Signature xmlns="http://www.w3.org/2000/09/xmldsig#">)";
// Takes the Id and the digest. The empty tags may stay short here, since what is signed is the
// canonical form, which writes them as a start and an end tag.
constexpr std::string_view kSignedInfo =
    R"(<SignedInfo><CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>)"
    R"(<SignatureMethod Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1"/><Reference URI="#%s"><Transforms>)"
    R"(<Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/>)"
    R"(<Transform Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/></Transforms>)"
    R"(<DigestMethod Algorithm="http://www.w3.org/2000/09/xmldsig#sha1"/><DigestValue>%s</DigestValue>)"
    R"(</Reference></SignedInfo>)";

/// Whether the Id can stand as it is in the reference's URI.
bool EhIdValido(std::string_view id) {
    // These characters need no escaping in an attribute or a URI fragment, so the Id goes into
    // `kSignedInfo` unchanged: "NFe-1.0" passes, "a b" does not.
    return !id.empty() && std::ranges::all_of(id, [](char c) {
        return EhDigito(c) || EhMinuscula(Minuscula(c)) || c == '_' || c == '-' || c == '.';
    });
}

TNoXml AcharAssinado(const TDocumentoXml& documento, std::string_view elemento, std::string_view id) {
    if (!EhIdValido(id)) throw EkzrBraxError(Format("O Id \"%s\" do elemento %s a assinar é inválido", id, elemento));
    auto candidatos = documento.Raiz().AcharTodos(elemento);
    std::erase_if(candidatos, [&](TNoXml no) { return no.Atributo("Id") != id; });
    // With none there is nothing to sign; with two, the reference would not tell which one is
    // meant.
    if (candidatos.size() != 1) {
        throw EkzrBraxError(Format("O XML a assinar deve ter um elemento %s com o Id \"%s\", mas tem %d", elemento, id,
                                   candidatos.size()));
    }
    // The signature becomes a child of the element's parent, and the root has no parent element.
    if (candidatos[0].Nativo() == documento.Raiz().Nativo()) {
        throw EkzrBraxError(Format("O elemento %s a assinar deve estar dentro do que recebe a assinatura", elemento));
    }
    return candidatos[0];
}

// Tells libxml2 which nodes to write: the element and what lies below it. The climb starts from
// `pai` because `no` may be a namespace node, which has no parent link.
int EstaDentro(void* elemento, xmlNode* no, xmlNode* pai) {
    if (no == elemento) return 1;
    while (pai && pai != elemento) pai = pai->parent;
    return pai != nullptr;
}

/// The canonical form of an element where it stands, with the namespaces that it inherits.
std::string Canonizar(xmlNode* elemento) {
    const TErrosLibXml erros;
    const TPonteiro<xmlOutputBuffer, xmlOutputBufferClose> saida(Alocado(xmlAllocOutputBuffer(nullptr)));
    // The 0 leaves comments out, as the algorithm in `kC14N` requires.
    if (xmlC14NExecute(elemento->doc, EstaDentro, elemento, XML_C14N_1_0, nullptr, 0, saida.get()) < 0) {
        throw EkzrBraxError("Não foi possível obter a forma canônica do XML assinado: " + erros.Motivo());
    }
    return {reinterpret_cast<const char*>(xmlOutputBufferGetContent(saida.get())), xmlOutputBufferGetSize(saida.get())};
}

/// Makes `signedInfo`, inside its signature, the only content of `pai`.
xmlNode* Enxertar(std::string_view signedInfo, xmlNode* pai) {
    const auto texto = Concatenar(kAbertura, signedInfo, "</Signature>");
    const TDocumentoXml assinatura(texto);
    // Frees the old children, the signed element among them, so no node taken from below `pai` may
    // be used afterwards. The namespace declarations of `pai` itself stay, and the graft inherits
    // them.
    xmlNodeSetContent(pai, nullptr);
    // A deep copy, as `assinatura` is freed on return. The first child of the Signature is the
    // SignedInfo.
    return xmlAddChild(pai, Alocado(xmlDocCopyNode(assinatura.Raiz().Nativo(), pai->doc, 1)))->children;
}

using TChavePublica = TPonteiro<EVP_PKEY, EVP_PKEY_free>;

/// A certificate's public key, from the Base64 of its DER; null when it is none.
TChavePublica ChaveDoCertificado(std::string_view base64) {
    const auto der = DecodificarBase64(base64);
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
    const TX509 certificado(d2i_X509(nullptr, &bytes, static_cast<long>(der.size())));
    // X509_get_pubkey adds a reference, so the key outlives the certificate.
    return TChavePublica(certificado ? X509_get_pubkey(certificado.get()) : nullptr);
}

bool RsaSha1Confere(std::string_view bytes, std::string_view assinatura, EVP_PKEY* chave) {
    const TPonteiro<EVP_MD_CTX, EVP_MD_CTX_free> contexto(Alocado(EVP_MD_CTX_new()));
    // Both calls may give 0 or a negative number for failure, hence the comparisons with 1.
    return EVP_DigestVerifyInit(contexto.get(), nullptr, EVP_sha1(), nullptr, chave) == 1 &&
           EVP_DigestVerify(contexto.get(), reinterpret_cast<const unsigned char*>(assinatura.data()),
                            assinatura.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == 1;
}

std::string Algoritmo(TNoXml grupo, std::string_view metodo) { return grupo.Filho(metodo).Atributo("Algorithm"); }

/// The reference of a signature of the standard's one form, which the schemas of the NF-e fix: nothing else is
/// judged, so no other transform can make the signed bytes other than those digested here.
TNoXml ReferenciaPadrao(TNoXml signedInfo, std::string_view id) {
    const auto referencia = signedInfo.Filho("Reference");
    const auto transformacoes = referencia.Filho("Transforms").Filhos("Transform");
    // For the Id "NFe35" the URI has to be "#NFe35". An empty Id is refused, since it would match
    // a bare "#". A second Reference is refused too, as only one is digested.
    const bool padrao =
        Algoritmo(signedInfo, "CanonicalizationMethod") == kC14N &&
        Algoritmo(signedInfo, "SignatureMethod") == kRsaSha1 && Algoritmo(referencia, "DigestMethod") == kSha1 &&
        !id.empty() && referencia.Atributo("URI") == Concatenar("#", id) &&
        signedInfo.Filhos("Reference").size() == 1 && std::ranges::all_of(transformacoes, [](TNoXml transformacao) {
            const auto algoritmo = transformacao.Atributo("Algorithm");
            return algoritmo == kEnvelopada || algoritmo == kC14N;
        });
    return padrao ? referencia : TNoXml();
}

}  // namespace

std::string CalcularDigestValue(TNoXml elemento) { return CodificarBase64(Sha1(Canonizar(elemento.Nativo()))); }

TVerificacaoAssinatura VerificarAssinatura(TNoXml elemento) {
    const auto assinatura = elemento.Pai().Filho("Signature");
    if (!elemento || assinatura.Namespace() != kXmlDsig) return {};
    const auto signedInfo = assinatura.Filho("SignedInfo");
    const auto referencia = ReferenciaPadrao(signedInfo, elemento.Atributo("Id"));
    if (!referencia) return {};

    const TErrosOpenSsl erros;
    // Stands outside the try, so that a digest already confirmed stays so when a later value is
    // not Base64.
    TVerificacaoAssinatura verificacao;
    try {
        // The signature stands beside the element, so the enveloped transform takes nothing out of it.
        verificacao.DigestConfere =
            DecodificarBase64(referencia.Filho("DigestValue").Texto()) == Sha1(Canonizar(elemento.Nativo()));
        const auto chave =
            ChaveDoCertificado(assinatura.Filho("KeyInfo").Filho("X509Data").Filho("X509Certificate").Texto());
        verificacao.AssinaturaConfere =
            chave && RsaSha1Confere(Canonizar(signedInfo.Nativo()),
                                    DecodificarBase64(assinatura.Filho("SignatureValue").Texto()), chave.get());
    } catch (const EkzrBraxError&) {
        // A value that is no Base64 confirms nothing.
    }
    return verificacao;
}

std::string AssinarXml(std::string_view xml, std::string_view elemento, std::string_view id,
                       const TCertificado& certificado) {
    const TDocumentoXml documento(xml);
    const auto assinado = AcharAssinado(documento, elemento, id);
    const auto pai = assinado.Pai();
    const auto trecho = documento.Trecho(pai);
    // `trecho` has to be a view into `xml` for the pointers to be subtracted. The last end tag in
    // it is the parent's own: if the parent starts at 100 and that tag 40 characters further on,
    // the signature goes in at 140.
    const size_t posicao = trecho.data() - xml.data() + trecho.rfind("</");

    // Has to come before Enxertar, which destroys `assinado`.
    const auto signedInfo = Format(kSignedInfo, id, CalcularDigestValue(assinado));
    const auto valor = certificado.Assinar(Canonizar(Enxertar(signedInfo, pai.Nativo())));
    return Concatenar(xml.substr(0, posicao), kAbertura, signedInfo, "<SignatureValue>", CodificarBase64(valor),
                      "</SignatureValue><KeyInfo><X509Data><X509Certificate>", certificado.Base64,
                      "</X509Certificate></X509Data></KeyInfo></Signature>", xml.substr(posicao));
}

}  // namespace kzr
