/*
 * Writes error lines to a log file and keeps, for each thread, the folder that they go to. A scope
 * object puts itself on top of its thread's chain and gives the place back to the one before it
 * when it dies. The writer takes the folder from its caller, or from the innermost scope when the
 * caller names none.
 */
#include "foundation/exceptions.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace kzr {

namespace {

thread_local TLogErroDaChamada* logErroDaChamada = nullptr;

}  // namespace

TLogErroDaChamada::TLogErroDaChamada(std::string diretorio)
    : diretorio_(std::move(diretorio)), anterior_(logErroDaChamada) {
    logErroDaChamada = this;
}

// Scopes must end in the reverse order of their start, on the thread that made them; otherwise
// this pointer could lead to a dead object.
TLogErroDaChamada::~TLogErroDaChamada() { logErroDaChamada = anterior_; }

std::string_view TLogErroDaChamada::Diretorio() {
    return logErroDaChamada ? std::string_view(logErroDaChamada->diretorio_) : std::string_view();
}

void TLogErroDaChamada::Definir(std::string diretorio) {
    if (logErroDaChamada) logErroDaChamada->diretorio_ = std::move(diretorio);
}

void RegistrarErro(std::string_view classe, std::string_view mensagem, std::string_view diretorioLogErro,
                   std::string_view arquivoLog) noexcept {
    try {
        auto linha = Format("[%s] %d - %s : %s", FormatDateTime("dd/mm/yyyy hh:nn:ss:zzz", Agora()), IdDaThread(),
                            classe, mensagem);
        // One line for each error, even when its message quotes an outside text.
        std::replace(linha.begin(), linha.end(), '\r', ' ');
        std::replace(linha.begin(), linha.end(), '\n', ' ');
        const auto diretorio = diretorioLogErro.empty() ? TLogErroDaChamada::Diretorio() : diretorioLogErro;
        AdicionarLinhaArquivo(linha, JuntarCaminho(diretorio, arquivoLog));
    } catch (const std::exception&) {
        // There is nowhere left to report this to.
    }
}

}  // namespace kzr
