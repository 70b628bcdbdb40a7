/*
 * Builds, splits and cleans paths as plain text. Relative paths are placed under the application's
 * folder by CaminhoCompleto, or under the current one by CaminhoNoDiretorioAtual. Both kinds of
 * slash are understood on the way in, and Sob and Nativo leave the system's own. The Extrair
 * functions return views into their argument, which must outlive them.
 */
#include "platform/paths.h"

#include <algorithm>

#include "platform/settings.h"
#include "platform/system.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr std::string_view kSeparadores = "\\/";

bool EhSeparador(char c) { return c == '\\' || c == '/'; }

std::string Nativo(std::string caminho) {
    std::replace_if(caminho.begin(), caminho.end(), EhSeparador, so::kSeparador);
    return caminho;
}

// Leading separators are dropped, so "/x" under "/a" gives "/a/x" and not a doubled separator.
std::string Sob(std::string_view diretorio, std::string_view relativo) {
    while (!relativo.empty() && EhSeparador(relativo.front())) relativo.remove_prefix(1);
    return Nativo(IncluirBarra(diretorio).append(relativo));
}

}  // namespace

std::string DiretorioAplicacao() { return IncluirBarra(ajustes::DiretorioAplicacao()); }

bool EhCaminhoAbsoluto(std::string_view caminho) { return so::EhAbsoluto(caminho); }

std::string CaminhoCompleto(std::string_view caminho) {
    // An empty path stays empty and does not turn into the application's folder; JuntarCaminho, by
    // contrast, takes an empty folder to mean just that.
    if (caminho.empty() || so::EhAbsoluto(caminho)) return Nativo(std::string(caminho));
    return Sob(DiretorioAplicacao(), caminho);
}

std::string CaminhoNoDiretorioAtual(std::string_view caminho) {
    if (caminho.empty() || so::EhAbsoluto(caminho)) return Nativo(std::string(caminho));
    return Sob(so::DiretorioAtual(), caminho);
}

std::string NormalizarDiretorio(std::string_view diretorio) { return IncluirBarra(CaminhoCompleto(diretorio)); }

std::string IncluirBarra(std::string_view diretorio) {
    std::string resultado(diretorio);
    // A separator added to an empty text would name the root.
    if (!resultado.empty() && !EhSeparador(resultado.back())) resultado += so::kSeparador;
    return resultado;
}

std::string JuntarCaminho(std::string_view diretorio, std::string_view nome) {
    return Sob(diretorio.empty() ? DiretorioAplicacao() : CaminhoCompleto(diretorio), nome);
}

std::string ArquivoNoDiretorio(std::string_view diretorio, std::string_view nome) {
    return JuntarCaminho(diretorio, NomeDeArquivoSeguro(nome));
}

std::string NomeDeArquivoSeguro(std::string_view nome) {
    // An empty name gives "_" and ".." gives "___", so neither can stand for a folder itself.
    if (nome.find_first_not_of(". ") == nome.npos) return std::string(nome.size() + 1, '_');
    std::string seguro(nome);
    for (char& c : seguro) {
        const bool controle = c != ' ' && EhBranco(c);
        // Separators are replaced too, which keeps the result a single name: "a/b:c" becomes
        // "a_b_c".
        if (controle || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) c = '_';
    }
    // A device's name would reach the device, not a file of the folder.
    if (so::NomeReservado(seguro)) seguro.insert(0, "_");
    return seguro;
}

std::string_view ExtrairDiretorio(std::string_view caminho) {
    // Without a separator, npos + 1 wraps to 0 and the folder is empty. Otherwise it keeps its
    // last separator, so folder and name joined give the path again.
    return caminho.substr(0, caminho.find_last_of(kSeparadores) + 1);
}

std::string_view ExtrairNomeArquivo(std::string_view caminho) {
    return caminho.substr(ExtrairDiretorio(caminho).size());
}

bool ConfereMascaraArquivo(std::string_view nome, std::string_view mascara) {
    size_t n = 0;
    size_t m = 0;
    size_t asterisco = mascara.npos;  // the last '*' seen, and where the name stood then
    size_t retomada = 0;
    while (n < nome.size()) {
        if (m < mascara.size() && mascara[m] == '*') {
            asterisco = m++;
            retomada = n;
        } else if (m < mascara.size() && (mascara[m] == '?' || Maiuscula(mascara[m]) == Maiuscula(nome[n]))) {
            ++m;
            ++n;
        } else if (asterisco != mascara.npos) {
            // On a mismatch the last asterisk takes one more character and the comparison resumes
            // behind it. For "aab" under "*ab", the "b" fails against the second "a", the asterisk
            // then covers the first "a", and the rest fits.
            m = asterisco + 1;
            n = ++retomada;
        } else {
            return false;
        }
    }
    // Once the name is used up, only asterisks may remain in the mask, as they also fit nothing.
    return mascara.find_first_not_of('*', m) == mascara.npos;
}

}  // namespace kzr
