#include "nfe/version_adapter.h"

#include <algorithm>

#include "brax/gov_utils.h"
#include "brax/xml/document.h"
#include "foundation/enum_texts.h"
#include "foundation/exceptions.h"
#include "foundation/templates.h"
#include "foundation/xml_text.h"
#include "platform/encoding.h"
#include "platform/text.h"

namespace kzr {
namespace {

using enum TServico;

struct TLinhaServico {
    TVersaoManual desde, ate;
    TServico servico;
    std::string_view chave;
    std::string_view envelope;
    /// After the NF-e namespace and "/wsdl/". Those of layout 4.00 are spelt as in the published WSDLs.
    std::string_view acao;
};

// clang-format off
constexpr TLinhaServico kServicos[] = {
    {vm202a, vm30,  StatusServico,        "NfeStatusServico",  "pedido_status.soap",           "NfeStatusServico2/nfeStatusServicoNF2"},
    {vm202a, vm30,  ConsultarNF,          "NfeConsulta",       "pedido_consultanf.soap",       "NfeConsulta2/nfeConsultaNF2"},
    {vm202a, vm30,  InutilizarNF,         "NfeInutilizacao",   "pedido_inutilizarnf.soap",     "NfeInutilizacao2/nfeInutilizacaoNF2"},
    {vm202a, vm30,  EnviarLote,           "NfeRecepcao",       "pedido_enviarnfe.soap",        "NfeRecepcao2/nfeRecepcaoLote2"},
    {vm202a, vm30,  ConsultarRecibo,      "NfeRetRecepcao",    "pedido_consultarecibo.soap",   "NfeRetRecepcao2/nfeRetRecepcao2"},
    {vm202a, vm30,  ConsultarCadastro,    "CadConsulta",       "pedido_consultacadastro.soap", "CadConsultaCadastro2"},

    {vm40,   vm50,  StatusServico,        "NfeStatusServico2", "pedido_status.soap",           "NfeStatusServico2/nfeStatusServicoNF2"},
    {vm40,   vm50,  ConsultarNF,          "NfeConsulta2",      "pedido_consultanf.soap",       "NfeConsulta2/nfeConsultaNF2"},
    {vm40,   vm50,  InutilizarNF,         "NfeInutilizacao2",  "pedido_inutilizarnf.soap",     "NfeInutilizacao2/nfeInutilizacaoNF2"},
    {vm40,   vm50,  EnviarLote,           "NfeRecepcao2",      "pedido_enviarnfe.soap",        "NfeRecepcao2/nfeRecepcaoLote2"},
    {vm40,   vm50,  ConsultarRecibo,      "NfeRetRecepcao2",   "pedido_consultarecibo.soap",   "NfeRetRecepcao2/nfeRetRecepcao2"},
    {vm40,   vm50,  ConsultarCadastro,    "CadConsulta2",      "pedido_consultacadastro.soap", "CadConsultaCadastro2"},

    {vm50a,  vm50a, StatusServico,        "NfeStatusServico3", "pedido_status.soap",           "NfeStatusServico3/nfeStatusServicoNF"},
    {vm50a,  vm50a, ConsultarNF,          "NfeConsulta3",      "pedido_consultanf.soap",       "NfeConsulta3/nfeConsultaNF"},
    {vm50a,  vm50a, InutilizarNF,         "NfeInutilizacao3",  "pedido_inutilizarnf.soap",     "NfeInutilizacao3/nfeInutilizacaoNF"},
    {vm50a,  vm50a, EnviarLote,           "NfeRecepcao3",      "pedido_enviarnfe.soap",        "NfeAutorizacao/NfeAutorizacaoLote"},
    {vm50a,  vm50a, EnviarLoteCompactado, "NfeRecepcao3",      "pedido_enviarnfezip.soap",     "NfeAutorizacao/nfeAutorizacaoLoteZip"},
    {vm50a,  vm50a, ConsultarRecibo,      "NfeRetRecepcao3",   "pedido_consultarecibo.soap",   "NfeRetAutorizacao/NfeRetAutorizacaoLote"},
    {vm50a,  vm50a, ConsultarCadastro,    "CadConsulta3",      "pedido_consultacadastro.soap", "CadConsultaCadastro2/consultaCadastro2"},

    {vm60,   vm60,  StatusServico,        "NfeStatusServico4", "pedido_status.soap",           "NFeStatusServico4/nfeStatusServicoNF"},
    {vm60,   vm60,  ConsultarNF,          "NfeConsulta4",      "pedido_consultanf.soap",       "NFeConsultaProtocolo4/nfeConsultaNF"},
    {vm60,   vm60,  InutilizarNF,         "NfeInutilizacao4",  "pedido_inutilizarnf.soap",     "NFeInutilizacao4/nfeInutilizacaoNF"},
    {vm60,   vm60,  EnviarLote,           "NfeRecepcao4",      "pedido_enviarnfe.soap",        "NFeAutorizacao4/nfeAutorizacaoLote"},
    {vm60,   vm60,  EnviarLoteCompactado, "NfeRecepcao4",      "pedido_enviarnfezip.soap",     "NFeAutorizacao4/nfeAutorizacaoLoteZip"},
    {vm60,   vm60,  ConsultarRecibo,      "NfeRetRecepcao4",   "pedido_consultarecibo.soap",   "NFeRetAutorizacao4/nfeRetAutorizacaoLote"},
    {vm60,   vm60,  ConsultarCadastro,    "CadConsulta4",      "pedido_consultacadastro.soap", "CadConsultaCadastro4/consultaCadastro"},
    {vm60,   vm60,  ConsultarGTIN,        "GTINConsulta1",     "consulta_gtin.soap",           "ccgConsGtin/ccgConsGTIN"},
};
// clang-format on

/// The authority's document inside a SOAP answer, else the body's first element, else the answer as it came.
std::string ExtrairRetorno(std::string resposta) {
    const auto documento = TDocumentoXml::TentarAbrir(resposta);
    if (!documento) return resposta;
    for (const auto* nome :
         {"retConsStatServ", "retConsReciNFe", "retConsSitNFe", "retEnviNFe", "retInutNFe", "retConsCad"}) {
        if (const auto retorno = documento->Raiz().Achar(nome)) return documento->Xml(retorno);
    }
    const auto primeiro = documento->Raiz().Filho("Body").Filho();
    return primeiro ? documento->Xml(primeiro) : resposta;
}

}  // namespace

std::string TkzrNFEInterface::Template(std::string_view nome) const {
    return RemoverAcentos(
        CarregarTemplate(nome, dados_.UF, dados_.DiretorioTemplates, dados_.VersaoManual, diretorioLogErro_, &dados_));
}

std::string TkzrNFEInterface::GerarXmlStatusServico() const {
    return Format(Template("pedido_status.xml"), dados_.tpAmb, dados_.cUF);
}

std::string TkzrNFEInterface::GerarXmlConsultaNF(std::string_view chave) const {
    return Format(Template("pedido_consultanf.xml"), dados_.tpAmb, EscaparXml(chave));
}

std::string TkzrNFEInterface::GerarXmlConsultaRecibo(std::string_view recibo) const {
    return Format(Template("pedido_consultarecibo.xml"), dados_.tpAmb, EscaparXml(recibo));
}

std::string TkzrNFEInterface::GerarXmlInutilizacao(std::string_view assinado) const {
    return RemoverDeclaracaoXml(Format(Template("pedido_inutilizarnf.xml"), assinado));
}

std::string TkzrNFEInterface::GerarXmlConsultaCadastro(std::string_view uf, std::string_view elemento) const {
    return Format(Template("pedido_consultacadastro.xml"), EscaparXml(uf), elemento);
}

std::string TkzrNFEInterface::GerarXmlConsultaGTIN(std::string_view gtin) const {
    return Format(Template("consulta_gtin.xml"), EscaparXml(gtin));
}

std::string TkzrNFEInterface::ObterURL(std::string_view chave) const {
    // In EPEC contingency only the event goes out: the state's services are the ones that are down.
    if (!dados_.Servidores || dados_.ModoOperacao == moEPEC) return {};
    const auto secao =
        dados_.ModoOperacao == moNormal ? std::string_view(dados_.UF) : ModoOperacaoToStr(dados_.ModoOperacao);
    return dados_.Servidores->ReadString(secao, chave);
}

std::string TkzrNFEInterface::Enviar(TServico servico, std::string_view pedido) const {
    const auto versao = dados_.VersaoManual;
    if (servico == EnviarLoteCompactado && versao < vm50a) servico = EnviarLote;
    const auto* linha = std::find_if(std::begin(kServicos), std::end(kServicos), [&](const TLinhaServico& l) {
        return l.servico == servico && l.desde <= versao && versao <= l.ate;
    });
    if (linha == std::end(kServicos)) {
        throw EkzrNFeVersaoManualException(Format("O serviço não existe no manual %s.", VersaoManualToStr(versao)),
                                           diretorioLogErro_);
    }
    const auto url = ObterURL(linha->chave);
    if (url.empty()) {
        const auto& lista = dados_.Ambiente == akProducao ? dados_.ArquivoServidoresProd : dados_.ArquivoServidoresHom;
        throw EkzrNFeAddressException(Format("Servidor para %s não definido no arquivo: %s", linha->chave, lista),
                                      diretorioLogErro_);
    }

    auto corpo = TkzrGovUtils::NormalizarXml(pedido);
    if (servico == EnviarLoteCompactado) corpo = TkzrGovUtils::CompactarGZipBase64(corpo);
    const auto modelo = Template(linha->envelope);
    const auto envelope = versao == vm60 ? Format(modelo, corpo) : Format(modelo, dados_.cUF, corpo);
    auto resposta = brax_.EnviarSoap(url, envelope, Concatenar(kNamespaceNFe, "/wsdl/", linha->acao));
    return versao >= vm50a ? ExtrairRetorno(std::move(resposta)) : resposta;
}

}  // namespace kzr
