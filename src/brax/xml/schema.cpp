#include "brax/xml/schema.h"

#include <libxml/parserInternals.h>
#include <libxml/uri.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <map>
#include <memory>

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

std::string TextoLiberado(xmlChar* texto) {
    const std::unique_ptr<xmlChar, void (*)(void*)> dono(texto, xmlFree);
    return std::string(Texto(texto));
}

/// A file's address written as libxml2 writes the addresses that it resolves: escaped its way, with no "." or ".."
/// steps.
std::string UriDoArquivo(std::string_view caminho) {
    const std::unique_ptr<xmlURI, decltype(&xmlFreeURI)> partes(xmlParseURI(ComoUri(caminho).c_str()), xmlFreeURI);
    if (!partes) return {};
    if (partes->path) xmlNormalizeURIPath(partes->path);
    return TextoLiberado(xmlSaveUri(partes.get()));
}

/// The files of a schema and of all that it includes and imports, each as read through the XML layer, by the address
/// that libxml2 gives it.
struct TPacote {
    std::map<std::string, std::string, std::less<>> textos;
    /// An address that libxml2 asked for and that is not in the package.
    std::string recusado;
};

/// The package that the schema being compiled on this thread reads from; libxml2's loader has no data of its own.
thread_local TPacote* tPacote = nullptr;

/// libxml2 reads the files of a schema itself, expanding entities and fetching addresses. During a compilation of ours
/// it gets the texts that were read safely and nothing else; at all other times the loader that was there decides.
xmlExternalEntityLoader gCarregadorAnterior = nullptr;

xmlParserInputPtr Carregar(const char* url, const char* id, xmlParserCtxtPtr leitor) {
    if (!tPacote) return gCarregadorAnterior ? gCarregadorAnterior(url, id, leitor) : nullptr;
    const auto achado = tPacote->textos.find(Texto(reinterpret_cast<const xmlChar*>(url)));
    if (achado == tPacote->textos.end()) {
        if (tPacote->recusado.empty()) tPacote->recusado = url ? url : "um endereço vazio";
        return nullptr;
    }
    const auto& texto = achado->second;
    auto* bytes = xmlParserInputBufferCreateMem(texto.data(), static_cast<int>(texto.size()), XML_CHAR_ENCODING_NONE);
    if (!bytes) return nullptr;
    auto* entrada = xmlNewIOInputStream(leitor, bytes, XML_CHAR_ENCODING_NONE);
    if (!entrada) {
        xmlFreeParserInputBuffer(bytes);
        return nullptr;
    }
    entrada->filename = reinterpret_cast<char*>(xmlStrdup(TextoXml(achado->first)));
    return entrada;
}

/// Reads a schema file and, before libxml2 can, all that it includes, imports or redefines, which must lie in the
/// folder of the first schema however their addresses are written.
void Reunir(const std::string& arquivo, const std::string& uri, std::string_view pasta, TPacote& pacote,
            TDependencias& dependencias) {
    if (pacote.textos.contains(uri)) return;
    if (!ArquivoExiste(arquivo) || pacote.textos.size() >= kMaisArquivos) {
        throw EkzrBraxError(Format("Arquivo de esquema não encontrado: %s", arquivo));
    }
    dependencias.Adicionar(arquivo);
    const auto& texto = pacote.textos[uri] = LerArquivo(arquivo);
    const auto documento = [&] {
        try {
            return TDocumentoXml(texto);
        } catch (const EkzrBraxError& erro) {
            throw EkzrBraxError(Format("O esquema %s é inválido: %s", arquivo, erro.what()));
        }
    }();
    auto* nativo = documento.Nativo();
    nativo->URL = xmlStrdup(TextoXml(uri));
    const auto raizDaPasta = UriDoArquivo(JuntarCaminho(pasta, ""));
    for (const auto* tipo : {"include", "import", "redefine", "override"}) {
        for (const auto elemento : documento.Raiz().AcharTodos(tipo)) {
            const auto local = elemento.Atributo("schemaLocation");
            if (local.empty() || elemento.Namespace() != "http://www.w3.org/2001/XMLSchema") continue;
            const auto base = TextoLiberado(xmlNodeGetBase(nativo, elemento.Nativo()));
            const auto outroUri = TextoLiberado(xmlBuildURI(TextoXml(local), TextoXml(base.empty() ? uri : base)));
            // The address back to a file of the folder, which must give the same address again: no scheme, host,
            // escape or step up leads anywhere else, and no name is a device's.
            const auto resto = TextoLiberado(reinterpret_cast<xmlChar*>(xmlURIUnescapeString(
                std::string(outroUri.substr(std::min(outroUri.size(), raizDaPasta.size()))).c_str(), 0, nullptr)));
            const auto caminho = JuntarCaminho(pasta, resto);
            const bool nomesSeguros = std::ranges::all_of(
                Dividir(resto, "/"), [](std::string_view nome) { return NomeDeArquivoSeguro(nome) == nome; });
            if (!outroUri.starts_with(raizDaPasta) || UriDoArquivo(caminho) != outroUri || !nomesSeguros) {
                throw EkzrBraxError(Format("O esquema %s usa \"%s\", que não está na pasta %s", arquivo, local, pasta));
            }
            Reunir(LocalizarSemCaixa(caminho), outroUri, pasta, pacote, dependencias);
        }
    }
}

TEsquema Compilar(const std::string& arquivo, TDependencias& dependencias) {
    // Once for the process, and only when a schema is first compiled. The host's libxml2 outlives an unloaded library,
    // and would call into code that is gone: the loader that was there before is then put back.
    struct TCarregadorInstalado {
        TCarregadorInstalado() {
            gCarregadorAnterior = xmlGetExternalEntityLoader();
            xmlSetExternalEntityLoader(Carregar);
        }
        ~TCarregadorInstalado() {
            if (xmlGetExternalEntityLoader() == Carregar) xmlSetExternalEntityLoader(gCarregadorAnterior);
        }
        TCarregadorInstalado(const TCarregadorInstalado&) = delete;
        TCarregadorInstalado& operator=(const TCarregadorInstalado&) = delete;
    };
    [[maybe_unused]] static const TCarregadorInstalado instalado;
    TPacote pacote;
    const auto uri = UriDoArquivo(arquivo);
    Reunir(arquivo, uri, ExtrairDiretorio(arquivo), pacote, dependencias);

    const TErrosLibXml erros;
    tPacote = &pacote;
    const std::unique_ptr<TPacote*, void (*)(TPacote**)> fim(&tPacote, [](TPacote** emUso) { *emUso = nullptr; });
    const std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> leitor(
        xmlSchemaNewParserCtxt(uri.c_str()), xmlSchemaFreeParserCtxt);
    TEsquema esquema(xmlSchemaParse(leitor.get()), xmlSchemaFree);
    if (!pacote.recusado.empty()) {
        throw EkzrBraxError(Format("O esquema %s leva a %s, que não está na sua pasta", arquivo, pacote.recusado));
    }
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
