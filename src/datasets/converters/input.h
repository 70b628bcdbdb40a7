#pragma once

#include <string>
#include <string_view>

// What the converters say about their input.
namespace kzr {

inline constexpr std::string_view kConteudoInvalido = "Conteúdo a ser convertido é inválido.";

/// The message for a line that cannot be converted. Lines count from 0.
std::string ErroNaLinha(size_t indice, std::string_view linha, std::string_view motivo);
/// Whether the line holds a control character other than TAB, as no text does.
bool EhBinario(std::string_view linha);
/// The full path of a dictionary of the converters under a templates folder; raises when there is no such file.
std::string LocalizarDicionario(std::string_view diretorio, std::string_view nome, std::string_view diretorioLogErro);

}  // namespace kzr
