#pragma once

#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <string>
#include <string_view>
#include <vector>

#include "brax/xml/schema.h"

namespace kzr {

inline std::string_view Texto(const xmlChar* texto) { return texto ? reinterpret_cast<const char*>(texto) : ""; }
inline const xmlChar* TextoXml(const std::string& texto) { return reinterpret_cast<const xmlChar*>(texto.c_str()); }

/// Stands around every call that can make libxml2 complain. Its handlers belong to the thread, and the host may have
/// set its own: while this lives the errors come here, and afterwards the host's handlers are back.
class TErrosLibXml {
public:
    TErrosLibXml();
    ~TErrosLibXml();
    TErrosLibXml(const TErrosLibXml&) = delete;
    TErrosLibXml& operator=(const TErrosLibXml&) = delete;

    const std::vector<TErroXml>& Erros() const { return erros_; }
    /// The first error, which explains the others.
    std::string Motivo() const;

private:
    static void Receber(void* contexto, xmlError* erro) noexcept;

    std::vector<TErroXml> erros_;
    xmlStructuredErrorFunc estruturado_;
    void* contextoEstruturado_;
    xmlGenericErrorFunc generico_;
    void* contextoGenerico_;
};

}  // namespace kzr
