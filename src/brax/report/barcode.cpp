/*
 * Encodes text as Code 128, switching between sets C, for digit pairs, and A, for single
 * characters. The first function yields the symbol numbers from start to check symbol; the second
 * turns them into bar and space widths and adds the stop pattern.
 */
#include "brax/report/barcode.h"

#include <algorithm>

namespace kzr::relatorio {
namespace {

/// ISO/IEC 15417: three bars and three spaces for each symbol.
constexpr int kPadroes[] = {
    212222, 222122, 222221, 121223, 121322, 131222, 122213, 122312, 132212, 221213, 221312, 231212, 112232, 122132,
    122231, 113222, 123122, 123221, 223211, 221132, 221231, 213212, 223112, 312131, 311222, 321122, 321221, 312212,
    322112, 322211, 212123, 212321, 232121, 111323, 131123, 131321, 112313, 132113, 132311, 211313, 231113, 231311,
    112133, 112331, 132131, 113123, 113321, 133121, 313121, 211331, 231131, 213113, 213311, 213131, 311123, 311321,
    331121, 312113, 312311, 332111, 314111, 221411, 431111, 111224, 111422, 121124, 121421, 141122, 141221, 112214,
    112412, 122114, 122411, 142112, 142211, 241211, 221114, 413111, 241112, 134111, 111242, 121142, 121241, 114212,
    124112, 124211, 411212, 421112, 421211, 212141, 214121, 412121, 111143, 111341, 131141, 114113, 114311, 411113,
    411311, 113141, 114131, 311141, 411131, 211412, 211214, 211232};
// The stop has a seventh element, its closing bar, so it stands apart from the table.
constexpr std::string_view kParada = "2331112";
// This number switches sets only while in A; in C it is the digit pair "99".
constexpr int kParaC = 99;
constexpr int kParaA = 101;
constexpr int kInicioC = 105;

}  // namespace

std::optional<std::vector<int>> SimbolosCode128(std::string_view texto) {
    std::vector<int> simbolos{kInicioC};
    bool emC = true;
    while (!texto.empty()) {
        // Lowercase letters and bytes beyond ASCII are refused, whether char is signed or not.
        if (texto[0] < ' ' || texto[0] > '_') return std::nullopt;
        const size_t digitos = std::min(texto.find_first_not_of("0123456789"), texto.size());
        // From A, an odd run first spends one digit there: "A12345" gives 105, 101, 33, 17, 99,
        // 23, 45 before the check.
        const bool usarC = emC ? digitos >= 2 : digitos % 2 == 0 && (digitos >= 4 || digitos == texto.size());
        if (usarC != emC) simbolos.push_back(usarC ? kParaC : kParaA);
        emC = usarC;
        simbolos.push_back(emC ? (texto[0] - '0') * 10 + texto[1] - '0' : texto[0] - ' ');
        texto.remove_prefix(emC ? 2 : 1);
    }
    // The start counts with weight 1, as does the first symbol after it: "12" gives (105 + 12) %
    // 103 = 14. For an empty text the loop does not run, and the final remainder makes 105 into 2.
    size_t soma = kInicioC;
    for (size_t i = 1; i < simbolos.size(); ++i) soma = (soma + i * simbolos[i]) % 103;
    simbolos.push_back(static_cast<int>(soma % 103));
    return simbolos;
}

// Symbols must lie between 0 and 105, the bounds of the table.
std::string LargurasCode128(const std::vector<int>& simbolos) {
    std::string larguras;
    for (const int simbolo : simbolos) larguras += std::to_string(kPadroes[simbolo]);
    return larguras.append(kParada);
}

}  // namespace kzr::relatorio
