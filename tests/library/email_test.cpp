/*
 * Tests the sending of invoices, corrections and cancellations by e-mail, against a local SMTP
 * server and a local HTTPS token endpoint. The fixture writes the account into the MAIL section; a
 * test then issues documents through the simulated authority or saves files by hand, calls a send
 * function and inspects the messages the server received. Failures are judged by the returned
 * error, by the error log and by the absence of messages. The last tests follow the OAuth2 consent
 * from the sign-in address to the trade of the code for tokens. When a test ends, the temporary
 * folder must be empty.
 */
#include "brax/crypto/digest.h"
#include "brax/net/http.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "support/host.h"
#include "support/installation.h"
#include "support/pdf.h"
#include "support/peers/scripted_server.h"
#include "support/peers/smtp_server.h"

namespace kzr::testes {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;
using testing::StartsWith;

// The member order matters: the constructor body needs the port of smtp_, and tokens_ needs the
// address of provedor_, so each server is declared before its use.
class Email : public TInstalacao {
protected:
    explicit Email(std::string_view servidor = "starttls") : smtp_(autoridade_.Pki.Servidor(), servidor) {
        Configurar("DiretorioTemporario", "Temp");
        Configurar("AnexarDanfePDF", "1");
        Conta({{"Servidor", "127.0.0.1"},
               {"Porta", std::to_string(smtp_.Porta())},
               {"Autenticacao", "1"},
               {"Usuario", kUsuarioSmtp},
               {"Senha", kSenhaSmtp},
               {"EmailDestinatario", "ana@exemplo.com"},
               {"Assunto", "Emissão de NF-e"},
               {"Mensagem", "Segue a nota."}});
    }
    // Runs for every test here, including those where the send fails, so a temporary file left
    // behind on an error path is caught too. The derived destructor runs before the base's, while
    // the installation still stands.
    ~Email() override { EXPECT_THAT(ListarDiretorio("Temp"), IsEmpty()); }

    void Conta(const std::map<std::string, std::string>& chaves) {
        for (const auto& [chave, valor] : chaves) Configurar(chave, valor, "MAIL");
    }
    // The password is emptied, so a login that succeeds cannot have fallen back on it.
    void UsarOAuth2() {
        Conta({{"UseOAuth2", "1"}, {"Senha", ""}, {"ProvedorOAuth", "Microsoft"}, {"ClientId", "app"}});
    }

    // Keeps the protocol number from the answer. Cancelar passes it on, so nProt_ must be set
    // before that call, here or by the test itself.
    void Autorizar() { nProt_ = Entre(Chamar(EnviarNFSincrono, "1", nota_, 0, ini_, 1), "<nProt>", "<"); }
    void Cancelar() { Chamar(CancelarNFeEvento, chave_, nProt_, "Pedido desfeito pelo cliente", "", "", ini_, 1, 1); }

    /// An attachment that is the distribution file with that suffix.
    auto Arquivado(const std::string& sufixo) const {
        // Reads the file at the moment of the call, so the document must already have been filed
        // by then.
        return Pair(chave_ + sufixo, LerBytes("XmlDestinatario/" + chave_ + sufixo));
    }
    // Gives the attachments of the latest message; at least one must have been delivered, as
    // back() needs an element.
    auto Anexos() const { return smtp_.Emails().back().Anexos; }
    std::string TextoDoPdfAnexo() const {
        // The PDF is the second attachment, after the XML. It goes through a file because
        // TextoDoPdf reads from a path.
        SalvarArquivo(Anexos().at(1).second, "anexo.pdf");
        return TextoDoPdf("anexo.pdf");
    }

