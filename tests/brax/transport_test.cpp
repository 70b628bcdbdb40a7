#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <map>

#include "brax/net/http.h"
#include "brax/signer_fixture.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "support/peers/scripted_server.h"

namespace kzr::testes {
namespace {

using enum TReacao::TDepois;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr char kPodeTerChegado[] = "pode ter sido recebido";

class Transport : public TComCertificado {
protected:
    Transport() { Assentar(); }

    /// Has the server answer a request whose body, or else whose path, is `pedido`.
    void Programar(const std::string& pedido, TReacao reacao) {
        const std::lock_guard trava(mutex_);
        reacoes_[pedido] = std::move(reacao);
    }

    std::string Enviar(std::string_view corpo = "<a/>") {
        return brax_.EnviarSoap(servidor_.Url("/ws"), corpo, "urn:acao");
    }
    std::string ErroAoEnviar(std::string_view corpo = "<a/>") {
        return ErroDe([&] { Enviar(corpo); });
    }

    std::mutex mutex_;
    std::map<std::string, TReacao> reacoes_;
    TServidorRoteirizado servidor_{pki_.Servidor(), pki_.Raiz(), [this](const TPedidoRecebido& pedido) {
                                       const std::lock_guard trava(mutex_);
                                       const auto caminho = std::string(Entre(pedido.Cabecalho, " ", " "));
                                       const auto reacao = reacoes_.find(pedido.Corpo.empty() ? caminho : pedido.Corpo);
                                       return reacao == reacoes_.end() ? TReacao{RespostaHttp(200, "<ok/>")}
                                                                       : reacao->second;
                                   }};
};

TEST_F(Transport, PostsSoapWithTheCertificateAndItsChainOverOneConnection) {
    const auto grande = "<a>ç" + std::string(2'000'000, 'x') + "</a>";
    EXPECT_EQ(Enviar(grande), "<ok/>");
    Programar("<b/>", {RespostaHttp(200, "<r>Rejei\xE7\xE3o</r>")});
    EXPECT_EQ(Enviar("<b/>"), "<r>Rejeição</r>");

    const auto pedidos = servidor_.Pedidos();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_TRUE(pedidos[0].Corpo == grande);
    EXPECT_EQ(pedidos[0].Cliente, cliente_.Nome);
    EXPECT_THAT(pedidos[0].Cabecalho,
                AllOf(StartsWith("POST /ws HTTP/1.1"),
                      HasSubstr(R"(Content-Type: application/soap+xml; charset=utf-8; action="urn:acao")")));
    EXPECT_EQ(pedidos[1].Conexao, 1);
}

TEST_F(Transport, EachFailureIsNamedAndNoRequestIsSentTwice) {
    const std::pair<TReacao, std::string> casos[] = {
        {{RespostaHttp(404, "<html>Nada</html>")}, "/ws respondeu Not Found (404)"},
        {{RespostaHttp(403)}, "Forbidden (403): verifique se ele aceita o certificado EMPRESA"},
        {{RespostaHttp(307, "", "Location: /outro\r\n")}, "(307)"},
        {{RespostaHttp(200)}, "veio vazia"},
        {{RespostaHttp(
             500,
             R"(<s:Envelope xmlns:s="urn:s"><s:Body><s:Fault><s:Code>1</s:Code><s:Reason><s:Text>Ação &lt;x&gt;</s:Text></s:Reason></s:Fault></s:Body></s:Envelope>)")},
         "Internal Server Error (500): falha SOAP: Ação <x>"},
        {{RespostaHttp(200, "<Envelope><Body><Fault><faultstring>Parado</faultstring></Fault></Body></Envelope>")},
         "falha SOAP: Parado"},
        {{"", Fechar}, "encerrou a conexão sem responder. O pedido pode ter sido recebido"},
        {{"", Derrubar}, kPodeTerChegado},
        {{"HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n<meio", Fechar}, "chegou incompleta"},
        {{"lixo\r\n\r\n", Fechar}, kPodeTerChegado},
        {{"HTTP/1.1 200 OK\r\n\r\n" + std::string(1 << 20, 'x'), RepetirSemFim}, "excede o limite de 32 MB"},
    };
    size_t enviados = 0;
    for (const auto& [reacao, motivo] : casos) {
        Programar("<falha/>", reacao);
        Enviar();  // so that the next goes over a connection that was idle, which libcurl would try again
        EXPECT_THAT(ErroAoEnviar("<falha/>"), AllOf(StartsWith("EkzrBraxError"), HasSubstr(motivo)));
        EXPECT_EQ(servidor_.Pedidos().size(), enviados += 2) << motivo;
    }
}

TEST_F(Transport, TimeOutEndsAStallAndAnUnreachableServerIsToldApart) {
    Programar("<parado/>", {});
    Enviar();
    brax_.HttpSettings.TimeOut = 300;
    EXPECT_THAT(ErroAoEnviar("<parado/>"), HasSubstr("Tempo limite de 300 ms"));
    brax_.HttpSettings.TimeOut = 0;
    EXPECT_THAT(ErroDe([&] { brax_.EnviarSoap("https://eu:sigilosa@127.0.0.1:1/ws?sigilosa", "<a/>", "a"); }),
                AllOf(HasSubstr("conectar a https://127.0.0.1:1/ws"), Not(HasSubstr(kPodeTerChegado)),
                      Not(HasSubstr("sigilosa"))));
}

TEST_F(Transport, ConnectionThatTheServerClosedWhileIdleIsNotUsed) {
    for (const auto depois : {Fechar, Derrubar}) {
        Programar("<ultimo/>", {RespostaHttp(200, "<ok/>"), depois});
        Enviar("<ultimo/>");
        servidor_.EsperarConexoes();
        EXPECT_EQ(ErroAoEnviar(), "");
    }
}

TEST_F(Transport, ServerThatRefusesOurCertificateMidUploadRaisesNoSignal) {
    std::signal(SIGPIPE, SIG_DFL);
    SalvarArquivo(TPki("Outra").Cliente().Pkcs12(), "a1.pfx");
    for (int vez = 0; vez < 10; ++vez)
        EXPECT_THAT(ErroAoEnviar(std::string(4 << 20, 'x')), StartsWith("EkzrBraxError"));
    EXPECT_EQ(servidor_.Pedidos().size(), 0u);
}

TEST_F(Transport, RequestWhoseBodyNeverLeftWholeSaysItNeverArrived) {
    // A server that reads the head of a request and hangs up with a reset, long before the body can have reached it.
    const int escuta = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in endereco{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t tamanho = sizeof endereco;
    auto* generico = reinterpret_cast<sockaddr*>(&endereco);
    ASSERT_TRUE(bind(escuta, generico, tamanho) == 0 && listen(escuta, 1) == 0 &&
                getsockname(escuta, generico, &tamanho) == 0);
    std::jthread servidor([escuta] {
        const int conexao = accept4(escuta, nullptr, nullptr, SOCK_CLOEXEC);
        std::string lido;
        char bloco[4096];
        for (ssize_t lidos = 1; lidos > 0 && !Contem(lido, "\r\n\r\n");) {
            if ((lidos = read(conexao, bloco, sizeof bloco)) > 0) lido.append(bloco, lidos);
        }
        const linger comReset{1, 0};
        setsockopt(conexao, SOL_SOCKET, SO_LINGER, &comReset, sizeof comReset);
        close(conexao);
    });
    brax_.HttpSettings.ConexaoSegura = false;
    const auto url = "http://127.0.0.1:" + std::to_string(ntohs(endereco.sin_port)) + "/ws";
    EXPECT_THAT(ErroDe([&] { brax_.EnviarSoap(url, std::string(64 << 20, 'x'), "a"); }),
                AllOf(HasSubstr("O pedido não foi recebido"), Not(HasSubstr(kPodeTerChegado))));
    servidor.join();
    close(escuta);
}

TEST_F(Transport, ServerIsVerifiedUnlessThatIsSwitchedOff) {
    const auto naoConfiavel = AllOf(HasSubstr("não é confiável"), HasSubstr("icp-brasil.pem"));
    Enviar();
    SalvarArquivo(TPki("Outra").Raiz(), "icp-brasil.pem");
    Assentar();
    EXPECT_THAT(ErroAoEnviar(), naoConfiavel);
    brax_.HttpSettings.IgnoreInvalidCertificates = true;
    EXPECT_EQ(ErroAoEnviar(), "");
    EXPECT_THAT(ErroDe([&] { brax_.BaixarArquivo(servidor_.Url(), "lista.ini"); }), naoConfiavel);
    brax_.HttpSettings.IgnoreInvalidCertificates = false;
    brax_.HttpSettings.ConexaoSegura = false;
    EXPECT_THAT(ErroAoEnviar(), naoConfiavel);

    SalvarArquivo(pki_.Raiz(), "icp-brasil.pem");
    const TServidorRoteirizado impostor(pki_.Servidor("DNS:outro.exemplo"), pki_.Raiz(), {});
    EXPECT_THAT(ErroDe([&] { brax_.EnviarSoap(impostor.Url(), "<a/>", "a"); }), naoConfiavel);
}

TEST_F(Transport, SecureConnectionRefusesPlainHttpAndNothingReadsLocalFiles) {
    const auto enviar = [&](const std::string& url) { return ErroDe([&] { brax_.EnviarSoap(url, "<a/>", "a"); }); };
    EXPECT_THAT(enviar(servidor_.Url("/", "http")), HasSubstr("não é de uma conexão segura"));
    brax_.HttpSettings.ConexaoSegura = false;
    EXPECT_EQ(enviar(servidor_.Url("/", "http")), "");
    EXPECT_THAT(enviar("file://" + CaminhoCompleto("a1.pfx")), StartsWith("EkzrBraxError"));
    EXPECT_THAT(ErroDe([&] { brax_.EnviarSoap(servidor_.Url(), "<a/>", "a\r\nX: 1"); }), HasSubstr("quebra de linha"));
}

TEST_F(Transport, IdleConnectionServesNeitherAnotherCertificateNorAForkedChild) {
    Enviar();
    const pid_t filho = fork();
    if (filho == 0) _exit(ErroAoEnviar().empty() ? 0 : 1);
    int estado = -1;
    waitpid(filho, &estado, 0);
    EXPECT_EQ(estado, 0);
    EXPECT_EQ(ErroAoEnviar(), "");

    const auto outro = pki_.Cliente({.Cnpj = "99888777000100"});
    SalvarArquivo(outro.Pkcs12(), "a1.pfx");
    Enviar();
    EXPECT_EQ(servidor_.Pedidos().back().Cliente, outro.Nome);
    EnviarHttp({.Url = servidor_.Url()});
    EXPECT_EQ(servidor_.Pedidos().back().Cliente, "");
}

TEST_F(Transport, GoesThroughAProxyThatAsksForALogin) {
    const TServidorRoteirizado proxy(pki_.Servidor("DNS:sefaz.invalid"), pki_.Raiz(), [](auto& pedido) -> TReacao {
        if (pedido.Corpo == "<falha/>") return {"", Fechar};
        if (!pedido.Cabecalho.starts_with("CONNECT sefaz.invalid:443"))
            return {RespostaHttp(200, "<r>" + pedido.Cliente + "</r>")};
        if (Contem(pedido.Cabecalho, "Proxy-Authorization: Basic YW5hOmE6YkBj")) return {"HTTP/1.1 200 OK\r\n\r\n"};
        return {RespostaHttp(407, "", "Proxy-Authenticate: Basic realm=\"p\"\r\n")};
    });
    const auto enviar = [&](const char* corpo) { return brax_.EnviarSoap("https://sefaz.invalid/ws", corpo, "a"); };
    brax_.HttpSettings.Proxy = proxy.Url("", "http").substr(7);
    brax_.HttpSettings.Usuario = "ana";
    brax_.HttpSettings.Senha = "a:b@c";
    EXPECT_EQ(enviar("<a/>"), "<r>" + cliente_.Nome + "</r>");
    EXPECT_THAT(ErroDe([&] { enviar("<falha/>"); }), HasSubstr(kPodeTerChegado));
    EXPECT_EQ(std::ranges::count(proxy.Pedidos(), "<falha/>", &TPedidoRecebido::Corpo), 1);
    brax_.HttpSettings.Senha = "errada";
    EXPECT_THAT(ErroDe([&] { enviar("<a/>"); }), HasSubstr("407"));
}

TEST_F(Transport, DownloadUnpacksAnArchiveAndKeepsTheTargetOnFailure) {
    const auto compactar = [](const std::string& entradas) {
        const auto roteiro =
            "import sys, zipfile\nwith zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
            " for nome, texto in " +
            entradas + ": z.writestr(nome, texto)";
        EXPECT_EQ(Executar({"python3", "-c", roteiro, CaminhoCompleto("a.zip")}).saida, "");
        return LerBytes("a.zip");
    };
    const auto zip = compactar("[('pasta/', ''), ('../../lista.ini', '[SP]')]");
    Programar("/antigo", {RespostaHttp(302, "", "Location: /lista.zip\r\n")});
    Programar("/lista.zip", {RespostaHttp(200, zip)});
    brax_.BaixarArquivo(servidor_.Url("/antigo"), "lista.ini");
    EXPECT_EQ(LerBytes("lista.ini"), "[SP]");

    auto adulterado = zip;
    adulterado[zip.find("lista.ini") + 10] ^= 1;
    for (const auto& resposta :
         {RespostaHttp(404, "erro"), RespostaHttp(200, zip.substr(0, zip.size() / 2)), RespostaHttp(200, adulterado),
          RespostaHttp(200, compactar("[('a', '1'), ('b', '2')]")),
          RespostaHttp(200, compactar("[('a', '0' * 40000000)]")),
          RespostaHttp(302, "", "Location: " + servidor_.Url("/", "http") + "\r\n")}) {
        Programar("/ruim", {resposta});
        EXPECT_THAT(ErroDe([&] { brax_.BaixarArquivo(servidor_.Url("/ruim"), "lista.ini"); }),
                    StartsWith("EkzrBraxError"));
        EXPECT_EQ(LerBytes("lista.ini"), "[SP]");
    }
}

TEST_F(Transport, PlainRequestsCarryTheirParametersAndLogin) {
    const TVariavel proxy("http_proxy", "http://127.0.0.1:1");
    EXPECT_EQ(brax_.RequisicaoHttp("1.2.3.4", "NFE", "pastaInis=C:\\a b&ç\r\nreiniciarAplicacao=1\r\n", "GET",
                                   servidor_.Url("", "http"), 1'000'000'000, 42),
              "<ok/>");
    EnviarHttp({servidor_.Url("/v2/batch", "http"), "{}", {"Content-Type: application/json"}, "ana", "a:b@c"});

    const auto pedidos = servidor_.Pedidos();
    EXPECT_THAT(
        pedidos.at(0).Cabecalho,
        StartsWith("GET /1.2.3.4?produto=NFE&processo=42&pastaInis=C%3A%5Ca%20b%26%C3%A7&reiniciarAplicacao=1 "));
    EXPECT_THAT(pedidos.at(1).Cabecalho,
                AllOf(HasSubstr("Authorization: Basic YW5hOmE6YkBj"), HasSubstr("application/json")));
}

TEST_F(Transport, UpdaterRequestFollowsNoRedirectAndEndsAtItsTimeOut) {
    const auto pedir = [&](std::string_view versao, int timeOut) {
        return ErroDe([&] { brax_.RequisicaoHttp(versao, "NFE", "", "GET", servidor_.Url("", "http"), timeOut, 7); });
    };
    Programar("/1.0.0.1?produto=NFE&processo=7",
              {RespostaHttp(302, "", "Location: " + servidor_.Url("/desviado", "http") + "\r\n")});
    EXPECT_THAT(pedir("1.0.0.1", 1'000'000'000), HasSubstr("Found (302)"));
    Programar("/1.0.0.2?produto=NFE&processo=7", {});
    EXPECT_THAT(pedir("1.0.0.2", 300), HasSubstr("Tempo limite de 300 ms"));
    const auto pedidos = servidor_.Pedidos();
    EXPECT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(std::ranges::count_if(pedidos, [](auto& pedido) { return Contem(pedido.Cabecalho, "/desviado"); }), 0);
}

}  // namespace
}  // namespace kzr::testes
