#pragma once

#include <string>
#include <string_view>

#include "foundation/exceptions.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/paths.h"

namespace kzr {

/// The XSD file that Mapping.txt of the schemas folder gives for a command. Each component raises its own classes.
template <class SemMapa, class SemComando>
std::string EsquemaDoComando(std::string_view diretorioEsquemas, std::string_view comando,
                             std::string_view diretorioLogErro) {
    const auto mapa = LocalizarSemCaixa(JuntarCaminho(diretorioEsquemas, "Mapping.txt"));
    if (!ArquivoExiste(mapa)) {
        throw SemMapa(Format("Arquivo %s utilizado na validação de esquema, não foi encontrado", mapa),
                      diretorioLogErro);
    }
    const auto arquivo = TIniFile::AbrirParaLeitura(mapa)->ReadString("ValidarXML", comando);
    if (arquivo.empty()) {
        throw SemComando(Format("Não foi encontrado mapeamento de XSD para o comando %s ", comando), diretorioLogErro);
    }
    return JuntarCaminho(ExtrairDiretorio(mapa), arquivo);
}

}  // namespace kzr
