#include "platform/paths.h"
#include "platform/text.h"
#include "support/host.h"
#include "support/installation.h"
#include "support/pdf.h"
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
    ~Email() override { EXPECT_THAT(ListarDiretorio("Temp"), IsEmpty()); }

    void Conta(const std::map<std::string, std::string>& chaves) {
        for (const auto& [chave, valor] : chaves) Configurar(chave, valor, "MAIL");
    }
    void UsarOAuth2() {
        Conta({{"UseOAuth2", "1"}, {"Senha", ""}, {"ProvedorOAuth", "Microsoft"}, {"ClientId", "app"}});
    }

    void Autorizar() { nProt_ = Entre(Chamar(EnviarNFSincrono, "1", nota_, 0, ini_, 1), "<nProt>", "<"); }
    void Cancelar() { Chamar(CancelarNFeEvento, chave_, nProt_, "Pedido desfeito pelo cliente", "", "", ini_, 1, 1); }

    /// An attachment that is the distribution file with that suffix.
    auto Arquivado(const std::string& sufixo) const {
        return Pair(chave_ + sufixo, LerBytes("XmlDestinatario/" + chave_ + sufixo));
    }
    auto Anexos() const { return smtp_.Emails().back().Anexos; }
    std::string TextoDoPdfAnexo() const {
        SalvarArquivo(Anexos().at(1).second, "anexo.pdf");
        return TextoDoPdf("anexo.pdf");
    }

    const TServidorSmtp smtp_;
    const TServidorHttps provedor_{
        autoridade_.Pki.Servidor(), "", [](const TPedidoHttp& pedido) -> TRespostaHttp {
            if (Contem(pedido.Corpo, "revogado")) return {400, R"({"error":"invalid_grant"})"};
            return {200, R"({"access_token":"token-vigente","refresh_token":"renova","expires_in":3600})"};
        }};
    const TVariavel tokens_{"KZRNFE_OAUTH_TOKEN_URL", provedor_.Endereco()};
    const std::string chave_ = TNotaDeExemplo{}.Chave();
    const std::string nota_ = TNotaDeExemplo{}.Assinada(autoridade_.Emitente);
    std::string nProt_;
};

struct TModo {
    const char *nome, *UseTLS, *servidor;
    bool oauth2;
};

class EmailByMode : public testing::WithParamInterface<TModo>, public Email {
protected:
    EmailByMode() : Email(GetParam().servidor) {}
};

TEST_P(EmailByMode, DeliversAnInvoiceItsCorrectionAndItsCancellation) {
    const auto& modo = GetParam();
    Conta({{"UseTLS", modo.UseTLS}, {"RefreshToken", "renova"}, {"AccessToken", "velho"}, {"ExpireIn", "01/01/2020"}});
    if (modo.oauth2) UsarOAuth2();
    Autorizar();
    Chamar(EnviarNotaDestinatario, chave_, "", "", ini_);
    ASSERT_THAT(Anexos(), ElementsAre(Arquivado("-nfe.xml"), Pair(chave_ + ".pdf", _)));
    EXPECT_THAT(TextoDoPdfAnexo(), HasSubstr(nProt_));

    Chamar(EnviarCCe, chave_, "Onde se le caixa leia-se fardo", "", "35", "1", 1, "", ini_);
    Chamar(EnviarCCeDestinatario, chave_, ini_);
    ASSERT_THAT(Anexos(), ElementsAre(Arquivado("-cce.xml"), Pair(chave_ + "-cce.pdf", _)));
    EXPECT_THAT(TextoDoPdfAnexo(), HasSubstr("leia-se fardo"));

    Cancelar();
    Chamar(EnviarNotaCanceladaDestinatario, chave_, "", "", "", ini_);
    EXPECT_THAT(Anexos(), ElementsAre(Arquivado("-caneve.xml")));

    for (auto& email : smtp_.Emails()) {
        EXPECT_EQ(email.Tls, modo.UseTLS != std::string_view("NoTLSSupport"));
        EXPECT_EQ(email.Login, modo.oauth2 ? "xoauth2" : "password");
        EXPECT_EQ(email.Cabecalhos["Subject"], "Emissão de NF-e");
        EXPECT_THAT(email.Destinatarios, ElementsAre("ana@exemplo.com"));
    }
}

const TModo kModos[] = {
    {"Plain", "NoTLSSupport", "starttls"},          {"Implicit", "UseImplicitTLS", "implicit"},
    {"Required", "UseRequireTLS", "starttls"},      {"Explicit", "UseExplicitTLS", "starttls"},
    {"XOAuth2", "UseRequireTLS", "starttls", true},
};
INSTANTIATE_TEST_SUITE_P(, EmailByMode, testing::ValuesIn(kModos), [](const auto& caso) { return caso.param.nome; });

