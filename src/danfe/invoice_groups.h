#pragma once

#include "danfe/invoice_data.h"

// The loaders that depend on no manual and no setting. Each fills fields or details of the invoice's row.
namespace kzr {

void CarregarEmitente(TNoXml emit, TLinhaRelatorio& dados);
void CarregarDestinatario(TNoXml dest, TLinhaRelatorio& dados);
/// The places of pick-up and of delivery.
void CarregarLocais(const TNotaDanfe& nota, TLinhaRelatorio& dados);
void CarregarReferencias(TNoXml ide, TLinhaRelatorio& dados);
void CarregarTotais(TNoXml total, TLinhaRelatorio& dados);
void CarregarFatura(TNoXml cobr, TLinhaRelatorio& dados);
void CarregarDuplicatas(const TNotaDanfe& nota, TLinhaRelatorio& dados);
void CarregarVeiculoTransporte(const TNotaDanfe& nota, TLinhaRelatorio& dados);

}  // namespace kzr
