/*
 * Prints, opens and picks files by running command-line programs through `so::ExecutarPrograma`,
 * which waits for each to end. What opens a window first needs a display in the session; printing
 * does not. A missing program or a failing exit code becomes an `EInOutError` that names the
 * action, but a cancelled file dialog gives an empty path.
 */
#include "platform/desktop.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/posix/process.h"
#include "platform/system.h"
#include "platform/text.h"

namespace kzr {
namespace {

[[noreturn]] void Falhar(std::string_view acao, std::string_view motivo) {
    throw EInOutError(Format("Não foi possível %s: %s", acao, motivo));
}

void ExigirSucesso(std::string_view acao, std::string_view programa, const std::optional<so::TFimDePrograma>& fim) {
    if (!fim) Falhar(acao, Format("o programa %s não está instalado", programa));
    if (fim->codigo == 0) return;
    // `Trim` drops the line break that ends the program's complaint, or the space left when it
    // wrote none.
    Falhar(acao, Trim(Format("%s terminou com o código %d. %s", programa, fim->codigo, fim->erros)));
}

void ExigirAreaDeTrabalho(std::string_view acao) {
    // One of the two is enough: X11 sets the first, Wayland the second.
    if (so::VariavelDeAmbiente("DISPLAY").empty() && so::VariavelDeAmbiente("WAYLAND_DISPLAY").empty()) {
        Falhar(acao, "não há área de trabalho nesta sessão");
    }
}

void Abrir(std::string_view acao, const std::string& arquivo) {
    ExigirAreaDeTrabalho(acao);
    ExigirSucesso(acao, "xdg-open", so::ExecutarPrograma({"xdg-open", arquivo}));
}

}  // namespace

void Imprimir(const TImpresso& impresso, const TOpcoesImpressao& opcoes) {
    // Must outlive the `lp` run below, which reads the file from this folder.
    const TDiretorioPrivado pasta;
    const auto arquivo = pasta.Caminho() + "documento.pdf";
    SalvarArquivo(impresso.GerarPdf(), arquivo, {.duravel = false});

    // Indexed by the value of `FrenteVerso`, so the order here must follow that of its
    // enumerators.
    constexpr const char* kLados[] = {"sides=one-sided", "sides=two-sided-long-edge", "sides=two-sided-short-edge"};
    std::vector<std::string> comando{"lp"};
    if (!opcoes.Impressora.empty()) comando.insert(comando.end(), {"-d", opcoes.Impressora});
    // The `--` ends the options, so what follows is taken as a file name.
    comando.insert(comando.end(), {"-n", std::to_string(opcoes.Copias), "-o", "collate=true", "-o",
                                   kLados[static_cast<int>(opcoes.FrenteVerso)], "--", arquivo});
    ExigirSucesso("imprimir", "lp", so::ExecutarPrograma(comando));
}

void AbrirNoVisualizador(const std::string& arquivo) { Abrir("abrir o visualizador", arquivo); }

// The desktop tells a text file by its content when it does not know the extension.
void AbrirNoEditor(const std::string& arquivo) { Abrir("abrir o editor", arquivo); }

std::string EscolherArquivoPdf() {
    constexpr std::string_view kAcao = "perguntar onde salvar o arquivo";
    ExigirAreaDeTrabalho(kAcao);
    auto fim = so::ExecutarPrograma(
        {"zenity", "--file-selection", "--save", "--confirm-overwrite", "--file-filter=Arquivo PDF (*.pdf) | *.pdf"});
    // Tried only when zenity is not installed; a zenity that ran and failed keeps its own result.
    if (!fim) fim = so::ExecutarPrograma({"kdialog", "--getsavefilename", ".", "Arquivo PDF (*.pdf)"});
    // Both answer 1 for a cancelled dialog, and zenity also for a display that it cannot reach.
    if (fim && fim->codigo == 1 && !Contem(fim->erros, "open display")) return {};
    ExigirSucesso(kAcao, "zenity ou kdialog", fim);

    std::string arquivo(Trim(fim->saida));
    // Only the name is searched for a dot: `/a.b/nota` becomes `/a.b/nota.pdf`, while
    // `/a.b/nota.xml` stays.
    if (!arquivo.empty() && !Contem(ExtrairNomeArquivo(arquivo), ".")) arquivo += ".pdf";
    return arquivo;
}

}  // namespace kzr
