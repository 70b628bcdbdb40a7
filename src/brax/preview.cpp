#include "brax/preview.h"

#include "brax/error.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/paths.h"

namespace kzr {

void MostrarNoVisualizador(std::string_view conteudo, std::string_view extensao) {
    const auto pasta = so::DiretorioTemporario();
    const auto arquivo = JuntarCaminho(pasta, Format("kzrnfe-visualizacao-%s.%s", NomeUnico(), extensao));
    try {
        // A viewer reads its file after the call has ended, so each preview removes those of earlier days.
        const auto ontem = std::chrono::system_clock::now() - std::chrono::hours(24);
        for (const auto& antigo : ListarDiretorio(pasta, "kzrnfe-visualizacao-*")) {
            if (EstadoDoArquivo(antigo).modificacao < ontem) ApagarArquivo(antigo);
        }
        SalvarArquivo(conteudo, arquivo, {.duravel = false, .privado = true});
        AbrirNoVisualizador(arquivo);
    } catch (const EInOutError& erro) {
        ApagarArquivo(arquivo);
        throw EkzrBraxError(erro.what());
    }
}

}  // namespace kzr
