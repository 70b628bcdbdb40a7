/*
 * Wraps a certificate, its RSA private key and its issuers in an object that is checked once, when
 * built, and can then be shared between threads. The constructor rejects a wrong kind of key or a
 * key that does not match, and stores the name, the Base64 form and the validity limits. Being out
 * of date is not an error there; callers that need a current certificate call ExigirVigente before
 * Assinar. The remaining functions read certificate files and supply the additional roots through
 * a cache.
 */
#include "brax/crypto/certificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <ctime>

#include "brax/crypto/digest.h"
#include "brax/error.h"
#include "platform/clock.h"
#include "platform/file_cache.h"
#include "platform/format.h"
#include "platform/settings.h"

namespace kzr {
namespace {

using namespace std::chrono;

// The fields come in UTC, with years counted from 1900 and months from 0: tm_year 125 and tm_mon 0
// become January 2025. Building the date with sys_days keeps the local time zone out of it.
sys_seconds Instante(const ASN1_TIME* tempo, std::string_view nome) {
    std::tm partes{};
    if (!ASN1_TIME_to_tm(tempo, &partes)) throw EkzrBraxError(Format("A validade do certificado %s é ilegível", nome));
    return sys_days(year(partes.tm_year + 1900) / (partes.tm_mon + 1) / partes.tm_mday) + hours(partes.tm_hour) +
           minutes(partes.tm_min) + seconds(partes.tm_sec);
}

std::string ParaExibir(sys_seconds instante) { return FormatDateTime("dd/mm/yyyy hh:nn:ss", HoraLocal(instante)); }

/// OpenSSL decodes a certificate's extensions at its first verification, under a lock, and reads them unlocked from
/// then on: decoded before the certificate is shared, they cannot be read by one thread while another decodes them.
void ProntoParaCompartilhar(X509* certificado) { X509_get_extension_flags(certificado); }

TCadeia LerRaizes(const std::string& arquivo) {
    const TErrosOpenSsl erros;
    const auto pem = LerArquivoDeCertificado(arquivo);
    // The BIO reads from pem without copying it, so pem must outlive it; declared earlier, it is
    // destroyed later. The size limit on certificate files keeps the cast to int within range.
    const TPonteiro<BIO, BIO_free> entrada(Alocado(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()))));
    // An empty password, or a block that claims to be encrypted would have OpenSSL ask for one on the terminal.
    char senha[] = "";
    TCadeia raizes;
    while (auto* raiz = PEM_read_bio_X509(entrada.get(), nullptr, nullptr, senha)) {
        ProntoParaCompartilhar(raiz);
        raizes.emplace_back(raiz);
    }
    // Thanks to this, a list that is returned has at least one root.
    if (raizes.empty()) {
        throw EkzrBraxError(Format("O arquivo de raízes %s não contém certificados em formato PEM", arquivo));
    }
    return raizes;
}

}  // namespace

TCertificado::TCertificado(std::string_view nome, TChavePrivada chave, TX509 titular, TCadeia emissores, bool emToken)
    : Chave(std::move(chave)), Titular(std::move(titular)), Emissores(std::move(emissores)), EmToken(emToken) {
    const TErrosOpenSsl erros;
    // Set before the checks because their messages quote it. The members are used from here on, as
    // the parameters have been moved from. The view over the temporary common name lasts until the
    // assignment has copied it.
    Nome = nome.empty() ? NomeComum(Titular.get()) : nome;
    if (EVP_PKEY_get_base_id(Chave.get()) != EVP_PKEY_RSA) {
        throw EkzrBraxError(Format("A chave do certificado %s não é RSA, como a NF-e exige", Nome));
    }
    ProntoParaCompartilhar(Titular.get());
    for (const auto& emissor : Emissores) ProntoParaCompartilhar(emissor.get());
    if (!X509_check_private_key(Titular.get(), Chave.get())) {
        throw EkzrBraxError(Format("A chave privada não pertence ao certificado %s", Nome));
    }
    Base64 = CodificarBase64(ParaDer(i2d_X509, Titular.get()));
    Inicio = Instante(X509_get0_notBefore(Titular.get()), Nome);
    Vencimento = Instante(X509_get0_notAfter(Titular.get()), Nome);
}

