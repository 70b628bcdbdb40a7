#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "faults/faults.h"
#include "platform/format.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "support/authority/sample_invoice.h"
#include "support/authority/xml.h"
#include "support/host.h"

extern char** environ;

namespace kzr::testes {
namespace {

namespace fs = std::filesystem;

constexpr size_t kPagina = 4096;

std::string& MotivoSemMontagens() {
    static std::string motivo = "the mount namespace was not made";
    return motivo;
}

void Gravar(const std::string& caminho, const std::string& texto) {
    const int arquivo = open(caminho.c_str(), O_WRONLY);
    if (arquivo < 0) return;
    [[maybe_unused]] const auto escritos = write(arquivo, texto.data(), texto.size());
    close(arquivo);
}

std::string Erro(std::string_view acao) { return Format("%s: %s", acao, std::strerror(errno)); }

}  // namespace

int Hospedar(const std::vector<std::string_view>& argumentos) {
    if (argumentos.size() != 4) return 2;
    const std::string ini(argumentos[0]);
    const int primeira = std::stoi(std::string(argumentos[1]));
    const int quantas = std::stoi(std::string(argumentos[2]));
    const auto modo = argumentos[3];
    std::cout << "pronto" << std::endl;
    try {
        if (modo == "arquivar") {
            const auto pasta = std::string(ExtrairDiretorio(ini));
            const auto resposta = LerArquivo(Format("%sdfe-%d.xml", pasta, primeira % 2));
            for (int rodada = 0; rodada < quantas; ++rodada) {
                Chamar(::TratarXMLRetornoDFe, resposta, Format("%scorrida/%d", pasta, rodada), ini);
            }
            return 0;
        }
        for (int numero = primeira; numero < primeira + quantas; ++numero) {
            const auto assinada = Chamar(::AssinarNota, TNotaDeExemplo{numero}.InfNFe(), ini, 1);
            if (modo != "lote") {
                const auto resposta = Chamar(::EnviarNFSincrono, "1", assinada, false, ini, 1);
                if (modo == "cancelar") {
                    Chamar(::CancelarNFeEvento, TNotaDeExemplo{numero}.Chave(), Entre(resposta, "<nProt>", "</nProt>"),
                           "Pedido desfeito pelo cliente", "", "", ini, 1, 1);
                }
            } else {
                const auto resposta = Chamar(::EnviarNF, std::to_string(numero), assinada, false, ini, 1);
                Chamar(::ConsultarRecibo, Entre(resposta, "<nRec>", "</nRec>"), ini, 1);
            }
        }
    } catch (const std::exception&) {
        std::cout << Recebido(GetUltimoErro()) << std::endl;
        return 1;
    }
    return 0;
}

void IsolarMontagens() {
    const uid_t usuario = geteuid();
    const gid_t grupo = getegid();
    bool isolado = unshare(CLONE_NEWNS) == 0;
    if (!isolado && errno == EPERM) {
        // Without the right to mount, a namespace of our own grants it over what we mount there.
        isolado = unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0;
        if (isolado) {
            Gravar("/proc/self/setgroups", "deny");
            Gravar("/proc/self/uid_map", Format("%d %d 1", usuario, usuario));
            Gravar("/proc/self/gid_map", Format("%d %d 1", grupo, grupo));
        }
    }
    if (!isolado) {
        MotivoSemMontagens() = Erro("unshare");
    } else if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        MotivoSemMontagens() = Erro("making the mounts private");
    } else {
        MotivoSemMontagens().clear();
    }
}

THospede::THospede(const std::string& ini, int primeira, int quantas, std::string_view modo) {
    int canal[2];
    if (pipe2(canal, O_CLOEXEC) != 0) throw std::runtime_error(Erro("pipe"));
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, canal[1], STDOUT_FILENO);
    const std::vector<std::string> argumentos = {
        "faults_tests", "--hospede", ini, std::to_string(primeira), std::to_string(quantas), std::string(modo)};
    std::vector<char*> argv;
    for (const auto& argumento : argumentos) argv.push_back(const_cast<char*>(argumento.c_str()));
    argv.push_back(nullptr);
    const int falha = posix_spawn(&id_, "/proc/self/exe", &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    close(canal[1]);
    saida_ = canal[0];
    if (falha != 0) throw std::runtime_error(Format("posix_spawn: %s", std::strerror(falha)));
}

