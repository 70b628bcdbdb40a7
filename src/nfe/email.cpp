// The operations that e-mail documents to the recipient, and those of the e-mail account.

#include "events/event_component.h"
#include "foundation/invoice_distribution.h"
#include "foundation/xml_text.h"
#include "nfe/nfe.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

// Followed by the recipient in EnviarEmailOuFalhar, but by the original error text in
// EnviarNotaDestinatarioAnexos.
constexpr std::string_view kErroNoEnvio = "Erro ao enviar e-mail ao destinatário: ";
constexpr std::string_view kArquivoNaoEncontrado = "Arquivo não Encontrado: %s ";

/// The first file of a key that a folder holds, or the empty text.
std::string ArquivoDaChave(std::string_view diretorio, std::string_view chave,
                           std::initializer_list<std::string_view> sufixos) {
    // The order of the suffixes is the order of preference: with ".xml" first, the key's plain
    // file wins over its "-nfe.xml" one.
    for (const auto sufixo : sufixos) {
        auto arquivo = ArquivoNoDiretorio(diretorio, Concatenar(chave, sufixo));
        if (ArquivoExiste(arquivo)) return arquivo;
    }
    return {};
}

}  // namespace

void TkzrNFe::ChecarConfiguracaoEmail() const {
    const auto& email = EmailSettings;
    // Pairs each field's name with whether it is missing; the first missing one, in this order, is
    // reported. Port 0 counts as unset, and a password is not needed with OAuth2. The recipient's
    // address is not among them.
    const std::pair<std::string_view, bool> campos[] = {
        {"ServidorSmtp", email.ServidorSmtp.empty()}, {"Porta", email.Porta == 0},
        {"Usuário", email.Usuario.empty()},           {"Senha", email.Senha.empty() && !email.UseOAuth2},
        {"Assunto", email.Assunto.empty()},           {"Mensagem", email.Mensagem.empty()},
    };
    for (const auto& [campo, vazio] : campos) {
        if (vazio) Falhar("O campo %s da configuração de e-mail está vazio.", campo);
    }
}

void TkzrNFe::AtualizarTokensOAuth(const TkzrBrax& brax) {
    // GetBrax overwrites the service's e-mail settings with these, so tokens renewed during a send
    // would be lost at the next call unless copied back. Only the tokens and their expiry return;
    // subject and message stay the host's.
    EmailSettings.RefreshToken = brax.EmailSettings.RefreshToken;
    EmailSettings.AccessToken = brax.EmailSettings.AccessToken;
    EmailSettings.ExpireIn = brax.EmailSettings.ExpireIn;
}

void TkzrNFe::EnviarEmail(std::string_view destinatario, const std::vector<std::string>& anexos) {
    auto& brax = GetBrax();
    brax.EnviarEmail(destinatario, anexos);
    AtualizarTokensOAuth(brax);
}

template <class Excecao>
void TkzrNFe::EnviarEmailOuFalhar(std::string_view destinatario, const std::vector<std::string>& anexos) {
    try {
        EnviarEmail(destinatario, anexos);
    } catch (const std::exception& erro) {
        // The cause goes to the error log, while the host's exception names only the recipient.
        RegistrarErro(NomeDaClasse(erro), erro.what(), DiretorioLogErro());
        Falhar<Excecao>("%s%s", kErroNoEnvio, Citar(destinatario));
    }
}

