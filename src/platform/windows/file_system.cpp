#include <windows.h>
// After windows.h, which it needs.
#include <sddl.h>

#include <algorithm>
#include <bit>
#include <utility>

#include "platform/error.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/windows/win32.h"

namespace kzr::so {
namespace {

[[noreturn]] void Falhar(std::string_view acao, const std::string& caminho, DWORD erro = GetLastError()) {
    throw EInOutError(Format("Não foi possível %s o arquivo %s: %s", acao, caminho, Motivo(erro)));
}

/// The form of a path that is free of the limit of 260 characters. Empty, which no call accepts, for a device: in any
/// folder, a file called "COM1.xml" would be the serial port.
std::wstring Estendido(const std::string& caminho) {
    // A drive alone would stand for its current folder.
    const auto largo = Largo(caminho.ends_with(':') ? caminho + kSeparador : caminho);
    auto completo = ObterTexto(
        [&](wchar_t* texto, DWORD tamanho) { return GetFullPathNameW(largo.c_str(), tamanho, texto, nullptr); });
    if (completo.empty() || completo.starts_with(LR"(\\.\)")) return {};
    if (completo.starts_with(LR"(\\?\)")) return completo;
    return completo.starts_with(LR"(\\)") ? LR"(\\?\UNC)" + completo.substr(1) : LR"(\\?\)" + completo;
}

/// Windows refuses for a moment a file that is being replaced, or that a reader or a virus scanner holds open.
template <class Chamada>
bool RepetirSeOcupado(Chamada chamada) {
    constexpr DWORD kUltimaEspera = 50;  // milliseconds; 1.3 s in all
    for (DWORD espera = 1; !chamada(); ++espera) {
        const DWORD erro = GetLastError();
        if (espera > kUltimaEspera || (erro != ERROR_SHARING_VIOLATION && erro != ERROR_ACCESS_DENIED)) return false;
        Sleep(espera);
    }
    return true;
}

/// Who may use a new file or folder. Without a descriptor, it inherits from its folder.
class TPermissoes {
public:
    TPermissoes() = default;

    static TPermissoes DoArquivo(const std::wstring& caminho) {
        TPermissoes permissoes;
        auto& descritor = permissoes.descritor_;
        DWORD tamanho = 0;
        GetFileSecurityW(caminho.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &tamanho);
        descritor.resize(tamanho);
        if (!GetFileSecurityW(caminho.c_str(), DACL_SECURITY_INFORMATION, descritor.data(), tamanho, &tamanho))
            return {};
        return permissoes;
    }

    static TPermissoes SoDoUsuario() {
        const auto regras = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;" + Usuario() + L")";
        PSECURITY_DESCRIPTOR descritor = nullptr;
        ULONG tamanho = 0;
        Exigir(ConvertStringSecurityDescriptorToSecurityDescriptorW(regras.c_str(), SDDL_REVISION_1, &descritor,
                                                                    &tamanho));
        const auto bytes = Possuir(static_cast<BYTE*>(descritor), LocalFree);
        TPermissoes permissoes;
        permissoes.descritor_.assign(bytes.get(), bytes.get() + tamanho);
        return permissoes;
    }

    SECURITY_ATTRIBUTES Atributos() {
        return {sizeof(SECURITY_ATTRIBUTES), descritor_.empty() ? nullptr : descritor_.data(), FALSE};
    }

private:
    static void Exigir(BOOL certo) {
        if (!certo) throw EInOutError(Format("Não foi possível identificar o usuário: %s", Motivo()));
    }

    /// The one whom the thread impersonates, as in a web server, or else the process's.
    static std::wstring Usuario() {
        HANDLE aberto = nullptr;
        Exigir(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &aberto) ||
               OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &aberto));
        const auto token = Possuir(aberto, CloseHandle);
        struct {
            TOKEN_USER usuario;
            BYTE sid[SECURITY_MAX_SID_SIZE];
        } dados{};
        DWORD tamanho = 0;
        wchar_t* texto = nullptr;
        Exigir(GetTokenInformation(token.get(), TokenUser, &dados, sizeof dados, &tamanho) &&
               ConvertSidToStringSidW(dados.usuario.User.Sid, &texto));
        return Possuir(texto, LocalFree).get();
    }

    std::vector<BYTE> descritor_;
};

