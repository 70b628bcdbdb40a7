#pragma once

#include <string>
#include <string_view>

// Paths accept '\' and '/'. A relative one, or one that starts with a single '\', lies under the application folder.
namespace kzr {

/// The application folder, ending with a separator.
std::string DiretorioAplicacao();

bool EhCaminhoAbsoluto(std::string_view caminho);
/// The full path with the system's separators; empty for the empty text.
std::string CaminhoCompleto(std::string_view caminho);
/// As `CaminhoCompleto`, taking a relative path under the process's current folder.
std::string CaminhoNoDiretorioAtual(std::string_view caminho);
/// The full path of a folder, ending with a separator; empty for the empty text.
std::string NormalizarDiretorio(std::string_view diretorio);
/// Ends a path that is not empty with a separator.
std::string IncluirBarra(std::string_view diretorio);

/// The full path of `nome`, a relative path of our own or from a setting, under a folder.
std::string JuntarCaminho(std::string_view diretorio, std::string_view nome);
/// The full path of a file whose name is made of outside values (a key, a receipt, a batch number): whatever they
/// hold, the file lies in the folder.
std::string ArquivoNoDiretorio(std::string_view diretorio, std::string_view nome);
/// The name with '_' for every character that could make it more than one file name.
std::string NomeDeArquivoSeguro(std::string_view nome);

/// Everything up to and including the last separator.
std::string_view ExtrairDiretorio(std::string_view caminho);
/// Everything after the last separator.
std::string_view ExtrairNomeArquivo(std::string_view caminho);

/// Whether a name fits a mask of '*' and '?', whatever the letter case.
bool ConfereMascaraArquivo(std::string_view nome, std::string_view mascara);

}  // namespace kzr