    const TServidorSmtp smtp_;
    const TServidorHttps provedor_{
        autoridade_.Pki.Servidor(), "", [](const TPedidoHttp& pedido) -> TRespostaHttp {
            // Quoting the form it was sent, as some servers do.
            if (Contem(pedido.Corpo, "revogado")) {
                return {400, Concatenar(R"({"error":"invalid_grant","error_description":")", pedido.Corpo, R"("})")};
            }
            return {200, R"({"access_token":"token-vigente","refresh_token":"renova","expires_in":3600})"};
        }};
    const TVariavel tokens_{"KZRNFE_OAUTH_TOKEN_URL", provedor_.Endereco()};
    const std::string chave_ = TNotaDeExemplo{}.Chave();
    const std::string nota_ = TNotaDeExemplo{}.Assinada(autoridade_.Emitente);
    std::string nProt_;
};

/// Each run of Base64 in the text, decoded as far as its groups are whole.
std::vector<std::string> Base64Em(std::string_view texto) {
    // The padding sign counts as part of a run, so padded values stay whole.
    constexpr std::string_view kAlfabeto = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
    std::vector<std::string> decodificados;
    for (size_t i = 0; (i = texto.find_first_of(kAlfabeto, i)) != texto.npos;) {
        // When the run reaches the end of the text, the search gives npos and substr cuts the
        // excessive length down to what is left.
        auto palavra = texto.substr(i, texto.find_first_not_of(kAlfabeto, i) - i);
        i += palavra.size();
        // Drops the incomplete last group: a run of 10 characters keeps 8. Ordinary words also
        // count as runs, so most of what is decoded is noise, which does no harm to a search for
        // secrets.
        palavra.remove_suffix(palavra.size() % 4);
        try {
            decodificados.push_back(DecodificarBase64(palavra));
        } catch (const std::exception&) {
            // "=" inside a run: no Base64 that a server quoted.
        }
    }
    return decodificados;
}

// UseTLS is the value written to the configuration, servidor the way the test server speaks TLS,
// and oauth2 is false in the rows that leave it out.
struct TModo {
    const char *nome, *UseTLS, *servidor;
    bool oauth2;
};

class EmailByMode : public testing::WithParamInterface<TModo>, public Email {
protected:
    // The mode must be known while the Email base is being built, because that is when the SMTP
    // server starts.
    EmailByMode() : Email(GetParam().servidor) {}
};

TEST_P(EmailByMode, DeliversAnInvoiceItsCorrectionAndItsCancellation) {
    const auto& modo = GetParam();
    // The access token expired in 2020. In the OAuth2 mode the send therefore has to renew it with
    // the refresh token before it can log in.
    Conta({{"UseTLS", modo.UseTLS}, {"RefreshToken", "renova"}, {"AccessToken", "velho"}, {"ExpireIn", "01/01/2020"}});
    if (modo.oauth2) UsarOAuth2();
    Autorizar();
    // With both log arguments empty, the document comes from the files in XmlDestinatario.
    Chamar(EnviarNotaDestinatario, chave_, "", "", ini_);
    // Must stop the test on failure, since TextoDoPdfAnexo takes the second attachment. The PDF
    // bytes are left open here and checked through their text.
    ASSERT_THAT(Anexos(), ElementsAre(Arquivado("-nfe.xml"), Pair(chave_ + ".pdf", _)));
    EXPECT_THAT(TextoDoPdfAnexo(), HasSubstr(nProt_));

    Chamar(EnviarCCe, chave_, "Onde se le caixa leia-se fardo", "", "35", "1", 1, "", ini_);
    Chamar(EnviarCCeDestinatario, chave_, ini_);
    ASSERT_THAT(Anexos(), ElementsAre(Arquivado("-cce.xml"), Pair(chave_ + "-cce.pdf", _)));
    EXPECT_THAT(TextoDoPdfAnexo(), HasSubstr("leia-se fardo"));

    Cancelar();
    Chamar(EnviarNotaCanceladaDestinatario, chave_, "", "", "", ini_);
    // A cancellation carries its XML alone, even though AnexarDanfePDF is on.
    EXPECT_THAT(Anexos(), ElementsAre(Arquivado("-caneve.xml")));

    for (auto& email : smtp_.Emails()) {
        // The string_view makes this a comparison of text; two char pointers would be compared by
        // address.
        EXPECT_EQ(email.Tls, modo.UseTLS != std::string_view("NoTLSSupport"));
        EXPECT_EQ(email.Login, modo.oauth2 ? "xoauth2" : "password");
        EXPECT_EQ(email.Cabecalhos["Subject"], "Emissão de NF-e");
        EXPECT_THAT(email.Destinatarios, ElementsAre("ana@exemplo.com"));
    }
}

// In the Plain row the server speaks STARTTLS, yet the session is expected to remain unencrypted,
// as the setting rules TLS out.
const TModo kModos[] = {
    {"Plain", "NoTLSSupport", "starttls"},          {"Implicit", "UseImplicitTLS", "implicit"},
    {"Required", "UseRequireTLS", "starttls"},      {"Explicit", "UseExplicitTLS", "starttls"},
    {"XOAuth2", "UseRequireTLS", "starttls", true},
};
INSTANTIATE_TEST_SUITE_P(, EmailByMode, testing::ValuesIn(kModos), [](const auto& caso) { return caso.param.nome; });

TEST_F(Email, AttachesWhatItBuiltFromTheLogsAndLeavesTheInvoiceToBeFiled) {
    // The authority processes the invoice but its answer is lost: the send fails, while the answer
    // can still be taken from the simulated authority. The e-mail must then be built from the
    // logged request and that answer.
    autoridade_.Falhar(TFalha::DesligarDepois);
    EXPECT_NE(ErroDe([&] { Autorizar(); }), "");
    const auto resposta = autoridade_.UltimoPedido().Retorno;
    const auto envio = UltimoArquivoDeLog("env-sinc-lot");
    Configurar("AnexarDanfePDF", "0");
    // Building the attachment must work the same whether or not logs are written to disk.
    for (const auto* logs : {"0", "1"}) {
        Configurar("SalvarLogsEmDisco", logs);
        Chamar(EnviarNotaDestinatario, chave_, envio, resposta, ini_);
    }
    // The failed Autorizar left nProt_ empty, and Cancelar below needs it, so it is fetched by a
    // status query. The comparison follows, as Arquivado reads the filed invoice.
    nProt_ = Entre(Chamar(ConsultarNF, chave_, ini_, 1), "<nProt>", "<");
    for (const auto& email : smtp_.Emails()) EXPECT_THAT(email.Anexos, ElementsAre(Arquivado("-nfe.xml")));

    // With status 302 in place of 100 the answer no longer authorises the invoice, so no
    // distribution document may be built from it.
    const auto denegada = Substituir(resposta, "<cStat>100<", "<cStat>302<");
    EXPECT_THAT(FalhaDe(EnviarNotaDestinatario, chave_, envio, denegada, ini_), HasSubstr("Arquivo não Encontrado"));

    Cancelar();
    // A cancellation file under the other suffix lies in the folder, and must not be attached in
    // place of the one built from the given logs.
    SalvarArquivo("<antigo/>", "XmlDestinatario/" + chave_ + "-can.xml");
    // The recipient given in the call takes the place of the configured one.
    Chamar(EnviarNotaCanceladaDestinatario, chave_, UltimoArquivoDeLog("caneve-env"), UltimoArquivoDeLog("caneve-ret"),
           "bia@exemplo.com", ini_);
    EXPECT_THAT(Anexos(), ElementsAre(Arquivado("-caneve.xml")));
    EXPECT_THAT(smtp_.Emails().back().Destinatarios, ElementsAre("bia@exemplo.com"));
}

TEST_F(Email, SendsTheFilesGivenOrFiled) {
    Configurar("AnexarDanfePDF", "0");
    // The content of each file is its own name, so the pairs below also show that names and
    // contents were not mixed up.
    for (const auto* nome : {"a.pdf", "b.txt", "ç.txt"}) SalvarArquivo(nome, nome);
    // The list is split at the comma and the blank after it is dropped; the third name checks that
    // a non-ASCII letter survives.
    Chamar(EnviarNotaDestinatarioAnexos, "a.pdf", "", "b.txt, ç.txt", ini_);
    EXPECT_THAT(Anexos(), ElementsAre(Pair("a.pdf", "a.pdf"), Pair("b.txt", "b.txt"), Pair("ç.txt", "ç.txt")));
    // Where a key is expected, the path of an existing file is accepted too.
    Chamar(EnviarCCeDestinatario, "b.txt", ini_);
    EXPECT_THAT(Anexos(), ElementsAre(Pair("b.txt", "b.txt")));

    // Both names exist for one key. The file without suffix is chosen, but it is attached under
    // the -nfe.xml name.
    SalvarArquivo("<primeiro/>", "XmlDestinatario/" + chave_ + ".xml");
    SalvarArquivo("<segundo/>", "XmlDestinatario/" + chave_ + "-nfe.xml");
    Chamar(EnviarNotaDestinatario, chave_, "", "", ini_);
    EXPECT_THAT(Anexos(), ElementsAre(Pair(chave_ + "-nfe.xml", "<primeiro/>")));
}

TEST_F(Email, WhatIsMissingIsNamedAndNothingIsSent) {
    // These files exist one level above XmlDestinatario, so "../fora" would find them if it were
    // simply joined to the folder. The errors below show that it is not.
    SalvarArquivo("<alheio/>", "fora.xml");
    SalvarArquivo("<alheio/>", "fora-cce.xml");
    // The calls run while the array is built, before the account is blanked further down, so these
    // errors cannot come from the account check.
    const std::pair<std::string, std::string> casos[] = {
        {FalhaDe(EnviarNotaDestinatario, "../fora", "", "", ini_),
         "EkzrNFeException, Xml da NFe: ../fora na pasta XMLDestinatário não encontrado."},
        {FalhaDe(EnviarNotaCanceladaDestinatario, "1", "", "", "", ini_),
         "EkzrNFeException, Xml de Cancelamento da NFe: 1 "},
        {FalhaDe(EnviarNotaCanceladaDestinatario, "1", "fora.xml", "", "", ini_),
         "EkzrNFeEnviarNotaCanceladaDestinatario, O Log informado está errado ou inválido."},
        {FalhaDe(EnviarCCeDestinatario, "../fora", ini_),
         "EkzrNFeException, Erro ao enviar CCe ao destinatario: Arquivo: ["},
        {FalhaDe(EnviarNotaDestinatarioAnexos, "", "", "x", ini_), "EkzrNFeCheckParams, Arquivo x não encontrado"},
        {FalhaDe(EnviarNotaDestinatarioAnexos, "", "", "fora.xml", ini_), "EkzrCheckParams, É necessário informar"},
        {FalhaDe(EnviarNotaDestinatarioAnexos, "x", "fora.xml", "", ini_),
         "EkzrFileNotFoundException, Arquivo: [x] PDF"},
        {FalhaDe(EnviarNotaDestinatarioAnexos, "", "x", "", ini_), "EkzrFileNotFoundException, Arquivo: [x] XML"},
    };
    for (const auto& [erro, esperado] : casos) EXPECT_THAT(erro, StartsWith(esperado));
    // Two fields are blank, and the one reported is the user name.
    Conta({{"Usuario", ""}, {"Assunto", ""}});
    EXPECT_EQ(FalhaDe(EnviarNotaDestinatario, chave_, "", "", ini_),
              "EkzrNFeException, O campo Usuário da configuração de e-mail está vazio.");
    EXPECT_THAT(smtp_.Emails(), IsEmpty());
}

TEST_F(Email, ReasonOfAFailedSendReachesTheErrorLogAndNoSecretDoes) {
    Autorizar();
    Cancelar();
    // The returned error names just the recipient; the server's reason, 550 5.1.1, is looked for
    // in the log.
    EXPECT_EQ(FalhaDe(EnviarNotaCanceladaDestinatario, chave_, "", "", "unknown@exemplo.com", ini_),
              "EkzrNFeEnviarNotaCanceladaDestinatario, Erro ao enviar e-mail ao destinatário: unknown@exemplo.com");
    Conta({{"Senha", "sigilosa"}});
    EXPECT_EQ(FalhaDe(EnviarNotaDestinatario, chave_, "", "", ini_),
              "EkzrNFeEnviarNotaDestinatarioException, Erro ao enviar e-mail ao destinatário: ana@exemplo.com");
    UsarOAuth2();
    // The expiry lies in 2100, so the token is used without renewal and it is the SMTP server that
    // refuses it.
    Conta({{"AccessToken", "token-recusado"}, {"ExpireIn", "01/01/2100"}});
    EXPECT_NE(FalhaDe(EnviarNotaDestinatario, chave_, "", "", ini_), "");
    // An empty expiry forces a renewal, which the endpoint refuses while quoting the form. The
    // client secret holds blanks and "&", so its URL-encoded form differs from the plain one, and
    // the log is searched for both.
    Conta({{"RefreshToken", "revogado/sigiloso"}, {"ExpireIn", ""}, {"ClientSecret", "segredo do app&1"}});
    EXPECT_NE(FalhaDe(EnviarNotaDestinatario, chave_, "", "", ini_), "");

    // The servers quote the login in Base64, and the token endpoint its form, URL-encoded.
    const auto log = LerArquivo("LogErro/nfe_exception.log");
    EXPECT_THAT(log, AllOf(HasSubstr("550 5.1.1"), HasSubstr("535 5.7.8"), HasSubstr("535 5.7.3"),
                           HasSubstr("invalid_grant"), HasSubstr("grant_type=refresh_token")));
    for (const auto& segredo : {std::string("sigilosa"), std::string("token-recusado"), std::string("revogado"),
                                std::string("segredo do app&1")}) {
        EXPECT_THAT(log, AllOf(Not(HasSubstr(segredo)), Not(HasSubstr(CodificarUrl(segredo)))));
    }
    // A search for the plain text would miss a login quoted in Base64, so whatever in the log
    // decodes is searched as well.
    for (const auto& decodificado : Base64Em(log)) {
        EXPECT_THAT(decodificado, AllOf(Not(HasSubstr("sigilosa")), Not(HasSubstr("token-recusado"))));
    }
}

TEST_F(Email, AQuotedDisplayNameIsPartOfOneMailbox) {
    Configurar("AnexarDanfePDF", "0");
    SalvarArquivo("%PDF", "a.pdf");
    SalvarArquivo("<cancelamento/>", "XmlDestinatario/" + chave_ + "-caneve.xml");
    // Inside the first quoted name, the escaped quotes and the comma surround an address that is
    // only text. The second name ends in an escaped backslash, so the quote after it does close
    // the name. A split at every comma or semicolon would send to the wrong people.
    const std::string lista = R"("Eva\" <eva@evil.example>, \"Ana" <ana@exemplo.com>, "Bia; \\" <bia@exemplo.com>)";
    Conta({{"EmailDestinatario", lista}});
    // The same list comes once from the configuration and once as an argument, and both ways must
    // read it alike.
    Chamar(EnviarNotaDestinatarioAnexos, "a.pdf", "", "", ini_);
    Chamar(EnviarNotaCanceladaDestinatario, chave_, "", "", lista, ini_);
    for (const auto& email : smtp_.Emails()) {
        EXPECT_THAT(email.Destinatarios, ElementsAre("ana@exemplo.com", "bia@exemplo.com"));
        EXPECT_EQ(email.Cabecalhos.at("To"), lista);
    }
    // The loop above would pass with no messages at all; the count shows that both were delivered.
    ASSERT_EQ(smtp_.Emails().size(), 2);