/// An open file that keeps nobody from reading, writing or removing it.
class TArquivo {
public:
    TArquivo(const std::wstring& caminho, DWORD acesso, DWORD criacao, TPermissoes permissoes = {}) {
        auto atributos = permissoes.Atributos();
        const auto abrir = [&] {
            handle_ = CreateFileW(caminho.c_str(), acesso, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  &atributos, criacao, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
            return Aberto();
        };
        if (!RepetirSeOcupado(abrir)) erro_ = GetLastError();
    }
    ~TArquivo() {
        if (Aberto()) CloseHandle(handle_);
    }
    TArquivo(const TArquivo&) = delete;
    TArquivo& operator=(const TArquivo&) = delete;

    bool Aberto() const { return handle_ != INVALID_HANDLE_VALUE; }
    /// Why it did not open, or else why the last call on it failed.
    DWORD Erro() const { return Aberto() ? GetLastError() : erro_; }
    HANDLE Handle() const { return handle_; }
    HANDLE Soltar() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

    bool Escrever(std::string_view bytes) const {
        for (DWORD escritos = 0; !bytes.empty(); bytes.remove_prefix(escritos)) {
            if (!WriteFile(handle_, bytes.data(), bytes.size(), &escritos, nullptr)) return false;
        }
        return true;
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    DWORD erro_ = ERROR_SUCCESS;
};

uint64_t Juntar(DWORD alto, DWORD baixo) { return uint64_t{alto} << 32 | baixo; }

/// A locked byte cannot be read, so the lock lies beyond any content.
OVERLAPPED TrechoDaTrava() {
    OVERLAPPED trecho{};
    trecho.OffsetHigh = 1;
    return trecho;
}

/// Holds the lock on the byte of `TrechoDaTrava` while it lives; empty for a null handle or a refused lock.
auto TravarTrecho(HANDLE arquivo, DWORD modo) {
    auto trecho = TrechoDaTrava();
    const bool travado = arquivo && LockFileEx(arquivo, modo, 0, 1, 0, &trecho);
    return Possuir(travado ? arquivo : nullptr, [](HANDLE travada) {
        auto mesmoTrecho = TrechoDaTrava();
        UnlockFileEx(travada, 0, 1, 0, &mesmoTrecho);
    });
}

/// All that an open file holds; a folder is refused.
std::string LerAberto(const TArquivo& arquivo, const std::string& caminho) {
    BY_HANDLE_FILE_INFORMATION dados{};
    if (!GetFileInformationByHandle(arquivo.Handle(), &dados)) Falhar("ler", caminho, arquivo.Erro());
    if (dados.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) throw EInOutError(Format("%s não é um arquivo", caminho));

    std::string bytes;
    if (Juntar(dados.nFileSizeHigh, dados.nFileSizeLow) > bytes.max_size())
        Falhar("ler", caminho, ERROR_FILE_TOO_LARGE);
    bytes.resize(dados.nFileSizeLow);
    size_t total = 0;
    for (DWORD lidos = 0; total < bytes.size(); total += lidos) {
        if (!ReadFile(arquivo.Handle(), bytes.data() + total, bytes.size() - total, &lidos, nullptr))
            Falhar("ler", caminho);
        if (lidos == 0) break;
    }
    bytes.resize(total);
    return bytes;
}

}  // namespace

TEstadoArquivo Estado(const std::string& caminho) {
    const auto nome = Estendido(caminho);
    WIN32_FILE_ATTRIBUTE_DATA atributos{};
    if (!GetFileAttributesExW(nome.c_str(), GetFileExInfoStandard, &atributos)) return {};
    if (atributos.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        return {.tipo = TEstadoArquivo::Tipo::diretorio, .modificacao = DeFileTime(atributos.ftLastWriteTime)};
    }

    // Only a handle tells the rest, and tells it of a link's target.
    const TArquivo arquivo(nome, FILE_READ_ATTRIBUTES, OPEN_EXISTING);
    BY_HANDLE_FILE_INFORMATION dados{};
    if (!GetFileInformationByHandle(arquivo.Handle(), &dados)) return {};
    FILE_BASIC_INFO datas{};
    GetFileInformationByHandleEx(arquivo.Handle(), FileBasicInfo, &datas, sizeof datas);
    const auto modificacao = DeFileTime(dados.ftLastWriteTime);
    return {TEstadoArquivo::Tipo::arquivo, Juntar(dados.nFileSizeHigh, dados.nFileSizeLow),
            Juntar(dados.nFileIndexHigh, dados.nFileIndexLow), modificacao,
            // FAT keeps no time of change.
            std::max(modificacao, DeFileTime(std::bit_cast<FILETIME>(datas.ChangeTime)))};
}

std::string CaminhoReal(const std::string& caminho) {
    const auto nome = Estendido(caminho);
    if (nome.empty()) return {};
    const TArquivo arquivo(nome, FILE_READ_ATTRIBUTES, OPEN_EXISTING);
    if (!arquivo.Aberto()) return {};
    return Estreito(ObterTexto([&](wchar_t* texto, DWORD tamanho) {
        return GetFinalPathNameByHandleW(arquivo.Handle(), texto, tamanho, FILE_NAME_NORMALIZED);
    }));
}

std::vector<std::string> Listar(const std::string& diretorio) {
    if (Estado(diretorio).tipo != TEstadoArquivo::Tipo::diretorio) return {};
    const auto todos = Estendido(IncluirBarra(diretorio) + "*");
    WIN32_FIND_DATAW entrada{};
    HANDLE aberta = FindFirstFileW(todos.c_str(), &entrada);
    if (aberta == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND) return {};
        Falhar("listar", diretorio);
    }
    const auto busca = Possuir(aberta, FindClose);
    std::vector<std::string> nomes;
    do {
        const std::wstring_view nome = entrada.cFileName;
        if (nome != L"." && nome != L"..") nomes.push_back(Estreito(nome));
    } while (FindNextFileW(busca.get(), &entrada));
    if (GetLastError() != ERROR_NO_MORE_FILES) Falhar("listar", diretorio);
    return nomes;
}

