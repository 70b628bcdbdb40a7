#include "events/dfe_files.h"

#include "brax/gov_utils.h"
#include "events/families.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

bool EhResumoDeNota(std::string_view xml) { return ContemSemCaixa(xml, "<resNFe "); }
bool EhResumoDeEvento(std::string_view xml) { return ContemSemCaixa(xml, "<resEvento "); }
bool EhResumo(std::string_view xml) { return EhResumoDeNota(xml) || EhResumoDeEvento(xml); }

std::string SufixoDoEvento(std::string_view tpEvento) {
    for (const auto* familia : {&kCCe, &kCancelamentoNFe}) {
        if (familia->TipoEvento == tpEvento) return std::string(familia->Sufixo);
    }
    for (const auto& manifestacao : kManifestacoes) {
        if (manifestacao.TipoEvento == tpEvento) return std::string(manifestacao.Sufixo);
    }
    return Concatenar("-", tpEvento, ".xml");
}

}  // namespace

std::string DiretorioResumos(std::string_view diretorio) { return JuntarCaminho(diretorio, "Resumo"); }

std::string ArquivoDoDocumentoDFe(std::string_view xml, std::string_view diretorio) {
    // An export invoice names other invoices in `chNFe` elements that come before its own protocol.
    auto chave = TkzrGovUtils::LerTag("chNFe", xml, "infProt");
    if (chave.empty()) chave = TkzrGovUtils::LerTag("chNFe", xml);
    if (chave.empty()) return {};

    if (EhResumoDeNota(xml)) return ArquivoNoDiretorio(DiretorioResumos(diretorio), chave + ".xml");
    const bool evento = EhResumoDeEvento(xml) || ContemSemCaixa(xml, "<procEventoNFe ");
    return ArquivoNoDiretorio(diretorio,
                              chave + (evento ? SufixoDoEvento(TkzrGovUtils::LerTag("tpEvento", xml)) : "-nfe.xml"));
}

void SalvarDocumentoDFe(std::string_view xml, std::string_view arquivo) {
    if (EhResumo(xml) && ArquivoExiste(arquivo) && !EhResumo(LerArquivo(arquivo))) return;
    SalvarArquivo(xml, arquivo);
}

}  // namespace kzr
