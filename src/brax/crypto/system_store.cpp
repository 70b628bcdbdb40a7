// OpenSSL 3 calls RSA methods deprecated; in their place it has only whole providers.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "brax/crypto/system_store.h"

#include <fmt/format.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <map>
#include <set>

#include "brax/error.h"
#include "platform/certificate_store.h"
#include "platform/format.h"

namespace kzr {
namespace {

TX509 DeDer(std::string_view der) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
    return TX509(d2i_X509(nullptr, &bytes, static_cast<long>(der.size())));
}

std::string NumeroDeSerie(const X509* certificado) {
    const auto* serie = X509_get0_serialNumber(certificado);
    const auto* bytes = ASN1_STRING_get0_data(serie);
    // Two hexadecimal digits for each byte: 0x01 0xAB gives "01AB".
    return fmt::format("{:02X}", fmt::join(bytes, bytes + ASN1_STRING_length(serie), ""));
}

// OpenSSL calls this to sign a digest with a key from ChaveDoSistema, and takes 1 for success. No
// exception may cross its C code, so a failure, such as a digest outside the table, goes into the
// error queue, where TErrosOpenSsl::Motivo finds its text.
int AssinarNoSistema(int algoritmo, const unsigned char* resumo, unsigned tamanhoDoResumo, unsigned char* destino,
                     unsigned* tamanho, const RSA* rsa) try {
    using enum so::TResumo;
    const std::map<int, so::TResumo> algoritmos{
        {NID_sha1, sha1}, {NID_sha256, sha256}, {NID_sha384, sha384}, {NID_sha512, sha512}};
    const auto& assinar = *static_cast<const so::TAssinador*>(RSA_get_app_data(rsa));
    const auto assinatura = assinar(algoritmos.at(algoritmo), {reinterpret_cast<const char*>(resumo), tamanhoDoResumo});
    // The store only points at a key, and nothing keeps it from pointing at another certificate's.
    if (!RSA_verify(algoritmo, resumo, tamanhoDoResumo, reinterpret_cast<const unsigned char*>(assinatura.data()),
                    assinatura.size(), const_cast<RSA*>(rsa))) {
        throw EkzrBraxError("a chave privada não pertence ao certificado");
    }
    // RSA_verify refuses a signature whose length is not that of the modulus, so what gets here
    // fits the buffer of that size that RSA signing requires.
    std::ranges::copy(assinatura, destino);
    *tamanho = assinatura.size();
    return 1;
} catch (const std::exception& erro) {
    ERR_raise_data(ERR_LIB_USER, ERR_R_OPERATION_FAIL, "%s", erro.what());
    return 0;
}

// Runs when the last reference to the key goes. OpenSSL's own finish has to follow, as this one
// stands in its place.
int LiberarAssinador(RSA* rsa) {
    delete static_cast<so::TAssinador*>(RSA_get_app_data(rsa));
    return RSA_meth_get_finish(RSA_PKCS1_OpenSSL())(rsa);
}

/// The certificate's public key, with the system to sign for it.
TChavePrivada ChaveDoSistema(const RSA* publica, so::TAssinador assinar) {
    // RSA objects only point at their method, so one is made on first use and shared by all these
    // keys. Working on a duplicate leaves OpenSSL's own as it is.
    static const auto metodo = [] {
        TPonteiro<RSA_METHOD, RSA_meth_free> novo(Alocado(RSA_meth_dup(RSA_PKCS1_OpenSSL())));
        RSA_meth_set_sign(novo.get(), AssinarNoSistema);
        RSA_meth_set_finish(novo.get(), LiberarAssinador);
        return novo;
    }();
    // A copy, since the certificate's own key must keep its usual method.
    const TPonteiro<RSA, RSA_free> rsa(Alocado(RSAPublicKey_dup(publica)));
    RSA_set_method(rsa.get(), metodo.get());
    RSA_set_app_data(rsa.get(), new so::TAssinador(std::move(assinar)));
    TChavePrivada chave(Alocado(EVP_PKEY_new()));
    // Takes a reference of its own, so the signer lives on with `chave` after `rsa` lets go.
    EVP_PKEY_set1_RSA(chave.get(), rsa.get());
    return chave;
}

}  // namespace

std::vector<TItemDoRepositorio> ListarDoSistema() {
    const TErrosOpenSsl erros;
    TCadeia certificados;
    for (const auto& der : so::ListarCertificados()) {
        auto certificado = DeDer(der);
        // Bytes that are not a certificate leave null, for which X509_get0_pubkey gives null too,
        // so they are skipped along with keys other than RSA.
        const auto* chave = X509_get0_pubkey(certificado.get());
        if (chave && EVP_PKEY_get_base_id(chave) == EVP_PKEY_RSA) certificados.push_back(std::move(certificado));
    }
    // Latest expiry first, so that among equal names the certificate that lasts longest keeps the
    // plain one below.
    std::ranges::stable_sort(certificados, [](const TX509& a, const TX509& b) {
        return ASN1_TIME_compare(X509_get0_notAfter(a.get()), X509_get0_notAfter(b.get())) == 1;
    });

    std::vector<TItemDoRepositorio> itens;
    std::set<std::string> vistos;
    for (const auto& certificado : certificados) {
        auto nome = NomeComum(certificado.get());
        // Of two called "LOJA", the second becomes, say, "LOJA (01AB)".
        if (!vistos.insert(nome).second) nome = Format("%s (%s)", nome, NumeroDeSerie(certificado.get()));
        itens.push_back({.Nome = std::move(nome), .NoSistema = ParaDer(i2d_X509, certificado.get())});
    }
    return itens;
}

std::shared_ptr<const TCertificado> AbrirDoSistema(const TItemDoRepositorio& item, const std::string& pin) try {
    const TErrosOpenSsl erros;
    auto aberto = so::AbrirCertificado(item.NoSistema, pin);
    TCadeia emissores;
    for (const auto& der : aberto.Emissores) {
        // An issuer that cannot be decoded is left out and does not stop the opening.
        if (auto emissor = DeDer(der)) emissores.push_back(std::move(emissor));
    }
    auto titular = DeDer(item.NoSistema);
    // The public key is borrowed from `titular`, so this has to come before the move below.
    auto chave = ChaveDoSistema(EVP_PKEY_get0_RSA(X509_get0_pubkey(titular.get())), std::move(aberto.Assinar));
    auto certificado =
        std::make_shared<TCertificado>(item.Nome, std::move(chave), std::move(titular), std::move(emissores), true);
    // AssinarNoSistema covers PKCS#1 v1.5 signatures only; PSS would need the raw private
    // operation, and this key holds just its public half.
    certificado->SomentePkcs1 = true;
    return certificado;
} catch (const EInOutError& erro) {
    throw EkzrBraxError(Format("Não foi possível usar o certificado %s. %s", item.Nome, erro.what()));
}

void RemoverDoSistema(const TItemDoRepositorio& item) try {
    so::RemoverCertificado(item.NoSistema);
} catch (const EInOutError& erro) {
    throw EkzrBraxError(erro.what());
}

}  // namespace kzr
