#include "brax/brax.h"
#include "platform/text.h"
#include "support/peers/scripted_server.h"
#include "support/peers/smtp_server.h"
#include "support/sandbox.h"

namespace kzr::testes {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::Pair;
using testing::SizeIs;
using testing::StartsWith;

class Mail : public TSandbox {
protected:
    Mail() {
        SalvarArquivo(pki_.Raiz(), "icp-brasil.pem");
        conta_ = {.Assunto = "Nota",
                  .Mensagem = "Segue",
                  .ServidorSmtp = "127.0.0.1",
                  .Porta = smtp_.Porta(),
                  .UseTLS = utUseRequireTLS,
                  .QtdeTentativas = 3,
                  .Autenticacao = true,
                  .Usuario = kUsuarioSmtp,
                  .Senha = kSenhaSmtp};
    }

    std::string ErroAoEnviar(std::string_view para = "ana@exemplo.com", const std::vector<std::string>& anexos = {}) {
        return ErroDe([&] { brax_.EnviarEmail(para, anexos); });
    }

    const TPki pki_;
    const TServidorSmtp smtp_{pki_.Servidor(), "starttls"};
    TkzrBrax brax_;
    IEmailSettings& conta_ = brax_.EmailSettings;
};

TEST_F(Mail, MessageArrivesWithItsAccentsCopiesAndAttachmentsIntact) {
    std::string binario = "\r\n.\r\n--=_kzrnfe\n";
    for (int i = 0; i < 300'000; ++i) binario += static_cast<char>(i * 7);
    SalvarArquivo(binario, "Relatório de remoção; nº 1.pdf");
    SalvarArquivo("", "vazio.xml");
    conta_.EmailRemetente = "Confecções São João <nfe@exemplo.com.br>";
    conta_.CC = "c1@exemplo.com;c2@exemplo.com;";
    conta_.CCo = "oculto1@exemplo.com, oculto2@exemplo.com";
    conta_.Assunto =
        "Emissão da NF-e nº 123 — Confecções São João, com um assunto que não cabe numa só linha 🧾";
    conta_.Mensagem = "<p>Olá</p>\n.\n";
    conta_.ConteudoHtml = true;
    brax_.EnviarEmail(R"("Silva, Ana" <ana@exemplo.com>; bia@exemplo.com)",
                      {"Relatório de remoção; nº 1.pdf", "vazio.xml"});

    auto email = smtp_.Emails().at(0);
    EXPECT_EQ(email.Remetente, "nfe@exemplo.com.br");
    EXPECT_THAT(email.Destinatarios, ElementsAre("ana@exemplo.com", "bia@exemplo.com", "c1@exemplo.com",
                                                 "c2@exemplo.com", "oculto1@exemplo.com", "oculto2@exemplo.com"));
    EXPECT_FALSE(Contem(email.Bruto, "oculto"));
    EXPECT_EQ(email.Cabecalhos["From"], conta_.EmailRemetente);
    EXPECT_EQ(email.Cabecalhos["To"], R"("Silva, Ana" <ana@exemplo.com>, bia@exemplo.com)");
    EXPECT_EQ(email.Cabecalhos["Cc"], "c1@exemplo.com, c2@exemplo.com");
    EXPECT_EQ(email.Cabecalhos["Subject"], conta_.Assunto);
    EXPECT_NEAR(email.Data, std::time(nullptr), 300);
    EXPECT_EQ(email.Tipo, "text/html");
    EXPECT_EQ(email.Corpo, "<p>Olá</p>\r\n.\r\n");
    EXPECT_THAT(email.Anexos, ElementsAre(Pair("Relatório de remoção; nº 1.pdf", binario), Pair("vazio.xml", "")));
}

TEST_F(Mail, EachTlsModeMeetsEachKindOfServer) {
    const TServidorSmtp simples(pki_.Servidor(), "plain");
    const TServidorSmtp implicito(pki_.Servidor(), "implicit");
    const std::tuple<TUseTLS, const TServidorSmtp*, bool> casos[] = {
        {utNoTLSSupport, &smtp_, false},  {utUseImplicitTLS, &implicito, true}, {utUseRequireTLS, &smtp_, true},
        {utUseExplicitTLS, &smtp_, true}, {utUseExplicitTLS, &simples, false},
    };
    for (const auto& [modo, servidor, cifrado] : casos) {
        conta_.UseTLS = modo;
        conta_.Porta = servidor->Porta();
        conta_.Autenticacao = cifrado;
        ASSERT_EQ(ErroAoEnviar(), "") << modo;
        EXPECT_EQ(servidor->Emails().back().Tls, cifrado) << modo;
        EXPECT_EQ(servidor->Emails().back().Login, cifrado ? "password" : "") << modo;
    }
    conta_.UseTLS = utUseRequireTLS;
    EXPECT_THAT(ErroAoEnviar(), HasSubstr("conexão segura (TLS)"));

    ApagarArquivo("icp-brasil.pem");
    brax_.HttpSettings.IgnoreInvalidCertificates = true;
    for (const auto& [modo, servidor, cifrado] : casos) {
        conta_.UseTLS = modo;
        conta_.Porta = servidor->Porta();
        EXPECT_EQ(Contem(ErroAoEnviar(), "não é confiável"), cifrado) << modo;
    }
}

TEST_F(Mail, RefusalsGiveTheReasonAndDeliverNothing) {
    EXPECT_THAT(ErroAoEnviar("ana@exemplo.com,unknown@exemplo.com"), HasSubstr("550 5.1.1 No such user unknown@"));
    EXPECT_THAT(ErroAoEnviar(""), HasSubstr("EmailDestinatario do e-mail está vazio"));
    EXPECT_THAT(ErroAoEnviar("ana@exemplo.com", {"falta.xml"}), HasSubstr("falta.xml"));
    for (const auto* endereco : {"ana", "a@b> NOTIFY=NEVER", "a@b@c", "\"a@b, c@d"}) {
        EXPECT_THAT(ErroAoEnviar(endereco), HasSubstr("endereço inválido"));
    }
    EXPECT_THAT(ErroAoEnviar("ana@exemplo.com\r\nBcc: eva@exemplo.com"), HasSubstr("quebra de linha"));
    for (auto* campo : {&conta_.Assunto, &conta_.EmailRemetente, &conta_.CC, &conta_.CCo}) {
        *campo = "Ana\nBcc: <eva@exemplo.com>";
        EXPECT_THAT(ErroAoEnviar(), HasSubstr("quebra de linha"));
        campo->clear();
    }
    conta_.Senha = "sigilosa";
    EXPECT_THAT(ErroAoEnviar(), AllOf(HasSubstr("recusou o login: 535"), Not(HasSubstr("sigilosa"))));
    EXPECT_THAT(smtp_.Emails(), SizeIs(0));
}

TEST_F(Mail, TriesAgainOnlyWhatSurelyWasNotAccepted) {
    conta_.QtdeTentativas = 1;
    EXPECT_THAT(ErroAoEnviar("busy@exemplo.com"), HasSubstr("451"));
    conta_.QtdeTentativas = 2;
    EXPECT_EQ(ErroAoEnviar("busy@exemplo.com"), "");
    EXPECT_THAT(ErroAoEnviar("hangup@exemplo.com"), HasSubstr("pode ter sido aceito"));
    EXPECT_THAT(smtp_.Emails(), SizeIs(2));

    const TServidorRoteirizado mudo(pki_.Servidor(), pki_.Raiz(), {});
    conta_.Porta = StrToInt(Entre(mudo.Url(), "1:", "/"));
    conta_.TimeOut = 200;
    EXPECT_THAT(ErroAoEnviar(), HasSubstr("Tempo limite de 200 ms"));
}

class OAuth2 : public Mail {
protected:
    OAuth2() {
        conta_.UseOAuth2 = true;
        conta_.ProvedorOAuth = "google";
        conta_.ClientId = "app";
        conta_.ClientSecret = "s&1-do-app";
    }

    static TReacao Responder(const TPedidoRecebido& pedido) {
        if (pedido.Corpo.starts_with(
                "grant_type=authorization_code&code=4%2Fa&redirect_uri=http%3A%2F%2Flocalhost%3A81&code_verifier=") &&
            pedido.Corpo.ends_with("&client_id=app&client_secret=s%261-do-app")) {
            return {RespostaHttp(200, R"({"access_token":"primeiro","refresh_token":"renova","expires_in":3600})")};
        }
        if (pedido.Corpo == "grant_type=refresh_token&refresh_token=renova&client_id=app&client_secret=s%261-do-app") {
            return {RespostaHttp(200, R"({"access_token":"token-vigente","expires_in":"600"})")};
        }
        if (Contem(pedido.Corpo, "lixo")) return {RespostaHttp(200, "<html>")};
        return {RespostaHttp(400, R"({"error":"invalid_grant","error_description":"Revoked: sigiloso"})")};
    }

    const TServidorRoteirizado provedor_{pki_.Servidor(), pki_.Raiz(), Responder};
    const TVariavel endereco_{"KZRNFE_OAUTH_TOKEN_URL", provedor_.Url("/token")};
};

TEST_F(OAuth2, GivesEachProvidersConsentPage) {
    EXPECT_THAT(
        brax_.OAuth2AuthorizationRequest("http://localhost"),
        AllOf(
            StartsWith(
                "https://accounts.google.com/o/oauth2/v2/auth?response_type=code&client_id=app&redirect_uri=http%3A%2F%2Flocalhost&scope=https%3A%2F%2Fmail.google.com%2F&state="),
            HasSubstr("&code_challenge_method=S256&access_type=offline&prompt=consent")));
    conta_.ProvedorOAuth = "Microsoft";
    EXPECT_THAT(brax_.OAuth2AuthorizationRequest("x"),
                StartsWith("https://login.microsoftonline.com/common/oauth2/v2.0/"));
    conta_.TenantId = "a/b";
    EXPECT_THAT(brax_.OAuth2AuthorizationRequest("x"),
                AllOf(HasSubstr(".com/a%2Fb/oauth2"), HasSubstr("offline_access")));
    conta_.ProvedorOAuth = "outro";
    EXPECT_THAT(ErroDe([&] { brax_.OAuth2AuthorizationRequest("x"); }), HasSubstr("Google ou Microsoft"));
}

TEST_F(OAuth2, TradesTheCodeAndRenewsTheTokenOnlyOnceItHasExpired) {
    const TRelogioFixo manha(*MontarDataHora(2026, 1, 31, 10));
    brax_.OAuth2AuthorizationRequest("http://localhost:81");
    brax_.OAuth2AuthCodeToTokens("4/a");
    EXPECT_EQ(conta_.ExpireIn, "31/01/2026 11:00:00");
    EXPECT_THAT(ErroAoEnviar(), HasSubstr("recusou o login: 535 5.7.3"));

    const TRelogioFixo tarde(*MontarDataHora(2026, 1, 31, 15));
    EXPECT_EQ(ErroAoEnviar(), "");
    EXPECT_EQ(ErroAoEnviar(), "");
    EXPECT_EQ(smtp_.Emails().at(0).Login, "xoauth2");
    EXPECT_THAT(provedor_.Pedidos(), SizeIs(2));
    EXPECT_EQ(conta_.RefreshToken, "renova");
    EXPECT_EQ(conta_.ExpireIn, "31/01/2026 15:10:00");
}

TEST_F(OAuth2, RevokedTokenGivesTheReasonWithoutTheSecret) {
    EXPECT_THAT(ErroAoEnviar(), HasSubstr("ainda não foi autorizada"));
    conta_.RefreshToken = "sigiloso";
    EXPECT_THAT(ErroAoEnviar(), AllOf(HasSubstr("invalid_grant Revoked"), Not(HasSubstr("sigiloso"))));
    conta_.RefreshToken = "lixo";
    EXPECT_THAT(ErroAoEnviar(), HasSubstr("não concedeu o token"));
}

}  // namespace
}  // namespace kzr::testes
