#pragma once

#include <windows.h>

#include <string>

// What a user would have set up in Windows. Each run under Wine starts from a fresh one.
namespace kzr::testes {

/// Imports a PKCS#12 file, its key not exportable, into CERT_SYSTEM_STORE_CURRENT_USER or _LOCAL_MACHINE.
void ImportarCertificado(const std::string& pkcs12, const wchar_t* senha, DWORD repositorio);
void ConfiarNaRaiz(const std::string& pem);
/// A PostScript printer whose jobs go to a file.
void InstalarImpressora(std::wstring nome, std::wstring descricaoPpd, std::wstring arquivo);

}  // namespace kzr::testes
