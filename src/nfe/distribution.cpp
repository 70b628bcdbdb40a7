// The operations that rebuild a distribution document from its logs, and the one that checks it.

#include "brax/crypto/signature.h"
#include "events/event_component.h"
#include "foundation/invoice_distribution.h"
#include "foundation/paired_distribution.h"
#include "foundation/xml_logs.h"
#include "foundation/xml_text.h"
#include "nfe/nfe.h"
#include "platform/files.h"
#include "platform/text.h"

namespace kzr {

// Prepares the builder of an invoice's distribution document. It gets the sent log as loaded text
// but the return log as the caller gave it: that one is loaded here only to learn its kind.
TkzrNFeXmlDestinatario TkzrNFe::XmlDestinatarioDosLogs(std::string_view chave, std::string_view logEnvio,
                                                       std::string_view logRetorno) {
    AtualizarNFeData();
    if (logRetorno.empty()) Falhar<EkzrCheckParams>("Log de consulta de Recibo não informado");

    auto destinatario = NovoXmlDestinatario();
    destinatario.Numero = chave;
    destinatario.LogEnvio = TkzrNFeXMLLogs::CarregarLog(logEnvio, DiretorioLog());
    const auto retorno = TkzrNFeXMLLogs::CarregarLog(logRetorno, DiretorioLog());
    // A receipt query goes to one field, a status query or a direct answer to the other. With none
    // of the three names, both fields stay as NovoXmlDestinatario left them.
    if (ContemSemCaixa(retorno, "retConsReciNFe")) {
        destinatario.LogRetornoRecibo = logRetorno;
    } else if (ContemSemCaixa(retorno, "retConsSitNFe") || ContemSemCaixa(retorno, "retEnviNFe")) {
        destinatario.LogRetorno = logRetorno;
    }
    return destinatario;
}

TAmbienteDestinatario TkzrNFe::AmbienteDestinatario() {
    // Gathers what the cancellation and voiding builders take from the component. The templates
    // folder already includes its version subfolder.
    return {DiretorioLog(), DiretorioTemplates(), UF(), VersaoManual(), DiretorioLogErro()};
}

std::string TkzrNFe::GerarXMLEnvioDestinatario(const TPedidoDestinatario& pedido) {
    return Operacao("GerarXMLEnvioDestinatario", [&] {
        auto destinatario = XmlDestinatarioDosLogs(pedido.Id, pedido.LogPedido, pedido.LogRetorno);
        // The host's log setting also decides whether the builder saves the document.
        destinatario.SalvarArquivo = SalvarLogsEmDisco;
        destinatario.ArquivoSaida = pedido.ArquivoSaida;
        return TkzrGovUtils::TratarXml(destinatario.Gerar());
    });
}

std::string TkzrNFe::GerarXMLCancelamentoDestinatario(const TPedidoDestinatario& pedido) {
    return Operacao("GerarXMLCancelamentoDestinatario", [&] {
        return GerarXmlCancelamentoDestinatario(pedido.Id, pedido.LogPedido, pedido.LogRetorno, pedido.ArquivoSaida,
                                                AmbienteDestinatario());
    });
}

std::string TkzrNFe::GerarXMLInutilizacaoDestinatario(const TPedidoDestinatario& pedido) {
    return Operacao("GerarXMLInutilizacaoDestinatario", [&] {
        return GerarXmlInutilizacaoDestinatario(pedido.Id, pedido.LogPedido, pedido.LogRetorno, pedido.ArquivoSaida,
                                                AmbienteDestinatario());
    });
}

std::string TkzrNFe::GerarXMLEventoDestinatario(std::string_view operacao, const TFamiliaEvento& familia,
                                                const TPedidoDestinatario& pedido) {
    // The caller supplies the operation name, so each kind of event can be counted under its own.
    return Operacao(operacao, [&] {
        return TkzrGovUtils::TratarXml(ConfigurarEventos().GerarXmlDestinatario(
            familia, pedido.Id, pedido.LogPedido, pedido.LogRetorno, pedido.ArquivoSaida));
    });
}

// Collects the faults of a distribution document instead of stopping at the first; an empty list
// means that each check passed. Failures while reading the input lie outside the inner try and
// still reach the host.
std::vector<std::string> TkzrNFe::ValidarArquivoXmlDestinatario(std::string_view xmlOuArquivo) {
    return Operacao("ValidarArquivoXmlDestinatario", [&] {
        const auto xml = TkzrGovUtils::TratarXml(LerArquivoOuTexto(xmlOuArquivo));
        std::vector<std::string> erros;
        try {
            // A schema failure becomes one entry in the list, and the checks after it still run.
            GetGovUtils().ValidarEsquemaArquivo(xml, kNamespaceNFe, ObterArquivoEsquema("XMLDESTINATARIO"));
        } catch (const Exception& erro) {
            erros.emplace_back(erro.what());
        }
        // By the elements: the signature that follows the invoice, not text that reads like one.
        const auto documento = TDocumentoXml::TentarAbrir(xml);
        // Text that does not parse leaves an empty node here, and the signature and key checks are
        // then skipped.
        const auto processo = documento ? documento->Raiz() : TNoXml();
        const auto nota = processo.Achar("infNFe");
        const auto protocolo = processo.Achar("infProt");
        // Compares two values written in the document, the digest in the signature and the one
        // that the protocol repeats. Nothing is recalculated at this step, so an altered invoice
        // with both values intact passes it and is caught by the next one.
        if (nota.Pai().Filho("Signature").Achar("DigestValue").Texto() != protocolo.Achar("digVal").Texto()) {
            erros.emplace_back("O DigestValue da nota assinada, difere do digVal do protocolo processado");
        }
        // What the invoice says must also be what was signed and authorised.
        if (documento) {
            const auto assinatura = VerificarAssinatura(nota);
            // The two results are reported apart because they fail apart: editing infNFe breaks
            // the digest, while the signature over the untouched SignedInfo can still verify.
            if (!assinatura.DigestConfere) {
                erros.emplace_back("O infNFe da nota assinada não confere com o DigestValue da sua assinatura");
            }
            if (!assinatura.AssinaturaConfere) {
                erros.emplace_back("A assinatura da nota não confere com o certificado que ela traz");
            }
            // The Id is "NFe" followed by the 44-digit key, 47 characters in all, so copying from
            // character 4, counted from 1, leaves the bare key to compare with chNFe.
            if (protocolo.Achar("chNFe").Texto() != Copiar(nota.Atributo("Id"), 4)) {
                erros.emplace_back("O chNFe do protocolo processado difere da chave da nota assinada");
            }
        }
        return erros;
    });
}

}  // namespace kzr
