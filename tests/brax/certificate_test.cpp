/*
 * Tests how the library finds, opens, keeps and lists its certificates, whether they come from a
 * PKCS#12 file, the Certificados directory or a PKCS#11 token. Most tests save a credential,
 * select it through the settings and then sign, looking at the certificate inside the signature or
 * at the error text. A second fixture prepares a SoftHSM2 token with the same key, so that
 * signatures from the file and from the token can be compared. Several tests change the settings
 * or the file between two signatures, and there the order of the steps is what is tested.
 */
#include <openssl/err.h>
#include <openssl/provider.h>

#include "brax/signer_fixture.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "support/peers/scripted_server.h"

namespace kzr::testes {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Certificate = TComCertificado;

std::string CertificadoDaAssinatura(std::string_view xml) {
    return std::string(Entre(xml, "<X509Certificate>", "</X509Certificate>"));
}

// Reduces the PEM to its Base64 body on one line, the form in which it is compared with the
// certificate in a signature.
std::string EmBase64(const TCredencial& credencial) {
    return Substituir(Entre(credencial.Certificado, "-----\n", "-----"), "\n", "");
}

TEST_F(Certificate, OpensEveryCipherAndLeavesTheHostsOpenSslAlone) {
    for (const auto cifra : {TCifraPkcs12::Aes256, TCifraPkcs12::TriploDes, TCifraPkcs12::Rc2De40Bits}) {
        for (const std::string senha : {"", "senhação"}) {
            SalvarArquivo(cliente_.Pkcs12(senha, cifra), "outro.pfx");
            // The name matches no stored certificate, so signing succeeds only because the path
            // takes precedence.
            Usar({.CaminhoCertificado = "outro.pfx", .NomeCertificado = "perde", .SenhaCertificado = senha});
            // Empties this thread's OpenSSL error queue, so that whatever is found after signing
            // was left by the library.
            ERR_clear_error();
            EXPECT_TRUE(AssinaturaConfere(AssinarNota()));
            EXPECT_EQ(ERR_peek_error(), 0u);
        }
    }
    // The null context is the default one, which the host program shares. The older ciphers above
    // must open without the legacy provider being loaded there.
    EXPECT_FALSE(OSSL_PROVIDER_available(nullptr, "legacy"));

    std::string avisado;
    brax_.OnCheckCertificate = [&](std::string_view nome) { avisado = nome; };
    brax_.CarregarCertificado();
    EXPECT_EQ(avisado, cliente_.Nome);
}

TEST_F(Certificate, SaysWhyItCannotBeOpened) {
    SalvarArquivo(cliente_.Certificado, "publico.cer");
    SalvarArquivo(cliente_.Pkcs12().substr(0, 900), "cortado.pfx");
    // Two of the cases carry the word sigilosa, one as the password and one inside the PKCS#11
    // name; the check below requires that no message repeats it.
    const std::pair<TCertificadoSettings, std::string> casos[] = {
        {{}, "Nenhum certificado foi configurado"},
        {{.CaminhoCertificado = "a1.pfx", .SenhaCertificado = "sigilosa"}, "a1.pfx está incorreta"},
        {{.CaminhoCertificado = "a1.pfx"}, "a1.pfx está incorreta"},
        {{.CaminhoCertificado = "falta.pfx"}, "falta.pfx"},
        {{.CaminhoCertificado = "publico.cer"}, "não é um certificado PKCS#12"},
        {{.CaminhoCertificado = "cortado.pfx"}, "não é um certificado PKCS#12"},
        {{.NomeCertificado = "../a1", .SenhaCertificado = kSenhaCertificado}, "não foi encontrado"},
        {{.NomeCertificado = "pkcs11:token=t?pin-value=sigilosa"}, "deve ser informado em PinCode"},
    };
    for (const auto& [certificado, motivo] : casos) {
        Usar(certificado);
        EXPECT_THAT(ErroDe([&] { brax_.CarregarCertificado(); }),
                    AllOf(HasSubstr("EkzrBraxError"), HasSubstr(motivo), Not(HasSubstr("sigilosa"))));
    }
}

TEST_F(Certificate, ExpiredOneTellsItsDateButNeitherSignsNorSends) {
    // Three hours behind UTC, so the expiry at 22:13:20 UTC must be told as 19:13:20. tzset makes
    // the C library take up the new zone.
    const TVariavel fuso("TZ", "<-03>3");
    tzset();
    SalvarArquivo(pki_.Cliente({.Vencimento = 1'700'000'000}).Pkcs12(), "a1.pfx");
    brax_.CarregarCertificado();
    EXPECT_EQ(brax_.VencimentoCertificado(), MontarDataHora(2023, 11, 14, 19, 13, 20));
    EXPECT_THAT(ErroDe([&] { AssinarNota(); }), HasSubstr("está vencido desde 14/11/2023 19:13:20"));
    // The error must be about the date and not about the connection, so the certificate is checked
    // first.
    EXPECT_THAT(ErroDe([&] { brax_.EnviarSoap("https://127.0.0.1:1/", "<a/>", "a"); }), HasSubstr("está vencido"));
}

TEST_F(Certificate, KeptOneServesNeitherAnotherPasswordNorAReplacedFile) {
    Assentar();
    EXPECT_EQ(CertificadoDaAssinatura(AssinarNota()), EmBase64(cliente_));
    // The certificate has just been used with the right password, and must not be served again
    // under a wrong one.
    brax_.SignatureSettings.SenhaCertificado = "errada";
    EXPECT_THAT(ErroDe([&] { AssinarNota(); }), HasSubstr("incorreta"));

    brax_.SignatureSettings.SenhaCertificado = kSenhaCertificado;
    const auto novo = pki_.Cliente({.Cnpj = "99888777000100"});
    // Same path and same password, so only the file itself tells that the certificate has changed.
    SalvarArquivo(novo.Pkcs12(), "a1.pfx");
    EXPECT_EQ(CertificadoDaAssinatura(AssinarNota()), EmBase64(novo));
}

TEST_F(Certificate, StoreListsOpensAndRemovesByName) {
    EXPECT_THAT(brax_.ListarCertificados(), ElementsAre());
    for (const auto* nome : {"Filial S.A..P12", "matriz.pfx", "leia-me.txt"}) {
        SalvarArquivo(cliente_.Pkcs12(), JuntarCaminho("Certificados", nome));
    }
    // Only the last extension is removed, in capitals or not, so the name keeps its own final dot.
    // The text file is not listed.
    EXPECT_THAT(brax_.ListarCertificados(), ElementsAre("Filial S.A.", "matriz"));
    // The name is found despite its capitals and the line break at its end, and is then reported
    // as it is stored.
    Usar({.NomeCertificado = "MATRIZ\r\n", .SenhaCertificado = kSenhaCertificado});
    EXPECT_EQ(brax_.ObterNomeCertificado(), "matriz");

    // Neither an empty name, a wildcard, a path out of the directory nor a file of another kind
    // may remove anything.
    for (const auto* nome : {"", "*", "../a1", "leia-me"}) EXPECT_FALSE(brax_.RemoverCertificado(nome)) << nome;
    EXPECT_TRUE(brax_.RemoverCertificado("matriz"));
    EXPECT_THAT(brax_.ListarCertificados(), ElementsAre("Filial S.A."));
    EXPECT_THAT(ErroDe([&] { AssinarNota(); }), HasSubstr("não foi encontrado"));
}

TEST_F(Certificate, ThreadsEachSignWithTheirOwn) {
    const TCredencial titulares[] = {cliente_, pki_.Cliente({.Cnpj = "99888777000100"})};
    for (const auto& titular : titulares) SalvarArquivo(titular.Pkcs12(), "Certificados/" + titular.Nome + ".pfx");
    Assentar();
    std::vector<std::jthread> threads;
    for (int i = 0; i < 8; ++i) {
        // The reference is bound to the array element when the lambda is created, so the thread
        // does not depend on the loop variable. The array outlives the threads, which are joined
        // when the vector is destroyed.
        threads.emplace_back([&titular = titulares[i % 2]] {
            TkzrBrax brax;
            brax.SignatureSettings = {{.NomeCertificado = titular.Nome, .SenhaCertificado = kSenhaCertificado}, "b"};
            std::string assinado;
            for (int vez = 0; vez < 40; ++vez) {
                assinado = brax.Assinar(R"(<a><b Id="x"/></a>)", "x");
                // The certificate is compared on each turn, to catch a mix-up between threads; the
                // signature itself is verified once, at the end.
                EXPECT_EQ(CertificadoDaAssinatura(assinado), EmBase64(titular));
            }
            EXPECT_TRUE(AssinaturaConfere(assinado, "b"));
        });
    }
}

/// The same certificate, in a SoftHSM2 token.
class Token : public TComCertificado {
protected:
    static constexpr char kModulo[] = "/usr/lib/softhsm/libsofthsm2.so";

    void SetUp() override {
        CriarDiretorios("tokens");
        SalvarArquivo("directories.tokendir = " + CaminhoCompleto("tokens"), "softhsm2.conf");
        SalvarArquivo(cliente_.Chave, "chave.pem");
        SalvarArquivo(cliente_.Certificado, "certificado.pem");
        // The order matters: the token must exist before the key is imported. The certificate gets
        // the same id 01 and label as the key, which is what pairs the two.
        const std::vector<std::string> comandos[] = {
            {"softhsm2-util", "--init-token", "--free", "--label", "a3", "--pin", "1234", "--so-pin", "5678"},
            {"softhsm2-util", "--import", CaminhoCompleto("chave.pem"), "--token", "a3", "--label", "nfe", "--id", "01",
             "--pin", "1234"},
            {"pkcs11-tool", "--module", kModulo, "--token-label", "a3", "--pin", "1234", "--write-object",
             CaminhoCompleto("certificado.pem"), "--type", "cert", "--label", "nfe", "--id", "01"},
        };
        for (const auto& comando : comandos) {
            const auto [codigo, saida] = Executar(comando);
            ASSERT_EQ(codigo, 0) << saida;
        }
    }

    // The PIN goes in its own field and not in the PKCS#11 name. Tests pass another objeto to
    // point at a token or an object that does not exist.
    static TCertificadoSettings Cartao(const char* pin, const char* objeto = "token=a3;object=nfe;type=cert") {
        return {ckSmartCard, "", Concatenar("pkcs11:", objeto, "?module-path=", kModulo), "", pin};
    }

    // Set while the fixture is being constructed, before SetUp runs the tools that read it.
    TVariavel configuracao_{"SOFTHSM2_CONF", casa_.Caminho() + "softhsm2.conf"};
};

TEST_F(Token, SignsAndOpensConnections) {
    // A token holds no chain: it is completed from the trusted file.
    SalvarArquivo(pki_.Raiz() + cliente_.Cadeia, "icp-brasil.pem");
    // The server answers with the name on the client's certificate, which shows that the
    // connection was opened with the right one.
    const TServidorRoteirizado servidor(pki_.Servidor(), pki_.Raiz(), [](auto& pedido) {
        return TReacao{RespostaHttp(200, "<r>" + pedido.Cliente + "</r>")};
    });
    const auto comArquivo = AssinarNota();
    Usar(Cartao("1234"));
    EXPECT_EQ(brax_.ObterNomeCertificado(), "pkcs11:token=a3;object=nfe");

    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            for (int chamada = 0; chamada < 3; ++chamada) {
                TkzrBrax brax;
                brax.HttpSettings = brax_.HttpSettings;
                EXPECT_EQ(brax.EnviarSoap(servidor.Url(), "<a/>", "a"), "<r>" + cliente_.Nome + "</r>");
            }
        });
    }
    // The threads are joined only at the end of the test, so this signature may run alongside
    // their connections. It must equal the one made from the file.
    EXPECT_EQ(AssinarNota(), comArquivo);
}

TEST_F(Token, LoginServesNoOtherPinAndNothingIsPrinted) {
    const std::pair<TCertificadoSettings, std::string> casos[] = {
        {Cartao("9999"), "PIN"},
        {Cartao(""), "não foi informado"},
        {Cartao("1234", "token=a3;object=outro"), "ler o certificado"},
        {Cartao("1234", "token=ausente"), "ler o certificado"},
        {{.NomeCertificado = "pkcs11:token=a3?module-path=/ausente.so", .PinCode = "1234"}, "driver /ausente.so"},
    };
    testing::internal::CaptureStderr();
    for (const auto& [certificado, motivo] : casos) {
        // Each case starts from a successful signature with the right PIN, so a session already
        // logged in must not let a wrong or missing PIN through.
        Usar(Cartao("1234"));
        EXPECT_EQ(ErroDe([&] { AssinarNota(); }), "");
        Usar(certificado);
        EXPECT_THAT(ErroDe([&] { AssinarNota(); }), AllOf(HasSubstr(motivo), Not(HasSubstr("9999"))));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace kzr::testes