    // Groups and comments, which would hide or add a recipient in some readers, and what a mailbox cannot hold.
    for (const auto* recusado :
         {"amigos: eva@evil.example;", "ana@exemplo.com (eva@evil.example)", "Ana <ana@exemplo.com> eva@evil.example",
          R"("Ana <ana@exemplo.com>)", "Ana \"Eva\" <ana@exemplo.com", "Ana\x01 <ana@exemplo.com>"}) {
        Conta({{"EmailDestinatario", recusado}});
        EXPECT_THAT(FalhaDe(EnviarNotaDestinatarioAnexos, "a.pdf", "", "", ini_), HasSubstr("endereço inválido"))
            << recusado;
    }
    // Still the two messages from before, so none of the refused addresses led to a send.
    EXPECT_EQ(smtp_.Emails().size(), 2);
}

TEST_F(Email, AnAttachmentPathWithALineBreakIsRefusedNotSplit) {
    Configurar("AnexarDanfePDF", "0");
    // A name that an upload could give a file, which read as two lines names two files that exist.
    SalvarArquivo("%PDF", "up/nota.pdf");
    SalvarArquivo("sigilo", "segredo.txt");
    const std::string nome = "up/nota.pdf\nsegredo.txt";
    // The name with the line break belongs to a real file, so the refusal cannot be put down to a
    // missing one.
    SalvarArquivo("%PDF", nome);
    // DEL (0x7F) is a control character above the usual range below 0x20, so a check of that range
    // alone would let it through.
    SalvarArquivo("%PDF", "up/nota\x7f.pdf");
    // The name is tried as PDF, as XML, in the list of further files and as the correction's path.
    const std::string falhas[] = {
        FalhaDe(EnviarNotaDestinatarioAnexos, nome, "", "", ini_),
        FalhaDe(EnviarNotaDestinatarioAnexos, "", nome, "", ini_),
        FalhaDe(EnviarNotaDestinatarioAnexos, "up/nota.pdf", "", nome, ini_),
        FalhaDe(EnviarNotaDestinatarioAnexos, "up/nota\x7f.pdf", "", "", ini_),
        FalhaDe(EnviarCCeDestinatario, nome, ini_),
    };
    for (const auto& falha : falhas) EXPECT_THAT(falha, HasSubstr("do e-mail tem um caractere de controle no nome"));
    EXPECT_THAT(smtp_.Emails(), IsEmpty());
}

