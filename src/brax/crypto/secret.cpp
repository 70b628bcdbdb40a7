// TkzrGovUtils::CifrarTexto and DecifrarTexto: AES-256-GCM under a random key that only the current user can read.

#include <openssl/evp.h>

#include "brax/crypto/digest.h"
#include "brax/crypto/openssl.h"
#include "brax/gov_utils.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr std::string_view kPrefixo = "cifrado:";
constexpr int kTamanhoChave = 32;
constexpr int kTamanhoNonce = 12;
constexpr int kTamanhoSelo = 16;

unsigned char* Bytes(std::string& texto) { return reinterpret_cast<unsigned char*>(texto.data()); }

std::string ArquivoDaChave() { return JuntarCaminho(so::DiretorioDeConfiguracao(), "kzrnfe/chave"); }

/// Ciphers or deciphers `dados` in place, writing or checking `selo`.
bool Transformar(bool cifrar, std::string nonce, std::string& dados, std::string& selo) {
    // Read anew for each text; a key of any length but 32 bytes makes the call fail.
    auto chave = LerBytes(ArquivoDaChave());
    const TPonteiro<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> dono(EVP_CIPHER_CTX_new());
    auto* cifra = dono.get();
    int escritos = 0;
    // The order matters: when deciphering, the seal has to be set before EVP_CipherFinal_ex, which
    // checks it; when ciphering, it exists only after that call. GCM output is as long as its
    // input, so one buffer serves for both. On false, `dados` may already be changed and must not
    // be used.
    return cifra && chave.size() == kTamanhoChave &&
           EVP_CipherInit_ex(cifra, EVP_aes_256_gcm(), nullptr, Bytes(chave), Bytes(nonce), cifrar) &&
           EVP_CipherUpdate(cifra, Bytes(dados), &escritos, Bytes(dados), static_cast<int>(dados.size())) &&
           (cifrar || EVP_CIPHER_CTX_ctrl(cifra, EVP_CTRL_GCM_SET_TAG, kTamanhoSelo, selo.data())) &&
           EVP_CipherFinal_ex(cifra, Bytes(dados) + escritos, &escritos) &&
           (!cifrar || EVP_CIPHER_CTX_ctrl(cifra, EVP_CTRL_GCM_GET_TAG, kTamanhoSelo, selo.data()));
}

}  // namespace

std::string TkzrGovUtils::CifrarTexto(std::string_view texto) {
    // Stays empty and makes no key; DecifrarTexto returns it unchanged, as it has no prefix.
    if (texto.empty()) return {};
    const auto arquivo = ArquivoDaChave();
    {
        // Covers the check and the write together: otherwise two callers could both find no key,
        // and the later one would replace a key already in use.
        const TTravaDeArquivo trava(arquivo + ".lock");
        if (!ArquivoExiste(arquivo)) SalvarArquivo(BytesAleatorios(kTamanhoChave), arquivo, {.privado = true});
    }
    // Fresh for each text, since GCM breaks down when a nonce is repeated under the same key.
    const auto nonce = BytesAleatorios(kTamanhoNonce);
    std::string dados(texto);
    std::string selo(kTamanhoSelo, '\0');
    if (!Transformar(true, nonce, dados, selo)) {
        throw EkzrBraxError(Format("Não foi possível cifrar o texto com a chave %s", arquivo));
    }
    // A text of 5 bytes gives 12 + 16 + 5 = 33 bytes, hence 44 characters of Base64 after the
    // prefix.
    return Concatenar(kPrefixo, CodificarBase64(nonce + selo + dados));
}

std::string TkzrGovUtils::DecifrarTexto(std::string_view cifrado) {
    if (!cifrado.starts_with(kPrefixo)) return std::string(cifrado);
    const auto bytes = DecodificarBase64(cifrado.substr(kPrefixo.size()));
    // CifrarTexto never ciphers an empty text, so what it made has at least 29 bytes.
    if (bytes.size() > kTamanhoNonce + kTamanhoSelo) {
        auto selo = bytes.substr(kTamanhoNonce, kTamanhoSelo);
        auto dados = bytes.substr(kTamanhoNonce + kTamanhoSelo);
        if (Transformar(false, bytes.substr(0, kTamanhoNonce), dados, selo)) return dados;
    }
    throw EkzrBraxError(Format("O texto cifrado foi alterado ou não pertence à chave %s", ArquivoDaChave()));
}

}  // namespace kzr