THospede::~THospede() {
    if (!terminado_) {
        Matar();
        Aguardar();
    }
    close(saida_);
}

void THospede::AguardarPronto() {
    std::string lido;
    char letra;
    while (lido != "pronto\n" && read(saida_, &letra, 1) == 1) lido += letra;
    if (lido != "pronto\n") throw std::runtime_error("the host ended before it was ready: " + lido);
}

void THospede::Matar() { kill(id_, SIGKILL); }

std::pair<int, std::string> THospede::Aguardar() {
    std::string saida;
    char bloco[4096];
    for (ssize_t lidos; (lidos = read(saida_, bloco, sizeof bloco)) > 0;) saida.append(bloco, lidos);
    int estado = 0;
    while (waitpid(id_, &estado, 0) < 0 && errno == EINTR) {
    }
    terminado_ = true;
    return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -WTERMSIG(estado), saida};
}

std::vector<std::string> ArquivosPartidos(const std::string& pasta, const std::string& diretorioLog) {
    std::vector<std::string> partidos;
    for (const auto& entrada : fs::recursive_directory_iterator(pasta)) {
        const auto nome = entrada.path().filename().string();
        if (!entrada.is_regular_file() || entrada.is_symlink() || nome.starts_with(".")) continue;
        const auto caminho = entrada.path().string();
        const auto conteudo = LerBytes(caminho);
        const auto extensao = entrada.path().extension().string();
        bool inteiro = true;
        if (extensao == ".xml") {
            inteiro = static_cast<bool>(TElemento::Ler(conteudo));
        } else if (extensao == ".ini") {
            inteiro = TIniFile::Abrir(caminho).TemSecoes();
        } else if (extensao == ".log") {
            inteiro = conteudo.ends_with("\r\n");
        } else if (extensao.empty() && (nome.size() == 44 || nome.size() == 15) &&
                   nome.find_first_not_of("0123456789") == std::string::npos) {
            // An index names the log of the batch, which was written before it.
            constexpr std::string_view kChave = "env-lot=";
            const auto log = JuntarCaminho(diretorioLog, conteudo.substr(std::min(kChave.size(), conteudo.size())));
            inteiro =
                conteudo.starts_with(kChave) && ArquivoExiste(log) && static_cast<bool>(TElemento::Ler(LerBytes(log)));
        }
        if (!inteiro) partidos.push_back(Concatenar(caminho, ":\n", Copiar(conteudo, 1, 300)));
    }
    return partidos;
}

std::string TMontagem::Impedimento() { return MotivoSemMontagens(); }

TMontagem::TMontagem(const std::string& pasta, size_t paginas) : pasta_(pasta) {
    fs::create_directories(pasta_);
    if (mount("kzr-falhas", pasta_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
              Format("size=%d,mode=0755", paginas * kPagina).c_str()) != 0) {
        throw std::runtime_error(Erro("mount " + pasta_));
    }
}

TMontagem::~TMontagem() { umount2(pasta_.c_str(), MNT_DETACH); }

void TMontagem::SomenteLeitura() {
    if (mount(nullptr, pasta_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0) {
        throw std::runtime_error(Erro("remount " + pasta_));
    }
}

void TMontagem::Encher(size_t paginasLivres) {
    const int arquivo = open((pasta_ + "/.enchimento").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const std::string pagina(kPagina, 'x');
    while (PaginasLivres() > paginasLivres && write(arquivo, pagina.data(), pagina.size()) > 0) {
    }
    close(arquivo);
    if (PaginasLivres() != paginasLivres) throw std::runtime_error("could not fill " + pasta_);
}

void TMontagem::Esvaziar() { fs::remove(pasta_ + "/.enchimento"); }

size_t TMontagem::PaginasLivres() const {
    struct statvfs estado {};
    statvfs(pasta_.c_str(), &estado);
    return estado.f_bavail * estado.f_frsize / kPagina;
}

std::string CertificadoEmBase64(const TCredencial& credencial) {
    return Substituir(std::string(Entre(credencial.Certificado, "-----\n", "\n-----END")), "\n", "");
}

std::string OutroCnpj(int n) {
    // The two check digits of a CNPJ are each the modulo-11 digit of an access key, over what precedes them.
    return ComDigito(ComDigito(Format("%08d0001", 11222333 + n)));
}

}  // namespace kzr::testes
