#pragma once

#include <string>

namespace kzr {

enum TCertificadoKind { ckMemory, ckLocalMachine, ckFile, ckActiveDiretory, ckSmartCard };
enum TUseTLS { utNoTLSSupport, utUseImplicitTLS, utUseRequireTLS, utUseExplicitTLS };

/// Which certificate to use and how to open it. A path wins over a name.
struct TCertificadoSettings {
    TCertificadoKind TipoCertificado = ckFile;
    std::string CaminhoCertificado;
    std::string NomeCertificado;
    std::string SenhaCertificado;
    std::string PinCode;
};

struct ISignatureSettings : TCertificadoSettings {
    std::string ElementoAssinatura;
};

struct IHttpSettings : TCertificadoSettings {
    /// In milliseconds; 0 stands for a minute.
    int TimeOut = 0;
    bool IgnoreInvalidCertificates = false;
    bool ConexaoSegura = true;
    std::string Proxy;
    std::string Usuario;
    std::string Senha;
};

struct IEmailSettings {
    std::string EmailRemetente;
    std::string EmailDestinatario;
    std::string CC;
    std::string CCo;
    std::string Assunto;
    std::string Mensagem;
    bool ConteudoHtml = false;

    std::string ServidorSmtp;
    int Porta = 0;
    TUseTLS UseTLS = utNoTLSSupport;
    bool UseSecureBlackBox = false;
    /// In milliseconds.
    int TimeOut = 0;
    int QtdeTentativas = 0;

    bool Autenticacao = false;
    std::string Usuario;
    std::string Senha;

    bool UseOAuth2 = false;
    std::string ProvedorOAuth;
    std::string TenantId;
    std::string ClientId;
    std::string ClientSecret;
    std::string RefreshToken;
    std::string AccessToken;
    std::string ExpireIn;
};

struct IPrintSettings {
    std::string ArquivoRtm;
    std::string DadosJson;
    std::string XML;
    /// Lines of key=value.
    std::string Params;
    std::string LogotipoEmitente;

    /// Empty for the default printer.
    std::string Impressora;
    int QtdeCopias = 1;
    /// 0 for one side, 1 to turn on the long edge, 2 on the short one.
    int FrenteVerso = 0;

    std::string SalvarComo;
    /// 2 is HTML; any other is PDF.
    int FormatoExportacao = 1;
    bool ValidarSubreport = false;
};

}  // namespace kzr
