#pragma once

#include "support/authority/authority.h"
#include "support/authority/sample_invoice.h"
#include "support/sandbox.h"

namespace kzr::testes {

/// A test whose application folder is ready to issue invoices: a running authority, with the server lists, the
/// certificate and the nfeConfig.ini that lead to it, for the issuer of `TNotaDeExemplo` in homologation. With the
/// reference folder, the authority validates against the official schemas and the installation has them too.
class TInstalacao : public TSandbox {
protected:
    TInstalacao();

    /// Sets a key of nfeConfig.ini.
    void Configurar(std::string_view chave, std::string_view valor, std::string_view secao = "NFE") const;

    TAutoridade autoridade_;
    /// The full path of nfeConfig.ini.
    const std::string ini_ = casa_.Caminho() + "nfeConfig.ini";

private:
    TVariavel raizes_{"KZRNFE_CA_FILE", casa_.Caminho() + "icp-brasil.pem"};
};

/// The path of the latest log of that type; empty when there is none.
std::string UltimoArquivoDeLog(std::string_view tipo);

}  // namespace kzr::testes
