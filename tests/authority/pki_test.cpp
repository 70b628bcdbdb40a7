/*
 * Packs a test client's credential as PKCS#12 with each cipher on offer, and has the openssl
 * program confirm the cipher, the certificate and the chain.
 */
#include "support/authority/pki.h"

#include "support/sandbox.h"

namespace kzr::testes {
namespace {

using testing::HasSubstr;
using Pki = TSandbox;

TEST_F(Pki, PacksEachCipherThatItPromises) {
    const auto cliente = TPki().Cliente();
    for (const auto& [cifra, nome] : {std::pair{TCifraPkcs12::Aes256, "Encrypted data: PBES2, PBKDF2, AES-256-CBC"},
                                      {TCifraPkcs12::TriploDes, "Encrypted data: pbeWithSHA1And3-KeyTripleDES-CBC"},
                                      {TCifraPkcs12::Rc2De40Bits, "Encrypted data: pbeWithSHA1And40BitRC2-CBC"}}) {
        SalvarArquivo(cliente.Pkcs12("abc", cifra), "a1.pfx");
        // -info prints the name of the cipher, -legacy makes the older algorithms available, and
        // -nodes avoids a prompt for a passphrase to protect the printed key.
        const auto [codigo, saida] = Executar({"openssl", "pkcs12", "-legacy", "-info", "-nodes", "-passin", "pass:abc",
                                               "-in", casa_.Caminho() + "a1.pfx"});
        EXPECT_EQ(codigo, 0) << saida;
        EXPECT_THAT(saida, AllOf(HasSubstr(nome), HasSubstr(cliente.Certificado), HasSubstr(cliente.Cadeia)));
    }
}

}  // namespace
}  // namespace kzr::testes
