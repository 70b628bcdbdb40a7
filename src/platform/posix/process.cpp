#include "platform/posix/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>

#include "platform/error.h"
#include "platform/format.h"

namespace kzr::so {
namespace {

/// Takes one output of a program. A pipe would stay open for as long as any window that the program leaves behind.
class TCaptura {
public:
    TCaptura() = default;
    ~TCaptura() { close(Descritor); }
    TCaptura(const TCaptura&) = delete;
    TCaptura& operator=(const TCaptura&) = delete;

    std::string Texto() const {
        std::string texto(8192, '\0');
        const auto lidos = pread(Descritor, texto.data(), texto.size(), 0);
        texto.resize(lidos > 0 ? lidos : 0);
        return texto;
    }

    const int Descritor = memfd_create("kzrnfe", MFD_CLOEXEC);
};

/// The error number, or 0.
int Iniciar(pid_t& processo, char* const* argumentos, const TCaptura& saida, const TCaptura& erros) {
    posix_spawn_file_actions_t arquivos;
    posix_spawn_file_actions_init(&arquivos);
    posix_spawn_file_actions_adddup2(&arquivos, saida.Descritor, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&arquivos, erros.Descritor, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&arquivos, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&arquivos, STDERR_FILENO + 1);

    // The signals that the host blocks or ignores are its own affair.
    posix_spawnattr_t atributos;
    posix_spawnattr_init(&atributos);
    sigset_t sinais;
    sigemptyset(&sinais);
    posix_spawnattr_setsigmask(&atributos, &sinais);
    sigfillset(&sinais);
    posix_spawnattr_setsigdefault(&atributos, &sinais);
    posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const int erro = posix_spawnp(&processo, argumentos[0], &arquivos, &atributos, argumentos, environ);
    posix_spawnattr_destroy(&atributos);
    posix_spawn_file_actions_destroy(&arquivos);
    return erro;
}

}  // namespace

std::optional<TFimDePrograma> ExecutarPrograma(std::vector<std::string> comando) {
    std::vector<char*> argumentos;
    for (auto& argumento : comando) argumentos.push_back(argumento.data());
    argumentos.push_back(nullptr);

    const TCaptura saida;
    const TCaptura erros;
    pid_t processo = 0;
    const int erro =
        saida.Descritor < 0 || erros.Descritor < 0 ? errno : Iniciar(processo, argumentos.data(), saida, erros);
    if (erro == ENOENT) return std::nullopt;
    if (erro != 0) {
        throw EInOutError(
            Format("Não foi possível executar %s: %s", comando[0], std::generic_category().message(erro)));
    }

    int estado = 0;
    pid_t terminado = 0;
    do terminado = waitpid(processo, &estado, 0);
    while (terminado < 0 && errno == EINTR);

    TFimDePrograma fim{WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado), saida.Texto(), erros.Texto()};
    // A host that reaps every child, or ignores SIGCHLD, takes the status away: only a complaint tells of a failure.
    if (terminado < 0) fim.codigo = fim.erros.empty() ? 0 : 1;
    return fim;
}

}  // namespace kzr::so
