/*
 * Prepares Windows for the host tests: certificates with their keys, a trusted root, a printer and
 * file associations. Certificates are read into a temporary store or context and then copied to a
 * system store, and a holder's key is moved to its own container before that copy. Nearly every
 * system call goes through one check that throws on failure, so a half-made setup stops the test.
 */
#include "machine.h"

#include <stdexcept>

#include "platform/files.h"
#include "platform/windows/win32.h"

namespace kzr::testes {
namespace {

// Returns the result when it is not zero or null, so that a call can be checked and its handle
// used in one expression.
template <class Resultado>
Resultado Exigir(Resultado resultado, const char* acao) {
    if (!resultado) throw std::runtime_error(std::string(acao) + " failed with " + std::to_string(GetLastError()));
    return resultado;
}

void Guardar(const CERT_CONTEXT* certificado, DWORD repositorio, const wchar_t* nome) {
    HCERTSTORE destino = Exigir(CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, repositorio, nome), "CertOpenStore");
    // Importing the same certificate again replaces the stored one instead of failing.
    Exigir(CertAddCertificateContextToStore(destino, certificado, CERT_STORE_ADD_REPLACE_EXISTING, nullptr), "CertAdd");
    CertCloseStore(destino, 0);
}

/// Wine imports every key over the last, into a provider without SHA-256; this gives one a container of its own.
void MoverChave(const CERT_CONTEXT* certificado) {
    HCRYPTPROV provedor = 0;
    HCRYPTKEY chave = 0;
    DWORD uso = 0;
    BYTE exportada[4096];
    DWORD tamanho = sizeof exportada;
    // The key can leave its first container only because the PKCS#12 was imported as exportable.
    // The chain stops at the first call that fails.
    Exigir(CryptAcquireCertificatePrivateKey(certificado, 0, nullptr, &provedor, &uso, nullptr) &&
               CryptGetUserKey(provedor, AT_KEYEXCHANGE, &chave) &&
               CryptExportKey(chave, 0, PRIVATEKEYBLOB, 0, exportada, &tamanho) && CryptDestroyKey(chave) &&
               CryptReleaseContext(provedor, 0),
           "exporting the key");

    auto nome = so::Largo(NomeUnico());
    wchar_t comSha256[] = MS_ENH_RSA_AES_PROV_W;
    const CRYPT_KEY_PROV_INFO lugar{nome.data(), comSha256, PROV_RSA_AES, 0, 0, nullptr, AT_KEYEXCHANGE};
    // CRYPT_NEWKEYSET creates the container, which is why its name has to be new. Flag 0 on the
    // import makes the moved key not exportable, and the property then points the certificate at
    // its new place.
    Exigir(CryptAcquireContextW(&provedor, nome.c_str(), comSha256, PROV_RSA_AES, CRYPT_NEWKEYSET) &&
               CryptImportKey(provedor, exportada, tamanho, 0, 0, &chave) && CryptDestroyKey(chave) &&
               CryptReleaseContext(provedor, 0) &&
               CertSetCertificateContextProperty(certificado, CERT_KEY_PROV_INFO_PROP_ID, 0, &lugar),
           "importing the key");
}

}  // namespace

void ImportarCertificado(std::string_view pkcs12, const wchar_t* senha, DWORD repositorio) {
    CRYPT_DATA_BLOB bytes{pkcs12.size(), so::Bytes(pkcs12.data())};
    HCERTSTORE lidos = Exigir(PFXImportCertStore(&bytes, senha, CRYPT_EXPORTABLE), "PFXImportCertStore");
    // The enumeration frees the context passed to it and returns null at the end, so the loop
    // releases nothing itself.
    for (const CERT_CONTEXT* atual = nullptr; (atual = CertEnumCertificatesInStore(lidos, atual));) {
        const auto& dados = *atual->pCertInfo;
        // The presence of basic constraints marks an issuer, whatever the extension says, so a
        // holder's certificate must come without it to reach MY with its key.
        const bool emissor = CertFindExtension(szOID_BASIC_CONSTRAINTS2, dados.cExtension, dados.rgExtension);
        // This comes before Guardar because the copy in the system store takes over the property
        // that names the key's container.
        if (!emissor) MoverChave(atual);
        Guardar(atual, repositorio, emissor ? L"CA" : L"MY");
    }
    CertCloseStore(lidos, 0);
}

void ConfiarNaRaiz(const std::string& pem) {
    // Bounds the decoded certificate: a larger one makes the conversion fail, and Exigir throws.
    BYTE der[4096];
    DWORD tamanho = sizeof der;
    Exigir(CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, der, &tamanho, nullptr, nullptr), "PEM");
    const auto* raiz = Exigir(CertCreateCertificateContext(X509_ASN_ENCODING, der, tamanho), "CertCreate");
    Guardar(raiz, CERT_SYSTEM_STORE_CURRENT_USER, L"ROOT");
    CertFreeCertificateContext(raiz);
}

void InstalarImpressora(std::string_view nome, std::string_view ppd, std::string_view arquivo) {
    auto titulo = so::Largo(nome);
    auto descricao = so::Largo(ppd);
    auto porta = so::Largo(arquivo);
    wchar_t modulo[] = L"wineps.drv";
    wchar_t processador[] = L"WinPrint";
    wchar_t tipo[] = L"RAW";
    // The driver takes the printer's own name, which pDriverName below must repeat, and the PPD
    // serves as its data file.
    DRIVER_INFO_3W driver{.cVersion = 3,
                          .pName = titulo.data(),
                          .pDriverPath = modulo,
                          .pDataFile = descricao.data(),
                          .pConfigFile = modulo,
                          .pDefaultDataType = tipo};
    // The driver has to be registered before the printer that refers to it.
    Exigir(
        AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY),
        "AddPrinterDriver");
    PRINTER_INFO_2W impressora{.pPrinterName = titulo.data(),
                               .pPortName = porta.data(),
                               .pDriverName = titulo.data(),
                               .pPrintProcessor = processador,
                               .pDatatype = tipo};
    // AddPrinterW returns an open handle; closing it leaves the printer installed.
    ClosePrinter(Exigir(AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&impressora)), "AddPrinter"));
}

void Associar(std::string_view extensao, std::string_view comando) {
    const auto definir = [](const std::wstring& chave, const std::wstring& valor) {
        Exigir(RegSetValueW(HKEY_CLASSES_ROOT, chave.c_str(), REG_SZ, valor.c_str(), 0) == ERROR_SUCCESS,
               "RegSetValue");
    };
    // For ".pdf" the type is "Teste.pdf": the key .pdf names it, and Teste.pdf\shell\open\command
    // holds the command.
    const auto tipo = L"Teste" + so::Largo(extensao);
    definir(so::Largo(extensao), tipo);
    definir(tipo + LR"(\shell\open\command)", so::Largo(comando));
}

}  // namespace kzr::testes
