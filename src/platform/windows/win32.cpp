#include "platform/windows/win32.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>

#include "platform/encoding.h"
#include "platform/text.h"

namespace kzr::so {
namespace {

/// A FILETIME counts these from 1601.
using TTiques = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
constexpr TTiques kDe1601A1970 = std::chrono::seconds(11'644'473'600);

}  // namespace

std::wstring Largo(std::string_view texto) {
    const auto utf16 = ParaUtf16(texto);
    return {utf16.begin(), utf16.end()};
}

std::string Estreito(std::wstring_view texto) {
    std::string utf8(3 * texto.size(), '\0');
    utf8.resize(
        WideCharToMultiByte(CP_UTF8, 0, texto.data(), texto.size(), utf8.data(), utf8.size(), nullptr, nullptr));
    return utf8;
}

FILETIME ParaFileTime(std::chrono::sys_seconds instante) {
    return std::bit_cast<FILETIME>((instante.time_since_epoch() + kDe1601A1970).count());
}

std::chrono::system_clock::time_point DeFileTime(FILETIME instante) {
    constexpr auto kUltimo = std::chrono::floor<TTiques>(std::chrono::system_clock::duration::max());
    const TTiques desde1601(std::bit_cast<int64_t>(instante));
    return std::chrono::system_clock::time_point(std::clamp(desde1601, kDe1601A1970, kDe1601A1970 + kUltimo) -
                                                 kDe1601A1970);
}

std::string Motivo(DWORD erro) {
    wchar_t texto[512];
    const auto tamanho =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                       nullptr, erro, 0, texto, std::size(texto), nullptr);
    // Microsoft's documents give the plain codes in decimal and the others in hexadecimal.
    const auto codigo = FAILED(erro) ? fmt::format("0x{:08X}", erro) : std::to_string(erro);
    return std::string(Trim(fmt::format("{} (erro {})", Trim(Estreito({texto, tamanho})), codigo)));
}

}  // namespace kzr::so