bool CriarDiretorio(const std::string& diretorio, bool privado) {
    auto permissoes = privado ? TPermissoes::SoDoUsuario() : TPermissoes();
    auto atributos = permissoes.Atributos();
    return CreateDirectoryW(Estendido(diretorio).c_str(), &atributos);
}

bool Apagar(const std::string& caminho) {
    const auto nome = Estendido(caminho);
    return DeleteFileW(nome.c_str()) || RemoveDirectoryW(nome.c_str());
}

std::string Ler(const std::string& caminho, bool travado) {
    const TArquivo arquivo(Estendido(caminho), GENERIC_READ, OPEN_EXISTING);
    if (!arquivo.Aberto()) Falhar("ler", caminho, arquivo.Erro());
    // A share that keeps no locks is read all the same.
    const auto trava = TravarTrecho(travado ? arquivo.Handle() : nullptr, 0);
    return LerAberto(arquivo, caminho);
}

void Substituir(const std::string& caminho, const std::string& temporario, std::string_view conteudo,
                TOpcoesGravacao opcoes, const TAntesDeRenomear& antesDeRenomear) {
    const auto destino = Estendido(caminho);
    const auto origem = Estendido(temporario);
    TPermissoes permissoes;
    if (const DWORD anterior = GetFileAttributesW(destino.c_str()); anterior != INVALID_FILE_ATTRIBUTES) {
        if (anterior & FILE_ATTRIBUTE_DIRECTORY) throw EInOutError(Format("%s não é um arquivo", caminho));
        if (anterior & FILE_ATTRIBUTE_READONLY) Falhar("gravar", caminho, ERROR_ACCESS_DENIED);
        permissoes = TPermissoes::DoArquivo(destino);
    } else if (opcoes.privado) {
        permissoes = TPermissoes::SoDoUsuario();
    }

    TArquivo arquivo(origem, GENERIC_WRITE, CREATE_NEW, std::move(permissoes));
    if (!arquivo.Aberto()) Falhar("gravar", caminho, arquivo.Erro());
    // Whatever ends this before the rename takes the temporary file away.
    auto provisorio = Possuir(&origem, [](const std::wstring* nome) { DeleteFileW(nome->c_str()); });
    const DWORD modo = MOVEFILE_REPLACE_EXISTING | (opcoes.duravel ? MOVEFILE_WRITE_THROUGH : 0);
    if (!arquivo.Escrever(conteudo) || (opcoes.duravel && !FlushFileBuffers(arquivo.Handle())) ||
        !CloseHandle(arquivo.Soltar())) {
        Falhar("gravar", caminho);
    }
    if (antesDeRenomear && !antesDeRenomear()) return;
    if (!RepetirSeOcupado([&] { return MoveFileExW(origem.c_str(), destino.c_str(), modo); }))
        Falhar("gravar", caminho);
    static_cast<void>(provisorio.release());  // renamed: nothing is left to take away
}

