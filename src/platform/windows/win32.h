#pragma once

#include <windows.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

// What the files of this folder share. Only the wide-character calls are used, so the code page never matters.
namespace kzr::so {

std::wstring Largo(std::string_view texto);
/// Names on Windows need not be valid UTF-16: a surrogate without its pair becomes U+FFFD.
std::string Estreito(std::wstring_view texto);

FILETIME ParaFileTime(std::chrono::sys_seconds instante);
/// A time before 1970, which is how a file system says that it keeps none, gives the clock's zero.
std::chrono::system_clock::time_point DeFileTime(FILETIME instante);

/// The system's own words for an error code, with the code.
std::string Motivo(DWORD erro = GetLastError());

/// Owns a handle or a block of the system's, with the call that releases it.
template <class Tipo, class Liberar>
auto Possuir(Tipo* recurso, Liberar liberar) {
    return std::unique_ptr<Tipo, Liberar>(recurso, liberar);
}

/// Many calls take as writable even what they only read.
inline BYTE* Bytes(const void* dados) { return static_cast<BYTE*>(const_cast<void*>(dados)); }

/// Starts COM while it lives. A thread on which the host has started it stays as it is.
class TUsoDoCom {
public:
    TUsoDoCom() = default;
    ~TUsoDoCom() {
        if (iniciado_) CoUninitialize();
    }
    TUsoDoCom(const TUsoDoCom&) = delete;
    TUsoDoCom& operator=(const TUsoDoCom&) = delete;

private:
    bool iniciado_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
};

/// The text from a call that takes a buffer with its size, and answers a size that does not fit when it needs more.
template <class Chamada>
std::wstring ObterTexto(Chamada chamada) {
    std::wstring texto(MAX_PATH, L'\0');
    DWORD tamanho = 0;
    while ((tamanho = chamada(texto.data(), static_cast<DWORD>(texto.size()))) >= texto.size()) {
        texto.resize(2 * tamanho);
    }
    texto.resize(tamanho);
    return texto;
}

}  // namespace kzr::so