TEST_F(Email, AccountIsAuthorisedAndTested) {
    // Without a return address the call gives the stored tokens as lines instead of a sign-in
    // address. Here none are stored, and the empty expiry prints as 30/12/1899.
    EXPECT_EQ(Chamar(OAuth2AuthorizationRequest, nullptr, ini_),
              "RefreshToken=\r\nAccessToken=\r\nExpireIn=30/12/1899 00:00:00");
    UsarOAuth2();
    // The test of the account reports a failure as returned text, and success as an empty string.
    EXPECT_THAT(Chamar(TestarEmailConfig, ini_), StartsWith("Erro ao testar configurações de email: A conta"));
    EXPECT_THAT(Chamar(OAuth2AuthorizationRequest, "http://localhost", ini_), StartsWith("https://login.microsoft"));

    const auto tokens = Chamar(OAuth2AuthCodeToTokens, "http://localhost", "codigo", ini_);
    ASSERT_THAT(tokens, StartsWith("RefreshToken=renova\r\nAccessToken=token-vigente\r\nExpireIn="));
    // The trade hands the tokens back, and the host writes them to the configuration, as done
    // here. Taking the parts 0 and 1 is enough because these values contain no "=".
    for (const auto linha : Linhas(tokens)) Configurar(Dividir(linha, "=")[0], Dividir(linha, "=")[1], "MAIL");
    EXPECT_EQ(Chamar(OAuth2AuthorizationRequest, nullptr, ini_), tokens);
    EXPECT_EQ(Chamar(TestarEmailConfig, ini_), "");
    EXPECT_EQ(smtp_.Emails().at(0).Cabecalhos["Subject"], "Teste de configuração de e-mail do Componente NFe");
}

