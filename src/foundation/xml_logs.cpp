/*
 * Answers each query by loading one log, parsing it and returning an element as XML or a list of
 * access keys. Each query goes through `CarregarLog`, which settles whether the caller gave a full
 * path, a file name or the XML itself. Checks on the key or the status come before the log is
 * read, so a bad argument is reported even when the log is missing too. Nothing is kept between
 * calls: every query reads and parses again.
 */
#include "foundation/xml_logs.h"

#include "brax/gov_utils.h"
#include "brax/xml/document.h"
#include "foundation/access_key.h"
#include "foundation/exceptions.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

// Guards the searches by key, which would otherwise answer a malformed key with an empty result,
// just like a key that the log lacks.
void ChecarChave(std::string_view chave, std::string_view diretorioLogErro) {
    if (ChaveValida(chave)) return;
    throw EkzrChaveNFeException("Chave de acesso inválida. Informe a chave de 44 posições.", diretorioLogErro);
}

// The key without the three letters before it: an Id of `NFe` and 44 digits gives the 44 digits,
// since the copy starts at position 4, counted from 1.
std::string ChaveDe(TNoXml infNFe) { return std::string(Copiar(infNFe.Atributo("Id"), 4)); }

}  // namespace

std::string TkzrNFeXMLLogs::CarregarLog(std::string_view log, std::string_view diretorioLog) {
    // A full path can only mean a file, so its absence raises here instead of the path being
    // parsed as XML.
    if (EhCaminhoAbsoluto(log)) {
        if (!ArquivoExiste(log)) throw EkzrNFeLogNotFoundException(Format("Arquivo de Log %s não existe.", Citar(log)));
        return TkzrGovUtils::TratarXml(LerArquivo(log));
    }
    // Only the last part of a relative path counts, looked up in the log folder. When no such file
    // is there, the argument itself is taken as the XML, so a mistyped file name surfaces later as
    // a document that does not parse.
    const auto arquivo = ArquivoNoDiretorio(diretorioLog, ExtrairNomeArquivo(log));
    return TkzrGovUtils::TratarXml(ArquivoExiste(arquivo) ? LerArquivo(arquivo) : log);
}

std::string TkzrNFeXMLLogs::ObterNFeDoLog(std::string_view chave, std::string_view log, std::string_view diretorioLog,
                                          std::string_view diretorioLogErro) {
    ChecarChave(chave, diretorioLogErro);
    const auto xml = CarregarLog(log, diretorioLog);
    if (xml.empty()) throw EkzrNFeCheckParams("Arquivo de Log Vazio", diretorioLogErro);
    // Opened without raising, so that text that is no XML gets the same kind of exception as an
    // empty log, with the error folder attached.
    const auto documento = TDocumentoXml::TentarAbrir(xml);
    if (!documento) throw EkzrNFeCheckParams("Arquivo Log não contém Chave de NFe ou é inválido.", diretorioLogErro);
    // By its Id: another invoice of the batch may hold the key too, as a reference.
    for (const auto nota : documento->Raiz().AcharTodos("NFe")) {
        if (IguaisSemCaixa(ChaveDe(nota.Filho("infNFe")), Trim(chave))) return documento->Xml(nota);
    }
    return {};
}

std::string TkzrNFeXMLLogs::ObterInfProtDoLog(std::string_view chave, std::string_view log,
                                              std::string_view diretorioLog, std::string_view diretorioLogErro) {
    ChecarChave(chave, diretorioLogErro);
    const auto xml = CarregarLog(log, diretorioLog);
    const TDocumentoXml documento(xml);
    // An invoice that stood twice in a batch has a rejection as a duplicate beside the protocol that counts.
    TNoXml escolhido;
    for (const auto protocolo : documento.Raiz().AcharTodos("infProt")) {
        if (!IguaisSemCaixa(protocolo.Filho("chNFe").Texto(), Trim(chave))) continue;
        // The first match is held until one with `nProt` turns up, and that one is never replaced.
        // With a rejection, protocol A and protocol B for the same key, the answer is A; with two
        // rejections, it is the first.
        if (!escolhido || (!escolhido.Filho("nProt") && protocolo.Filho("nProt"))) escolhido = protocolo;
    }
    return documento.Xml(escolhido);
}

std::string TkzrNFeXMLLogs::ObterProtocoloDoLog(std::string_view chave, std::string_view log,
                                                std::string_view diretorioLog, std::string_view diretorioLogErro) {
    auto protocolo = ObterInfProtDoLog(chave, log, diretorioLog, diretorioLogErro);
    if (!protocolo.empty()) return protocolo;
    const auto xml = CarregarLog(log, diretorioLog);
    const TDocumentoXml documento(xml);
    const auto retorno = documento.Raiz().Achar("retEnviNFe");
    // Reached only when no `infProt` has the key. The status read is the batch's own, a direct
    // child of `retEnviNFe`; with another one, such as 104, the answer is empty.
    return EhUmDe(retorno.Filho("cStat").Texto(), {"110", "301", "302"}) ? documento.Xml(retorno) : "";
}

std::vector<std::string> TkzrNFeXMLLogs::ListarChavesPorStatus(std::string_view log, int cStat,
                                                               std::string_view diretorioLog,
                                                               std::string_view diretorioLogErro) {
    if (cStat <= 0) throw EkzrNFeCheckParams("O cStat deve ser informado.", diretorioLogErro);
    const auto xml = CarregarLog(log, diretorioLog);
    const TDocumentoXml documento(xml);
    std::vector<std::string> chaves;
    for (const auto protocolo : documento.Raiz().AcharTodos("protNFe")) {
        // Compared as numbers, unlike the other statuses here. The keys keep the order of the log,
        // and a key that stands twice is listed twice.
        if (StrToInt(protocolo.Achar("cStat").Texto()) == cStat) chaves.push_back(protocolo.Achar("chNFe").Texto());
    }
    return chaves;
}

std::vector<std::string> TkzrNFeXMLLogs::ListarChavesDoLog(std::string_view log, std::string_view diretorioLog) {
    const auto xml = CarregarLog(log, diretorioLog);
    const TDocumentoXml documento(xml);
    std::vector<std::string> chaves;
    for (const auto nota : documento.Raiz().AcharTodos("infNFe")) chaves.push_back(ChaveDe(nota));
    return chaves;
}

}  // namespace kzr
