#include "platform/system.h"

#include <shlobj.h>

#include <filesystem>

#include "platform/error.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/windows/win32.h"

// The process and its surroundings. The files are in file_system.cpp.
namespace kzr {

uint64_t IdDaThread() { return GetCurrentThreadId(); }
uint32_t IdDoProcesso() { return GetCurrentProcessId(); }

namespace so {

const char kSeparador = '\\';

bool EhAbsoluto(std::string_view caminho) {
    if (caminho.size() < 2) return false;
    const char unidade = Maiuscula(caminho[0]);
    return (unidade >= 'A' && unidade <= 'Z' && caminho[1] == ':') || caminho.find_first_not_of("\\/") >= 2;
}

bool NomeReservado(std::string_view nome) {
    // The device names, whatever the letter case, the extension or the blanks before it.
    auto raiz = nome.substr(0, nome.find('.'));
    while (raiz.ends_with(' ')) raiz.remove_suffix(1);
    for (const auto dispositivo : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"}) {
        if (IguaisSemCaixa(raiz, dispositivo)) return true;
    }
    if (raiz.size() < 4 || !(IguaisSemCaixa(raiz.substr(0, 3), "COM") || IguaisSemCaixa(raiz.substr(0, 3), "LPT"))) {
        return false;
    }
    const auto numero = raiz.substr(3);
    return (numero.size() == 1 && numero[0] >= '1' && numero[0] <= '9') || numero == "\xC2\xB9" ||
           numero == "\xC2\xB2" || numero == "\xC2\xB3";  // ¹ ² ³
}

std::string VariavelDeAmbiente(const char* nome) {
    return Estreito(ObterTexto([largo = Largo(nome)](wchar_t* valor, DWORD tamanho) {
        return GetEnvironmentVariableW(largo.c_str(), valor, tamanho);
    }));
}

std::chrono::minutes Fuso(std::chrono::sys_seconds instante) {
    const FILETIME utc = ParaFileTime(instante);
    SYSTEMTIME camposUtc{};
    SYSTEMTIME camposLocais{};
    FILETIME local{};
    if (!FileTimeToSystemTime(&utc, &camposUtc) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &camposUtc, &camposLocais) ||
        !SystemTimeToFileTime(&camposLocais, &local)) {
        return {};
    }
    return std::chrono::round<std::chrono::minutes>(DeFileTime(local) - instante);
}

std::string ArquivoDaAplicacao() {
    return Estreito(
        ObterTexto([](wchar_t* caminho, DWORD tamanho) { return GetModuleFileNameW(nullptr, caminho, tamanho); }));
}

std::string DiretorioAtual() {
    return Estreito(ObterTexto([](wchar_t* caminho, DWORD tamanho) { return GetCurrentDirectoryW(tamanho, caminho); }));
}

std::string DiretorioTemporario() {
    return Estreito(ObterTexto([](wchar_t* caminho, DWORD tamanho) { return GetTempPathW(tamanho, caminho); }));
}

std::string DiretorioDeConfiguracao() {
    wchar_t caminho[MAX_PATH];
    const HRESULT resultado = SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, caminho);
    if (resultado != S_OK) {
        throw EInOutError(Format("Não foi possível encontrar a pasta do usuário: %s", Motivo(resultado)));
    }
    return Estreito(caminho);
}

bool EstaDentro(const std::string& diretorio, const std::string& caminho) {
    std::error_code erro;
    const auto pasta = std::filesystem::weakly_canonical(Largo(diretorio), erro);
    const auto arquivo = erro ? pasta : std::filesystem::weakly_canonical(Largo(caminho), erro);
    // The letter case of a name does not tell two files apart.
    const auto minusculo = [](const std::filesystem::path& p) { return Largo(Minusculas(Estreito(p.wstring()))); };
    const auto relativo = std::filesystem::path(minusculo(arquivo)).lexically_relative(minusculo(pasta));
    return !erro && !relativo.empty() && *relativo.begin() != ".." && relativo != ".";
}

}  // namespace so
}  // namespace kzr
