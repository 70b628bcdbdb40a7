#pragma once

#include "danfe/invoice_data.h"

namespace kzr {

/// A signature is enough to print.
class TkzrNFeDanfeDados202 : public TkzrNFeDanfeDados {
protected:
    void ValidarAutorizacao(const TNotaDanfe& nota) const override;
    void CarregarIde(const TNotaDanfe& nota, TLinhaRelatorio& dados) const override;
};

/// Brings the protocol and the second barcode of contingency.
class TkzrNFeDanfeDados30 : public TkzrNFeDanfeDados202 {
public:
    /// That barcode's digits for the last invoice; empty unless it was issued on a security form.
    std::string CalcularCodigoBarras(std::string_view xml) const;

protected:
    void ValidarAutorizacao(const TNotaDanfe& nota) const override;
    void CarregarIde(const TNotaDanfe& nota, TLinhaRelatorio& dados) const override;
    void CarregarCodigoBarras(const TNotaDanfe& nota, TLinhaRelatorio& dados) const override;
};

/// Brings the time of exit, the reason for contingency, more kinds of freight and the Simples Nacional.
class TkzrNFeDanfeDados40 : public TkzrNFeDanfeDados30 {
protected:
    void CarregarIde(const TNotaDanfe& nota, TLinhaRelatorio& dados) const override;
    void CarregarTransportador(const TNotaDanfe& nota, TLinhaRelatorio& dados) const override;
    void CarregarItens(TNoXml det, TLinhaRelatorio& item) const override;
};

using TkzrNFeDanfeDados50 = TkzrNFeDanfeDados40;
using TkzrNFeDanfeDados50a = TkzrNFeDanfeDados50;

/// Brings the payments, the poverty fund, the traced batches and the import declarations.
class TkzrNFeDanfeDados60 : public TkzrNFeDanfeDados50 {
protected:
    const TEstruturaDataSet& Estrutura() const override;
    void CarregarPagamentos(const TNotaDanfe& nota, TLinhaRelatorio& dados) const override;
    void CarregarItens(TNoXml det, TLinhaRelatorio& item) const override;
    void CarregarMedicamentoItem(TNoXml prod, TLinhaRelatorio& item) const override;
};

}  // namespace kzr