void Acrescentar(const std::string& caminho, std::string_view conteudo) {
    const TArquivo arquivo(Estendido(caminho), FILE_APPEND_DATA, OPEN_ALWAYS);
    if (!arquivo.Aberto() || !arquivo.Escrever(conteudo)) Falhar("gravar", caminho, arquivo.Erro());
}

bool ReescreverNoLugar(const std::string& caminho,
                       const std::function<std::optional<std::string>(const std::string&)>& trocar) {
    const TArquivo arquivo(Estendido(caminho), GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    if (!arquivo.Aberto()) return false;
    const auto trava = TravarTrecho(arquivo.Handle(), LOCKFILE_EXCLUSIVE_LOCK);
    if (!trava) return false;
    const auto novos = trocar(LerAberto(arquivo, caminho));
    if (!novos) return true;
    // In place, as the POSIX side explains.
    if (SetFilePointer(arquivo.Handle(), 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
        !arquivo.Escrever(*novos) || !SetEndOfFile(arquivo.Handle()) || !FlushFileBuffers(arquivo.Handle())) {
        Falhar("gravar", caminho);
    }
    return true;
}

intptr_t Travar(const std::string& caminho) {
    TArquivo arquivo(Estendido(caminho), GENERIC_READ, OPEN_ALWAYS);
    auto trecho = TrechoDaTrava();
    if (!arquivo.Aberto() || !LockFileEx(arquivo.Handle(), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &trecho)) {
        Falhar("travar", caminho, arquivo.Erro());
    }
    return reinterpret_cast<intptr_t>(arquivo.Soltar());
}

intptr_t TravarDiretorio(const std::string& diretorio) {
    // A folder's handle cannot hold a byte-range lock, and a file inside it would show in the host's folder: the lock
    // file lies in the temporary folder, named after the folder's full path, which Windows compares without case.
    uint64_t hash = 14695981039346656037ULL;  // FNV-1a
    for (const unsigned char c : Minusculas(diretorio)) hash = (hash ^ c) * 1099511628211ULL;
    return Travar(Concatenar(IncluirBarra(DiretorioTemporario()), "kzrnfe-pasta-", std::to_string(hash), ".lock"));
}

void Destravar(intptr_t trava) noexcept {
    // Closing alone releases the lock only when the system gets round to it.
    const auto arquivo = Possuir(reinterpret_cast<HANDLE>(trava), CloseHandle);
    auto trecho = TrechoDaTrava();
    UnlockFileEx(arquivo.get(), 0, 1, 0, &trecho);
}

}  // namespace kzr::so