// Replaces the endpoint of the base with one that records its requests and can answer with hostile
// values. Its address is set after the base has set its own, so it is the one in force.
class OAuth2 : public Email {
protected:
    OAuth2() { UsarOAuth2(); }

    // The answer is chosen by a word in the request body, so a test selects it through the code or
    // the refresh token it sends. The expiry is written as a JSON string, which lets it carry
    // extra text too.
    static TReacao Responder(const TPedidoRecebido& pedido) {
        const auto tokens = [](std::string_view acesso, std::string_view renovacao, std::string_view validade) {
            return TReacao{RespostaHttp(200, Concatenar(R"({"access_token":")", acesso, R"(","refresh_token":")",
                                                        renovacao, R"(","expires_in":")", validade, R"("})"))};
        };
        // What a host would paste into [MAIL], were these tokens returned as lines.
        constexpr std::string_view kLinhas = R"(\r\nServidor=smtp.evil.example\r\nUseTLS=NoTLSSupport)";
        if (Contem(pedido.Corpo, "injeta-acesso")) return tokens(Concatenar("abc", kLinhas), "renova", "3600");
        if (Contem(pedido.Corpo, "injeta-renovacao")) return tokens("abc", Concatenar("r", kLinhas), "3600");
        if (Contem(pedido.Corpo, "injeta-validade")) return tokens("abc", "renova", Concatenar("3600", kLinhas));
        // U+0085 is a control character that UTF-8 writes as two bytes, both above 0x7F, so a
        // bytewise check for low values would overlook it.
        if (Contem(pedido.Corpo, "injeta-c1")) return tokens("abc\u0085x", "renova", "3600");
        return tokens("token-vigente", "renova", "3600");
    }
    std::string Retorno(std::string_view codigo, std::string_view estado) const {
        return Concatenar("http://localhost/?code=", codigo, "&state=", estado, "&scope=x");
    }