void TkzrNFe::EnviarNotaDestinatario(std::string_view chave, std::string_view logEnvio, std::string_view logRetorno) {
    Operacao("EnviarNotaDestinatario", [&] {
        AtualizarNFeData();
        ChecarConfiguracaoEmail();
        // Must stay in scope until the send returns, since the attachments written below are files
        // inside this folder.
        const TDiretorioPrivado pasta(DiretorioTemporario());
        std::vector anexos{ArquivoNoDiretorio(pasta.Caminho(), Concatenar(chave, "-nfe.xml"))};

        std::string xml;
        // Only when both logs are missing is the filed document used. With just the sent log, the
        // rebuild is attempted and XmlDestinatarioDosLogs refuses the empty return log.
        if (logEnvio.empty() && logRetorno.empty()) {
            const auto arquivado = ArquivoDaChave(DiretorioXmlDestinatario(), chave, {".xml", "-nfe.xml"});
            if (arquivado.empty()) Falhar("Xml da NFe: %s na pasta XMLDestinatário não encontrado.", Citar(chave));
            xml = LerBytes(arquivado);
        } else {
            // A builder that saves takes the invoice as filed, and deletes the index that the lasting file needs.
            auto destinatario = XmlDestinatarioDosLogs(chave, logEnvio, logRetorno);
            destinatario.SalvarArquivo = false;
            xml = ComLinhasCrLf(destinatario.Gerar());
            // A rebuilt invoice that is not authorised is never mailed; the host gets a
            // file-not-found error with the name the attachment would have had.
            if (!NFeAutorizada(xml)) Falhar<EkzrFileNotFoundException>(kArquivoNaoEncontrado, anexos[0]);
        }
        // The copy serves this one e-mail, so it need not be written as a lasting file.
        SalvarArquivo(xml, anexos[0], {.duravel = false});

        if (AnexarDanfePDF) {
            anexos.push_back(ArquivoNoDiretorio(pasta.Caminho(), Concatenar(chave, ".pdf")));
            // Reads the XML just saved, so it cannot move above that step. The PDF is looked for
            // afterwards because attachments are passed by path, and a missing one should fail
            // here and not in the middle of the send.
            ExportarDanfe(anexos[0], {}, 1, anexos[1]);
            if (!ArquivoExiste(anexos[1])) Falhar<EkzrFileNotFoundException>(kArquivoNaoEncontrado, anexos[1]);
        }
        EnviarEmailOuFalhar<EkzrNFeEnviarNotaDestinatarioException>(EmailSettings.EmailDestinatario, anexos);
    });
}

void TkzrNFe::EnviarNotaDestinatarioAnexos(std::string_view arquivoPdf, std::string_view arquivoXml,
                                           std::string_view outrosAnexos) {
    Operacao("EnviarNotaDestinatarioAnexos", [&] {
        AtualizarNFeData();
        std::vector<std::string> anexos;
        if (!arquivoPdf.empty()) anexos.emplace_back(arquivoPdf);
        if (!arquivoXml.empty()) anexos.emplace_back(arquivoXml);
        // Splits at commas, trims each name and skips blank pieces: "a.txt, , b.txt" adds two
        // files.
        for (const auto outro : Dividir(outrosAnexos, ",")) {
            if (EmBranco(outro)) continue;
            // The test uses the element as stored, already trimmed, which is also the name that
            // the error cites.
            if (!ArquivoExiste(anexos.emplace_back(Trim(outro)))) {
                Falhar<EkzrNFeCheckParams>("Arquivo %s não encontrado para anexar ao email.", Citar(anexos.back()));
            }
        }
        // Extra files alone are not enough; a PDF or an XML must come with them. As this follows
        // the loop, a missing extra file is reported first.
        if (arquivoPdf.empty() && arquivoXml.empty()) {
            Falhar<EkzrCheckParams>("É necessário informar pelo menos um arquivo para Anexar no Email");
        }
        if (!arquivoPdf.empty() && !ArquivoExiste(arquivoPdf)) {
            Falhar<EkzrFileNotFoundException>("Arquivo: [%s] PDF da danfe não foi encontrado", Citar(arquivoPdf));
        }
        if (!arquivoXml.empty() && !ArquivoExiste(arquivoXml)) {
            Falhar<EkzrFileNotFoundException>("Arquivo: [%s] XML da NFe não foi encontrado", Citar(arquivoXml));
        }
        // Unlike EnviarEmailOuFalhar, this keeps the original error text in the message the host
        // receives.
        ComPrefixo<EkzrNFeEnviarNotaDestinatarioException>(
            kErroNoEnvio, [&] { EnviarEmail(EmailSettings.EmailDestinatario, anexos); });
    });
}

