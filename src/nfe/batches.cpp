// Sending batches and asking for their result.
//
// Before a batch leaves, it is logged and an index file for each of its keys names that log. However the send ends,
// a later ConsultarNF or ConsultarRecibo can then pair each invoice with its protocol.

#include "foundation/access_key.h"
#include "foundation/invoice_distribution.h"
#include "foundation/toolbox.h"
#include "foundation/xml_logs.h"
#include "foundation/xml_text.h"
#include "nfe/nfe.h"
#include "platform/text.h"

namespace kzr {
namespace {

TServico ServicoDeEnvio(bool compactar) { return compactar ? TServico::EnviarLoteCompactado : TServico::EnviarLote; }

}  // namespace

void TkzrNFe::ValidarTamanhoArquivoEnvio(std::string_view lote) {
    Operacao("ValidarTamanhoArquivoEnvio", [&] {
        if (lote.empty()) Falhar<EkzrNFeMaxSizeException>("O Lote de NFes informado está vazio");
        if (static_cast<int64_t>(lote.size()) > int64_t{MaxSizeLoteEnvio} * 1000) {
            Falhar<EkzrNFeMaxSizeException>("O Lote de NFes possui %s KB ultrapassando o limite de %s KB.",
                                            TamanhoEmKB(lote.size()), MaxSizeLoteEnvio);
        }
    });
}

std::string TkzrNFe::ValidarLoteParaEnvio(std::string_view numeroLote, std::string_view lote) {
    return Operacao("ValidarLoteParaEnvio", [&] {
        // Already in the form that goes on the wire, so that the log holds the very bytes that were sent.
        auto envio = TkzrGovUtils::NormalizarXml(Format(LoadTemplate("pedido_enviarnota.xml"), EscaparXml(numeroLote),
                                                        Substituir(Substituir(lote, "\n", ""), "\r", ""), ""));
        CarregarCertificado();
        ChecarSemAcentos(numeroLote, "Numero do Lote não pode conter acento: %s");
        ValidarTamanhoArquivoEnvio(lote);
        if (!XmlAssinado(lote)) Falhar<EkzrSignatureException>("A nota não possui assinatura");
        if (ValidarEsquemaAntesEnvio) ValidarEsquema(envio, "ENVIO");
        return envio;
    });
}

/// Logs a batch and writes the index files of its keys; returns the log's name.
std::string TkzrNFe::RegistrarLote(std::string_view envio, std::string_view tipo, std::string_view id) {
    auto nome = TkzrGovUtils::NomeArquivoLog(tipo, id);
    if (!SalvarLogsEmDisco) return nome;
    SalvarLog(envio, tipo, id, nome);
    for (const auto& chave : TkzrNFeXMLLogs::ListarChavesDoLog(nome, DiretorioLog())) {
        GravarIndiceLote(DiretorioXmlDestinatario(), chave, nome);
    }
    return nome;
}

std::string TkzrNFe::EnviarNF(std::string_view numeroLote, std::string_view lote, bool compactar) {
    return Operacao("EnviarNF", [&] {
        if (EmBranco(lote)) {
            RegistrarErroTelemetria("EnviarNF", "EkzrNFeException");
            Falhar<EkzrNFeCheckParams>("Favor preencher o parâmetro aLoteNotas");
        }
        const auto envio = ValidarLoteParaEnvio(numeroLote, lote);
        const auto servicos = PrepararServico(true);
        const auto logEnvio = RegistrarLote(envio, "env-lot", numeroLote);
        auto resposta =
            ComPrefixo("Erro ao enviar NF-e: ", [&] { return servicos.Enviar(ServicoDeEnvio(compactar), envio); });

        ArquivarResposta(resposta, "rec", numeroLote);
        if (const auto recibo = NumeroRecibo(resposta); SalvarLogsEmDisco && !recibo.empty()) {
            SemPerderResposta(DiretorioLogErro(), kLogErroNFe,
                              [&] { GravarIndiceLote(DiretorioXmlDestinatario(), recibo, logEnvio); });
        }
        return resposta;
    });
}

std::string TkzrNFe::EnviarNFSincrono(std::string_view numeroLote, std::string_view lote, bool compactar) {
    return Operacao("EnviarNFSincrono", [&] {
        if (VersaoManual() < vm50a)
            Falhar("Só é possível fazer o envio síncrono de NF-e com versão manual 5.0a ou superior.");
        if (EmBranco(lote)) Falhar<EkzrNFeCheckParams>("Favor preencher o parâmetro aLoteNota");
        if (TkzrNFeXmlUtils::ContarInfNFe(lote) > 1) {
            Falhar<EkzrNFeCheckParams>("O lote de notas para envio síncrono deve conter somente uma NF-e");
        }
        const auto envio =
            SubstituirPrimeira(ValidarLoteParaEnvio(numeroLote, lote), "<indSinc>0</indSinc>", "<indSinc>1</indSinc>");
        const auto servicos = PrepararServico(true);
        const auto chave = ChaveDoXml(envio);
        RegistrarLote(envio, "env-sinc-lot", chave);
        auto resposta = ComPrefixo("Erro ao enviar NF-e (síncrono): ",
                                   [&] { return servicos.Enviar(ServicoDeEnvio(compactar), envio); });

        const auto arquivarNota = [&] {
            if (NFeAutorizada(Entre(resposta, "<infProt", "</infProt>"))) SalvarXmlDestinatarioNFe(chave, resposta);
        };
        ArquivarResposta(resposta, "rec-sinc", chave, arquivarNota,
                         TkzrGovUtils::NomeArquivoLog("env-sinc-ret", chave));
        return resposta;
    });
}

std::string TkzrNFe::ConsultarRecibo(std::string_view recibo) {
    return Operacao("ConsultarRecibo", [&] {
        const auto servicos = PrepararServico(true);
        if (Comprimento(recibo) != 15)
            Falhar<EkzrNFeCheckParams>("Número do Recibo deve ter exatamente 15 dígitos: %s", Citar(recibo));
        ChecarSemAcentos(recibo, "Número do Recibo não pode conter acentos: %s");
        const auto pedido = servicos.GerarXmlConsultaRecibo(recibo);
        ValidarEsquema(pedido, "CONSULTARECIBO");
        SalvarLog(pedido, "ped-rec", recibo);
        auto resposta = ComPrefixo("Erro ao consultar recibo: ",
                                   [&] { return servicos.Enviar(TServico::ConsultarRecibo, pedido); });

        ArquivarResposta(resposta, "pro-rec", recibo, [&] {
            if (GetTagValue("cStat", resposta) != "104") return;  // 104: the batch was processed
            CheckConfig();
            auto destinatario = NovoXmlDestinatario();
            destinatario.LogRetornoRecibo = resposta;
            destinatario.GerarXmlDestinatario(recibo);
        });
        return resposta;
    });
}

TkzrNFeXmlDestinatario TkzrNFe::NovoXmlDestinatario() {
    return {.Template = LoadTemplate("envioxml_dest.xml"),
            .DiretorioXmlDestinatario = DiretorioXmlDestinatario(),
            .DiretorioLog = DiretorioLog(),
            .DiretorioLogErro = DiretorioLogErro(),
            .Notificacao = OnXmlDestinatario};
}

void TkzrNFe::SalvarXmlDestinatarioNFe(std::string_view chave, std::string_view resposta) {
    auto destinatario = NovoXmlDestinatario();
    destinatario.LogRetorno = resposta;
    destinatario.GerarXmlDestinatario(chave);
}

}  // namespace kzr
