#include "machine.h"

#include <stdexcept>

namespace kzr::testes {
namespace {

template <class Resultado>
Resultado Exigir(Resultado resultado, const char* acao) {
    if (!resultado) throw std::runtime_error(std::string(acao) + " failed with " + std::to_string(GetLastError()));
    return resultado;
}

void Guardar(const CERT_CONTEXT* certificado, DWORD repositorio, const wchar_t* nome) {
    HCERTSTORE destino = Exigir(CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, repositorio, nome), "CertOpenStore");
    Exigir(CertAddCertificateContextToStore(destino, certificado, CERT_STORE_ADD_REPLACE_EXISTING, nullptr), "CertAdd");
    CertCloseStore(destino, 0);
}

}  // namespace

void ImportarCertificado(const std::string& pkcs12, const wchar_t* senha, DWORD repositorio) {
    CRYPT_DATA_BLOB bytes{pkcs12.size(), reinterpret_cast<BYTE*>(const_cast<char*>(pkcs12.data()))};
    const DWORD dono = repositorio == CERT_SYSTEM_STORE_LOCAL_MACHINE ? CRYPT_MACHINE_KEYSET : CRYPT_USER_KEYSET;
    HCERTSTORE lidos = Exigir(PFXImportCertStore(&bytes, senha, dono), "PFXImportCertStore");
    for (const CERT_CONTEXT* atual = nullptr; (atual = CertEnumCertificatesInStore(lidos, atual));) {
        // Wine gives the key to the issuers too, and does not say which of a container's two keys it is.
        const auto& dados = *atual->pCertInfo;
        const bool emissor = CertFindExtension(szOID_BASIC_CONSTRAINTS2, dados.cExtension, dados.rgExtension);
        CRYPT_KEY_PROV_INFO chave[64]{};
        DWORD tamanho = sizeof chave;
        CertGetCertificateContextProperty(atual, CERT_KEY_PROV_INFO_PROP_ID, chave, &tamanho);
        chave->dwKeySpec = AT_KEYEXCHANGE;
        // Nor does it open the key through CNG, so SHA-256 needs the provider that has it.
        wchar_t provedor[] = MS_ENH_RSA_AES_PROV_W;
        chave->pwszProvName = provedor;
        chave->dwProvType = PROV_RSA_AES;
        CertSetCertificateContextProperty(atual, CERT_KEY_PROV_INFO_PROP_ID, 0, emissor ? nullptr : chave);
        Guardar(atual, repositorio, emissor ? L"CA" : L"MY");
    }
    CertCloseStore(lidos, 0);
}

void ConfiarNaRaiz(const std::string& pem) {
    BYTE der[4096];
    DWORD tamanho = sizeof der;
    Exigir(CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, der, &tamanho, nullptr, nullptr), "PEM");
    const auto* raiz = Exigir(CertCreateCertificateContext(X509_ASN_ENCODING, der, tamanho), "CertCreate");
    Guardar(raiz, CERT_SYSTEM_STORE_CURRENT_USER, L"ROOT");
    CertFreeCertificateContext(raiz);
}

void InstalarImpressora(std::wstring nome, std::wstring descricaoPpd, std::wstring arquivo) {
    wchar_t modulo[] = L"wineps.drv";
    wchar_t processador[] = L"WinPrint";
    wchar_t tipo[] = L"RAW";
    DRIVER_INFO_3W driver{.cVersion = 3,
                          .pName = nome.data(),
                          .pDriverPath = modulo,
                          .pDataFile = descricaoPpd.data(),
                          .pConfigFile = modulo,
                          .pDefaultDataType = tipo};
    Exigir(
        AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY),
        "AddPrinterDriver");
    PRINTER_INFO_2W impressora{.pPrinterName = nome.data(),
                               .pPortName = arquivo.data(),
                               .pDriverName = nome.data(),
                               .pPrintProcessor = processador,
                               .pDatatype = tipo};
    ClosePrinter(Exigir(AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&impressora)), "AddPrinter"));
}

}  // namespace kzr::testes