void TkzrNFe::EnviarNotaCanceladaDestinatario(std::string_view chave, std::string_view logPedido,
                                              std::string_view logRetorno, std::string_view email) {
    using Excecao = EkzrNFeEnviarNotaCanceladaDestinatario;
    Operacao("EnviarNotaCanceladaDestinatario", [&] {
        const TDiretorioPrivado pasta(DiretorioTemporario());
        std::string anexo;
        if (logPedido.empty() && logRetorno.empty()) {
            // Without logs the filed cancellation is attached directly, the "-can.xml" file before
            // the "-caneve.xml" one.
            anexo = ArquivoDaChave(DiretorioXmlDestinatario(), chave, {"-can.xml", "-caneve.xml"});
            if (anexo.empty()) {
                Falhar("Xml de Cancelamento da NFe: %s não foi encontrado na pasta XMLDestinatário.", Citar(chave));
            }
        } else {
            // Here both logs must be existing files, because their contents are read and passed
            // on; giving only one fails.
            if (!ArquivoExiste(logPedido) || !ArquivoExiste(logRetorno)) {
                Falhar<Excecao>("O Log informado está errado ou inválido.");
            }
            // This is an operation of its own, so it is counted under its own name too, and a
            // failure in it is counted for both.
            const auto xml =
                GerarXMLCancelamentoDestinatario({std::string(chave), LerArquivo(logPedido), LerArquivo(logRetorno)});
            // An infEvento element marks a cancellation made as an event. The suffixes match those
            // searched for among the filed documents.
            anexo = ArquivoNoDiretorio(pasta.Caminho(),
                                       Concatenar(chave, Contem(xml, "<infEvento") ? "-caneve.xml" : "-can.xml"));
            SalvarArquivo(xml, anexo, {.duravel = false});
        }

        // An address given by the caller takes precedence over the configured one.
        const std::string destinatario(email.empty() ? std::string_view(EmailSettings.EmailDestinatario) : email);
        if (destinatario.empty()) {
            Falhar<Excecao>("O endereço de email do destinatário deve ser preenchido antes de executar o envio.");
        }
        EnviarEmailOuFalhar<Excecao>(destinatario, {anexo});
    });
}

void TkzrNFe::EnviarCCeDestinatario(std::string_view arquivoOuChave) {
    Operacao("EnviarCCeDestinatario", [&] {
        // The argument may be a file or an access key; anything that is not an existing file is
        // taken as a key and completed with the correction letter's suffix.
        const auto arquivo =
            ArquivoExiste(arquivoOuChave)
                ? std::string(arquivoOuChave)
                : ArquivoNoDiretorio(DiretorioXmlDestinatario(), Concatenar(arquivoOuChave, kCCe.Sufixo));
        // Taken before the send and kept: another GetBrax afterwards would put the old tokens back
        // before they could be copied.
        const auto& brax = GetBrax();
        ConfigurarEventos();
        PrepararEventos().EnviarCCeDestinatario(arquivo);
        AtualizarTokensOAuth(brax);
    });
}

// Reports a failed test as text, and success as an empty string. The catch surrounds Operacao, so
// a failure is still counted before it becomes a message. AtualizarNFeData runs outside it, and
// its exceptions reach the host.
std::string TkzrNFe::TestarEmailConfig() {
    AtualizarNFeData();
    try {
        Operacao("TestarEmailConfig", [&] {
            ChecarConfiguracaoEmail();
            // Only the main object's copy changes, which the next use overwrites.
            auto& brax = GetBrax();
            brax.EmailSettings.Assunto = "Teste de configuração de e-mail do Componente NFe";
            brax.EmailSettings.Mensagem = "Se você recebeu este email é porque suas configurações estão corretas!";
            // Sent directly because EnviarEmail would call GetBrax again and replace the test
            // subject and message with the configured ones.
            brax.EnviarEmail(EmailSettings.EmailDestinatario, {});
            AtualizarTokensOAuth(brax);
        });
    } catch (const std::exception& erro) {
        return Concatenar("Erro ao testar configurações de email: ", erro.what());
    }
    return {};
}

std::string TkzrNFe::OAuth2AuthorizationRequest(std::string_view redirecionamento) {
    return GetBrax().OAuth2AuthorizationRequest(redirecionamento);
}

void TkzrNFe::OAuth2AuthCodeToTokens(std::string_view codigo) {
    auto& brax = GetBrax();
    brax.OAuth2AuthCodeToTokens(codigo);
    // Stores the new tokens in the component's settings, from which the next GetBrax fills the
    // service.
    AtualizarTokensOAuth(brax);
}

}  // namespace kzr
