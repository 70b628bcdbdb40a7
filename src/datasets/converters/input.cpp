#include "datasets/converters/input.h"

#include <algorithm>

#include "foundation/exceptions.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

bool EhControle(char c) { return EhBranco(c) && c != ' ' && c != '\t'; }

}  // namespace

std::string ErroNaLinha(size_t indice, std::string_view linha, std::string_view motivo) {
    std::string legivel(linha);
    std::ranges::replace_if(legivel, EhControle, '?');
    return Format("Não foi possível converter a Linha: [%s] %s\rErro: %s", indice, Citar(legivel), motivo);
}

bool EhBinario(std::string_view linha) { return std::ranges::any_of(Trim(linha), EhControle); }

std::string LocalizarDicionario(std::string_view diretorio, std::string_view nome, std::string_view diretorioLogErro) {
    auto caminho = LocalizarSemCaixa(JuntarCaminho(diretorio, Concatenar("Conversor/", nome)));
    if (!ArquivoExiste(caminho)) {
        throw EkzrTemplateNotFoundException(Format("Arquivo de template do conversor não encontrado: %s", caminho),
                                            diretorioLogErro);
    }
    return caminho;
}

}  // namespace kzr