// Both limits are inclusive. The clock is cut to whole seconds, so a certificate that ends at
// 23:59:59 still passes half a second after that.
void TCertificado::ExigirVigente() const {
    const auto agora = floor<seconds>(system_clock::now());
    if (agora > Vencimento) {
        throw EkzrBraxError(Format("O certificado %s está vencido desde %s", Nome, ParaExibir(Vencimento)));
    }
    if (agora < Inicio) {
        throw EkzrBraxError(Format("O certificado %s só é válido a partir de %s", Nome, ParaExibir(Inicio)));
    }
}

// Returns the raw RSA signature over the SHA-1 digest of the bytes, not Base64.
std::string TCertificado::Assinar(std::string_view bytes) const {
    const TErrosOpenSsl erros;
    const TPonteiro<EVP_MD_CTX, EVP_MD_CTX_free> contexto(Alocado(EVP_MD_CTX_new()));
    // Sized for the largest signature the key can give, 256 bytes for a 2048-bit key. OpenSSL
    // reads tamanho as the room available and writes back the length used, to which the string is
    // cut.
    std::string assinatura(EVP_PKEY_get_size(Chave.get()), '\0');
    size_t tamanho = assinatura.size();
    // Otherwise OpenSSL works on a copy of the context, in case there were more to sign.
    EVP_MD_CTX_set_flags(contexto.get(), EVP_MD_CTX_FLAG_FINALISE);
    if (EVP_DigestSignInit(contexto.get(), nullptr, EVP_sha1(), nullptr, Chave.get()) != 1 ||
        EVP_DigestSign(contexto.get(), reinterpret_cast<unsigned char*>(assinatura.data()), &tamanho,
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1) {
        throw EkzrBraxError(Format("Não foi possível assinar com o certificado %s: %s", Nome, erros.Motivo()));
    }
    assinatura.resize(tamanho);
    return assinatura;
}

std::string NomeComum(const X509* certificado) {
    const auto* sujeito = X509_get_subject_name(certificado);
    // Without a common name the index is -1, for which OpenSSL returns a null entry, and the
    // fallback name applies.
    const auto* campo = X509_NAME_get_entry(sujeito, X509_NAME_get_index_by_NID(sujeito, NID_commonName, -1));
    unsigned char* texto = nullptr;
    const int tamanho = campo ? ASN1_STRING_to_UTF8(&texto, X509_NAME_ENTRY_get_data(campo)) : 0;
    std::string nome = tamanho > 0 ? std::string(texto, texto + tamanho) : "(sem nome)";
    // OpenSSL allocated this buffer, so it must free it; a null pointer is accepted.
    OPENSSL_free(texto);
    return nome;
}

// The offset is asked for the given instant rather than for now. With an offset of -3 hours, 15:00
// UTC becomes 12:00.
TDataHora HoraLocal(sys_seconds instante) { return TDataHora(instante.time_since_epoch() + so::Fuso(instante)); }

std::string LerArquivoDeCertificado(const std::string& arquivo) {
    constexpr uint64_t kTamanhoMaximo = 16 << 20;
    // Tested before reading, so that a wrong path to a huge file does not fill memory. The limit
    // is 16,777,216 bytes, and a file of exactly that size passes.
    if (EstadoDoArquivo(arquivo).tamanho > kTamanhoMaximo) {
        throw EkzrBraxError(Format("O arquivo %s é grande demais para ser de certificados", arquivo));
    }
    // Callers are promised EkzrBraxError, so a read failure is raised again as one, with its
    // message kept.
    try {
        return LerBytes(arquivo);
    } catch (const EInOutError& erro) {
        throw EkzrBraxError(erro.what());
    }
}

// Null means that no roots file is configured, which is distinct from a file without certificates:
// that raises.
std::shared_ptr<const TCadeia> RaizesAdicionais() {
    const auto arquivo = ajustes::ArquivoDeRaizes();
    if (arquivo.empty()) return nullptr;
    return CacheSobreOpenSsl<TCadeia, 4>().Obter(arquivo, [&](TDependencias& dependencias) {
        dependencias.Adicionar(arquivo);
        return LerRaizes(arquivo);
    });
}

}  // namespace kzr
