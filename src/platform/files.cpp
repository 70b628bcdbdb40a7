/*
 * Turns caller paths into full ones and hands the work to the so:: calls, adding the rules those
 * calls lack: making missing folders, ignoring letter case, deleting trees, picking temporary
 * names. Questions about existence all go through EstadoDoArquivo, so a text that cannot be a path
 * is answered as no file. Writers first pass through PrepararGravacao, which makes the folder.
 * TDiretorioPrivado and TTravaDeArquivo tie a folder and a lock to an object's lifetime.
 */
#include "platform/files.h"

#include <algorithm>
#include <atomic>

#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr size_t kMaiorCaminho = 4096;

/// The parent of a full path, without its last separator; empty above the root.
std::string_view Pai(std::string_view caminho) {
    // A trailing separator is dropped first, or the folder would come out as its own parent:
    // "/a/b/" becomes "/a/b" and gives "/a", while "/a" gives an empty text.
    if (ExtrairNomeArquivo(caminho).empty() && !caminho.empty()) caminho.remove_suffix(1);
    const auto diretorio = ExtrairDiretorio(caminho);
    return diretorio.substr(0, diretorio.empty() ? 0 : diretorio.size() - 1);
}

std::string PrepararGravacao(std::string_view caminho) {
    auto completo = CaminhoCompleto(caminho);
    // The result is not checked: a folder that could not be made shows when the caller's write
    // fails.
    CriarDiretorios(ExtrairDiretorio(completo));
    return completo;
}

/// A link to a folder goes at the first attempt, so it is never followed.
void ApagarArvore(const std::string& caminho) {
    // A file, a link or an empty folder is gone after this attempt. What remains and is no folder
    // is left behind, and so are the folders above it.
    if (so::Apagar(caminho) || !DiretorioExiste(caminho)) return;
    for (const auto& nome : so::Listar(caminho)) ApagarArvore(IncluirBarra(caminho) + nome);
    so::Apagar(caminho);
}

}  // namespace

TEstadoArquivo EstadoDoArquivo(std::string_view caminho) {
    // The length is tested before the path is completed, so a whole document passed to
    // LerArquivoOuTexto costs no system call. A zero byte would cut the path short for the system.
    if (caminho.empty() || caminho.size() > kMaiorCaminho || caminho.find('\0') != caminho.npos) return {};
    return so::Estado(CaminhoCompleto(caminho));
}

bool ArquivoExiste(std::string_view caminho) { return EstadoDoArquivo(caminho).tipo == TEstadoArquivo::Tipo::arquivo; }

bool DiretorioExiste(std::string_view caminho) {
    return EstadoDoArquivo(caminho).tipo == TEstadoArquivo::Tipo::diretorio;
}

std::string CaminhoReal(std::string_view caminho) {
    return EstadoDoArquivo(caminho).tipo == TEstadoArquivo::Tipo::ausente ? ""
                                                                          : so::CaminhoReal(CaminhoCompleto(caminho));
}

std::string LocalizarSemCaixa(std::string_view caminho) {
    auto completo = CaminhoCompleto(caminho);
    const auto nome = ExtrairNomeArquivo(completo);
    if (nome.empty() || completo.size() > kMaiorCaminho) return completo;
    if (EstadoDoArquivo(completo).tipo != TEstadoArquivo::Tipo::ausente) return completo;

    // The parent is resolved first, by the same method, so each level is listed under its name on
    // disk. The recursion ends at a folder that exists as written or at a path without a name. If
    // no entry fits, the path comes back as it was asked for, even when its parent was found under
    // another case.
    const auto diretorio = LocalizarSemCaixa(Pai(completo));
    if (!DiretorioExiste(diretorio)) return completo;
    for (const auto& entrada : so::Listar(diretorio)) {
        if (IguaisSemCaixa(entrada, nome)) return IncluirBarra(diretorio) + entrada;
    }
    return completo;
}

std::string LerBytes(std::string_view caminho) { return so::Ler(CaminhoCompleto(caminho)); }

std::string LerArquivo(std::string_view caminho) { return DecodificarTexto(LerBytes(caminho)); }

