#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "support/authority/pki.h"

namespace kzr::testes {

inline constexpr char kUsuarioSmtp[] = "loja@exemplo.com.br";
inline constexpr char kSenhaSmtp[] = "senha-do-smtp";
inline constexpr char kTokenSmtp[] = "token-vigente";

/// A message as an independent MIME parser read it.
struct TEmailRecebido {
    bool Tls;
    /// "password", "xoauth2" or empty.
    std::string Login;
    std::string Remetente;
    std::vector<std::string> Destinatarios;
    std::string Bruto;
    double Data;
    std::map<std::string, std::string> Cabecalhos;
    std::string Tipo;
    std::string Corpo;
    /// File name and bytes.
    std::vector<std::pair<std::string, std::string>> Anexos;
};

/// aiosmtpd on a free loopback port; smtp_server.py tells the faults that it can play.
class TServidorSmtp {
public:
    /// `modo` is "plain", "starttls" or "implicit".
    TServidorSmtp(const TCredencial& credencial, std::string_view modo);

    int Porta() const;
    std::vector<TEmailRecebido> Emails() const;

private:
    TDiretorioPrivado pasta_;
    std::shared_ptr<FILE> processo_;
};

}  // namespace kzr::testes
