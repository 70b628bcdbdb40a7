#include "platform/certificate_store.h"

#include <algorithm>

#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/windows/win32.h"

namespace kzr::so {
namespace {

using TContexto = std::shared_ptr<const CERT_CONTEXT>;

constexpr DWORD kRepositorios[] = {CERT_SYSTEM_STORE_CURRENT_USER, CERT_SYSTEM_STORE_LOCAL_MACHINE};

/// In the order of `TResumo`, as the newer interface (CNG) and the older (CryptoAPI) call them.
constexpr struct {
    const wchar_t* cng;
    ALG_ID capi;
} kAlgoritmos[] = {
    {BCRYPT_SHA1_ALGORITHM, CALG_SHA1},
    {BCRYPT_SHA256_ALGORITHM, CALG_SHA_256},
    {BCRYPT_SHA384_ALGORITHM, CALG_SHA_384},
    {BCRYPT_SHA512_ALGORITHM, CALG_SHA_512},
};

/// Room for the signature of a key of 16,384 bits, the largest that Windows takes.
constexpr DWORD kMaiorAssinatura = 2048;

[[noreturn]] void Falhar(std::string_view acao, DWORD erro = GetLastError()) {
    throw EInOutError(Format("O Windows não pôde %s: %s", acao, Motivo(erro)));
}

std::string_view Der(const CERT_CONTEXT* certificado) {
    return {reinterpret_cast<const char*>(certificado->pbCertEncoded), certificado->cbCertEncoded};
}

/// The certificates with a key in one store; none when it does not open that way.
std::vector<TContexto> Pessoais(DWORD repositorio, DWORD modo) {
    const auto aberto = Possuir(
        CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, repositorio | modo | CERT_STORE_OPEN_EXISTING_FLAG, L"MY"),
        [](HCERTSTORE handle) { CertCloseStore(handle, 0); });
    if (!aberto) return {};
    std::vector<TContexto> certificados;
    for (const CERT_CONTEXT* atual = nullptr; (atual = CertEnumCertificatesInStore(aberto.get(), atual));) {
        if (DWORD tamanho = 0;
            CertGetCertificateContextProperty(atual, CERT_KEY_PROV_INFO_PROP_ID, nullptr, &tamanho)) {
            certificados.emplace_back(CertDuplicateCertificateContext(atual), CertFreeCertificateContext);
        }
    }
    return certificados;
}

/// Null when it is not in that store, or when the store does not open that way.
TContexto Achar(std::string_view der, DWORD repositorio, DWORD modo = CERT_STORE_READONLY_FLAG) {
    for (const auto& certificado : Pessoais(repositorio, modo)) {
        if (Der(certificado.get()) == der) return certificado;
    }
    return nullptr;
}

std::vector<std::string> Emissores(const CERT_CONTEXT* certificado) {
    CERT_CHAIN_PARA parametros{.cbSize = sizeof parametros};
    const CERT_CHAIN_CONTEXT* montada = nullptr;
    // A download here would be outside the caller's time limit and proxy.
    if (!CertGetCertificateChain(nullptr, certificado, nullptr, certificado->hCertStore, &parametros,
                                 CERT_CHAIN_CACHE_ONLY_URL_RETRIEVAL, nullptr, &montada)) {
        Falhar("montar a cadeia do certificado");
    }
    const auto cadeia = Possuir(montada, CertFreeCertificateChain);
    std::vector<std::string> emissores;
    for (DWORD i = 1; i < cadeia->rgpChain[0]->cElement; ++i) {
        const auto* elo = cadeia->rgpChain[0]->rgpElement[i];
        if (!(elo->TrustStatus.dwInfoStatus & CERT_TRUST_IS_SELF_SIGNED))
            emissores.emplace_back(Der(elo->pCertContext));
    }
    return emissores;
}

/// A certificate's key, through CNG or, where its provider speaks nothing else, through CryptoAPI. CNG is preferred
/// since it gives SHA-256, which TLS needs, also to the keys that were imported into the older providers.
class TChave {
public:
    explicit TChave(TContexto certificado) : certificado_(std::move(certificado)) {
        if (!CryptAcquireCertificatePrivateKey(certificado_.get(), CRYPT_ACQUIRE_PREFER_NCRYPT_KEY_FLAG, nullptr,
                                               &handle_, &uso_, &nossa_)) {
            Falhar("abrir a chave privada");
        }
    }
    ~TChave() {
        if (nossa_) EhCng() ? NCryptFreeObject(handle_) : CryptReleaseContext(handle_, 0);
    }
    TChave(const TChave&) = delete;
    TChave& operator=(const TChave&) = delete;

