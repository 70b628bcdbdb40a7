#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "brax/xml/document.h"
#include "danfe/dataset.h"

// The reports that are not a DANFE. Each has one dataset, "Dados", with fields of its own.
namespace kzr {

/// Of several registered letters, the last, which replaces those before it.
TkzrDataSet CarregarCCe(std::string_view xml, std::string_view lineDelimiter);
TkzrDataSet CarregarCancelamento(std::string_view xml, std::string_view diretorioLogErro);
/// A row for each `resNFe`.
TkzrDataSet CarregarResumo(std::string_view xml);

/// A document as printing judges it: by its elements, never by text in its comments, its CDATA sections or its
/// free-text fields, where anyone who writes the document can put markup that was never meant as such. The documents
/// of the text are read one after another; a text that is no XML has no element at all.
class TDocumentoImpresso {
public:
    explicit TDocumentoImpresso(std::string_view xml);
    TDocumentoImpresso(const TDocumentoImpresso&) = delete;
    TDocumentoImpresso& operator=(const TDocumentoImpresso&) = delete;

    TNoXml Raiz() const { return documento_ ? documento_->Raiz() : TNoXml(); }
    /// Null when the text is no XML.
    const TDocumentoXml* Documento() const { return documento_ ? &*documento_ : nullptr; }
    /// The text of the first element of that name, at any depth.
    std::string Valor(std::string_view tag) const { return Raiz().Achar(tag).Texto(); }

    bool IsCCe() const;
    bool IsCancelamento() const;
    bool IsResumo() const;
    /// An invoice together with its cancellation event, which by itself has no address.
    bool IsNFeComCancelamento() const;
    /// Whether the cancellation event is one of an invoice of the document.
    bool CancelamentoConfere() const;
    bool TemNotaDenegada() const;

private:
    /// The `tpEvento` of the first event.
    std::string TipoDoEvento() const;

    std::string texto_;
    std::optional<TDocumentoXml> documento_;
};

}  // namespace kzr
