// A host that uses libxml2, OpenSSL and libcurl itself, and loads and unloads the library between its own uses.
// Arguments: the library, an INI file, a file with an unsigned invoice, one with an authorised invoice, and the number
// of cycles. It calls the library from a thread that ends before the unload, as a host's worker does, and writes what
// went wrong.

#include <curl/curl.h>
#include <dirent.h>
#include <dlfcn.h>
#include <libxml/parser.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/encoding.h"

namespace {

using TTexto = char16_t* (*)(const char16_t*, const char16_t*, int32_t);
using TStatus = char16_t* (*)(const char16_t*, int32_t);
using TLiberar = void (*)(char16_t*);
using TErro = char16_t* (*)();
using TExcecoes = void (*)(int32_t);
using TExportar = void (*)(const char16_t*, const char16_t*, const char16_t*, int32_t, const char16_t*,
                           const char16_t*);

int errosDoHospede = 0;

void ContarErro(void*, xmlError*) { ++errosDoHospede; }

size_t Descartar(char*, size_t tamanho, size_t quantos, void*) { return tamanho * quantos; }

/// Whether the host's own libxml2, OpenSSL and libcurl still work as it set them up.
std::string UsarOsProprios(const std::string& arquivo) {
    const int antes = errosDoHospede;
    xmlDocPtr documento = xmlReadMemory("<a><b/></a", 10, "", nullptr, XML_PARSE_NONET);
    if (documento) return "libxml2 read a broken document";
    if (errosDoHospede == antes) return "libxml2 no longer reports to the host's own error handler";
    documento = xmlReadMemory("<a><b/></a>", 11, "", nullptr, XML_PARSE_NONET);
    if (!documento) return "libxml2 cannot read a document";
    xmlFreeDoc(documento);
    // A file is opened through the loader of external entities, which the library may have had in its place.
    documento = xmlReadFile(arquivo.c_str(), nullptr, XML_PARSE_NONET);
    if (!documento) return "libxml2 cannot read a file";
    xmlFreeDoc(documento);

    unsigned char resumo[EVP_MAX_MD_SIZE];
    unsigned tamanho = 0;
    if (!EVP_Digest("abc", 3, resumo, &tamanho, EVP_sha256(), nullptr) || tamanho != 32 || resumo[0] != 0xba) {
        return "OpenSSL cannot hash";
    }
    SSL_CTX* contexto = SSL_CTX_new(TLS_client_method());
    if (!contexto) return "OpenSSL cannot make a TLS context";
    SSL_CTX_free(contexto);

    CURL* curl = curl_easy_init();
    if (!curl) return "libcurl cannot make a handle";
    curl_easy_setopt(curl, CURLOPT_URL, ("file://" + arquivo).c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Descartar);
    const auto resultado = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (resultado != CURLE_OK) return std::string("libcurl cannot read a file: ") + curl_easy_strerror(resultado);
    return {};
}

int DescritoresAbertos() {
    int abertos = 0;
    DIR* pasta = opendir("/proc/self/fd");
    while (readdir(pasta)) ++abertos;
    closedir(pasta);
    return abertos;
}

template <class Funcao>
Funcao Simbolo(void* biblioteca, const char* nome) {
    return reinterpret_cast<Funcao>(dlsym(biblioteca, nome));
}

/// One load, three calls on a thread of their own, and the unload; what went wrong, or nothing.
std::string Ciclo(const char* caminho, const std::u16string& ini, const std::u16string& nota,
                  const std::u16string& autorizada) {
    void* biblioteca = dlopen(caminho, RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca) return std::string("dlopen: ") + dlerror();
    const auto assinar = Simbolo<TTexto>(biblioteca, "AssinarNota");
    const auto status = Simbolo<TStatus>(biblioteca, "StatusDoServico");
    const auto liberar = Simbolo<TLiberar>(biblioteca, "kzrLiberarTexto");
    const auto ultimoErro = Simbolo<TErro>(biblioteca, "GetUltimoErro");
    const auto excecoes = Simbolo<TExcecoes>(biblioteca, "kzrUsarExcecoes");
    const auto exportar = Simbolo<TExportar>(biblioteca, "ExportarDanfe");
    if (!assinar || !status || !liberar || !ultimoErro || !excecoes || !exportar) return "a symbol is missing";

    std::string falha;
    std::thread([&] {
        excecoes(0);
        const auto resultado = [&](char16_t* texto, const char* esperado) {
            const auto utf8 = texto ? kzr::DeUtf16(texto) : "";
            liberar(texto);
            if (!falha.empty() || utf8.find(esperado) != std::string::npos) return;
            char16_t* erro = ultimoErro();
            falha = "the call gave " + utf8.substr(0, 200) + (erro ? kzr::DeUtf16(erro) : "");
            liberar(erro);
        };
        resultado(assinar(nota.c_str(), ini.c_str(), 1), "<SignatureValue>");
        resultado(status(ini.c_str(), 1), "<cStat>107</cStat>");
        // Beside the INI file, which lies in the test's own folder.
        const auto pdf = kzr::DeUtf16(ini).substr(0, kzr::DeUtf16(ini).rfind('/') + 1) + "danfe.pdf";
        std::remove(pdf.c_str());
        exportar(nullptr, autorizada.c_str(), nullptr, 1, ini.c_str(), kzr::ParaUtf16(pdf).c_str());
        std::ifstream exportado(pdf);
        std::string inicio(5, '\0');
        if (falha.empty() && (!exportado.read(inicio.data(), 5) || inicio != "%PDF-")) {
            char16_t* erro = ultimoErro();
            falha = "no DANFE was exported: " + (erro ? kzr::DeUtf16(erro) : "");
            liberar(erro);
        }
    }).join();
    if (dlclose(biblioteca) != 0) return std::string("dlclose: ") + dlerror();
    if (falha.empty() && dlopen(caminho, RTLD_NOW | RTLD_NOLOAD)) falha = "the library stayed loaded";
    return falha;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) return 2;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    xmlSetStructuredErrorFunc(nullptr, ContarErro);
    std::ifstream entrada(argv[3]);
    std::stringstream nota;
    nota << entrada.rdbuf();
    const auto ini = kzr::ParaUtf16(argv[2]);
    const auto invoice = kzr::ParaUtf16(nota.str());
    const auto autorizada = kzr::ParaUtf16(argv[4]);
    const int ciclos = std::stoi(argv[5]);

    int descritores = 0;
    for (int ciclo = 1; ciclo <= ciclos; ++ciclo) {
        auto falha = Ciclo(argv[1], ini, invoice, autorizada);
        if (falha.empty()) falha = UsarOsProprios(argv[3]);
        if (!falha.empty()) {
            std::cout << "cycle " << ciclo << ": " << falha << std::endl;
            return 1;
        }
        // The first cycles open what the host keeps open for good, such as the random device.
        if (ciclo == 3) descritores = DescritoresAbertos();
    }
    if (DescritoresAbertos() != descritores) {
        std::cout << "open files went from " << descritores << " to " << DescritoresAbertos() << std::endl;
        return 1;
    }
    curl_global_cleanup();
    std::cout << ciclos << " cycles" << std::endl;
    return 0;
}