    /// A key that has no PIN refuses any, which is no failure. A card's refusal is: signing would spend another try.
    void InformarPin(std::string_view pin) const {
        DWORD erro = ERROR_SUCCESS;
        if (EhCng()) {
            const auto largo = Largo(pin);
            erro = NCryptSetProperty(handle_, NCRYPT_PIN_PROPERTY, Bytes(largo.c_str()),
                                     (largo.size() + 1) * sizeof(wchar_t), 0);
        } else if (!CryptSetProvParam(handle_, uso_ == AT_SIGNATURE ? PP_SIGNATURE_PIN : PP_KEYEXCHANGE_PIN,
                                      Bytes(ParaWindows1252(pin).c_str()), 0)) {
            erro = GetLastError();
        }
        if (HRESULT_FACILITY(erro) == FACILITY_SCARD) Falhar("abrir a chave privada com este PIN", erro);
    }

    std::string Assinar(TResumo algoritmo, std::string_view resumo) const {
        const auto& nomes = kAlgoritmos[static_cast<size_t>(algoritmo)];
        return EhCng() ? AssinarPorCng(nomes.cng, resumo) : AssinarPorCapi(nomes.capi, resumo);
    }

private:
    bool EhCng() const { return uso_ == CERT_NCRYPT_KEY_SPEC; }

    std::string AssinarPorCng(const wchar_t* algoritmo, std::string_view resumo) const {
        BCRYPT_PKCS1_PADDING_INFO enchimento{algoritmo};
        BYTE assinatura[kMaiorAssinatura];
        DWORD tamanho = 0;
        if (const auto erro = NCryptSignHash(handle_, &enchimento, Bytes(resumo.data()), resumo.size(), assinatura,
                                             sizeof assinatura, &tamanho, BCRYPT_PAD_PKCS1)) {
            Falhar("assinar", erro);
        }
        return {assinatura, assinatura + tamanho};
    }

    std::string AssinarPorCapi(ALG_ID algoritmo, std::string_view resumo) const {
        HCRYPTHASH hash = 0;
        if (!CryptCreateHash(handle_, algoritmo, 0, 0, &hash)) Falhar("assinar");
        const auto dono = Possuir(&hash, [](const HCRYPTHASH* criado) { CryptDestroyHash(*criado); });
        BYTE assinatura[kMaiorAssinatura];
        DWORD tamanho = sizeof assinatura;
        if (!CryptSetHashParam(hash, HP_HASHVAL, Bytes(resumo.data()), 0) ||
            !CryptSignHashW(hash, uso_, nullptr, 0, assinatura, &tamanho)) {
            Falhar("assinar");
        }
        // CryptoAPI alone puts the least significant byte first.
        std::reverse(assinatura, assinatura + tamanho);
        return {assinatura, assinatura + tamanho};
    }

    /// Owns the handle when that is not ours.
    TContexto certificado_;
    HCRYPTPROV_OR_NCRYPT_KEY_HANDLE handle_ = 0;
    DWORD uso_ = 0;
    BOOL nossa_ = FALSE;
};

}  // namespace

std::vector<std::string> ListarCertificados() {
    std::vector<std::string> todos;
    for (const DWORD repositorio : kRepositorios) {
        for (const auto& certificado : Pessoais(repositorio, CERT_STORE_READONLY_FLAG)) {
            const auto der = Der(certificado.get());
            if (std::ranges::find(todos, der) == todos.end()) todos.emplace_back(der);
        }
    }
    return todos;
}

TCertificadoAberto AbrirCertificado(std::string_view der, std::string_view pin) {
    for (const DWORD repositorio : kRepositorios) {
        const auto certificado = Achar(der, repositorio);
        if (!certificado) continue;
        const auto chave = std::make_shared<const TChave>(certificado);
        if (!pin.empty()) chave->InformarPin(pin);
        return {Emissores(certificado.get()), std::bind_front(&TChave::Assinar, chave)};
    }
    Falhar("abrir o certificado", CRYPT_E_NOT_FOUND);
}

void RemoverCertificado(std::string_view der) {
    for (const DWORD repositorio : kRepositorios) {
        if (!Achar(der, repositorio)) continue;
        const auto removivel = Achar(der, repositorio, 0);
        if (!removivel) Falhar("remover o certificado", ERROR_ACCESS_DENIED);
        // The call takes over the reference that it is given.
        if (!CertDeleteCertificateFromStore(CertDuplicateCertificateContext(removivel.get())))
            Falhar("remover o certificado");
        // Only a store that defers its writes knows this command; what counts is that the certificate is gone.
        CertControlStore(removivel->hCertStore, 0, CERT_STORE_CTRL_COMMIT, nullptr);
        if (Achar(der, repositorio)) Falhar("remover o certificado", ERROR_ACCESS_DENIED);
    }
}

}  // namespace kzr::so
