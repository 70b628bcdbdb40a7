#include "brax/xml/schema.h"

#include <libxml/xmlschemas.h>

#include <memory>
#include <set>

#include "brax/error.h"
#include "brax/xml/libxml.h"
#include "platform/file_cache.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

using TEsquema = std::unique_ptr<xmlSchema, decltype(&xmlSchemaFree)>;

constexpr size_t kMaisArquivos = 500;

/// Follows the includes and imports before libxml2 does: it would fetch an address, and only warns of a missing import.
void ReunirArquivos(const std::string& arquivo, std::set<std::string>& vistos, TDependencias& dependencias) {
    if (!vistos.insert(arquivo).second) return;
    if (!ArquivoExiste(arquivo) || vistos.size() > kMaisArquivos) {
        throw EkzrBraxError(Format("Arquivo de esquema não encontrado: %s", arquivo));
    }
    dependencias.Adicionar(arquivo);
    const auto texto = LerArquivo(arquivo);
    for (size_t i = texto.find('<'); i != texto.npos; i = texto.find('<', i + 1)) {
        if (texto.compare(i, 4, "<!--") == 0) {
            if ((i = texto.find("-->", i)) == texto.npos) break;
            continue;
        }
        const auto marca = std::string_view(texto).substr(i, texto.find('>', i) - i);
        for (const auto aspas : {"\"", "'"}) {
            const auto outro = Entre(marca, Concatenar("schemaLocation=", aspas), aspas);
            if (outro.empty() || Contem(marca, ":schemaLocation=")) continue;
            const auto caminho =
                EhCaminhoAbsoluto(outro) ? std::string(outro) : JuntarCaminho(ExtrairDiretorio(arquivo), outro);
            ReunirArquivos(caminho, vistos, dependencias);
        }
    }
}

/// libxml2 takes a file name as a URI when it resolves the includes.
std::string ComoUri(std::string_view caminho) {
    std::string uri = caminho.starts_with('/') ? "file://" : "file:///";
    for (const char c : Substituir(caminho, "\\", "/")) {
        if (EhDigito(c) || EhMaiuscula(Maiuscula(c)) || Contem("/:._-", {&c, 1})) {
            uri += c;
        } else {
            uri += {'%', "0123456789ABCDEF"[c >> 4 & 15], "0123456789ABCDEF"[c & 15]};
        }
    }
    return uri;
}

TEsquema Compilar(const std::string& arquivo, TDependencias& dependencias) {
    std::set<std::string> vistos;
    ReunirArquivos(arquivo, vistos, dependencias);

    const TErrosLibXml erros;
    const std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> leitor(
        xmlSchemaNewParserCtxt(ComoUri(arquivo).c_str()), xmlSchemaFreeParserCtxt);
    TEsquema esquema(xmlSchemaParse(leitor.get()), xmlSchemaFree);
    if (!esquema) throw EkzrBraxError(Format("O esquema %s é inválido: %s", arquivo, erros.Motivo()));
    return esquema;
}

}  // namespace

std::vector<TErroXml> ErrosDeEsquema(const TDocumentoXml& documento, std::string_view arquivoXsd) {
    static TCacheDeArquivos<TEsquema> compilados(32);
    const auto arquivo = LocalizarSemCaixa(arquivoXsd);
    const auto esquema =
        compilados.Obter(arquivo, [&](TDependencias& dependencias) { return Compilar(arquivo, dependencias); });

    const TErrosLibXml erros;
    const std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> validador(
        xmlSchemaNewValidCtxt(esquema->get()), xmlSchemaFreeValidCtxt);
    if (xmlSchemaValidateDoc(validador.get(), documento.Nativo()) == 0) return {};
    if (erros.Erros().empty()) throw EkzrBraxError(Format("Não foi possível validar com o esquema %s", arquivo));
    return erros.Erros();
}

std::string NomeDoEsquema(const TDocumentoXml& documento) {
    const auto raiz = documento.Raiz();
    const auto indicado = raiz.Atributo("schemaLocation");
    const auto local = Trim(indicado).substr(Trim(indicado).find_last_of(" \t") + 1);
    if (!local.empty()) return std::string(ExtrairNomeArquivo(local));
    const auto versao = (raiz.Nome() == "NFe" ? raiz.Filho("infNFe") : raiz).Atributo("versao");
    return Concatenar(raiz.Nome() == "nfeProc" ? "procNFe" : raiz.Nome(), "_v", versao, ".xsd");
}

std::string EsquemaDoDocumento(const TDocumentoXml& documento, std::string_view diretorio) {
    const auto nome = NomeDoEsquema(documento);
    const auto oficial = LocalizarSemCaixa(ArquivoNoDiretorio(JuntarCaminho(diretorio, "oficial"), nome));
    return ArquivoExiste(oficial) ? oficial : LocalizarSemCaixa(ArquivoNoDiretorio(diretorio, nome));
}

}  // namespace kzr
