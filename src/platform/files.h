#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/system.h"

// Every path goes through `CaminhoCompleto`. What cannot be read or written raises `EInOutError`.
namespace kzr {

/// Any text may be asked about, a whole document too: one that cannot be a path names no file.
TEstadoArquivo EstadoDoArquivo(std::string_view caminho);
bool ArquivoExiste(std::string_view caminho);
bool DiretorioExiste(std::string_view caminho);
/// The full path, with the letter case that its folders and its file have on disk. Unchanged when there is no such
/// file.
std::string LocalizarSemCaixa(std::string_view caminho);

std::string LerBytes(std::string_view caminho);
/// The file's text as UTF-8, whether it was written so or in Windows-1252.
std::string LerArquivo(std::string_view caminho);
/// The content of the file that the text names, or the text itself when it names none.
std::string LerArquivoOuTexto(std::string_view arquivoOuTexto);

/// Replaces a file so that a reader or a crash sees the old content or the new. Its folder is made when missing.
void SalvarArquivo(std::string_view conteudo, std::string_view caminho, TOpcoesGravacao opcoes = {},
                   const TAntesDeRenomear& antesDeRenomear = {});
/// Appends the line and CR LF. The file and its folder are made when missing.
void AdicionarLinhaArquivo(std::string_view linha, std::string_view caminho);
/// False when there was no such file or it could not be removed.
bool ApagarArquivo(std::string_view caminho);

/// Makes a folder with its missing parents, and tells whether it exists afterwards.
bool CriarDiretorios(std::string_view diretorio);
/// Makes a folder whose parent exists, and tells whether it exists afterwards.
bool CriarDiretorio(std::string_view diretorio);
/// The one path of a file or folder, whatever links lead to it; empty when there is none.
std::string CaminhoReal(std::string_view caminho);
/// The full paths of the files and folders whose names fit the mask, sorted.
std::vector<std::string> ListarDiretorio(std::string_view diretorio, std::string_view mascara = "*");

/// A piece of a file name that no other thread or process gets; those of one process sort in the order of the calls.
std::string NomeUnico();

/// A new folder that only its owner enters, removed with what it holds.
class TDiretorioPrivado {
public:
    /// Under `pai`, or under the system's temporary folder.
    explicit TDiretorioPrivado(std::string_view pai = {});
    ~TDiretorioPrivado();
    TDiretorioPrivado(const TDiretorioPrivado&) = delete;
    TDiretorioPrivado& operator=(const TDiretorioPrivado&) = delete;

    /// Ends with a separator.
    const std::string& Caminho() const { return caminho_; }

private:
    std::string caminho_;
};

enum class TAlvoDaTrava {
    /// A lock file, which is made when missing.
    Arquivo,
    /// A folder, which is made when missing; nothing is written into it for the lock.
    Diretorio,
};

/// Keeps out the other threads and processes that lock the same file or folder.
class TTravaDeArquivo {
public:
    explicit TTravaDeArquivo(std::string_view caminho, TAlvoDaTrava alvo = TAlvoDaTrava::Arquivo);
    ~TTravaDeArquivo() { so::Destravar(trava_); }
    TTravaDeArquivo(const TTravaDeArquivo&) = delete;
    TTravaDeArquivo& operator=(const TTravaDeArquivo&) = delete;

private:
    intptr_t trava_;
};

}  // namespace kzr
