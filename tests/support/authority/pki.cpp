/*
 * Builds a small certificate hierarchy: a root that signs itself, an intermediate authority under
 * it, and server and client certificates signed by the intermediate. Emitir makes them all, and
 * the callers differ in key, issuer, extensions and expiry. Credentials are kept as PEM text and
 * parsed again when used, so no OpenSSL object outlives a call. They can also be packed as PKCS#12
 * with a choice of ciphers.
 */
#include "support/authority/pki.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509v3.h>

#include <random>
#include <vector>

#include "platform/files.h"
#include "support/authority/pem.h"

namespace kzr::testes {
namespace {

using TExtensoes = std::vector<std::pair<const char*, std::string>>;

// Reports the oldest error in OpenSSL's queue for this thread.
void Conferir(bool certo) {
    if (!certo) throw std::runtime_error(std::string("test PKI: ") + ERR_error_string(ERR_get_error(), nullptr));
}

template <class Escritor>
std::string Escrito(Escritor escrever) {
    const auto saida = Possuir(BIO_new(BIO_s_mem()), BIO_free);
    Conferir(escrever(saida.get()) > 0);
    char* dados = nullptr;
    // `dados` points into the BIO's own memory, so the text is copied out before `saida` is freed.
    const auto tamanho = BIO_get_mem_data(saida.get(), &dados);
    return {dados, static_cast<size_t>(tamanho)};
}

// Takes ownership of the key. A generator that failed hands over null, which Possuir turns into an
// exception.
std::string EmPem(EVP_PKEY* nova) {
    const auto chave = Possuir(nova, EVP_PKEY_free);
    return Escrito([&](BIO* saida) {
        return PEM_write_bio_PrivateKey(saida, chave.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
}

std::string ChaveEliptica() { return EmPem(EVP_EC_gen("P-256")); }

/// An RSA key takes a tenth of a second to make and every test is a process, so the build folder keeps them.
std::string ChaveRsa(const std::string& cnpj) {
    const auto arquivo = KZRNFE_KEYS_DIR "/" + cnpj + ".pem";
    if (ArquivoExiste(arquivo)) return LerBytes(arquivo);
    auto chave = EmPem(EVP_RSA_gen(2048));
    SalvarArquivo(chave, arquivo);
    return chave;
}

/// Without an issuer, the certificate signs itself.
TCredencial Emitir(const std::string& nome, const std::string& chavePem, const TCredencial* emissor,
                   const TExtensoes& extensoes, std::time_t vencimento = std::time(nullptr) + 3650 * kUmDia) {
    const auto chave = LerChave(chavePem);
    const auto certificado = Possuir(X509_new(), X509_free);
    X509* novo = certificado.get();
    // A certificate that signs itself is its own superior, so its subject has to be filled in
    // before the issuer's name is copied from it.
    const auto superior = emissor ? LerCertificado(emissor->Certificado) : certificado;

    X509_set_version(novo, X509_VERSION_3);
    // Adding 1 in 64 bits keeps the serial above zero without wrapping around.
    ASN1_INTEGER_set_uint64(X509_get_serialNumber(novo), std::random_device{}() + uint64_t{1});
    // Taking the earlier of the two dates keeps the start before the end in an expired certificate
    // as well: one that ended 10 days ago began 40 days ago.
    ASN1_TIME_set(X509_getm_notBefore(novo), std::min(std::time(nullptr), vencimento) - 30 * kUmDia);
    ASN1_TIME_set(X509_getm_notAfter(novo), vencimento);
    for (const auto& [campo, valor] : TExtensoes{{"C", "BR"}, {"O", "kzrnfe"}, {"CN", nome}}) {
        Conferir(X509_NAME_add_entry_by_txt(X509_get_subject_name(novo), campo, MBSTRING_UTF8,
                                            reinterpret_cast<const unsigned char*>(valor.c_str()), -1, -1, 0));
    }
    Conferir(X509_set_issuer_name(novo, X509_get_subject_name(superior.get())) && X509_set_pubkey(novo, chave.get()));

    X509V3_CTX contexto{};
    X509V3_set_ctx(&contexto, superior.get(), novo, nullptr, nullptr, 0);
    auto todas = extensoes;
    // The subject's identifier is a hash of its public key, which therefore has to be set by now;
    // the authority's comes from the issuer in `contexto`.
    todas.insert(todas.end(), {{"subjectKeyIdentifier", "hash"}, {"authorityKeyIdentifier", "keyid"}});
    for (const auto& [tipo, valor] : todas) {
        const auto extensao = Possuir(X509V3_EXT_nconf(nullptr, &contexto, tipo, valor.c_str()), X509_EXTENSION_free);
        Conferir(X509_add_ext(novo, extensao.get(), -1));
    }
    // Signing comes last, because the signature covers all that was set above.
    Conferir(X509_sign(novo, (emissor ? LerChave(emissor->Chave) : chave).get(), EVP_sha256()) > 0);

    // The chain is filled when the issuer is not a root. The intermediate's own credential thus
    // has none, while those it issues carry the intermediate; the root is left for the other side
    // to know.
    const bool sobIntermediaria = emissor && X509_self_signed(superior.get(), 0) != 1;
    return {nome, Escrito([&](BIO* saida) { return PEM_write_bio_X509(saida, novo); }), chavePem,
            sobIntermediaria ? emissor->Certificado : ""};
}

TCredencial EmitirAutoridade(const std::string& nome, const TCredencial* emissor) {
    return Emitir(nome, ChaveEliptica(), emissor,
                  {{"basicConstraints", "critical,CA:TRUE"}, {"keyUsage", "critical,keyCertSign,cRLSign"}});
}

}  // namespace

std::string TCredencial::Pkcs12(const std::string& senha, TCifraPkcs12 cifra) const {
    // RC2 is loaded in a private context, lest it hide that the library under test failed to load it.
    const auto contexto = Possuir(OSSL_LIB_CTX_new(), OSSL_LIB_CTX_free);
    // Loading a provider by hand stops OpenSSL from loading the default one by itself, so both are
    // asked for. The context is declared first and so is freed after them.
    const auto padrao = Possuir(OSSL_PROVIDER_load(contexto.get(), "default"), OSSL_PROVIDER_unload);
    const auto legado = Possuir(OSSL_PROVIDER_load(contexto.get(), "legacy"), OSSL_PROVIDER_unload);

    const bool moderna = cifra == TCifraPkcs12::Aes256;
    const int daChave = moderna ? NID_aes_256_cbc : NID_pbe_WithSHA1And3_Key_TripleDES_CBC;
    // The 40-bit RC2 applies to the certificates alone; the key beside them stays under triple
    // DES.
    const int dosCertificados = cifra == TCifraPkcs12::Rc2De40Bits ? NID_pbe_WithSHA1And40BitRC2_CBC : daChave;

    // The plus sign turns the lambda into a function pointer, without which Possuir could not
    // deduce its types.
    const auto cadeia = Possuir(
        sk_X509_new_null(), +[](STACK_OF(X509) * pilha) { sk_X509_pop_free(pilha, X509_free); });
    // The stack frees what it holds, so it gets a copy of its own.
    if (!Cadeia.empty()) sk_X509_push(cadeia.get(), X509_dup(LerCertificado(Cadeia).get()));
    // The -1 leaves out the integrity code, which is added below with a digest that matches the
    // age of the cipher.
    const auto pacote =
        Possuir(PKCS12_create_ex(senha.c_str(), nullptr, LerChave(Chave).get(), LerCertificado(Certificado).get(),
                                 cadeia.get(), daChave, dosCertificados, 0, -1, 0, contexto.get(), nullptr),
                PKCS12_free);
    Conferir(PKCS12_set_mac(pacote.get(), senha.c_str(), -1, nullptr, 0, PKCS12_DEFAULT_ITER,
                            moderna ? EVP_sha256() : EVP_sha1()));
    return Escrito([&](BIO* saida) { return i2d_PKCS12_bio(saida, pacote.get()); });
}

// The intermediate is signed with `raiz_`, which therefore has to be declared before it in the
// class.
TPki::TPki(const std::string& nome)
    : raiz_(EmitirAutoridade("AC Raiz " + nome, nullptr)), intermediaria_(EmitirAutoridade("AC " + nome, &raiz_)) {}

// `nomes` uses OpenSSL's notation, as in DNS:localhost,IP:127.0.0.1.
TCredencial TPki::Servidor(std::string_view nomes) const {
    return Emitir("Autorizador local", ChaveEliptica(), &intermediaria_,
                  {{"extendedKeyUsage", "serverAuth"}, {"subjectAltName", std::string(nomes)}});
}

// The key depends on the CNPJ alone, so certificates for the same one share it even when their
// expiry differs.
TCredencial TPki::Cliente(const TTitular& titular) const {
    // ICP-Brasil keeps a company's CNPJ under this identifier.
    return Emitir(titular.Nome + ":" + titular.Cnpj, ChaveRsa(titular.Cnpj), &intermediaria_,
                  {{"keyUsage", "critical,digitalSignature,nonRepudiation,keyEncipherment"},
                   {"extendedKeyUsage", "clientAuth,emailProtection"},
                   {"subjectAltName", "otherName:2.16.76.1.3.3;OCTETSTRING:" + titular.Cnpj}},
                  titular.Vencimento);
}

}  // namespace kzr::testes
