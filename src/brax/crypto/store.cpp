/*
 * Gathers the certificates of a folder and of the operating system into one list, and finds one by
 * running through it. A search builds the list anew, folder first, and that order decides between
 * items of the same name.
 */
#include "brax/crypto/store.h"

#include <algorithm>

#include "brax/crypto/system_store.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/text.h"

namespace kzr {

std::vector<TItemDoRepositorio> ListarRepositorio() {
    std::vector<TItemDoRepositorio> itens;
    for (const auto& arquivo : ListarDiretorio(ajustes::RepositorioDeCertificados())) {
        const auto nome = ExtrairNomeArquivo(arquivo);
        // The `?` keeps out a file called just ".pfx", whose item would have no name.
        if (ConfereMascaraArquivo(nome, "?*.pfx") || ConfereMascaraArquivo(nome, "?*.p12")) {
            // Only the last extension goes: "loja.2.pfx" becomes "loja.2".
            itens.push_back({std::string(nome.substr(0, nome.rfind('.'))), arquivo});
        }
    }
    std::ranges::move(ListarDoSistema(), std::back_inserter(itens));
    return itens;
}

std::optional<TItemDoRepositorio> AcharNoRepositorio(std::string_view nome) {
    // The name is only ever compared with those listed, so none can reach outside the folder.
    const auto itens = ListarRepositorio();
    // An exact match anywhere in the list beats an earlier one that differs only in case.
    auto achado = std::ranges::find(itens, nome, &TItemDoRepositorio::Nome);
    if (achado == itens.end()) {
        achado = std::ranges::find_if(itens, [&](const auto& item) { return IguaisSemCaixa(item.Nome, nome); });
    }
    return achado == itens.end() ? std::nullopt : std::optional(*achado);
}

}  // namespace kzr
