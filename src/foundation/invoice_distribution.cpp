#include "foundation/invoice_distribution.h"

#include <exception>

#include "brax/crypto/signature.h"
#include "brax/gov_utils.h"
#include "brax/xml/document.h"
#include "foundation/access_key.h"
#include "foundation/exceptions.h"
#include "foundation/filing.h"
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

/// The invoice, when its `infNFe` digests to that value.
std::string NotaQueResulta(const std::string& nota, std::string_view digVal) {
    if (nota.empty() || digVal.empty()) return {};
    const TDocumentoXml lida(nota);
    const auto infNFe = lida.Raiz().Filho("infNFe");
    return infNFe && CalcularDigestValue(infNFe) == digVal ? nota : std::string();
}

/// A protocol written anew from what it holds, each value escaped: a comment, a CDATA section or a quote in the answer
/// becomes text, never markup.
std::string EscreverInfProt(TNoXml infProt) {
    std::string xml = "<infProt";
    if (const auto id = infProt.Atributo("Id"); !id.empty()) xml += Concatenar(" Id=\"", EscaparTextoXml(id), "\"");
    xml += ">";
    for (const auto filho : infProt.Filhos()) xml += EscreverElemento(filho.Nome(), filho.Texto());
    return xml + "</infProt>";
}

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
    // A key whose invoice cannot be filed keeps its index, and the receipt's, and does not stop the others.
    std::exception_ptr recusa;
    for (const int cStat : {100, 150, 110, 301, 302}) {
        for (const auto& chave :
             TkzrNFeXMLLogs::ListarChavesPorStatus(LogRetornoRecibo, cStat, DiretorioLog, DiretorioLogErro)) {
            if (semIndice) LerIndiceLote(chave);
            if (LogEnvio.empty()) continue;
            try {
                GerarDaChave(chave);
                gerou = true;
            } catch (const EkzrNFeXmlDestinatario&) {
                if (!recusa) recusa = std::current_exception();
            }
        }
    }
    if (gerou && !recusa) ApagarArquivo(Arquivo(recibo));
    if (recusa) std::rethrow_exception(recusa);
}

void TkzrNFeXmlDestinatario::GerarDaChave(std::string_view chave) {
    Numero = chave;
    ArquivoSaida = Arquivo(Numero + "-nfe.xml");
    Gerar();
}

std::string TkzrNFeXmlDestinatario::Gerar() {
    TTipoArquivado tipo{};
    std::string xml(Trim(MontarXml(tipo)));
    if (xml.empty()) return xml;
    const bool salvar = SalvarArquivo && !ArquivoSaida.empty();
    const auto conteudo = ComLinhasCrLf(xml);
    const auto arquivo = salvar ? ArquivoSaida : Arquivo(Numero + "-nfe.xml");
    const TDocumentoArquivado documento{conteudo, tipo, Numero, arquivo};
    if (!salvar) {
        if (auto motivo = ConferirDocumento(documento); !motivo.empty())
            throw EkzrNFeXmlDestinatario(motivo, DiretorioLogErro);
        return xml;
    }
    ArquivarDocumento<EkzrNFeXmlDestinatario>(documento, DiretorioLogErro);
    if (Notificacao) Notificacao(ArquivoSaida);
    ApagarArquivo(Arquivo(Numero));
    return xml;
}

std::string TkzrNFeXmlDestinatario::MontarXml(TTipoArquivado& tipo) {
    const auto enviada =
        Exigir(TkzrNFeXMLLogs::ObterNFeDoLog(Numero, LogEnvio, DiretorioLog, DiretorioLogErro), LogEnvio);
    const auto protocolo =
        LogRetornoRecibo.empty()
            ? MontarProtocolo()
            : Exigir(TkzrNFeXMLLogs::ObterInfProtDoLog(Numero, LogRetornoRecibo, DiretorioLog, DiretorioLogErro),
                     LogRetornoRecibo);
    if (protocolo.empty()) return {};

    const TDocumentoXml lido(protocolo);
    const auto digVal = lido.Raiz().Achar("digVal").Texto();
    // The index names the last batch that carried the key, and a key may have been signed anew and sent again after
    // an answer was lost: the protocol goes with the invoice that it authorised, wherever it was logged.
    auto nota = NotaQueResulta(enviada, digVal);
    if (nota.empty()) nota = NotaDosLogs(digVal);

    const auto cStat = lido.Raiz().Achar("cStat").Texto();
    if (EhUmDe(cStat, {"100", "150"})) {
        if (nota.empty()) {
            throw EkzrNFeXmlDestinatario(
                Format("Nenhuma NF-e da chave %s nos logs de envio resulta no digVal %s do protocolo %s; o XML de "
                       "distribuição não foi gerado.",
                       Numero, Copiar(digVal, 1, 60), Copiar(lido.Raiz().Achar("nProt").Texto(), 1, 60)),
                DiretorioLogErro);
        }
        tipo = TTipoArquivado::nfeProc;
        return Format(Template, NormalizarAtributosNFe(nota), EscreverInfProt(lido.Raiz()));
    }

    tipo = TTipoArquivado::Motivo;
    ArquivoSaida = Arquivo("Erro-" + Numero);
    if (!nota.empty()) return Format("O xml não está autorizado, cstat de retorno: %s ", cStat);
    return Format("O digVal encontrado no Xml de Envio %s difere do digVal de processamento %s ",
                  GetTagValue("DigestValue", enviada), digVal);
}

std::string TkzrNFeXmlDestinatario::NotaDosLogs(std::string_view digVal) const {
    // The newest first: names of logs sort in the order they were written.
    auto logs = ListarDiretorio(DiretorioLog, "*lot.xml");
    for (auto log = logs.rbegin(); log != logs.rend(); ++log) {
        if (!Contem(LerArquivo(*log), Numero)) continue;
        try {
            auto nota =
                NotaQueResulta(TkzrNFeXMLLogs::ObterNFeDoLog(Numero, *log, DiretorioLog, DiretorioLogErro), digVal);
            if (!nota.empty()) return nota;
        } catch (const std::exception&) {
            // A log that cannot be read holds no invoice to pair.
        }
    }
    return {};
}

std::string TkzrNFeXmlDestinatario::MontarProtocolo() {
    const auto no =
        Exigir(TkzrNFeXMLLogs::ObterProtocoloDoLog(Numero, LogRetorno, DiretorioLog, DiretorioLogErro), LogRetorno);
    const TDocumentoXml lido(no);
    const auto valor = [&](std::string_view tag) { return lido.Raiz().Achar(tag).Texto(); };
    if (!EhUmDe(valor("cStat"), {"100", "110", "301", "302", "150"})) return {};
    if (ArquivoSaida.empty()) ArquivoSaida = Arquivo(Numero + "-nfe.xml");

    std::string protocolo = Concatenar("<infProt Id=\"", EscaparTextoXml("ID" + valor("nProt")), "\">");
    for (const auto* tag : {"tpAmb", "verAplic", "chNFe", "dhRecbto", "nProt", "digVal", "cStat", "xMotivo"}) {
        protocolo += EscreverElemento(tag, valor(tag));
    }
    if (!valor("cMsg").empty())
        protocolo += EscreverElemento("cMsg", valor("cMsg")) + EscreverElemento("xMsg", valor("xMsg"));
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
