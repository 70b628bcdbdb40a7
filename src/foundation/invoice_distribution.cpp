#include "foundation/invoice_distribution.h"

#include "brax/gov_utils.h"
#include "foundation/access_key.h"
#include "foundation/exceptions.h"
#include "foundation/xml_logs.h"
#include "foundation/xml_text.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr size_t kTamanhoRecibo = 15;
constexpr std::string_view kChaveDoIndice = "env-lot";

/// Leaves one blank between the `Id` and `versao` attributes; the signature does not see white space inside a tag.
std::string NormalizarAtributosNFe(std::string nota) {
    const size_t id = nota.find(" Id=");
    const size_t versao = nota.find("versao=");
    const size_t aposId = id + std::string_view(R"( Id="NFe")").size() + kTamanhoChave;
    if (id != nota.npos && versao != nota.npos && aposId < versao && EmBranco(nota.substr(aposId, versao - aposId))) {
        nota.replace(aposId, versao - aposId, " ");
    }
    return nota;
}

bool EhNFeProcIntegra(std::string_view xml) { return XmlAssinado(xml) && DigestConfere(xml, xml); }

}  // namespace

void GravarIndiceLote(std::string_view diretorioXmlDestinatario, std::string_view numero, std::string_view logEnvio) {
    SalvarArquivo(Concatenar(kChaveDoIndice, "=", logEnvio), ArquivoNoDiretorio(diretorioXmlDestinatario, numero));
}

void TkzrNFeXmlDestinatario::GerarXmlDestinatario(std::string_view numero) {
    if (numero.size() != kTamanhoRecibo && numero.size() != kTamanhoChave) {
        throw EkzrNFeXmlDestinatario(
            Format("O Número informado: %s não se refere nem a um Recibo e nem a uma Chave de NFe", numero),
            DiretorioLogErro);
    }
    LerIndiceLote(numero);
    if (numero.size() == kTamanhoRecibo) return GerarPorRecibo(numero);
    if (!LogEnvio.empty()) GerarDaChave(numero);
}

void TkzrNFeXmlDestinatario::LerIndiceLote(std::string_view numero) {
    const auto indice = Arquivo(numero);
    const auto log = ArquivoExiste(indice) ? TkzrGovUtils::LerParametro(LerArquivo(indice), kChaveDoIndice) : "";
    LogEnvio = log.empty() ? "" : ArquivoNoDiretorio(DiretorioLog, log);
}

void TkzrNFeXmlDestinatario::GerarPorRecibo(std::string_view recibo) {
    // The index of a receipt is written after the batch has left, and may be missing: each key's own, written before,
    // then names the same log.
    const bool semIndice = LogEnvio.empty();
    bool gerou = false;
    for (const int cStat : {100, 150, 110, 301, 302}) {
        for (const auto& chave :
             TkzrNFeXMLLogs::ListarChavesPorStatus(LogRetornoRecibo, cStat, DiretorioLog, DiretorioLogErro)) {
            if (semIndice) LerIndiceLote(chave);
            if (LogEnvio.empty()) continue;
            GerarDaChave(chave);
            gerou = true;
        }
    }
    if (gerou) ApagarArquivo(Arquivo(recibo));
}

void TkzrNFeXmlDestinatario::GerarDaChave(std::string_view chave) {
    Numero = chave;
    ArquivoSaida = Arquivo(Numero + "-nfe.xml");
    Gerar();
}

std::string TkzrNFeXmlDestinatario::Gerar() {
    std::string xml(Trim(MontarXml()));
    if (xml.empty() || !SalvarArquivo || ArquivoSaida.empty()) return xml;

    // A key sent again with other content would pair the wrong invoice with the protocol: the true pair stays.
    const auto anterior = !DigestConfere(xml, xml) && ArquivoExiste(ArquivoSaida) ? LerArquivo(ArquivoSaida) : "";
    if (EhNFeProcIntegra(anterior) && ChaveDoXml(anterior) == ChaveDoXml(xml)) {
        xml = Trim(anterior);
    } else {
        kzr::SalvarArquivo(ComLinhasCrLf(xml), ArquivoSaida);
        if (Notificacao) Notificacao(ArquivoSaida);
    }
    ApagarArquivo(Arquivo(Numero));
    return xml;
}

std::string TkzrNFeXmlDestinatario::MontarXml() {
    const auto nota = NormalizarAtributosNFe(
        Exigir(TkzrNFeXMLLogs::ObterNFeDoLog(Numero, LogEnvio, DiretorioLog, DiretorioLogErro), LogEnvio));
    const auto protocolo = RemoverNamespaceNFe(
        LogRetornoRecibo.empty()
            ? MontarProtocolo()
            : Exigir(TkzrNFeXMLLogs::ObterInfProtDoLog(Numero, LogRetornoRecibo, DiretorioLog, DiretorioLogErro),
                     LogRetornoRecibo));
    if (protocolo.empty()) return {};
    if (NFeAutorizada(protocolo)) return Format(Template, nota, protocolo);

    ArquivoSaida = Arquivo("Erro-" + Numero);
    if (DigestConfere(nota, protocolo)) {
        return Format("O xml não está autorizado, cstat de retorno: %s ", GetTagValue("cStat", protocolo));
    }
    return Format("O digVal encontrado no Xml de Envio %s difere do digVal de processamento %s ",
                  GetTagValue("DigestValue", nota), GetTagValue("digVal", protocolo));
}

std::string TkzrNFeXmlDestinatario::MontarProtocolo() {
    const auto no =
        Exigir(TkzrNFeXMLLogs::ObterProtocoloDoLog(Numero, LogRetorno, DiretorioLog, DiretorioLogErro), LogRetorno);
    if (!EhUmDe(GetTagValue("cStat", no), {"100", "110", "301", "302", "150"})) return {};
    if (ArquivoSaida.empty()) ArquivoSaida = Arquivo(Numero + "-nfe.xml");

    const auto copia = [&](std::string_view tag) { return Format("<%s>%s</%s>", tag, GetTagValue(tag, no), tag); };
    auto protocolo = Format(R"(<infProt Id="ID%s">)", GetTagValue("nProt", no));
    for (const auto* tag : {"tpAmb", "verAplic", "chNFe", "dhRecbto", "nProt", "digVal", "cStat", "xMotivo"}) {
        protocolo += copia(tag);
    }
    if (!GetTagValue("cMsg", no).empty()) protocolo += copia("cMsg") + copia("xMsg");
    return protocolo + "</infProt>";
}

std::string TkzrNFeXmlDestinatario::Exigir(std::string achado, std::string_view log) const {
    if (!achado.empty()) return achado;
    // A log given as text may be a whole batch, which has no place in a message.
    throw EkzrNFeXmlDestinatario(Format("NFe Id: %s não encontrada no Log : %s ", Citar(Numero), Copiar(log, 1, 400)),
                                 DiretorioLogErro);
}

std::string TkzrNFeXmlDestinatario::Arquivo(std::string_view nome) const {
    return ArquivoNoDiretorio(DiretorioXmlDestinatario, nome);
}

}  // namespace kzr
