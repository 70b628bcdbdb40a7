/*
 * Signs a DPEC declaration, sends it to the national environment, queries its registration and
 * prints the DANFE that cites it. The signed text from AssinarDPEC is what EnviarDPEC expects. The
 * host takes the protocol and date from the answer and hands them to the printing methods, since
 * nothing here remembers them. Sending and querying share Chamar, and the DANFE actions share
 * PrepararDanfe. Templates are read from files, so every path that loads one first checks that the
 * manual still has the DPEC.
 */
#include "nfe/dpec.h"

#include "foundation/access_key.h"
#include "foundation/enum_texts.h"
#include "foundation/toolbox.h"
#include "foundation/xml_text.h"
#include "nfe/ini_section.h"
#include "platform/encoding.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

/// The national environment's limit for one message.
constexpr size_t kLimiteDPECKB = 500;

}  // namespace

struct TkzrNFeDPEC::TServico {
    /// In section "AN" of the server list.
    std::string_view Chave;
    // Name of the SOAP template, which has a slot for the message.
    std::string_view Envelope;
    /// After the NF-e namespace and "/wsdl/".
    std::string_view Acao;
    // The text the host receives whatever went wrong in the call; the cause itself goes to the
    // error log.
    std::string_view Falha;
};

TkzrNFeDPEC::TkzrNFeDPEC() {
    SectionINI = "DPEC";
    // The base class starts at vm60, which ChecarManual refuses, so a new object needs a version
    // that still has the DPEC.
    TkzrCustomNFe::SetVersaoManual(vm50);
    DanfeSettings.FraseContingencia =
        "DANFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do Brasil";
    DanfeSettings.QtdeCopias = 2;
}

void TkzrNFeDPEC::TrocarConfiguracoes(TSecaoIni& ini) {
    TkzrCustomNFe::TrocarConfiguracoes(ini);
    TrocarListasProprias(ini);
    ini.Texto("LogotipoEmitente", DanfeSettings.LogotipoEmitente);
}

std::string TkzrNFeDPEC::ObterDiretorioVersao(std::string_view diretorio) const {
    // Adds a DPEC folder below the version folder, for templates and schemas alike. No UF folder
    // follows, because the declaration goes to the national environment.
    return IncluirBarra(TkzrCustomNFe::ObterDiretorioVersao(diretorio) + "DPEC");
}

/// DPEC ended with manual 5.0, so the built-in templates have none for it.
void TkzrNFeDPEC::ChecarManual(std::string_view modelo) const {
    // The same bound at which LoadTemplate leaves the files for the built-in tables.
    if (VersaoManual() < vm50a) return;
    Falhar<EkzrTemplateNotFoundException>("Arquivo de template não encontrado: %s (o DPEC só existe até o manual 5.0)",
                                          modelo);
}

std::string TkzrNFeDPEC::CarregarModelo(std::string_view nome) const {
    // Checked before loading, so the error says that the DPEC has ended and not merely that a
    // template is missing.
    ChecarManual(nome);
    return LoadTemplate(nome);
}

std::string TkzrNFeDPEC::AssinarDPEC(std::string_view declaracao) {
    CarregarCertificado();
    // Accents come off before signing, as any change to the signed element afterwards would break
    // its digest.
    const auto xml =
        TkzrGovUtils::NormalizarXml(Format(CarregarModelo("assinar_dpec.xml"), RemoverAcentos(declaracao), ""));
    // The Id is read from the finished XML, so the signature refers to what the template produced.
    // The wrapper turns a missing Id, raised as EkzrNFeDPecException, into EkzrSignatureException.
    const auto id = ComPrefixo<EkzrSignatureException>("", [&] {
        const auto achado = TkzrGovUtils::XPathValor(xml, "//@Id", {}, true);
        if (!achado) Falhar<EkzrNFeDPecException>("Campo Id não encontrado para o DPEC");
        return *achado;
    });
    return AssinarElemento(xml, "infDPEC", id);
}

std::string TkzrNFeDPEC::Chamar(const TServico& servico, std::string_view mensagem) {
    // Covers the address lookup, the template and the transmission. Both handlers fall through to
    // the throw at the end, so the host sees a single exception type for all of them.
    try {
        const auto url = GetServidoresIni()->ReadString("AN", servico.Chave);
        if (url.empty()) {
            Falhar<EkzrNFeAddressException>("Servidor para %s não definido no arquivo: %s", servico.Chave,
                                            ArquivoServidores());
        }
        // The last argument is the NF-e namespace plus a path, for sending
        // "/wsdl/SCERecepcaoRFB/sceRecepcaoDPEC".
        return GetBrax().EnviarSoap(url, Format(CarregarModelo(servico.Envelope), mensagem),
                                    Concatenar(kNamespaceNFe, "/wsdl/", servico.Acao));
    } catch (const EkzrNFeException&) {
        // Being made, it has written its own line in the error log.
    } catch (const std::exception& erro) {
        // Other exceptions have not logged themselves, so the cause is recorded here before the
        // general message replaces it. The handler above must stay first, or the component's own
        // errors would be written twice.
        RegistrarErro(NomeDaClasse(erro), erro.what(), DiretorioLogErro());
    }
    throw EkzrSoapException(servico.Falha, DiretorioLogErro());
}

