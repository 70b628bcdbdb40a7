/*
 * Finds a template by name and returns it ready for its %s places to be filled. CarregarTemplate
 * picks the source by version: GetTemplate for the built-in texts, CarregarArquivoTemplate for
 * files. Built-in names ending in .soap go to ModeloDeEnvelope and the rest to ModeloDeCorpo,
 * after which the bracketed marks are replaced.
 */
#include "foundation/templates.h"

#include "foundation/exceptions.h"
#include "foundation/template_tables.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

std::string_view ModeloDeCorpo(std::string_view nome) {
    // These names share one batch envelope, so a change to evento_envio.xml reaches all four.
    if (EhUmDe(nome,
               {"enviocce.xml", "envioepec.xml", "envio_manifestacaodestinatario.xml", "evento_enviocancelar.xml"})) {
        nome = "evento_envio.xml";
    }
    if (nome == "manxmlevento_dest.xml") nome = "eventoxml_dest.xml";
    for (const auto tabela : {ModelosDeDocumentos(), ModelosDeEventos()}) {
        for (const auto& modelo : tabela) {
            if (modelo.nome == nome) return modelo.texto;
        }
    }
    return {};
}

}  // namespace

std::string TkzrNFeTemplates::GetTemplate(TVersaoManual versao, std::string_view uf, std::string_view nome,
                                          const TNFeData* dados) {
    const auto chave = Minusculas(nome);
    const bool nacional = uf == "AN";
    auto texto =
        chave.ends_with(".soap") ? ModeloDeEnvelope(chave, versao, nacional, dados) : std::string(ModeloDeCorpo(chave));
    // Of the built-in texts only pedido_enviarnota.xml has this element, so the others pass
    // through unchanged.
    if (nacional && versao != vm50a) texto = Substituir(texto, "<indSinc>0</indSinc>", "");
    texto = Substituir(texto, "[NFe]", kNamespaceNFe);
    texto = Substituir(texto, "[L]", versao == vm50a ? "3.10" : "4.00");
    return Substituir(texto, "[C]", versao == vm50a ? "<CNPJ>%s</CNPJ>" : "%s");
}

std::string CarregarArquivoTemplate(std::string_view caminho, std::string_view diretorioLogErro) {
    const auto arquivo = LocalizarSemCaixa(caminho);
    if (!ArquivoExiste(arquivo)) {
        throw EkzrTemplateNotFoundException(Format("Arquivo de template não encontrado: %s", arquivo),
                                            diretorioLogErro);
    }
    return std::string(Trim(LerArquivo(arquivo)));
}

std::string CarregarTemplate(std::string_view nome, std::string_view uf, std::string_view diretorioTemplates,
                             TVersaoManual versao, std::string_view diretorioLogErro, const TNFeData* dados) {
    // The comparison relies on the enumerators of TVersaoManual standing in order of age. An older
    // version ignores dados, and a newer one ignores both folders.
    if (versao >= vm50a) return TkzrNFeTemplates::GetTemplate(versao, uf, nome, dados);
    return CarregarArquivoTemplate(ArquivoNoDiretorio(JuntarCaminho(diretorioTemplates, uf), nome), diretorioLogErro);
}

}  // namespace kzr
