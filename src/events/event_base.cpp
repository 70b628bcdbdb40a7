#include "events/event_base.h"

#include "brax/xml/document.h"
#include "events/event_xml.h"
#include "foundation/enum_texts.h"
#include "foundation/schema_map.h"
#include "foundation/templates.h"
#include "foundation/toolbox.h"
#include "foundation/xml_text.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {

std::string TkzrEventos::CarregarTemplateEvento(std::string_view nome, TPastaModelos pasta) const {
    if (VersaoManual >= vm50a || pasta == TPastaModelos::daUF) {
        return CarregarTemplate(nome, UF, DiretorioTemplates, VersaoManual, DiretorioLogErro);
    }
    const auto raiz = RemoverPastaVersao(DiretorioTemplates);
    if (pasta == TPastaModelos::raiz) return CarregarArquivoTemplate(JuntarCaminho(raiz, nome), DiretorioLogErro);
    return CarregarTemplate(nome, UF, JuntarCaminho(raiz, "cce"), VersaoManual, DiretorioLogErro);
}

void TkzrEventos::CarregarCertificado() {
    FalharComo<EkzrCertStoreException>("", DiretorioLogErro, [&] { brax_.CarregarCertificado(); });
}

std::string TkzrEventos::AssinarInfEvento(std::string_view xml) {
    CarregarCertificado();
    Checagem().ChecarParametro(xml.empty(), "Não foi possível Assinar o evento, o arquivo informado está vazio");
    const auto documento = TDocumentoXml::TentarAbrir(xml);
    if (!documento) {
        throw EkzrEventoCheckParams("Não foi possível Assinar o evento, o arquivo ou seu conteúdo está inválido.",
                                    DiretorioLogErro);
    }

    const auto eventos = documento->Raiz().AcharTodos("infEvento");
    // Nothing signed is no signed event: the host would send, or file, an empty text.
    Checagem().ChecarParametro(eventos.empty(),
                               "Não foi possível Assinar o evento, o arquivo não contém nenhum elemento infEvento.");

    const auto modelo = CarregarTemplateEvento("assinarEvento.xml");
    brax_.SignatureSettings.ElementoAssinatura = "infEvento";
    std::string assinados;
    for (const auto infEvento : eventos) {
        const auto evento =
            TkzrGovUtils::NormalizarXml(Format(modelo, Substituir(documento->Trecho(infEvento), "º", "o"), ""));
        assinados += FalharComo<EkzrSignatureException>(
            "", DiretorioLogErro, [&] { return brax_.Assinar(evento, ObterAtributoId(evento, DiretorioLogErro)); });
    }
    return assinados;
}

void TkzrEventos::ValidarEsquema(std::string_view xml, std::string_view comando) {
    FalharComo<EkzrSchemaValidationException>("", DiretorioLogErro, [&] {
        const auto esquema = EsquemaDoComando<EkzrEventoFileNotFoundException, EkzrEventoCheckParams>(
            DiretorioEsquemas, comando, DiretorioLogErro);
        utils_.ValidarEsquemaArquivo(xml, kNamespaceNFe, esquema);
    });
}

void TkzrEventos::VerificarTamanhoLote(std::string_view lote) const {
    constexpr size_t kLimiteKB = 500;
    if (lote.size() <= kLimiteKB * 1000) return;
    throw EkzrEventoMaxSizeException(
        Format("O Lote do Evento possui %s KB ultrapassando o limite de %d KB.", TamanhoEmKB(lote.size()), kLimiteKB),
        DiretorioLogErro);
}

void TkzrEventos::SalvarLog(std::string_view xml, std::string_view tipo, std::string_view id) const {
    utils_.SalvarLog(TkzrGovUtils::TratarXml(xml), tipo, id, {}, DiretorioLog);
}

std::string TkzrEventos::ConsultarNF(std::string_view chave) {
    Checagem().ChecarParametro(chave != RemoverAcentos(chave),
                               Format("ID da Nota não pode conter acentos: %s", Citar(chave)));
    Checagem().Preenchido(chave, "Favor Informar Chave da NFe.");
    const auto pedido =
        ObterElementoRaiz(Preencher(CarregarTemplateEvento("pedido_consultanf.xml"), {AmbienteToStr(Ambiente), chave}));
    ValidarEsquema(pedido, "CONSULTANF");
    SalvarLog(pedido, "ped-sit", chave);
    auto resposta = EnviarConsultaNF(pedido);
    AposResposta([&] { SalvarLog(resposta, "sit", chave); });
    return resposta;
}

}  // namespace kzr
