#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// What a user would have set up in Windows. Each run under Wine starts from a fresh one.
namespace kzr::testes {

/// Imports a PKCS#12 file, its key not exportable, into CERT_SYSTEM_STORE_CURRENT_USER or _LOCAL_MACHINE.
void ImportarCertificado(std::string_view pkcs12, const wchar_t* senha, DWORD repositorio);
void ConfiarNaRaiz(const std::string& pem);
/// A PostScript printer whose jobs go to a file.
void InstalarImpressora(std::string_view nome, std::string_view ppd, std::string_view arquivo);
/// Makes a command the program that opens the files of an extension.
void Associar(std::string_view extensao, std::string_view comando);

}  // namespace kzr::testes
