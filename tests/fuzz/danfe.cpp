#include "fuzz/printing.h"

// A document printed to PDF. A second part after a NUL holds parameters: the templates of events are named there.
KZR_ALVO(danfe) {
    const auto [xml, parametros] = kzr::fuzz::Partes(entrada);
    kzr::fuzz::ExportarPdf(xml, parametros);
}
