#include "platform/system.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/error.h"
#include "platform/format.h"

namespace kzr {

uint64_t IdDaThread() { return gettid(); }
uint32_t IdDoProcesso() { return getpid(); }

namespace so {
namespace {

[[noreturn]] void Falhar(std::string_view acao, const std::string& caminho) {
    const auto motivo = std::generic_category().message(errno);
    throw EInOutError(Format("Não foi possível %s o arquivo %s: %s", acao, caminho, motivo));
}

template <class Chamada>
auto RepetirSeInterrompida(Chamada chamada) {
    auto resultado = chamada();
    while (resultado < 0 && errno == EINTR) resultado = chamada();
    return resultado;
}

class TDescritor {
public:
    TDescritor(const std::string& caminho, int modo, mode_t permissoes = 0666)
        : numero_(RepetirSeInterrompida([&] { return open(caminho.c_str(), modo | O_CLOEXEC, permissoes); })) {}
    ~TDescritor() {
        if (numero_ >= 0) close(numero_);
    }
    TDescritor(const TDescritor&) = delete;
    TDescritor& operator=(const TDescritor&) = delete;

    bool Aberto() const { return numero_ >= 0; }
    int Numero() const { return numero_; }
    int Soltar() { return std::exchange(numero_, -1); }

    bool Escrever(std::string_view bytes) const {
        while (!bytes.empty()) {
            const auto escritos = RepetirSeInterrompida([&] { return write(numero_, bytes.data(), bytes.size()); });
            if (escritos < 0) return false;
            bytes.remove_prefix(escritos);
        }
        return true;
    }

    /// The next `tamanho` bytes, or fewer where the file ends; nothing when reading fails.
    std::optional<std::string> Ler(size_t tamanho) const {
        std::string bytes(tamanho, '\0');
        size_t total = 0;
        while (total < bytes.size()) {
            const auto lidos =
                RepetirSeInterrompida([&] { return read(numero_, bytes.data() + total, bytes.size() - total); });
            if (lidos < 0) return std::nullopt;
            if (lidos == 0) break;
            total += lidos;
        }
        bytes.resize(total);
        return bytes;
    }

private:
    int numero_;
};

/// A lock on an open file, held while this lives; not held where the file system keeps none.
class TFlock {
public:
    TFlock(const TDescritor& arquivo, int modo)
        : numero_(RepetirSeInterrompida([&] { return flock(arquivo.Numero(), modo); }) == 0 ? arquivo.Numero() : -1) {}
    ~TFlock() {
        if (numero_ >= 0) flock(numero_, LOCK_UN);
    }
    TFlock(const TFlock&) = delete;
    TFlock& operator=(const TFlock&) = delete;

