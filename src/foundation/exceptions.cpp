#include "foundation/exceptions.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace kzr {

void RegistrarErro(std::string_view classe, std::string_view mensagem, std::string_view diretorioLogErro,
                   std::string_view arquivoLog) noexcept {
    try {
        auto linha = Format("[%s] %d - %s : %s", FormatDateTime("dd/mm/yyyy hh:nn:ss:zzz", Agora()), IdDaThread(),
                            classe, mensagem);
        // One line for each error, even when its message quotes an outside text.
        std::replace(linha.begin(), linha.end(), '\r', ' ');
        std::replace(linha.begin(), linha.end(), '\n', ' ');
        AdicionarLinhaArquivo(linha, JuntarCaminho(diretorioLogErro, arquivoLog));
    } catch (const std::exception&) {
        // There is nowhere left to report this to.
    }
}

}  // namespace kzr