std::string TkzrNFeDPEC::EnviarDPEC(std::string_view assinada, std::string_view id) {
    constexpr TServico kRecepcao{"NfeRecepcao", "pedido_enviardpecnfe.soap", "SCERecepcaoRFB/sceRecepcaoDPEC",
                                 "Erro ao enviar DPEC"};
    ChecarManual(kRecepcao.Envelope);
    // As for an EPEC, whose place the DPEC held: nothing unsigned, empty or oversized goes to the authority.
    if (EmBranco(assinada)) Falhar<EkzrNFeCheckParams>("O DPEC informado está vazio.");
    // A KB counts as 1000 bytes here: 500,000 bytes pass and 500,001 are refused.
    if (assinada.size() > kLimiteDPECKB * 1000) {
        Falhar<EkzrNFeMaxSizeException>("O DPEC possui %s KB ultrapassando o limite de %d KB.",
                                        TamanhoEmKB(assinada.size()), kLimiteDPECKB);
    }
    if (!XmlAssinado(assinada)) Falhar<EkzrSignatureException>("O DPEC não possui assinatura");
    if (ValidarEsquemaAntesEnvio) GetGovUtils().ValidarEsquemaDiretorio(assinada, DiretorioEsquemas());
    // Logged before the call, so the request is on record even when Chamar throws.
    SalvarLog(assinada, "envdpec", id);
    // The message is placed inside the envelope, and an XML declaration is only allowed at the
    // very start of a document.
    auto resposta = Chamar(kRecepcao, RemoverDeclaracaoXml(assinada));
    ArquivarResposta(resposta, "retdpec", id);
    return resposta;
}

std::string TkzrNFeDPEC::ConsultarDPEC(TConsultaDPEC tipo, std::string_view valor) {
    constexpr TServico kConsulta{"NfeConsulta", "pedido_consultadpecnfe.soap", "SCEConsultaRFB/sceConsultaDPEC",
                                 "Erro no envio do pacote de consulta DPEC"};
    CarregarCertificado();
    const bool porChave = tipo == TConsultaDPEC::porChave;
    // Only length and accents are tested, 44 for an access key and 15 for a registration number;
    // letters would pass.
    if (porChave && Comprimento(valor) != kTamanhoChave) {
        Falhar<EkzrNFeCheckParams>("A Chave da Nota deve possuir 44 dígitos.");
    }
    if (!porChave && Comprimento(valor) != 15)
        Falhar<EkzrNFeCheckParams>("O Registro de DPEC deve possuir 15 dígitos.");
    ChecarSemAcentos(valor, "O Parâmetro não pode conter acentos: %s");

    // Either template takes the environment and then the value. Escaping keeps a character such as
    // an ampersand from breaking the request.
    const auto pedido = Format(CarregarModelo(porChave ? "pedido_consultadpecnfe.xml" : "pedido_consultadpecreg.xml"),
                               AmbienteToStr(Ambiente), EscaparXml(valor));
    SalvarLog(pedido, "ped-sit-dpec");
    auto resposta = Chamar(kConsulta, pedido);
    ArquivarResposta(resposta, "sit-dpec", {});
    return resposta;
}

TPedidoDeImpressao TkzrNFeDPEC::PrepararDanfe(std::string_view xml, const TRegistroDPEC& registro,
                                              std::string_view modelo) const {
    // Both values are printed on the DANFE, so they are demanded before the invoice is even
    // loaded.
    if (registro.Protocolo.empty()) Falhar<EkzrCheckParams>("Número de Protocolo do DPEC não foi informado");
    if (registro.DataHora.empty()) Falhar<EkzrCheckParams>("Data Hora do DPEC não foi informado");
    TPedidoDeImpressao pedido{CarregarXmlOuArquivo(xml), ObterParametrosDanfe()};
    // Runs on parameters already filled from DanfeSettings, because it may replace the template
    // chosen there.
    ChecarModeloDanfeSimplificado(pedido.Parametros, modelo, TDocumentoImpresso(pedido.Xml));
    pedido.Parametros.Definir("ProtocoloDPEC", registro.Protocolo);
    pedido.Parametros.Definir("DataHoraDPEC", registro.DataHora);
    return pedido;
}

void TkzrNFeDPEC::ImprimirDanfeDPEC(std::string_view xml, const TRegistroDPEC& registro, std::string_view modelo,
                                    std::string_view impressora) {
    // The request is complete before printing starts, so a missing protocol or date stops the
    // action with nothing printed.
    ImprimirEm(PrepararDanfe(xml, registro, modelo), impressora);
}

void TkzrNFeDPEC::VisualizarDanfeDPEC(std::string_view xml, const TRegistroDPEC& registro, std::string_view modelo) {
    DanfeCom(PrepararDanfe(xml, registro, modelo)).Visualizar();
}

void TkzrNFeDPEC::EditarModeloDanfeDPEC(std::string_view xml, const TRegistroDPEC& registro, std::string_view modelo) {
    DanfeCom(PrepararDanfe(xml, registro, modelo)).Editar();
}

void TkzrNFeDPEC::ExportarDanfeDPEC(std::string_view xml, const TRegistroDPEC& registro, std::string_view modelo,
                                    int formato, std::string_view arquivo) {
    ExportarPara(PrepararDanfe(xml, registro, modelo), formato, arquivo);
}

}  // namespace kzr
