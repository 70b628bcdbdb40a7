#pragma once

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/file_cache.h"

namespace kzr {

template <auto Liberar>
struct TLiberador {
    void operator()(auto* objeto) const { Liberar(objeto); }
};

/// Owns an object of a C library.
template <class Objeto, auto Liberar>
using TPonteiro = std::unique_ptr<Objeto, TLiberador<Liberar>>;

/// What a C function gave that fails only for want of memory.
template <class Objeto>
Objeto* Alocado(Objeto* objeto) {
    if (!objeto) throw std::bad_alloc();
    return objeto;
}

using TX509 = TPonteiro<X509, X509_free>;
using TCadeia = std::vector<TX509>;
using TChavePrivada = TPonteiro<EVP_PKEY, EVP_PKEY_free>;

/// An object as one of OpenSSL's i2d functions encodes it; empty when it cannot.
template <class Objeto>
std::string ParaDer(int (*codificar)(const Objeto*, unsigned char**), const Objeto* objeto) {
    std::string der(std::max(codificar(objeto, nullptr), 0), '\0');
    auto* destino = reinterpret_cast<unsigned char*>(der.data());
    if (!der.empty()) codificar(objeto, &destino);
    return der;
}

/// The cache of one kind of OpenSSL objects. Made after OpenSSL has started, it is destroyed before OpenSSL stops.
template <class Valor, size_t kCapacidade>
TCacheDeArquivos<Valor>& CacheSobreOpenSsl() {
    static TCacheDeArquivos<Valor> cache((OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr), kCapacidade));
    return cache;
}

/// Takes off the thread's error queue, which the host shares, what OpenSSL puts there while it lives.
class TErrosOpenSsl {
public:
    TErrosOpenSsl() { ERR_set_mark(); }
    ~TErrosOpenSsl() { ERR_pop_to_mark(); }
    TErrosOpenSsl(const TErrosOpenSsl&) = delete;
    TErrosOpenSsl& operator=(const TErrosOpenSsl&) = delete;

    /// The reason of the latest failure: OpenSSL's, or the one that a callback of ours left.
    std::string Motivo() const {
        const char* nosso = nullptr;
        const auto erro = ERR_peek_last_error_data(&nosso, nullptr);
        const char* motivo = ERR_GET_LIB(erro) == ERR_LIB_USER ? nosso : ERR_reason_error_string(erro);
        return motivo ? motivo : "motivo desconhecido";
    }
};

}  // namespace kzr
