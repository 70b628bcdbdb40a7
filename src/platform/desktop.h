#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>

#include "platform/sheet.h"

// The user's printers and desktop, supplied by each operating system from its own folder. Paths are full and native.
// Where there is no spooler or no desktop, or it refuses the work, a call raises `EInOutError` and says so.
namespace kzr {

enum class TFrenteVerso { nao, bordaLonga, bordaCurta };

struct TOpcoesImpressao {
    /// Empty for the default printer.
    std::string Impressora;
    int Copias = 1;
    TFrenteVerso FrenteVerso = TFrenteVerso::nao;
};

/// A report in both the forms that a system may ask for: CUPS takes a PDF, and Windows draws the sheets.
struct TImpresso {
    std::span<const relatorio::TFolha> Folhas;
    const relatorio::TLogotipo* Logotipo = nullptr;
    /// The widths that the texts were measured with, plain or bold, in thousandths of the font's size.
    const std::array<uint16_t, 256>& (*LargurasDosCaracteres)(bool negrito) = nullptr;
    std::function<std::string()> GerarPdf;
};

/// Returns once the spooler has the whole job.
void Imprimir(const TImpresso& impresso, const TOpcoesImpressao& opcoes);

/// The program may read the file after the call has returned, so the file must stay.
void AbrirNoVisualizador(const std::string& arquivo);
/// For a text file, whatever its extension.
void AbrirNoEditor(const std::string& arquivo);

/// Asks where to save a PDF; a name typed without an extension gets ".pdf". Empty when the user cancels.
std::string EscolherArquivoPdf();

}  // namespace kzr
