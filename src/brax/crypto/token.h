#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "brax/crypto/certificate.h"

namespace kzr {

/// A certificate for one signature or one request. One that lies in a token is nobody else's meanwhile.
struct TCertificadoEmUso {
    std::unique_lock<std::mutex> Vez;
    std::shared_ptr<const TCertificado> Certificado;

    const TCertificado* operator->() const { return Certificado.get(); }
};

/// Access to smart cards and other PKCS#11 tokens. A login holds for the whole process, whatever PIN comes later, so
/// only one certificate is open at a time; it is closed when another is asked for, or when the last of these ends.
class TAcessoAoToken {
public:
    TAcessoAoToken();
    ~TAcessoAoToken();
    TAcessoAoToken(const TAcessoAoToken&) = delete;
    TAcessoAoToken& operator=(const TAcessoAoToken&) = delete;

    /// `uri` is a "pkcs11:" URI, whose "module-path" may name the token's driver.
    TCertificadoEmUso Abrir(std::string_view uri, const std::string& pin) const;
};

}  // namespace kzr