    bool Obtido() const { return numero_ >= 0; }

private:
    int numero_;
};

std::chrono::system_clock::time_point Instante(const timespec& tempo) {
    return std::chrono::system_clock::from_time_t(tempo.tv_sec) + std::chrono::nanoseconds(tempo.tv_nsec);
}

/// A rename over a file makes ext4 write the new content out before it returns, its guard for programs that never
/// call fsync: milliseconds on a busy disk. Where the caller asked for no durability, the names are swapped instead
/// and the old content deleted; both ways, the file is whole, old or new, at every moment.
bool Renomear(const std::string& de, const std::string& para, bool trocar) {
    if (trocar && renameat2(AT_FDCWD, de.c_str(), AT_FDCWD, para.c_str(), RENAME_EXCHANGE) == 0) {
        unlink(de.c_str());
        return true;
    }
    return rename(de.c_str(), para.c_str()) == 0;
}

}  // namespace

const char kSeparador = '/';

bool EhAbsoluto(std::string_view caminho) { return caminho.starts_with('/') || caminho.starts_with("\\\\"); }

bool NomeReservado(std::string_view) { return false; }

std::string VariavelDeAmbiente(const char* nome) {
    const char* valor = std::getenv(nome);  // NOLINT(concurrency-mt-unsafe): the library never sets one
    return valor ? valor : "";
}

std::chrono::minutes Fuso(std::chrono::sys_seconds instante) {
    const time_t segundos = instante.time_since_epoch().count();
    tm local{};
    localtime_r(&segundos, &local);
    return std::chrono::minutes(local.tm_gmtoff / 60);
}

std::string ArquivoDaAplicacao() {
    // The program may be an interpreter, which lies in a folder of the system and has no data of ours beside it.
    Dl_info modulo{};
    if (dladdr(reinterpret_cast<const void*>(&ArquivoDaAplicacao), &modulo) && modulo.dli_fname &&
        EhAbsoluto(modulo.dli_fname)) {
        std::error_code erro;
        const auto arquivo = std::filesystem::canonical(modulo.dli_fname, erro);
        if (!erro) return arquivo;
    }
    std::error_code erro;
    return std::filesystem::read_symlink("/proc/self/exe", erro);
}

std::string DiretorioAtual() {
    std::error_code erro;
    return std::filesystem::current_path(erro);
}

std::string DiretorioTemporario() {
    const auto diretorio = VariavelDeAmbiente("TMPDIR");
    return EhAbsoluto(diretorio) ? diretorio : "/tmp";
}

std::string DiretorioDeConfiguracao() {
    if (auto diretorio = VariavelDeAmbiente("XDG_CONFIG_HOME"); EhAbsoluto(diretorio)) return diretorio;
    if (const auto casa = VariavelDeAmbiente("HOME"); EhAbsoluto(casa)) return casa + "/.config";

    char memoria[4096];
    passwd usuario{};
    passwd* achado = nullptr;
    getpwuid_r(geteuid(), &usuario, memoria, sizeof memoria, &achado);
    if (!achado) throw EInOutError("Não foi possível encontrar a pasta do usuário");
    return std::string(usuario.pw_dir) + "/.config";
}

TEstadoArquivo Estado(const std::string& caminho) {
    struct stat estado {};
    if (stat(caminho.c_str(), &estado) != 0) return {};
    return {S_ISDIR(estado.st_mode) ? TEstadoArquivo::Tipo::diretorio : TEstadoArquivo::Tipo::arquivo,
            static_cast<uint64_t>(estado.st_size), estado.st_ino, Instante(estado.st_mtim), Instante(estado.st_ctim)};
}

std::string CaminhoReal(const std::string& caminho) {
    std::error_code erro;
    return std::filesystem::canonical(caminho, erro);
}

std::vector<std::string> Listar(const std::string& diretorio) {
    const std::unique_ptr<DIR, int (*)(DIR*)> lista(opendir(diretorio.c_str()), closedir);
    if (!lista) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        Falhar("listar", diretorio);
    }
    std::vector<std::string> nomes;
    while (const dirent* entrada = readdir(lista.get())) {  // NOLINT(concurrency-mt-unsafe): the stream is ours
        const std::string_view nome = entrada->d_name;
        if (nome != "." && nome != "..") nomes.emplace_back(nome);
    }
    return nomes;
}

bool CriarDiretorio(const std::string& diretorio, bool privado) {
    return mkdir(diretorio.c_str(), privado ? 0700 : 0777) == 0;
}

bool Apagar(const std::string& caminho) { return std::remove(caminho.c_str()) == 0; }

std::string Ler(const std::string& caminho, bool travado) {
    // Without O_NONBLOCK, opening a pipe would wait for ever.
    const TDescritor arquivo(caminho, O_RDONLY | O_NONBLOCK);
    struct stat estado {};
    if (!arquivo.Aberto() || fstat(arquivo.Numero(), &estado) != 0) Falhar("ler", caminho);
    if (!S_ISREG(estado.st_mode)) throw EInOutError(Format("%s não é um arquivo", caminho));
    // A file system that keeps no locks, as some network shares, is read all the same.
    std::optional<TFlock> trava;
    if (travado) trava.emplace(arquivo, LOCK_SH);
    if (trava && trava->Obtido() && fstat(arquivo.Numero(), &estado) != 0) Falhar("ler", caminho);
    auto bytes = arquivo.Ler(estado.st_size);
    if (!bytes) Falhar("ler", caminho);
    return std::move(*bytes);
}

void Substituir(const std::string& caminho, const std::string& temporario, std::string_view conteudo,
                TOpcoesGravacao opcoes, const TAntesDeRenomear& antesDeRenomear) {
    struct stat anterior {};
    const bool existia = stat(caminho.c_str(), &anterior) == 0;
    // A rename asks only the folder for leave: it would replace a device, or a file that was made read-only.
    if (existia && !S_ISREG(anterior.st_mode)) throw EInOutError(Format("%s não é um arquivo", caminho));
    if (existia && faccessat(AT_FDCWD, caminho.c_str(), W_OK, AT_EACCESS) != 0) Falhar("gravar", caminho);

    TDescritor arquivo(temporario, O_WRONLY | O_CREAT | O_EXCL, existia || opcoes.privado ? 0600 : 0666);
    if (!arquivo.Aberto()) Falhar("gravar", caminho);
    // Whatever ends this before the rename takes the temporary file away.
    const auto apagar = [](const std::string* nome) { unlink(nome->c_str()); };
    std::unique_ptr<const std::string, decltype(apagar)> provisorio(&temporario, apagar);
    if (existia) fchmod(arquivo.Numero(), anterior.st_mode & 0777);
    if (!arquivo.Escrever(conteudo) || (opcoes.duravel && fsync(arquivo.Numero()) != 0) ||
        close(arquivo.Soltar()) != 0) {
        Falhar("gravar", caminho);
    }
    if (antesDeRenomear && !antesDeRenomear()) return;
    if (!Renomear(temporario, caminho, existia && !opcoes.duravel)) Falhar("gravar", caminho);
    static_cast<void>(provisorio.release());  // renamed: nothing is left to take away
    if (opcoes.duravel) {
        // The new name must outlast a power cut before the caller deletes what the file was built from.
        const TDescritor diretorio(caminho.substr(0, caminho.rfind('/') + 1), O_RDONLY | O_DIRECTORY);
        if (diretorio.Aberto()) fsync(diretorio.Numero());
    }
}

void Acrescentar(const std::string& caminho, std::string_view conteudo) {
    const TDescritor arquivo(caminho, O_WRONLY | O_CREAT | O_APPEND);
    if (!arquivo.Aberto() || !arquivo.Escrever(conteudo)) Falhar("gravar", caminho);
}

bool ReescreverNoLugar(const std::string& caminho,
                       const std::function<std::optional<std::string>(const std::string&)>& trocar) {
    // A writer that replaces the file while this one waits for the lock leaves it holding the old one: then the new
    // one is locked instead, a few times at most.
    for (int tentativa = 0; tentativa < 8; ++tentativa) {
        const TDescritor arquivo(caminho, O_RDWR);
        if (!arquivo.Aberto()) return false;
        const TFlock trava(arquivo, LOCK_EX);
        if (!trava.Obtido()) return false;

        struct stat aberto {};
        struct stat agora {};
        if (fstat(arquivo.Numero(), &aberto) != 0 || !S_ISREG(aberto.st_mode)) return false;
        if (stat(caminho.c_str(), &agora) != 0) return false;
        if (agora.st_ino != aberto.st_ino || agora.st_dev != aberto.st_dev) continue;

        const auto bytes = arquivo.Ler(aberto.st_size);
        if (!bytes) Falhar("ler", caminho);
        const auto novos = trocar(*bytes);
        if (!novos) return true;
        // In place, for the file is someone else's: a rename would turn a link into a file of its own and lose the
        // owner. The new bytes are written before the old ones' tail is cut, so a crash in between leaves the last
        // bytes of the old text after the new one: in an INI file, a key of no meaning or one read twice, which keeps
        // its first value.
        if (lseek(arquivo.Numero(), 0, SEEK_SET) != 0 || !arquivo.Escrever(*novos) ||
            RepetirSeInterrompida([&] { return ftruncate(arquivo.Numero(), static_cast<off_t>(novos->size())); }) !=
                0 ||
            fsync(arquivo.Numero()) != 0) {
            Falhar("gravar", caminho);
        }
        return true;
    }
    return false;
}

namespace {

/// Opens that way and waits for the lock, which lasts until `Destravar`.
intptr_t AbrirTravado(const std::string& caminho, int modo) {
    TDescritor aberto(caminho, modo);
    if (!aberto.Aberto() || RepetirSeInterrompida([&] { return flock(aberto.Numero(), LOCK_EX); }) != 0) {
        Falhar("travar", caminho);
    }
    return aberto.Soltar();
}

}  // namespace

intptr_t Travar(const std::string& caminho) { return AbrirTravado(caminho, O_RDONLY | O_CREAT); }

intptr_t TravarDiretorio(const std::string& diretorio) { return AbrirTravado(diretorio, O_RDONLY | O_DIRECTORY); }

void Destravar(intptr_t trava) noexcept {
    // A child that the host forked meanwhile shares the lock, so closing alone would not release it.
    flock(static_cast<int>(trava), LOCK_UN);
    close(static_cast<int>(trava));
}

bool EstaDentro(const std::string& diretorio, const std::string& caminho) {
    std::error_code erro;
    const auto pasta = std::filesystem::weakly_canonical(diretorio, erro);
    const auto arquivo = erro ? pasta : std::filesystem::weakly_canonical(caminho, erro);
    const auto relativo = arquivo.lexically_relative(pasta);
    return !erro && !relativo.empty() && *relativo.begin() != ".." && relativo != ".";
}

}  // namespace so
}  // namespace kzr
