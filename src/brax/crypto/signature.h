#pragma once

#include <string>
#include <string_view>

namespace kzr {

struct TCertificado;

/// The document with the XML signature that the NF-e standard fixes (enveloped, C14N 1.0, RSA-SHA1, the signer's
/// certificate alone) over the one `elemento` whose Id is `id`, as the last child of that element's parent.
std::string AssinarXml(std::string_view xml, std::string_view elemento, std::string_view id,
                       const TCertificado& certificado);

}  // namespace kzr
