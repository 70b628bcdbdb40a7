/*
 * Answers for a platform without a certificate store: listing gives an empty result, while opening
 * or removing a certificate raises `EInOutError`.
 */
#include "platform/certificate_store.h"

#include "platform/error.h"

namespace kzr::so {
namespace {

constexpr std::string_view kSemRepositorio = "Este sistema não tem repositório de certificados";

}  // namespace

std::vector<std::string> ListarCertificados() { return {}; }
TCertificadoAberto AbrirCertificado(std::string_view, std::string_view) { throw EInOutError(kSemRepositorio); }
void RemoverCertificado(std::string_view) { throw EInOutError(kSemRepositorio); }

}  // namespace kzr::so