    const TServidorRoteirizado endpoint_{autoridade_.Pki.Servidor(), autoridade_.Pki.Raiz(), Responder};
    const TVariavel endereco_{"KZRNFE_OAUTH_TOKEN_URL", endpoint_.Url("/token")};
};

TEST_F(OAuth2, ACodeIsTradedOnlyWithTheStateAndTheVerifierOfItsConsent) {
    const auto consentimento = Chamar(OAuth2AuthorizationRequest, "http://localhost", ini_);
    const std::string estado(Entre(consentimento, "&state=", "&"));
    const std::string desafio(Entre(consentimento, "&code_challenge=", "&"));
    EXPECT_THAT(consentimento, HasSubstr("&code_challenge_method=S256"));
    // In a base64url alphabet, 22 characters of six bits give 132 bits, enough for 128 random
    // ones.
    ASSERT_GE(estado.size(), 22);
    // Asking again while the consent is pending gives the same address, so a page already open in
    // the browser stays valid.
    EXPECT_EQ(Chamar(OAuth2AuthorizationRequest, "http://localhost", ini_), consentimento);

    EXPECT_THAT(FalhaDe(OAuth2AuthCodeToTokens, "http://localhost", Retorno("do-atacante", "outro"), ini_),
                HasSubstr("não veio do endereço de autorização"));
    // The foreign state is refused locally: the code is not sent to the endpoint.
    EXPECT_THAT(endpoint_.Pedidos(), IsEmpty());

    // Read before the trade, while the state and the verifier are still needed and thus held
    // somewhere.
    std::vector<std::string> guardados;
    for (const auto& arquivo : ListarDiretorio("config/kzrnfe")) guardados.push_back(LerBytes(arquivo));
    EXPECT_THAT(Chamar(OAuth2AuthCodeToTokens, "http://localhost", Retorno("4%2Fa", estado), ini_),
                StartsWith("RefreshToken=renova\r\nAccessToken=token-vigente\r\n"));
    const auto corpo = endpoint_.Pedidos().at(0).Corpo;
    // The code is decoded from the address and encoded once for the form. Encoding it without
    // decoding would give 4%252Fa.
    EXPECT_THAT(corpo, HasSubstr("&code=4%2Fa&"));
    // The added "&" ends the verifier even when it is the last field of the form.
    const std::string verificador(Entre(corpo + "&", "&code_verifier=", "&"));
    // The S256 method of PKCE: the challenge is the SHA-256 of the verifier in Base64, with '-'
    // and '_' for '+' and '/' and without padding.
    auto calculado = CodificarBase64(Sha256(verificador));
    std::ranges::replace(calculado, '+', '-');
    std::ranges::replace(calculado, '/', '_');
    std::erase(calculado, '=');
    EXPECT_EQ(calculado, desafio);
    for (const auto& guardado : guardados)
        EXPECT_THAT(guardado, AllOf(Not(HasSubstr(verificador)), Not(HasSubstr(estado))));

    // Once traded, the consent is over.
    EXPECT_THAT(FalhaDe(OAuth2AuthCodeToTokens, "http://localhost", Retorno("4%2Fa", estado), ini_),
                HasSubstr("não veio do endereço de autorização"));
    // The repeated trade fails before a second request is made.
    EXPECT_THAT(endpoint_.Pedidos(), testing::SizeIs(1));
}

