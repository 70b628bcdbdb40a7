#pragma once

#include <thread>

#include "brax/brax.h"
#include "support/authority/pki.h"
#include "support/sandbox.h"

namespace kzr::testes {

/// A main object with an A1 certificate, in an application folder that trusts the certificate's root.
class TComCertificado : public TSandbox {
protected:
    TComCertificado() {
        SalvarArquivo(pki_.Raiz(), "icp-brasil.pem");
        SalvarArquivo(cliente_.Pkcs12(), "a1.pfx");
        Usar({.CaminhoCertificado = "a1.pfx", .SenhaCertificado = kSenhaCertificado});
        brax_.SignatureSettings.ElementoAssinatura = "infNFe";
    }

    void Usar(const TCertificadoSettings& certificado) {
        static_cast<TCertificadoSettings&>(brax_.SignatureSettings) = certificado;
        static_cast<TCertificadoSettings&>(brax_.HttpSettings) = certificado;
    }

    std::string AssinarNota() {
        return brax_.Assinar(R"(<NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe Id="NFe1">ç</infNFe></NFe>)",
                             "NFe1");
    }

    /// Lets the files just written age, as those of an installation have: only then are they kept between calls.
    static void Assentar() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }

    const TPki pki_;
    const TCredencial cliente_ = pki_.Cliente();
    TkzrBrax brax_;
};

}  // namespace kzr::testes
