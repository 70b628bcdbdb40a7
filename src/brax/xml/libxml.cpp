/*
 * Collects libxml2's errors as TErroXml entries instead of letting them reach the handlers set
 * before. The constructor saves those handlers and installs its own, Receber files what arrives,
 * and the destructor puts the saved ones back. Objects that overlap on a thread must therefore end
 * in reverse order.
 */
#include "brax/xml/libxml.h"

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlschemastypes.h>

#include "platform/format.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr size_t kMaisErros = 200;

void Calar(void*, const char*, ...) {}

/// The schema validator names elements as {namespace}name, which buries the point of its messages.
std::string SemNamespaces(std::string_view mensagem) {
    std::string limpa;
    // Cuts "{http...}infNFe" down to "infNFe"; a brace with no closing one leaves the rest as it
    // is.
    for (size_t abre; (abre = mensagem.find("{http")) != mensagem.npos;) {
        const size_t fecha = mensagem.find('}', abre);
        if (fecha == mensagem.npos) break;
        limpa += mensagem.substr(0, abre);
        mensagem.remove_prefix(fecha + 1);
    }
    return limpa.append(mensagem);
}

}  // namespace

TErrosLibXml::TErrosLibXml() {
    // libxml2 sets itself up on first use too, but not safely when two threads get there together.
    [[maybe_unused]] static const bool iniciada = (xmlInitParser(), xmlSchemaInitTypes(), true);
    estruturado_ = xmlStructuredError;
    contextoEstruturado_ = xmlStructuredErrorContext;
    generico_ = xmlGenericError;
    contextoGenerico_ = xmlGenericErrorContext;
    xmlSetStructuredErrorFunc(this, Receber);
    xmlSetGenericErrorFunc(nullptr, Calar);
}

TErrosLibXml::~TErrosLibXml() {
    xmlSetStructuredErrorFunc(contextoEstruturado_, estruturado_);
    xmlSetGenericErrorFunc(contextoGenerico_, generico_);
}

void TErrosLibXml::Receber(void* contexto, xmlError* erro) noexcept {
    auto& erros = static_cast<TErrosLibXml*>(contexto)->erros_;
    // Warnings are dropped, and so are errors after the first 200, which keeps the one that Motivo
    // quotes.
    if (erro->level < XML_ERR_ERROR || erros.size() == kMaisErros) return;
    // The pointer is untyped and is read as a node just for schema validation errors; others get
    // an empty element name.
    const auto* no = erro->domain == XML_FROM_SCHEMASV ? static_cast<const xmlNode*>(erro->node) : nullptr;
    erros.push_back({erro->line, std::string(no ? Texto(no->name) : ""),
                     Substituir(SemNamespaces(Trim(erro->message ? erro->message : "")), "\n", " ")});
}

std::string TErrosLibXml::Motivo() const {
    return erros_.empty() ? "motivo desconhecido" : Format("linha %d: %s", erros_[0].Linha, erros_[0].Motivo);
}

}  // namespace kzr
