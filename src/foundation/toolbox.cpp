/*
 * Helpers for version folders, for listing files and for checking or writing small values.
 * PastaVersao and RemoverPastaVersao share one table of folder names, the first to pick a name and
 * the second to recognise one. ListarArquivos hands a TColeta to Reunir, which gathers the results
 * and the folders already visited through its recursion.
 */
#include "foundation/toolbox.h"

#include <algorithm>
#include <set>

#include "foundation/exceptions.h"
#include "platform/decimal.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

// Indexed by the value of TVersaoManual, so the order must follow the enum; its first two values
// share a folder. The names are in lower case because RemoverPastaVersao lowers what it compares.
constexpr std::string_view kPastasVersao[] = {"vm30", "vm30", "vm40", "vm50", "vm50a", "vm60"};

struct TColeta {
    std::string_view Mascara;
    bool Recursivo;
    std::vector<std::string> Arquivos;
    /// A link may lead back up, or to a folder already seen: each is read once, under the first path that reaches it.
    std::set<std::string> Visitadas;
};

void Reunir(std::string_view diretorio, TColeta& coleta) {
    // The folder is recorded before it is listed, which is what ends a loop of links. One whose
    // real path comes back empty is read without being recorded.
    if (const auto real = CaminhoReal(diretorio); !real.empty() && !coleta.Visitadas.insert(real).second) return;
    std::vector<std::string> subpastas;
    for (auto& caminho : ListarDiretorio(diretorio)) {
        if (DiretorioExiste(caminho)) {
            if (coleta.Recursivo) subpastas.push_back(std::move(caminho));
        } else if (ConfereMascaraArquivo(ExtrairNomeArquivo(caminho), coleta.Mascara)) {
            coleta.Arquivos.push_back(std::move(caminho));
        }
    }
    for (const auto& subpasta : subpastas) Reunir(subpasta, coleta);
}

}  // namespace

std::string_view PastaVersao(TVersaoManual versao) { return kPastasVersao[versao]; }

std::string RemoverPastaVersao(std::string_view diretorio) {
    auto completo = IncluirBarra(diretorio);
    // A version folder is the last or, as in vm50/DPEC, the last but one: further up it is only a namesake.
    std::string_view acima = completo;
    for (int nivel = 0; nivel < 2 && !acima.empty(); ++nivel) {
        // Drops the separator so that the last folder's name can be read. For /a/vm50/DPEC/ the
        // first pass sees dpec, the second sees vm50 and returns /a/.
        acima.remove_suffix(1);
        const auto nome = Minusculas(ExtrairNomeArquivo(acima));
        acima = ExtrairDiretorio(acima);
        if (std::find(std::begin(kPastasVersao), std::end(kPastasVersao), nome) != std::end(kPastasVersao)) {
            return std::string(acima);
        }
    }
    return completo;
}

std::vector<std::string> ListarArquivos(std::string_view diretorio, std::string_view mascara, bool recursivo,
                                        std::string_view diretorioLogErro) {
    TColeta coleta{mascara, recursivo, {}, {}};
    FalharComo<EkzrNFeException>("Não foi possível percorrer os arquivos das pastas ", diretorioLogErro,
                                 [&] { Reunir(diretorio, coleta); });
    return std::move(coleta.Arquivos);
}

std::string TamanhoEmKB(size_t bytes) {
    // Divides by 1000, not 1024: 512000 bytes count as 512.
    return Substituir((TDecimal(static_cast<int64_t>(bytes)) / 1000).Texto(), ".", ",");
}

// Text that is no integer becomes -1 and so fails like a negative number.
bool InteiroNaoNegativo(std::string_view texto) { return ParaInteiro(texto).value_or(-1) >= 0; }

bool IPv4Valido(std::string_view texto) {
    const auto partes = Dividir(texto, ".");
    return partes.size() == 4 && std::all_of(partes.begin(), partes.end(), InteiroNaoNegativo);
}

}  // namespace kzr