TEST_F(Email, AttachesWhatItBuiltFromTheLogsAndLeavesTheInvoiceToBeFiled) {
    autoridade_.Falhar(TFalha::DesligarDepois);
    EXPECT_NE(ErroDe([&] { Autorizar(); }), "");
    const auto resposta = autoridade_.UltimoPedido().Retorno;
    const auto envio = UltimoArquivoDeLog("env-sinc-lot");
    Configurar("AnexarDanfePDF", "0");
    for (const auto* logs : {"0", "1"}) {
        Configurar("SalvarLogsEmDisco", logs);
        Chamar(EnviarNotaDestinatario, chave_, envio, resposta, ini_);
    }
    nProt_ = Entre(Chamar(ConsultarNF, chave_, ini_, 1), "<nProt>", "<");
    for (const auto& email : smtp_.Emails()) EXPECT_THAT(email.Anexos, ElementsAre(Arquivado("-nfe.xml")));

    const auto denegada = Substituir(resposta, "<cStat>100<", "<cStat>302<");
    EXPECT_THAT(FalhaDe(EnviarNotaDestinatario, chave_, envio, denegada, ini_), HasSubstr("Arquivo não Encontrado"));

    Cancelar();
    SalvarArquivo("<antigo/>", "XmlDestinatario/" + chave_ + "-can.xml");
    Chamar(EnviarNotaCanceladaDestinatario, chave_, UltimoArquivoDeLog("caneve-env"), UltimoArquivoDeLog("caneve-ret"),
           "bia@exemplo.com", ini_);
    EXPECT_THAT(Anexos(), ElementsAre(Arquivado("-caneve.xml")));
    EXPECT_THAT(smtp_.Emails().back().Destinatarios, ElementsAre("bia@exemplo.com"));
}

TEST_F(Email, SendsTheFilesGivenOrFiled) {
    Configurar("AnexarDanfePDF", "0");
    for (const auto* nome : {"a.pdf", "b.txt", "ç.txt"}) SalvarArquivo(nome, nome);
    Chamar(EnviarNotaDestinatarioAnexos, "a.pdf", "", "b.txt, ç.txt", ini_);
    EXPECT_THAT(Anexos(), ElementsAre(Pair("a.pdf", "a.pdf"), Pair("b.txt", "b.txt"), Pair("ç.txt", "ç.txt")));
    Chamar(EnviarCCeDestinatario, "b.txt", ini_);
    EXPECT_THAT(Anexos(), ElementsAre(Pair("b.txt", "b.txt")));

    SalvarArquivo("<primeiro/>", "XmlDestinatario/" + chave_ + ".xml");
    SalvarArquivo("<segundo/>", "XmlDestinatario/" + chave_ + "-nfe.xml");
    Chamar(EnviarNotaDestinatario, chave_, "", "", ini_);
    EXPECT_THAT(Anexos(), ElementsAre(Pair(chave_ + "-nfe.xml", "<primeiro/>")));
}

TEST_F(Email, WhatIsMissingIsNamedAndNothingIsSent) {
    SalvarArquivo("<alheio/>", "fora.xml");
    SalvarArquivo("<alheio/>", "fora-cce.xml");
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
    Conta({{"Usuario", ""}, {"Assunto", ""}});
    EXPECT_EQ(FalhaDe(EnviarNotaDestinatario, chave_, "", "", ini_),
              "EkzrNFeException, O campo Usuário da configuração de e-mail está vazio.");
    EXPECT_THAT(smtp_.Emails(), IsEmpty());
}

TEST_F(Email, ReasonOfAFailedSendReachesTheErrorLogAndNoSecretDoes) {
    Autorizar();
    Cancelar();
    EXPECT_EQ(FalhaDe(EnviarNotaCanceladaDestinatario, chave_, "", "", "unknown@exemplo.com", ini_),
              "EkzrNFeEnviarNotaCanceladaDestinatario, Erro ao enviar e-mail ao destinatário: unknown@exemplo.com");
    Conta({{"Senha", "sigilosa"}});
    EXPECT_EQ(FalhaDe(EnviarNotaDestinatario, chave_, "", "", ini_),
              "EkzrNFeEnviarNotaDestinatarioException, Erro ao enviar e-mail ao destinatário: ana@exemplo.com");
    UsarOAuth2();
    Conta({{"RefreshToken", "revogado"}});
    EXPECT_NE(FalhaDe(EnviarNotaDestinatario, chave_, "", "", ini_), "");

    EXPECT_THAT(LerArquivo("LogErro/nfe_exception.log"),
                AllOf(HasSubstr("550 5.1.1"), HasSubstr("535 5.7.8"), HasSubstr("invalid_grant"),
                      Not(HasSubstr("sigilosa")), Not(HasSubstr("revogado"))));
}

TEST_F(Email, AccountIsAuthorisedAndTested) {
    EXPECT_EQ(Chamar(OAuth2AuthorizationRequest, nullptr, ini_),
              "RefreshToken=\r\nAccessToken=\r\nExpireIn=30/12/1899 00:00:00");
    UsarOAuth2();
    EXPECT_THAT(Chamar(TestarEmailConfig, ini_), StartsWith("Erro ao testar configurações de email: A conta"));
    EXPECT_THAT(Chamar(OAuth2AuthorizationRequest, "http://localhost", ini_), StartsWith("https://login.microsoft"));

    const auto tokens = Chamar(OAuth2AuthCodeToTokens, "http://localhost", "codigo", ini_);
    ASSERT_THAT(tokens, StartsWith("RefreshToken=renova\r\nAccessToken=token-vigente\r\nExpireIn="));
    for (const auto linha : Linhas(tokens)) Configurar(Dividir(linha, "=")[0], Dividir(linha, "=")[1], "MAIL");
    EXPECT_EQ(Chamar(OAuth2AuthorizationRequest, nullptr, ini_), tokens);
    EXPECT_EQ(Chamar(TestarEmailConfig, ini_), "");
    EXPECT_EQ(smtp_.Emails().at(0).Cabecalhos["Subject"], "Teste de configuração de e-mail do Componente NFe");
}

}  // namespace
}  // namespace kzr::testes
