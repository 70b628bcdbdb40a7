/*
 * Turns PEM text into OpenSSL certificates and private keys that free themselves; text without one
 * makes Possuir throw, so callers get no null.
 */
#pragma once

#include <openssl/pem.h>

#include <string>

#include "support/authority/handle.h"

namespace kzr::testes {

inline std::shared_ptr<X509> LerCertificado(const std::string& pem) {
    // The BIO reads the string in place, so `pem` has to outlive it.
    const auto entrada = Possuir(BIO_new_mem_buf(pem.c_str(), -1), BIO_free);
    return Possuir(PEM_read_bio_X509(entrada.get(), nullptr, nullptr, nullptr), X509_free);
}

inline std::shared_ptr<EVP_PKEY> LerChave(const std::string& pem) {
    const auto entrada = Possuir(BIO_new_mem_buf(pem.c_str(), -1), BIO_free);
    return Possuir(PEM_read_bio_PrivateKey(entrada.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
}

}  // namespace kzr::testes
