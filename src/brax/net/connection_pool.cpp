#include "brax/net/connection_pool.h"

#include <algorithm>
#include <list>
#include <mutex>

#include "brax/error.h"
#include "platform/system.h"

namespace kzr {
namespace {

constexpr size_t kMaximoDeOciosas = 16;

/// Also stands for our use of libcurl, which counts its users: the host's own use outlasts ours.
class TConexoesOciosas {
public:
    TConexoesOciosas() {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw EkzrBraxError("Não foi possível iniciar a libcurl");
    }

    ~TConexoesOciosas() {
        AbandonarAsHerdadas();
        ociosas_.clear();
        curl_global_cleanup();
    }

    TCurl Tomar(const TCanal& canal) {
        const std::lock_guard trava(mutex_);
        AbandonarAsHerdadas();
        const auto achada = std::ranges::find(ociosas_, canal, &TOciosa::canal);
        if (achada == ociosas_.end()) return nullptr;
        auto curl = std::move(achada->curl);
        ociosas_.erase(achada);
        return curl;
    }

    void Devolver(TCanal canal, TCurl curl) {
        std::list<TOciosa> excedente;  // closed once the lock is released
        const std::lock_guard trava(mutex_);
        ociosas_.push_front({std::move(canal), std::move(curl)});
        if (ociosas_.size() > kMaximoDeOciosas) excedente.splice(excedente.end(), ociosas_, std::prev(ociosas_.end()));
    }

private:
    struct TOciosa {
        TCanal canal;
        TCurl curl;
    };

    /// After a fork the sockets are still the parent's: using one, or even closing it politely, would break its
    /// session.
    void AbandonarAsHerdadas() {
        if (processo_ == IdDoProcesso()) return;
        for (auto& ociosa : ociosas_) static_cast<void>(ociosa.curl.release());
        ociosas_.clear();
        processo_ = IdDoProcesso();
    }

    std::mutex mutex_;
    std::list<TOciosa> ociosas_;
    uint32_t processo_ = IdDoProcesso();
};

TConexoesOciosas& Ociosas() {
    static TConexoesOciosas ociosas;
    return ociosas;
}

/// Whether the server has closed the connection, or said anything, since its last answer. libcurl's own check takes
/// TLS's goodbye for a sign of life, and counts on sending the request again.
bool ServidorSeManifestou(CURL* curl) {
    curl_socket_t soquete = CURL_SOCKET_BAD;
    curl_easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &soquete);
    if (soquete == CURL_SOCKET_BAD) return false;
    const TPonteiro<BIO, BIO_free> leitor(Alocado(BIO_new_socket(static_cast<int>(soquete), BIO_NOCLOSE)));
    char byte = 0;
    return BIO_read(leitor.get(), &byte, 1) >= 0 || !BIO_should_retry(leitor.get());
}

}  // namespace

TCurl TomarConexao(const TCanal& canal) {
    auto curl = Ociosas().Tomar(canal);
    return curl && !ServidorSeManifestou(curl.get()) ? std::move(curl) : TCurl(Alocado(curl_easy_init()));
}

void DevolverConexao(TCanal canal, TCurl curl) {
    curl_easy_reset(curl.get());
    Ociosas().Devolver(std::move(canal), std::move(curl));
}

}  // namespace kzr
