/*
 * Wraps OpenSSL's digests, random generator and Base64 coder in functions that take and return
 * byte strings. The two digests share one helper, and a failure reported there, by the generator
 * or in decoding becomes an `EkzrBraxError`. No state is kept between calls.
 */
#include "brax/crypto/digest.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "brax/error.h"
#include "platform/text.h"

namespace kzr {

namespace {

std::string Resumo(std::string_view bytes, const EVP_MD* algoritmo, std::string_view nome) {
    unsigned char resumo[EVP_MAX_MD_SIZE];
    unsigned tamanho = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), resumo, &tamanho, algoritmo, nullptr)) {
        throw EkzrBraxError(Concatenar("Não foi possível calcular o ", nome));
    }
    return {resumo, resumo + tamanho};
}

}  // namespace

std::string Sha1(std::string_view bytes) { return Resumo(bytes, EVP_sha1(), "SHA-1"); }

std::string Sha256(std::string_view bytes) { return Resumo(bytes, EVP_sha256(), "SHA-256"); }

std::string BytesAleatorios(int quantos) {
    std::string bytes(quantos, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), quantos) != 1) {
        throw EkzrBraxError("Não foi possível obter números aleatórios");
    }
    return bytes;
}

std::string CodificarBase64(std::string_view bytes) {
    // Each group of up to three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8. The
    // NUL that EVP_EncodeBlock adds falls on the string's own terminator.
    std::string texto((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(texto.data()),
                    reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    return texto;
}

std::string DecodificarBase64(std::string_view texto) {
    std::string limpo(texto);
    std::erase_if(limpo, EhBranco);
    // EVP_DecodeBlock counts padding as zero bytes, which have to come off the end: "TQ==" decodes
    // to 3 bytes, of which 1 is real.
    const size_t enchimento = limpo.ends_with("==") ? 2 : limpo.ends_with('=') ? 1 : 0;
    std::string bytes(limpo.size(), '\0');
    const int tamanho =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(limpo.data()), static_cast<int>(limpo.size()));
    // A failure gives -1; an empty text gives 0 and passes as no bytes.
    if (tamanho < static_cast<int>(enchimento)) throw EkzrBraxError("O texto não está em Base64");
    bytes.resize(tamanho - enchimento);
    return bytes;
}

}  // namespace kzr