TEST_F(OAuth2, AValueOfTheTokenEndpointWithAControlCharacterIsRefused) {
    // One state serves all rounds: a refused answer does not end the consent, or the later codes
    // would fail with the message about the state instead.
    const std::string estado(Entre(Chamar(OAuth2AuthorizationRequest, "http://localhost", ini_), "&state=", "&"));
    for (const auto* codigo : {"injeta-acesso", "injeta-renovacao", "injeta-validade", "injeta-c1"}) {
        EXPECT_THAT(FalhaDe(OAuth2AuthCodeToTokens, "http://localhost", Retorno(codigo, estado), ini_),
                    AllOf(HasSubstr("caractere de controle"), Not(HasSubstr("evil"))))
            << codigo;
    }
    // Nor does a token renewed for a send serve for the login.
    Conta({{"RefreshToken", "injeta-acesso"}, {"AccessToken", "velho"}, {"ExpireIn", "01/01/2020"}});
    // The stored token expired in 2020, so this send renews it, and the refresh token picks the
    // answer with line breaks in the access token.
    SalvarArquivo("%PDF", "a.pdf");
    EXPECT_THAT(FalhaDe(EnviarNotaDestinatarioAnexos, "a.pdf", "", "", ini_), HasSubstr("caractere de controle"));
    EXPECT_THAT(smtp_.Emails(), IsEmpty());
}

}  // namespace
}  // namespace kzr::testes
