#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What each operating system supplies, from its own folder. Paths here are full and native, and a refusal raises
// `EInOutError` with the path and the system's reason. The layers above use paths.h and files.h instead.
namespace kzr {

/// What tells one state of a file from the next without reading it.
struct TEstadoArquivo {
    enum class Tipo { ausente, arquivo, diretorio };

    Tipo tipo = Tipo::ausente;
    uint64_t tamanho = 0;
    uint64_t identidade = 0;
    std::chrono::system_clock::time_point modificacao;
    /// Unlike `modificacao`, no program can set it back.
    std::chrono::system_clock::time_point alteracao;

    bool operator==(const TEstadoArquivo&) const = default;
};

struct TOpcoesGravacao {
    /// The content reaches the disk before the file takes its name.
    bool duravel = true;
    /// A new file is for its owner's eyes only. One that is replaced keeps its permissions.
    bool privado = false;
};

/// Asked once the new content is on disk, just before the file takes its name: false leaves the file as it was.
using TAntesDeRenomear = std::function<bool()>;

uint64_t IdDaThread();
uint32_t IdDoProcesso();

namespace so {

extern const char kSeparador;

bool EhAbsoluto(std::string_view caminho);
/// Whether the system takes a file of that name for a device, as Windows does "CON", "nul.txt" or "COM1.xml".
bool NomeReservado(std::string_view nome);
std::string VariavelDeAmbiente(const char* nome);
std::chrono::minutes Fuso(std::chrono::sys_seconds instante);

/// The file beside which the application's data lies when no setting names the folder: on Linux the library itself,
/// where the build lays its data, whichever program loaded it; on Windows the host program, as hosts of the DLL have
/// it.
std::string ArquivoDaAplicacao();
std::string DiretorioAtual();
std::string DiretorioTemporario();
/// Where programs keep the current user's settings.
std::string DiretorioDeConfiguracao();

TEstadoArquivo Estado(const std::string& caminho);
/// The one path of a file or folder, whatever links lead to it; empty when there is none.
std::string CaminhoReal(const std::string& caminho);
/// The names in a folder, without "." and ".."; none when it does not exist.
std::vector<std::string> Listar(const std::string& diretorio);
/// False when it could not be made, also because it is already there.
bool CriarDiretorio(const std::string& diretorio, bool privado);
/// Removes a file or an empty folder.
bool Apagar(const std::string& caminho);
/// Whether the full path, its links followed and its ".." taken away, names the folder's content or that of its
/// subfolders.
bool EstaDentro(const std::string& diretorio, const std::string& caminho);

/// With `travado`, under a shared lock on the file where the file system keeps locks, so that a `ReescreverNoLugar`
/// is never seen half done.
std::string Ler(const std::string& caminho, bool travado = false);
/// Writes `temporario`, which lies in the same folder, and renames it.
void Substituir(const std::string& caminho, const std::string& temporario, std::string_view conteudo,
                TOpcoesGravacao opcoes, const TAntesDeRenomear& antesDeRenomear = {});
/// Appends in one piece, whoever else appends at the same time.
void Acrescentar(const std::string& caminho, std::string_view conteudo);

/// Hands `trocar` the bytes of a file while holding an exclusive lock on the file itself, which other threads and
/// processes honour (flock on the whole file; on Windows, LockFileEx on the byte at 4 GiB, as `Travar` does, so that
/// readers are never kept out). When it gives other bytes, they are written over the file where it lies, through
/// links, so that its owner, mode and links stay as they were. False when the file could not be opened or locked.
bool ReescreverNoLugar(const std::string& caminho,
                       const std::function<std::optional<std::string>(const std::string&)>& trocar);

/// Waits until no other thread or process holds the lock file, which is made when missing.
intptr_t Travar(const std::string& caminho);
/// The same for a folder that exists, with nothing written into it; `Destravar` releases it.
intptr_t TravarDiretorio(const std::string& diretorio);
void Destravar(intptr_t trava) noexcept;

}  // namespace so
}  // namespace kzr
