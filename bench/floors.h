#pragma once

#include <memory>
#include <string>

struct evp_pkey_st;

// The least that each job can cost, done with the underlying libraries alone.
namespace kzr::bench {

/// libxml2's parse.
void Analisar(const std::string& xml);

/// libxml2's parse and C14N, SHA-1, and one RSA-2048 signature with the key already loaded.
class TAssinaturaMinima {
public:
    TAssinaturaMinima();
    void operator()(const std::string& xml) const;

private:
    std::shared_ptr<evp_pkey_st> chave_;
};

/// A bare libcurl POST, on a connection that stays open.
class TPostMinimo {
public:
    TPostMinimo(const std::string& url, const std::string& acao, const std::string& corpo, const std::string& raiz,
                const std::string& pfx, const std::string& senha);
    void operator()() const;

private:
    std::shared_ptr<void> cabecalhos_;
    std::shared_ptr<void> curl_;
};

}  // namespace kzr::bench