std::string LerArquivoOuTexto(std::string_view arquivoOuTexto) {
    return ArquivoExiste(arquivoOuTexto) ? LerArquivo(arquivoOuTexto) : std::string(arquivoOuTexto);
}

void SalvarArquivo(std::string_view conteudo, std::string_view caminho, TOpcoesGravacao opcoes,
                   const TAntesDeRenomear& antesDeRenomear) {
    const auto completo = PrepararGravacao(caminho);
    // The temporary file lies in the folder of its target, so the rename stays within one volume;
    // the unique name keeps two writers of the same file apart.
    so::Substituir(completo, Concatenar(ExtrairDiretorio(completo), ".", NomeUnico(), ".tmp"), conteudo, opcoes,
                   antesDeRenomear);
}

void AdicionarLinhaArquivo(std::string_view linha, std::string_view caminho) {
    so::Acrescentar(PrepararGravacao(caminho), Concatenar(linha, kCrLf));
}

// The check limits this to files, since so::Apagar removes empty folders too.
bool ApagarArquivo(std::string_view caminho) { return ArquivoExiste(caminho) && so::Apagar(CaminhoCompleto(caminho)); }

bool CriarDiretorios(std::string_view diretorio) {
    if (diretorio.empty() || diretorio.size() > kMaiorCaminho) return false;
    if (DiretorioExiste(diretorio)) return true;
    const auto completo = CaminhoCompleto(diretorio);
    // The climb ends at a folder that exists or when the parent is no absolute path. A failure
    // further up is not reported here; the last attempt decides the result.
    if (const auto pai = Pai(completo); EhCaminhoAbsoluto(pai)) CriarDiretorios(pai);
    return CriarDiretorio(completo);
}

bool CriarDiretorio(std::string_view diretorio) {
    // The second test covers a folder that was there already or that another process made in the
    // meantime.
    return so::CriarDiretorio(CaminhoCompleto(diretorio), false) || DiretorioExiste(diretorio);
}

std::vector<std::string> ListarDiretorio(std::string_view diretorio, std::string_view mascara) {
    const auto completo = NormalizarDiretorio(diretorio);
    std::vector<std::string> caminhos;
    for (const auto& nome : so::Listar(completo)) {
        if (ConfereMascaraArquivo(nome, mascara)) caminhos.push_back(completo + nome);
    }
    std::sort(caminhos.begin(), caminhos.end());
    return caminhos;
}

std::string NomeUnico() {
    static std::atomic<uint32_t> contador;
    // The process number separates processes and the atomic counter separates threads. Padding to
    // six digits keeps the order within one millisecond: 000009 sorts before 000010.
    return Format("%s_%d_%6.6d", FormatDateTime("yyyymmddhhnnsszzz", Agora()), IdDoProcesso(), ++contador);
}

TDiretorioPrivado::TDiretorioPrivado(std::string_view pai)
    : caminho_(IncluirBarra(JuntarCaminho(pai.empty() ? so::DiretorioTemporario() : pai, "kzrnfe-" + NomeUnico()))) {
    CriarDiretorios(Pai(caminho_));
    // Unlike in CriarDiretorio, a folder that already exists is not accepted: this object must
    // have made it, because its destructor deletes the content.
    if (!so::CriarDiretorio(caminho_, true)) {
        throw EInOutError(Format("Não foi possível criar a pasta temporária %s", caminho_));
    }
}

TDiretorioPrivado::~TDiretorioPrivado() {
    try {
        // An exception that left a destructor would end the process.
        ApagarArvore(caminho_);
    } catch (const std::exception&) {
        // What cannot be listed stays behind; the work itself is done.
    }
}

namespace {

intptr_t Travar(std::string_view caminho, TAlvoDaTrava alvo) {
    // For a file, its folder is made here; for a folder, the folder itself.
    if (alvo == TAlvoDaTrava::Arquivo) return so::Travar(PrepararGravacao(caminho));
    CriarDiretorios(caminho);
    return so::TravarDiretorio(CaminhoCompleto(caminho));
}

}  // namespace

TTravaDeArquivo::TTravaDeArquivo(std::string_view caminho, TAlvoDaTrava alvo) : trava_(Travar(caminho, alvo)) {}

}  // namespace kzr
