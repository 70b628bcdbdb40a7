#pragma once

#include <string>
#include <string_view>

#include "brax/xml/document.h"

namespace kzr {

struct TCertificado;

/// Base64 of the SHA-1 of the element's canonical form where it stands, with the namespaces that it inherits: what the
/// DigestValue of a signature of it holds, and the `digVal` of an invoice's protocol.
std::string CalcularDigestValue(TNoXml elemento);

struct TVerificacaoAssinatura {
    /// The element digests to the DigestValue of the signature's reference to it.
    bool DigestConfere = false;
    /// The SignatureValue verifies, with the certificate that the signature carries, over its SignedInfo.
    bool AssinaturaConfere = false;
};
/// The XML signature of the standard's form that follows the element, as the NF-e places it. Whether its certificate
/// deserves trust is not asked. A signature that is missing, or of another form, confirms nothing.
TVerificacaoAssinatura VerificarAssinatura(TNoXml elemento);

/// The document with the XML signature that the NF-e standard fixes (enveloped, C14N 1.0, RSA-SHA1, the signer's
/// certificate alone) over the one `elemento` whose Id is `id`, as the last child of that element's parent.
std::string AssinarXml(std::string_view xml, std::string_view elemento, std::string_view id,
                       const TCertificado& certificado);

}  // namespace kzr
