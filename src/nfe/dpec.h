#pragma once

#include "nfe/custom_nfe.h"

namespace kzr {

enum class TConsultaDPEC { porChave, porRegistro };

/// What the national environment answered to a declaration, as the DANFE prints it.
struct TRegistroDPEC {
    std::string Protocolo;
    std::string DataHora;
};

/// The DPEC contingency of the manuals up to 5.0: the issuer declares its invoices to the national environment before
/// it can send them, and prints their DANFE with the declaration's registration.
class TkzrNFeDPEC : public TkzrCustomNFe {
public:
    TkzrNFeDPEC();

    /// An `infDPEC` element as a signed `envDPEC`.
    std::string AssinarDPEC(std::string_view declaracao);
    /// `id` goes into the names of the logs. The result, like the next, is the whole SOAP answer.
    std::string EnviarDPEC(std::string_view assinada, std::string_view id = {});
    std::string ConsultarDPEC(TConsultaDPEC tipo, std::string_view valor);

    void ImprimirDanfeDPEC(std::string_view xml, const TRegistroDPEC& registro, std::string_view modelo,
                           std::string_view impressora);
    void VisualizarDanfeDPEC(std::string_view xml, const TRegistroDPEC& registro, std::string_view modelo);
    void EditarModeloDanfeDPEC(std::string_view xml, const TRegistroDPEC& registro, std::string_view modelo);
    void ExportarDanfeDPEC(std::string_view xml, const TRegistroDPEC& registro, std::string_view modelo, int formato,
                           std::string_view arquivo);

protected:
    void TrocarConfiguracoes(TSecaoIni& ini) override;
    std::string ObterDiretorioVersao(std::string_view diretorio) const override;
    std::string ObterDiretorioTemplatesUF() const override { return DiretorioTemplates(); }

private:
    struct TServico;

    void ChecarManual(std::string_view modelo) const;
    std::string CarregarModelo(std::string_view nome) const;
    std::string Chamar(const TServico& servico, std::string_view mensagem);
    TPedidoDeImpressao PrepararDanfe(std::string_view xml, const TRegistroDPEC& registro,
                                     std::string_view modelo) const;
};

}  // namespace kzr
