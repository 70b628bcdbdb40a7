/*
 * Starts a Python SMTP server as a child process and talks to it through files in a private
 * folder: the certificate goes in, the port and the received messages come out, one JSON object on
 * each line.
 */
#include "support/peers/smtp_server.h"

#include <nlohmann/json.hpp>
#include <thread>

#include "platform/encoding.h"
#include "platform/format.h"
#include "platform/text.h"
#include "support/sandbox.h"

namespace kzr::testes {

TServidorSmtp::TServidorSmtp(const TCredencial& credencial, std::string_view modo) {
    SalvarArquivo(credencial.Certificado + credencial.Cadeia + credencial.Chave, pasta_.Caminho() + "server.pem");
    // Lets Emails() read the file before any message has arrived.
    SalvarArquivo("", pasta_.Caminho() + "messages");
    const auto comando = Format("/usr/bin/python3 '%s' '%s' %s", NoRepositorio("tests/support/peers/smtp_server.py"),
                                pasta_.Caminho(), modo);
    processo_.reset(popen(comando.c_str(), "we"), pclose);
    // The port file is the sign that the server is ready; 6000 waits of 10 ms allow it a minute.
    for (int espera = 0; !ArquivoExiste(pasta_.Caminho() + "port"); ++espera) {
        if (espera == 6000) throw std::runtime_error("the SMTP server did not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int TServidorSmtp::Porta() const { return StrToInt(LerArquivo(pasta_.Caminho() + "port")); }

std::vector<TEmailRecebido> TServidorSmtp::Emails() const {
    std::vector<TEmailRecebido> emails;
    const auto linhas = LerArquivo(pasta_.Caminho() + "messages");
    for (const auto linha : Linhas(linhas)) {
        const auto json = nlohmann::json::parse(linha);
        emails.push_back({json["tls"], json["login"], json["sender"], json["recipients"], json["raw"], json["date"],
                          json["headers"], json["type"], json["body"], json["attachments"]});
        for (auto& [nome, bytes] : emails.back().Anexos) {
            // Each byte travels as the character of the same number: 0xE9 comes as the UTF-8 pair
            // C3 A9, becomes the single unit 00E9 and is narrowed back to E9.
            const auto latin1 = ParaUtf16(bytes);
            bytes.assign(latin1.begin(), latin1.end());
        }
    }
    return emails;
}

}  // namespace kzr::testes
