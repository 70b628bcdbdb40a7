// EPEC contingency: the national environment registers the summary of an invoice that its state cannot authorise now.

#include "brax/xml/document.h"
#include "events/event_component.h"
#include "foundation/enum_texts.h"
#include "foundation/toolbox.h"
#include "foundation/xml_text.h"
#include "platform/encoding.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

std::string ChaveDe(TNoXml infNFe) { return Substituir(infNFe.Atributo("Id"), "NFe", ""); }

TValorXml DocumentoDe(TNoXml parte, std::string_view quem, const TChecagemEvento& checar) {
    auto documento = parte.Filho("CNPJ").Texto();
    if (documento.empty()) documento = parte.Filho("CPF").Texto();
    checar.ChecarParametro(documento.size() != 11 && documento.size() != 14, Format("CNPJ/CPF do %s é inválido", quem));
    return ElementoDocumento(documento);
}

TValoresXml ExtrairDadosEPEC(TNoXml infNFe, TAmbienteKind ambiente, std::string_view dhEvento,
                             const TChecagemEvento& checar) {
    const auto emit = infNFe.Achar("emit");
    const auto dest = infNFe.Achar("dest");
    const auto totais = infNFe.Achar("ICMSTot");

    const auto ufDestino = dest.Filho("enderDest").Filho("UF").Texto();
    const bool exterior = IguaisSemCaixa(ufDestino, "EX");
    const auto destinatario = exterior ? Elemento("idEstrangeiro", dest.Filho("idEstrangeiro").Texto())
                                       : DocumentoDe(dest, "destinatário", checar);
    auto ieDestino = dest.Filho("IE").Texto();
    if (exterior || IguaisSemCaixa(ieDestino, "ISENTO")) ieDestino.clear();

    // Layout 2.00 has only the day, so the time is the event's.
    auto dhEmi = infNFe.Achar("dhEmi").Texto();
    if (dhEmi.empty()) dhEmi = Concatenar(infNFe.Achar("dEmi").Texto(), Copiar(dhEvento, 11));

    const auto emitente = DocumentoDe(emit, "emitente", checar);
    const auto chave = ChaveDe(infNFe);
    checar.ValidarChaveNFe(chave);
    return {GerarIdEvento(kEPEC.TipoEvento, chave, 1),
            AmbienteToStr(ambiente),
            emitente,
            chave,
            dhEvento,
            CodigoUF(emit.Filho("enderEmit").Filho("UF").Texto()),
            dhEmi,
            infNFe.Achar("tpNF").Texto(),
            emit.Filho("IE").Texto(),
            ufDestino,
            destinatario,
            ElementoOpcional("IE", ieDestino),
            totais.Filho("vNF").Texto(),
            totais.Filho("vICMS").Texto(),
            totais.Filho("vST").Texto()};
}

/// Several invoices leave the signing one after the other, with no element around them.
std::string ComoUmDocumento(std::string_view xml) {
    if (TkzrNFeXmlUtils::ContarInfNFe(xml) < 2) return std::string(xml);
    return Concatenar("<lote>", RemoverDeclaracaoXml(SemBom(xml)), "</lote>");
}

}  // namespace

std::string TkzrNFeEventos::MontarEPEC(std::string_view idLote, std::string_view xmlEnvio, std::string_view dhEvento,
                                       std::string_view fusoHorario) const {
    const auto checar = Checagem();
    checar.ChecarParametro(!SomenteDigitos(idLote), "idLote deve conter apenas números.");
    checar.ValidarCNPJCPF(CNPJ);
    checar.DataHora(dhEvento);
    checar.Fuso(fusoHorario);
    checar.Preenchido(xmlEnvio, "Favor preencher XmlEnvio.");

    const auto modelo = Montagem(kEPEC, [&] { return CarregarTemplateEvento(kEPEC.Modelo, kEPEC.PastaModelos); });
    const auto dataHora = FormatarDataHora(dhEvento, fusoHorario);
    const auto notas = ComoUmDocumento(xmlEnvio);
    const TDocumentoXml documento(notas);
    std::string eventos, ultimaChave;
    for (const auto infNFe : documento.Raiz().AcharTodos("infNFe")) {
        eventos += FalharComo<EkzrEventoCheckParams>(
            "Não foi possível montar o EPEC da nota porque o xml de entrada é inválido. Erro: ", DiretorioLogErro,
            [&] { return Preencher(modelo, ExtrairDadosEPEC(infNFe, Ambiente, dataHora, checar)); });
        ultimaChave = ChaveDe(infNFe);
    }
    // A batch without events is no request: the host would sign and send what the authority cannot take.
    checar.ChecarParametro(eventos.empty(),
                           "Não foi possível montar o EPEC: o xml de entrada não contém nenhuma infNFe.");
    utils_.SalvarLog(xmlEnvio, "epec-lot", idLote, TkzrGovUtils::NomeArquivoLog("epec-lot", ultimaChave), DiretorioLog);
    return Montagem(kEPEC, [&] { return MontarLote(kEPEC, idLote, eventos); });
}

std::string TkzrNFeEventos::AssinarEPEC(std::string_view lote) {
    const auto assinados = AssinarInfEvento(lote);
    const auto idLote = TkzrGovUtils::LerTag("idLote", lote);
    return Montagem(kEPEC, [&] { return MontarLote(kEPEC, idLote.empty() ? "1" : idLote, assinados); });
}

std::string TkzrNFeEventos::EnviarEPEC(std::string_view lote) {
    VerificarTamanhoLote(lote);
    if (!XmlAssinado(lote)) throw EkzrEventoInvalidSigner("A nota não possui assinatura", DiretorioLogErro);
    if (ValidarEsquemaAntesEnvio) {
        const auto esquema = JuntarCaminho(RemoverPastaVersao(DiretorioEsquemas), "epec/envEPEC_v1.00.xsd");
        FalharComo<EkzrSchemaValidationException>("", DiretorioLogErro,
                                                  [&] { utils_.ValidarEsquemaArquivo(lote, kNamespaceNFe, esquema); });
    }
    return TransmitirLote(kEPEC, TkzrGovUtils::LerTag("idLote", lote), lote);
}

}  // namespace kzr
