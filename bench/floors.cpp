/*
 * Does the bare library work that the bench's timings are compared with: a parse, a parse with
 * canonical form and signature, and an HTTP POST. Key generation and the set-up of the curl handle
 * happen once, in the constructors, so a call pays only for the work that repeats. A failure
 * throws, so it cannot pass for a fast run.
 */
#include "floors.h"

#include <curl/curl.h>
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <stdexcept>

namespace kzr::bench {
namespace {

auto Documento(const std::string& xml) {
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> documento(
        xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, 0), xmlFreeDoc);
    if (!documento) throw std::runtime_error("the floor's document is not well-formed");
    return documento;
}

// Returning the full count tells libcurl that the data was taken; a smaller number would abort the
// transfer.
size_t Descartar(char*, size_t, size_t bytes, void*) { return bytes; }

}  // namespace

void Analisar(const std::string& xml) { Documento(xml); }

TAssinaturaMinima::TAssinaturaMinima() : chave_(EVP_RSA_gen(2048), EVP_PKEY_free) {}

void TAssinaturaMinima::operator()(const std::string& xml) const {
    xmlChar* canonico = nullptr;
    // The temporary document lives until the end of this statement, so it outlasts the dump.
    const int tamanho = xmlC14NDocDumpMemory(Documento(xml).get(), nullptr, XML_C14N_1_0, nullptr, 0, &canonico);
    const std::unique_ptr<xmlChar, xmlFreeFunc> dono(canonico, xmlFree);
    // Each call has its own context, so threads share nothing but the key.
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> contexto(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // An RSA-2048 signature takes 2048 / 8 = 256 bytes.
    unsigned char assinatura[256];
    size_t bytes = sizeof assinatura;
    if (tamanho < 0 || EVP_DigestSignInit(contexto.get(), nullptr, EVP_sha1(), nullptr, chave_.get()) != 1 ||
        EVP_DigestSign(contexto.get(), assinatura, &bytes, canonico, tamanho) != 1) {
        throw std::runtime_error("the floor's signature failed");
    }
}

TPostMinimo::TPostMinimo(const std::string& url, const std::string& acao, const std::string& corpo,
                         const std::string& raiz, const std::string& pfx, const std::string& senha)
    : cabecalhos_(curl_slist_append(
                      nullptr, ("Content-Type: application/soap+xml; charset=utf-8; action=\"" + acao + '"').c_str()),
                  curl_slist_free_all),
      curl_(curl_easy_init(), curl_easy_cleanup) {
    CURL* curl = curl_.get();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // An empty proxy also overrides the proxy environment variables.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    // libcurl keeps a pointer to this list instead of a copy. cabecalhos_ is declared before
    // curl_, so it is freed after the handle.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cabecalhos_.get());
    curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, corpo.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, raiz.c_str());
    curl_easy_setopt(curl, CURLOPT_SSLCERTTYPE, "P12");
    curl_easy_setopt(curl, CURLOPT_SSLCERT, pfx.c_str());
    curl_easy_setopt(curl, CURLOPT_KEYPASSWD, senha.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Descartar);
    // Turns an HTTP status of 400 or more into an error of curl_easy_perform.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
}

void TPostMinimo::operator()() const {
    if (const auto erro = curl_easy_perform(curl_.get())) throw std::runtime_error(curl_easy_strerror(erro));
}

}  // namespace kzr::bench
