#pragma once

#include "nfe/nfe.h"

namespace kzr {

/// The SCAN contingency of the manuals up to 5.0: invoices go to the national environment, in a series from 900 to 999.
/// Signing rewrites each invoice's series, emission type and key.
class TkzrNFeSCAN : public TkzrNFe {
public:
    TkzrNFeSCAN();

    std::string Serie = "900";
    std::string TpEmis = "3";

    void SetVersaoManual(TVersaoManual versao) override;

protected:
    void TrocarConfiguracoes(TSecaoIni& ini) override;
    std::string ObterDiretorioTemplatesUF() const override;
    void AtualizarNFeData() override;
    TkzrNFeEventos& ConfigurarEventos() override;
    std::string MontarXmlAssinatura(std::string_view nota) override;
};

}  // namespace kzr
