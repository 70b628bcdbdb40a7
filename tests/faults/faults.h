#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/installation.h"

// What the library leaves behind when the process dies, the disk fills or other callers share its folders.
namespace kzr::testes {

/// What this program does when it is started with "--hospede" as its first argument: a host that issues invoices
/// through the library and is killed at some point. Arguments: the INI file, the first invoice number, how many, and
/// "sinc" (EnviarNFSincrono), "lote" (EnviarNF, then ConsultarRecibo) or "cancelar" (EnviarNFSincrono, then
/// CancelarNFeEvento). Or "arquivar": for each of as many rounds, the DF-e answer in dfe-0.xml or dfe-1.xml beside the
/// INI file, as the first number is even or odd, is filed into the folder corrida/<round> there. It writes "pronto" on
/// its standard output before its first call.
int Hospedar(const std::vector<std::string_view>& argumentos);

/// Mounts are made in a namespace of this process only, so that they never outlive it. Called by main.
void IsolarMontagens();

/// A host process of `Hospedar`, whose standard output is kept.
class THospede {
public:
    THospede(const std::string& ini, int primeira, int quantas, std::string_view modo);
    ~THospede();
    THospede(const THospede&) = delete;
    THospede& operator=(const THospede&) = delete;

    pid_t Id() const { return id_; }
    /// Waits for its "pronto".
    void AguardarPronto();
    void Matar();
    /// Its exit code, or -signal when a signal ended it, and what it wrote.
    std::pair<int, std::string> Aguardar();

private:
    pid_t id_ = -1;
    int saida_ = -1;
    bool terminado_ = false;
};

/// The problems found in the files under `pasta` (recursively, except for hidden ones, which are temporaries and
/// locks): XML that is not well-formed, an INI file that has no section, a log whose last line was cut, an index file
/// that does not name a whole log of `diretorioLog`.
std::vector<std::string> ArquivosPartidos(const std::string& pasta, const std::string& diretorioLog);

/// A file system mounted over a folder while it lives: a tmpfs of a few pages, and read-only if asked, after `encher`
/// has filled it.
class TMontagem {
public:
    /// Empty when mounts are possible here; otherwise why not.
    static std::string Impedimento();

    TMontagem(const std::string& pasta, size_t paginas);
    ~TMontagem();
    TMontagem(const TMontagem&) = delete;
    TMontagem& operator=(const TMontagem&) = delete;

    void SomenteLeitura();
    /// Leaves only this many pages free, with a file that `Esvaziar` removes.
    void Encher(size_t paginasLivres = 0);
    void Esvaziar();
    size_t PaginasLivres() const;

private:
    std::string pasta_;
};

#define KZR_EXIGIR_MONTAGENS()                                                                  \
    if (const auto impedimento = ::kzr::testes::TMontagem::Impedimento(); !impedimento.empty()) \
    GTEST_SKIP() << "no tmpfs can be mounted here, so no disk can be filled or made read-only: " << impedimento

/// The certificate's DER in base64 on one line, as a signature carries it.
std::string CertificadoEmBase64(const TCredencial& credencial);

/// A valid CNPJ that differs from the issuer's by `n`.
std::string OutroCnpj(int n);

}  // namespace kzr::testes
