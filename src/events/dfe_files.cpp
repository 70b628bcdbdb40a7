#include "events/dfe_files.h"

#include <optional>

#include "brax/xml/document.h"
#include "events/families.h"
#include "foundation/access_key.h"
#include "foundation/filing.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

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

std::string ArquivarDocumentoDFe(std::string_view xml, std::string_view diretorio) {
    const auto documento = TDocumentoXml::TentarAbrir(xml);
    if (!documento) return "um documento da resposta não é um XML bem formado";
    const auto raiz = documento->Raiz();
    const auto tipo = TipoDoDocumento(raiz);
    if (!tipo || (tipo != TTipoArquivado::nfeProc && tipo != TTipoArquivado::resNFe &&
                  tipo != TTipoArquivado::resEvento && tipo != TTipoArquivado::procEventoNFe)) {
        if (!raiz.Achar("chNFe")) return {};
        return Format("um documento %s (%s) não é nfeProc, resNFe, resEvento nem procEventoNFe da NF-e", raiz.Nome(),
                      Copiar(raiz.Namespace(), 1, 80));
    }
    const auto chave = ChaveDoDocumento(raiz, *tipo);
    if (chave.empty()) return {};
    if (!ChaveValida(chave))
        return Format("um documento %s traz a chave inválida \"%s\"", raiz.Nome(), Copiar(chave, 1, 60));

    std::string arquivo;
    if (tipo == TTipoArquivado::resNFe) {
        arquivo = ArquivoNoDiretorio(DiretorioResumos(diretorio), chave + ".xml");
    } else if (tipo == TTipoArquivado::nfeProc) {
        arquivo = ArquivoNoDiretorio(diretorio, chave + "-nfe.xml");
    } else {
        const auto tpEvento = TipoDoEvento(raiz, *tipo);
        if (tpEvento.empty() || !SomenteDigitos(tpEvento)) {
            return Format("o evento %s da chave %s não tem um tpEvento válido", raiz.Nome(), chave);
        }
        arquivo = ArquivoNoDiretorio(diretorio, chave + SufixoDoEvento(tpEvento));
    }
    TArquivamento resultado{};
    const auto conteudo = ComLinhasCrLf(xml);
    return TentarArquivar({conteudo, *tipo, chave, arquivo}, resultado).value_or("");
}

}  // namespace kzr
