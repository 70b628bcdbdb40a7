#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/types.h"

namespace kzr {

/// The name of a manual's subfolder in the templates and schemas folders.
std::string_view PastaVersao(TVersaoManual versao);
/// The folder cut before its version subfolder, ending with a separator.
std::string RemoverPastaVersao(std::string_view diretorio);
/// The full paths of the files of a folder that fit the mask, then those of its subfolders when asked. A folder that
/// links lead to again is read once.
std::vector<std::string> ListarArquivos(std::string_view diretorio, std::string_view mascara, bool recursivo,
                                        std::string_view diretorioLogErro = {});

/// A size as the limit messages write it: thousands of bytes, with a decimal comma.
std::string TamanhoEmKB(size_t bytes);

bool InteiroNaoNegativo(std::string_view texto);
/// Four whole numbers between dots, of any size: the form of a version too.
bool IPv4Valido(std::string_view texto);

}  // namespace kzr
