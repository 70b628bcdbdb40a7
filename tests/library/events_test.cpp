/*
 * Runs the library's exported invoice-event calls (correction letters, cancellations, delivery
 * proofs, extension requests, EPEC and others) against a simulated authority. A call travels from
 * argument checks through building, signing and sending to two log files, and a registered event
 * may then be filed under XmlDestinatario. The tests follow that path by comparing the last
 * request the authority received, the answer returned, the logs and the filed document. State
 * carries over within a test: the authority remembers registered sequence numbers, and extension
 * items wait until a request takes them. Calls inside one test therefore depend on their order and
 * on fresh sequence numbers.
 */
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

#include "kzrnfe.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "support/fake_desktop.h"
#include "support/host.h"
#include "support/installation.h"
#include "support/pdf.h"

namespace kzr::testes {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Carries no zone on purpose: the zone is a separate argument, and a date that already ends in
// "-04:00" is refused as invalid in the checks below.
constexpr char kData[] = "2026-03-05T07:08:09";
constexpr char kProtocolo[] = "135260000000001";
// Has valid check digits. Changing the last one, as in 52998224726, is enough for the recipient
// check to refuse it.
constexpr char kCpf[] = "52998224725";
// Mixes accents with characters that XML must escape, so one input shows both treatments.
// Delivery, failed delivery and financial events are expected to keep the accents, while the
// letter, the cancellation and the manifestation of type 4 are expected to lose them.
constexpr char kTexto[] = "Devolução à Irmãos A & B <matriz>";
constexpr char kTextoEscapado[] = "Devolução à Irmãos A &amp; B &lt;matriz&gt;";
constexpr char kTextoSemAcentos[] = "Devolucao a Irmaos A &amp; B &lt;matriz&gt;";

// Holds the key of the default sample invoice and wraps the calls with long argument lists,
// leaving open just the arguments that tests vary. Defaulting the sequence to 1 means that a
// second call in the same test must pass another number, or the authority answers 573 for a
// duplicate.
class Events : public TInstalacao {
protected:
    const std::string chave_ = TNotaDeExemplo{}.Chave();

    // The lot "7" comes back in the name of the request log, which is why the table below looks
    // for "7-env-lot". The empty zone leaves the library to apply its default.
    std::string Corrigir(std::string_view texto = kTexto, int sequencia = 1) {
        return Chamar(EnviarCCe, chave_, texto, kData, "35", "7", sequencia, "", ini_);
    }
    // The image may be the name of a file or text used as it stands. The delivery time is given in
    // Brazilian order without seconds or zone, and should reach the XML as
    // 2026-03-04T15:30:00-04:00, taking the zone from the next but one argument.
    std::string Entregar(std::string_view imagem, int sequencia = 1) {
        return Chamar(EnviarComprovanteEntrega, chave_, "91", kData, "1", "35", "04/03/2026 15:30", "app 1.0", "-04:00",
                      "RG 123", kTexto, "-23.550520", "-46.633308", imagem, sequencia, 1, ini_);
    }
    // Takes the ini file as a parameter because items are kept per ini file. AdicionarItens must
    // have run on the same thread with that file, otherwise the call fails for lack of items.
    std::string Prorrogar(std::string_view ini, int sequencia = 1) {
        return Chamar(EnviarPedidoProrrogacao, "1", chave_, kProtocolo, kData, "35", "111500", sequencia, "", "", ini);
    }
    /// Has the invoice authorised, and gives its protocol.
    std::string Autorizar() {
        // Signs with the issuer the simulated authority holds, then cuts the protocol out of the
        // synchronous answer, from "<nProt>" up to the next "<".
        const auto nota = TNotaDeExemplo{}.Assinada(autoridade_.Emitente);
        return std::string(Entre(Chamar(EnviarNFSincrono, "1", nota, 0, ini_, 1), "<nProt>", "<"));
    }

    std::string Arquivo(std::string_view sufixo) const { return Concatenar("XmlDestinatario/", chave_, sufixo); }
    // Gives the last message that arrived, so after a call that failed before sending it would
    // still show an earlier request.
    std::string Enviado() const { return autoridade_.UltimoPedido().Mensagem; }
};

// Trimming the file lets its content be compared directly with the message sent or the answer
// returned.
std::string UltimoLog(std::string_view tipo) { return std::string(Trim(LerArquivoOuTexto(UltimoArquivoDeLog(tipo)))); }

// One row of the table: what to send and where its traces should appear. An empty sufixo means
// that no distribution document is expected, which ends the checks for that row early. The views
// refer to literals and constants that outlive the table, while trecho owns its text because many
// rows assemble it.
struct TCaso {
    std::string_view tpEvento, secao, esquema, logEnvio, logRetorno, sufixo;
    /// What the event must hold.
    std::string trecho;
    // Deferred so that the event goes out inside the loop, right before its own checks. Sent while
    // the table is being built, the events would overwrite each other as the authority's last
    // request.
    std::function<std::string()> enviar;
};

/// The export that rebuilds each type's distribution document from its logs.
auto GeradorDe(std::string_view tpEvento) {
    // The map's value type is the pointer type of one export, so an entry must share that exact
    // signature to compile.
    const std::map<std::string_view, decltype(&GerarXMLCCeDestinatario)> geradores = {
        {"110110", GerarXMLCCeDestinatario},
        {"110111", GerarXMLCancelamentoDestinatario},
        {"110130", GerarXMLComprovanteEntregaDestinatario},
        {"110131", GerarXMLCancelamentoComprovanteEntregaDestinatario},
        {"110150", GerarXMLAtorInteressadoDestinatario},
        {"110192", GerarXMLInsucessoEntregaDestinatario},
        {"110193", GerarXMLCancelamentoInsucessoEntregaDestinatario},
        {"110750", GerarXMLConciliacaoFinanceiraDestinatario},
        {"110751", GerarXMLCancelamentoConciliacaoFinanceiraDestinatario},
    };
    // The manifestation types 210200 to 210240 share one export. Any other type missing from the
    // map makes at() throw std::out_of_range, so the extension types must not get here; their
    // empty sufixo stops the loop first.
    return tpEvento.starts_with("210") ? GerarXMLManifestoDestinatario : geradores.at(tpEvento);
}

// The parameter is the value written to VersaoManual in the ini file.
class EventsByManual : public Events, public testing::WithParamInterface<const char*> {};

TEST_P(EventsByManual, EveryFamilyIsValidSignedLoggedAndFiled) {
    KZR_EXIGIR_REFERENCIA();
    // Runs before the manual version is changed. The protocol is needed by the last row, which
    // cancels this very invoice.
    const auto nProt = Autorizar();
    Configurar("VersaoManual", GetParam());
    // The extension request in the table consumes this item, and its expected fragment repeats the
    // number 3 and the quantity 2.5000.
    Chamar(AdicionarItens, "3", "2.5000", ini_);
    // The inner lambda copies tipo and documento because it runs in the loop, long after this call
    // has returned; capturing them by reference would leave it with dangling references.
    const auto manifestar = [&](int tipo, std::string documento) {
        return [=, this] {
            return Chamar(EnviarManifestacaoDestinatario, tipo, chave_, documento, kTexto, kData, "", ini_, 1, "");
        };
    };
    constexpr auto kManifestacao = "events-manifest/envConfRecebto_v1.00.xsd";
    constexpr auto kProrrogacao = "events-extension/envRemIndus_v1.00.xsd";

    // Rows are sent from top to bottom. The letter's row also covers character clean-up: the dash
    // "–" must become "-", and both "\n" and "\r\n" must become a single space, so
    // "em\nduas\r\nlinhas" arrives as "em duas linhas".
    const TCaso casos[] = {
        {"110110", "SP", "events-cce/envCCe_v1.00.xsd", "7-env-lot", "7-rec", "-cce.xml",
         Concatenar("<xCorrecao>", kTextoSemAcentos, " - em duas linhas</xCorrecao>"),
         [&] { return Corrigir(Concatenar(kTexto, " – em\nduas\r\nlinhas")); }},
        {"210200", "AN", kManifestacao, "mandest-env", "mandest-ret", "-co-mde.xml",
         "<descEvento>Confirmacao da Operacao</descEvento></detEvento>", manifestar(1, kCnpjDestinatario)},
        {"210210", "AN", kManifestacao, "mandest-env", "mandest-ret", "-ci-mde.xml",
         Concatenar("<cOrgao>91</cOrgao><tpAmb>2</tpAmb><CPF>", kCpf, "</CPF>"), manifestar(2, kCpf)},
        {"210220", "AN", kManifestacao, "mandest-env", "mandest-ret", "-do-mde.xml", "Desconhecimento",
         manifestar(3, kCnpjDestinatario)},
        {"210240", "AN", kManifestacao, "mandest-env", "mandest-ret", "-or-mde.xml", kTextoSemAcentos,
         manifestar(4, kCnpjDestinatario)},
        {"110130", "AN", "events-delivery/envEventoEntregaNFe_v1.00.xsd", "cent-env", "cent-ret", "-cent.xml",
         Concatenar("<cOrgaoAutor>35</cOrgaoAutor><tpAutor>1</tpAutor><verAplic>app 1.0</verAplic>"
                    "<dhEntrega>2026-03-04T15:30:00-04:00</dhEntrega><nDoc>RG 123</nDoc><xNome>",
                    kTextoEscapado, "</xNome><latGPS>-23.550520</latGPS><longGPS>-46.633308</longGPS>"),
         [&] { return Entregar("aW1hZ2Vt"); }},
        {"110131", "AN", "events-delivery/envEventoCancEntregaNFe_v1.00.xsd", "canccent-env", "canccent-ret",
         "-canccent.xml", "<cOrgaoAutor>35</cOrgaoAutor><tpAutor>1</tpAutor><verAplic>A &amp; B</verAplic>",
         [&] {
             // The bare "&" in the application version must arrive as "&amp;", which shows that
             // escaping covers short fields and not just the long free text.
             return Chamar(CancelarComprovanteEntrega, "1", chave_, kProtocolo, "91", "35", "A & B", kData, "", 1, 1,
                           ini_);
         }},
        {"110192", "SVCRS", "events-delivery-failure/envEventoInsucessoNFe_v1.00.xsd", "ient-env", "ient-ret",
         "-ient.xml",
         Concatenar("<dhTentativaEntrega>2026-03-04T10:00:00-03:00</dhTentativaEntrega><nTentativa>2</nTentativa>"
                    "<tpMotivo>4</tpMotivo><xJustMotivo>",
                    kTextoEscapado, "</xJustMotivo><latGPS>-23.550520</latGPS>"),
         [&] {
             // The attempt time has no zone and the zone argument is empty, yet the expected
             // fragment ends the time in -03:00, the default.
             return Chamar(EnviarInsucessoEntrega, chave_, "92", kData, "1", "35", "2026-03-04T10:00:00", "1.0", "",
                           "2", "-23.550520", "-46.633308", "aW1hZ2Vt", kTexto, 20, 4, ini_);
         }},
        {"110193", "SVCRS", "events-delivery-failure/envEventoCancInsucessoNFe_v1.00.xsd", "cancient-env",
         "cancient-ret", "-cancient.xml", "<cOrgaoAutor>35</cOrgaoAutor><verAplic>A &amp; B</verAplic>",
         [&] {
             return Chamar(CancelarInsucessoEntrega, "1", chave_, kProtocolo, "92", "35", "A & B", kData, "", 1, ini_);
         }},
        {"110750", "SVCRS", "events-econf/envEventoEConf_v1.00.xsd", "-7-econf-env", "-7-econf-ret", "-econf.xml",
         Concatenar("<detPag><indPag>0</indPag><tPag>99</tPag><xPag>", kTextoEscapado,
                    "</xPag><vPag>10.00</vPag><dPag>2026-03-05</dPag><CNPJPag>11444777000161</CNPJPag><UFPag>SP</UFPag>"
                    "<CNPJIF>11222333000181</CNPJIF><tBand>01</tBand><cAut>A1</cAut>"
                    "<CNPJReceb>45723174000110</CNPJReceb><UFReceb>RJ</UFReceb></detPag>"),
         [&] {
             return Chamar(EnviarConciliacaoFinanceira, chave_, "92", "1.0", kData, "1", "", 7, "0", "99", kTexto,
                           "10.00", "2026-03-05", "11444777000161", "SP", "11222333000181", "01", "A1",
                           "45723174000110", "RJ", ini_);
         }},
        {"110751", "SVCRS", "events-econf/envEventoCancEConf_v1.00.xsd", "canceconf-env", "canceconf-ret",
         "-canceconf.xml", "<verAplic>A &amp; B</verAplic>",
         [&] {
             return Chamar(CancelarConciliacaoFinanceira, chave_, "92", "A & B", kData, "1", "", 1, kProtocolo, ini_);
         }},
        {"110150", "AN", "events-actor/envEventoAtorInteressado_v1.00.xsd", "atorint-env", "atorint-ret",
         "-atorint.xml",
         Concatenar("<tpAutor>2</tpAutor><verAplic>A &amp; B</verAplic><autXML><CPF>", kCpf,
                    "</CPF></autXML><tpAutorizacao>1</tpAutorizacao><xCondUso>O emitente"),
         [&] {
             // The 2 becomes tpAutor and the last 1 becomes tpAutorizacao; for this combination
             // the library adds the usage condition text by itself.
             return Chamar(EnviarAtorInteressado, chave_, "91", kData, "1", "35", kCpf, "A & B", 1, 2, 1, "", ini_);
         }},
        {"110150", "AN", "events-actor/envEventoAtorInteressado_v1.00.xsd", "atorint-env", "atorint-ret",
         "-atorint.xml",
         "</CNPJ></autXML></detEvento>",  // a carrier passes on no right to pass it on
         [&] {
             // Again passes 1 as the last number, but with author type 3 the expected XML closes
             // right after autXML. The event has the same type and key as the previous row, so it
             // lands in the same file, which must then hold this event alone: further down the
             // whole file is compared with a rebuild from the latest logs.
             return Chamar(EnviarAtorInteressado, chave_, "91", kData, "1", "35", kCnpjDestinatario, "1.0", 2, 3, 1, "",
                           ini_);
         }},
        {"111500", "SP", kProrrogacao, "eppenv-lot", "epprec", "",
         R"(<itemPedido numItem="3"><qtdeItem>2.5000</qtdeItem></itemPedido></detEvento>)",
         [&] { return Prorrogar(ini_); }},
        {"111502", "SP", kProrrogacao, "canepp-env", "canepp-ret", "",
         Concatenar("<idPedidoCancelado>ID111500", chave_, "01<"),
         [&] { return Chamar(CancelarPedidoProrrogacao, "", chave_, kProtocolo, kData, "111502", 1, "", ini_); }},
        {"111503", "SP", kProrrogacao, "canepp-env", "canepp-ret", "",
         Concatenar("<idPedidoCancelado>ID111501", chave_, "01<"),
         [&] { return Chamar(CancelarPedidoProrrogacao, "", chave_, kProtocolo, kData, "111503", 1, "", ini_); }},
        {"110111", "SP", "events-cancel/envEventoCancNFe_v1.00.xsd", "caneve-env", "caneve-ret", "-caneve.xml",
         kTextoSemAcentos,
         [&] { return Chamar(CancelarNFeEventoIdLote, chave_, nProt, kTexto, kData, "", ini_, 1, "9"); }},
    };

    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tpEvento);
        std::string resposta;
        // Stops the test on an error, because the checks below would otherwise compare the
        // authority's previous request and the previous logs with this row.
        ASSERT_EQ(ErroDe([&] { resposta = caso.enviar(); }), "");
        const auto pedido = autoridade_.UltimoPedido();
        EXPECT_THAT(resposta, HasSubstr("<cStat>135</cStat>"));
        // An equality of two conditions: the answer must keep its SOAP envelope for the two
        // extension cancellations and must come without it for the other rows.
        EXPECT_EQ(Contem(resposta, "Envelope"), caso.logEnvio == "canepp-env");
        EXPECT_EQ(pedido.Secao, caso.secao);
        EXPECT_THAT(pedido.Mensagem, AllOf(HasSubstr(Concatenar("<tpEvento>", caso.tpEvento)), HasSubstr(caso.trecho)));
        EXPECT_TRUE(ValidoNoEsquemaOficial(pedido.Mensagem, caso.esquema));
        // The logs must hold the exact text that was sent and returned, since the rebuild further
        // down works from them.
        EXPECT_EQ(UltimoLog(caso.logEnvio), pedido.Mensagem);
        EXPECT_EQ(UltimoLog(caso.logRetorno), resposta);
        if (caso.sufixo.empty()) continue;

        const auto arquivo = LerBytes(Arquivo(caso.sufixo));
        EXPECT_THAT(arquivo, HasSubstr(caso.trecho));
        EXPECT_TRUE(ValidoNoEsquemaOficial(arquivo, "events-generic/procEventoNFe_v1.00.xsd"));
        EXPECT_TRUE(AssinaturaConfere(arquivo, "infEvento"));

        // Rebuilds the document from the two log paths. The result must match the document filed
        // at sending time, both as return value and in the file written, so a lost document can be
        // recovered from the logs.
        const auto refeito = Chamar(GeradorDe(caso.tpEvento), chave_, UltimoArquivoDeLog(caso.logEnvio),
                                    UltimoArquivoDeLog(caso.logRetorno), "refeito.xml", ini_);
        EXPECT_EQ(refeito, Trim(arquivo));
        EXPECT_EQ(Trim(LerBytes("refeito.xml")), refeito);
    }
    // Filing problems do not surface in the answer but are written to LogErro, so an empty folder
    // is what shows that no row hid one.
    EXPECT_THAT(ListarDiretorio("LogErro"), IsEmpty());
}

// Repeats the whole table for each manual version; the fragments, schemas and log names expected
// do not change with it.
INSTANTIATE_TEST_SUITE_P(, EventsByManual, testing::Values("6.0", "5.0a", "5.0", "4.0", "3.0", "2.0.2a"));

// Covers arguments refused before any side effect. When several arguments are wrong, the message
// also shows which check comes first: manifestation type 5 with the zone "x" reports the type,
// while type 1 with the same zone reports the zone.
TEST_F(Events, ChecksFailBeforeAnythingIsLoggedOrSent) {
    const auto cce = [&](std::string chave, const char* texto, const char* data, const char* orgao, const char* lote,
                         int sequencia, const char* fuso) {
        return ErroDe([&] { Chamar(EnviarCCe, chave, texto, data, orgao, lote, sequencia, fuso, ini_); });
    };
    const auto manifestar = [&](int tipo, const char* documento, const char* justificativa, const char* fuso) {
        return ErroDe([&] {
            Chamar(EnviarManifestacaoDestinatario, tipo, chave_, documento, justificativa, "", fuso, ini_, 1, "");
        });
    };
    const auto cancelar = [&](const char* nProt, const char* justificativa, const char* data) {
        return ErroDe([&] { Chamar(CancelarNFeEvento, chave_, nProt, justificativa, data, "", ini_, 1, 1); });
    };
    const auto insucesso = [&](const char* nProt, const char* orgao, const char* autor, int sequencia) {
        return ErroDe(
            [&] { Chamar(CancelarInsucessoEntrega, "1", chave_, nProt, orgao, autor, "1", "", "", sequencia, ini_); });
    };
    const auto ator = [&](const char* autorizado) {
        return ErroDe(
            [&] { Chamar(EnviarAtorInteressado, chave_, "91", "", "1", "35", autorizado, "1", 1, 1, 0, "", ini_); });
    };
    // Unlike the letter, an EPEC has no default zone: the table expects an empty one to be
    // refused.
    const auto epec = [&](const char* lote, const std::string& xml, const char* fuso) {
        return ErroDe([&] { Chamar(MontarEPEC, lote, xml, "", fuso, ini_); });
    };
    const auto nota = TNotaDeExemplo{}.NFe();

    // The calls run while this array is being filled, so the checks after the loop look back on
    // all of them. Minimum lengths count characters: "quatorze ÆÆÆÆÆ" has 14 although it takes 19
    // bytes, and " quatorze letra " has 14 once trimmed. Sequences stop at 20 for a letter and at
    // 99 for a cancelled delivery failure. The oversized EPEC has 500,001 bytes, one more than the
    // limit, which the message prints as kilobytes with a decimal comma.
    const std::pair<std::string, std::string> casos[] = {
        {cce("", kTexto, "", "35", "1", 1, ""), "EkzrNFeException, Erro ao enviar CCe: Chave da NF-e está vazia."},
        {cce("A" + chave_.substr(1), kTexto, "", "35", "1", 1, ""), "Chave da NF-e não está em um formato válido."},
        {cce(chave_, kTexto, "", "34", "1", 1, ""), "Código do Órgão incorreto."},
        {cce(chave_, "quatorze ÆÆÆÆÆ", "", "35", "1", 1, ""), "O Texto de Correção deve ter no mínimo 15 Caracteres"},
        {cce(chave_, kTexto, "", "35", "1", 21, ""), "Sequência mínima de 1 e máxima de 20."},
        {cce(chave_, kTexto, "31/02/2026", "35", "1", 1, ""), "Data/Hora do evento inválida"},
        {cce(chave_, kTexto, "2026-03-05T07:08:09-04:00", "35", "1", 1, ""), "Data/Hora do evento inválida"},
        {cce(chave_, kTexto, "", "35", "1", 1, "-3:00"), "Fuso Horario do evento inválido"},
        {cce(chave_, kTexto, "", "35", "1ã", 1, ""), "Numero do Lote não pode conter acentos: 1ã"},
        {cce(chave_, kTexto, "", "35", "1</idLote>", 1, ""), "idLote"},
        {cancelar("", kTexto, ""), "EkzrNFeEventosNumeroProtException, Código do Protocolo não pode ser vazio."},
        {cancelar(kProtocolo, kTexto, "ontem"), "EkzrNFeEventosDataHoraInvalidException, "},
        {cancelar(kProtocolo, "curta", ""), "EkzrNFeException, Erro ao cancelar NF-e por evento: "},
        {manifestar(5, kCpf, "", "x"), "EkzrNFeEventosTipoEventoException, Tipo do evento inválido.Apenas 1,2,3 e 4"},
        {manifestar(1, kCpf, "", "x"), "EkzrNFeEventosFusoHorarioInvalidException, "},
        {manifestar(4, kCpf, " quatorze letra ", ""), "EkzrNFeEventosJustificativaInvalidException, "},
        {manifestar(1, "5299822472A", "", ""),
         "EkzrNFeEventosException, Um problema foi encontrado durante o Envio de Manifestação do Destinatário: "
         "\"Campo CNPJ/CPF é inválido.\""},
        {insucesso(kProtocolo, "91", "35", 1),
         "Erro ao enviar o Cancelamento do Insucesso na Entrega: Código do Órgão incorreto."},
        {insucesso(kProtocolo, "92", "92", 1), "Código do Órgão Autor incorreto."},
        {insucesso(kProtocolo, "92", "35", 100), "Sequência mínima de 1 e máxima de 99."},
        {insucesso("1", "92", "35", 1), "evento de insucesso na entrega deve conter exatamente 15 dígitos."},
        {ErroDe([&] { Entregar(" "); }), "Favor preencher o caminho da imagem capturada do comprovante de entrega."},
        {ator("52998224726"), "CNPJ/CPF do Autorizado não está em um formato válido."},
        {ator("529982247251"), "CNPJ do Autorizado deve conter 14 dígitos ou 11 dígitos quando for CPF."},
        {epec("12a", nota, "-03:00"), "EkzrEventoCheckParams, idLote deve conter apenas números."},
        {epec("1", nota, ""), "Fuso Horario do evento inválido"},
        {epec("1", Substituir(nota, kCnpjDestinatario, "1"), "-03:00"),
         "porque o xml de entrada é inválido. Erro: CNPJ/CPF do destinatário é inválido"},
        {ErroDe([&] { Chamar(EnviarEPEC, "<envEvento/>", ini_); }),
         "Erro ao enviar EPEC: A nota não possui assinatura"},
        {ErroDe([&] { Chamar(EnviarEPEC, std::string(500'001, 'x'), ini_); }),
         "500,001 KB ultrapassando o limite de 500 KB."},
        {ErroDe([&] { Chamar(GerarIdCCe, chave_, 0, ini_); }), "EkzrNFeGerarIdCCeException, Sequência Evento inválida"},
    };
    for (const auto& [erro, esperado] : casos) EXPECT_THAT(erro, HasSubstr(esperado));
    // Together with the next check this proves the order of work: validation comes before the
    // request log, and the request log before the network.
    EXPECT_THAT(autoridade_.Pedidos(), IsEmpty());
    EXPECT_THAT(ListarDiretorio("Log", "*.xml"), IsEmpty());
}

TEST_F(Events, ALetterIsBuiltAndSignedWithoutBeingSent) {
    // An 11-digit value in the CNPJ setting makes the event name its author in a CPF element.
    Configurar("CNPJ", kCpf);
    // Narrows accent removal to "ç", so the "ã" in "não" has to survive in the signed letter.
    Configurar("CaracteresRemoverAcentos", "ç");
    // The text mixes an entity already escaped with a bare "&": the first must not be escaped
    // twice, the second must be escaped. The time lacks seconds and gets ":00", and the blanks
    // around the zone are dropped. Sequence 20 is the highest one allowed.
    const auto evento =
        Chamar(MontarXmlCCe, chave_, "Nº 10: A &amp; B, não A & C", "05/03/2026 07:08", "35", 20, " +05:30 ", ini_);
    EXPECT_THAT(evento, StartsWith(Concatenar("<infEvento Id=\"", Chamar(GerarIdCCe, chave_, 20, ini_), "\">")));
    EXPECT_THAT(evento, HasSubstr(Concatenar("<CPF>", kCpf, "</CPF><chNFe>", chave_,
                                             "</chNFe><dhEvento>2026-03-05T07:08:00+05:30<")));

    const auto assinado = Chamar(AssinarCCe, evento, ini_);
    EXPECT_THAT(assinado, HasSubstr("<xCorrecao>No 10: A &amp; B, não A &amp; C</xCorrecao>"));
    EXPECT_TRUE(AssinaturaConfere(assinado, "infEvento"));
    EXPECT_THAT(ErroDe([&] { Chamar(AssinarCCe, "<infEvento>", ini_); }), HasSubstr("seu conteúdo está inválido."));
}

// Values that look well formed but that the XML or the calendar does not admit must fail locally.
// Both hexadecimal escapes in the table are followed by a space, which ends them; a hexadecimal
// digit there would be read as part of the escape.
TEST_F(Events, WhatTheAuthorityCouldNotTakeEndsInAnErrorInsteadOfAnEvent) {
    const auto montar = [&](std::string_view texto, const char* data, const char* fuso) {
        return FalhaDe(MontarXmlCCe, chave_, texto, data, "35", 1, fuso, ini_);
    };
    const auto id = [&](int sequencia) { return FalhaDe(GerarIdCCe, chave_, sequencia, ini_); };
    const std::pair<std::string, std::string> casos[] = {
        {montar("Texto com \x01 um controle", "", ""), "o caractere U+0001"},
        {montar("Texto com \xEF\xBF\xBE no meio", "", ""), "o caractere U+FFFE"},
        {montar(kTexto, "2026-02-30T10:00:00", ""), "Data/Hora do evento inválida"},
        {montar(kTexto, "2026-03-05T25:00:00", ""), "Data/Hora do evento inválida"},
        {montar(kTexto, "", "-99:99"), "Fuso Horario do evento inválido"},
        {montar(kTexto, "", "+14:01"), "Fuso Horario do evento inválido"},
        {id(21), "EkzrNFeGerarIdCCeException, Sequência Evento inválida para Gerar ID da CCe."},
        {id(100), "Sequência Evento inválida"},
        {id(INT32_MAX), "Sequência Evento inválida"},
        {FalhaDe(AssinarCCe, "<a>&lt;</a>", ini_), "EkzrEventoCheckParams, Não foi possível Assinar o evento"},
        {FalhaDe(MontarEPEC, "1", "<NFe><a/></NFe>", "", "-03:00", ini_), "não contém nenhuma infNFe."},
    };
    for (const auto& [erro, esperado] : casos) EXPECT_THAT(erro, HasSubstr(esperado));

    // "ID", six digits of event type, 44 of key and two of sequence make 2 + 6 + 44 + 2 = 54. The
    // two-digit field leaves no room for a sequence such as 100.
    EXPECT_EQ(Chamar(GerarIdCCe, chave_, 20, ini_).size(), 54u);
    // The accepting side of the limits above: 29 February exists in 2024, and -12:00 is a valid
    // offset, while +14:01 is refused for being one minute too far.
    EXPECT_THAT(Chamar(MontarXmlCCe, chave_, kTexto, "2024-02-29T23:59:59", "35", 1, "-12:00", ini_),
                HasSubstr("<dhEvento>2024-02-29T23:59:59-12:00<"));
}

TEST_F(Events, OnlyARegisteredEventIsFiledAndOnlyWithLogsOn) {
    // The decision applies to the next event alone. Status 136 registers sequence 1, which is why
    // the repeated letter is answered with 573, but it does not lead to a filed document.
    autoridade_.Decidir(136, "Evento registrado, mas não vinculado a NF-e");
    EXPECT_THAT(Corrigir(), HasSubstr("<cStat>136<"));
    EXPECT_THAT(Corrigir(), HasSubstr("<cStat>573<"));
    autoridade_.Rejeitar(108, "Serviço paralisado");
    // A rejection with 108 does not use up sequence 2, so the same number is accepted a moment
    // later.
    EXPECT_THAT(Corrigir(kTexto, 2), HasSubstr("<cStat>108<"));
    // With logs off even an accepted event is not filed, so the folder is still empty after four
    // answers: 136, 573, 108 and 135.
    Configurar("SalvarLogsEmDisco", "0");
    EXPECT_THAT(Corrigir(kTexto, 2), HasSubstr("<cStat>135<"));
    EXPECT_THAT(ListarDiretorio("XmlDestinatario"), IsEmpty());

    Configurar("SalvarLogsEmDisco", "1");
    // Status 155, a cancellation accepted late, counts as registered and is filed like 135.
    autoridade_.Decidir(155, "Cancelamento homologado fora de prazo");
    Chamar(CancelarNFeEvento, chave_, kProtocolo, kTexto, "", "", ini_, 1, 1);
    Chamar(EnviarManifestacaoDestinatario, 1, chave_, kCpf, "", "", "", ini_, 2, "");
    EXPECT_THAT(LerArquivo(Arquivo("-caneve.xml")), HasSubstr("<cStat>155<"));
    // The Id ends in the sequence padded to two digits, so sequence 2 closes it with "02".
    EXPECT_THAT(LerArquivo(Arquivo("-co-mde.xml")), HasSubstr(Concatenar("ID210200", chave_, "02\"")));
}

TEST_F(Events, TheAnswerSurvivesAFailureToFileIt) {
    // Puts a directory where the document should go, so that writing it must fail. The event is
    // already registered by then; the caller has to receive the answer, and the failure goes to
    // the error log.
    CriarDiretorios(Arquivo("-cce.xml"));
    EXPECT_THAT(Corrigir(), HasSubstr("<cStat>135<"));
    EXPECT_THAT(LerArquivo("LogErro/nfeeventos_exception.log"), HasSubstr("-cce.xml"));

    // With the log folder gone in the middle of the call, the distribution file is written all the same.
    autoridade_.AoReceber([pasta = casa_.Caminho() + "Log"](const auto&) {
        std::filesystem::remove_all(pasta);
        SalvarArquivo("no folder", pasta);
    });
    EXPECT_THAT(Entregar("aW1hZ2Vt"), HasSubstr("<cStat>135<"));
    EXPECT_TRUE(ArquivoExiste(Arquivo("-cent.xml")));
}

// Two requests for the first letter, two for the second and one for the third add up to five. The
// third is not repeated: when a connection drops, the sender cannot tell whether the event was
// registered.
TEST_F(Events, ABatchIsSentAgainOnlyAfterA404AndOnlyOnce) {
    autoridade_.Falhar(TFalha::NaoEncontrado);
    EXPECT_THAT(Corrigir(), HasSubstr("<cStat>135<"));
    EXPECT_EQ(autoridade_.Pedidos().size(), 2);

    autoridade_.Falhar(TFalha::NaoEncontrado);
    autoridade_.Falhar(TFalha::NaoEncontrado);
    EXPECT_THAT(ErroDe([&] { Corrigir(kTexto, 2); }), HasSubstr("Not Found (404)"));
    autoridade_.Falhar(TFalha::DesligarDepois);
    EXPECT_THAT(ErroDe([&] { Corrigir(kTexto, 2); }), HasSubstr("Erro ao enviar CCe: "));
    EXPECT_EQ(autoridade_.Pedidos().size(), 5);
    // Request logs count calls and not attempts, hence three for five requests. Just the first
    // call got an answer to log.
    EXPECT_EQ(ListarDiretorio("Log", "*-env-lot.xml").size(), 3);
    EXPECT_EQ(ListarDiretorio("Log", "*-rec.xml").size(), 1);
}

TEST_F(Events, TheImageIsHashedWithTheKeyInLinesOf76) {
    // Computes the expected hash independently of the library: SHA-1 over the key followed by the
    // image text, in base64. The path reaches the script as "$0", so the shell does not parse it,
    // and tr drops the line break that base64 adds.
    const auto hashPorOpenssl = [&](std::string_view conteudo) {
        SalvarArquivo(Concatenar(chave_, conteudo), "conteudo");
        return Executar({"sh", "-c", "openssl sha1 -binary \"$0\" | base64 | tr -d '\\n'", CaminhoCompleto("conteudo")})
            .saida;
    };
    const std::string linha(76, 'A');
    int sequencia = 0;
    // Zero bytes encode as "A". 57 bytes give 57 / 3 * 4 = 76 characters, a full line that ends in
    // CRLF; 58 bytes add "AA==" on a second line, which is short and gets no line break.
    for (const auto& [bytes, base64] : {std::pair{57u, linha + "\r\n"}, {58u, linha + "\r\nAA=="}}) {
        SalvarArquivo(std::string(bytes, '\0'), "foto.jpg");
        Entregar("foto.jpg", ++sequencia);
        EXPECT_THAT(Enviado(), HasSubstr(Concatenar("<hashComprovante>", hashPorOpenssl(base64),
                                                    "</hashComprovante><dhHashComprovante>", kData, "-04:00<")));
    }
    // No file has this name, so the text itself is taken as the image and hashed without added
    // line breaks.
    Entregar("aW1hZ2Vt", ++sequencia);
    EXPECT_THAT(Enviado(), HasSubstr(hashPorOpenssl("aW1hZ2Vt")));
}

// Items are held by thread and by ini file, and a request takes them with it. Each failed attempt
// below shows whether it reached the waiting items.
TEST_F(Events, ExtensionItemsWaitForTheirOwnThreadAndIniFile) {
    const auto semItens = HasSubstr("Nenhum item encontrado,favor adicione utilizando o método: AdicionarItens.");
    const auto outroIni = casa_.Caminho() + "outro.ini";
    // Copies the settings under another path: the items must be told apart by file, not by
    // content.
    SalvarArquivo(LerBytes(ini_), outroIni);
    Chamar(AdicionarItens, "1", "10.0000", ini_);
    // Names the same file by its relative name. Both items appear in one request later, so the two
    // spellings must resolve to one file.
    Chamar(AdicionarItens, "3", "2.5000", "nfeConfig.ini");

    EXPECT_THAT(ErroDe([&] { Prorrogar(outroIni); }), semItens);
    // Joined at once, because the lambda refers to locals of this test and the next call relies on
    // the items being untouched.
    std::thread([&] { EXPECT_THAT(ErroDe([&] { Prorrogar(ini_); }), semItens); }).join();
    // A bad sequence is refused before the items are taken, so both are still there for the next
    // request.
    EXPECT_THAT(ErroDe([&] { Prorrogar(ini_, 21); }), HasSubstr("Sequência mínima"));

    Prorrogar(ini_);
    EXPECT_THAT(Enviado(),
                HasSubstr(R"(</nProt><itemPedido numItem="1"><qtdeItem>10.0000</qtdeItem></itemPedido>)"
                          R"(<itemPedido numItem="3"><qtdeItem>2.5000</qtdeItem></itemPedido></detEvento>)"));
    EXPECT_THAT(ErroDe([&] { Prorrogar(ini_, 2); }), semItens);

    // The quantity is not checked when added. The comma fails at sending time, and the item is
    // gone afterwards, as the last check shows.
    Chamar(AdicionarItens, "1", "1,5", ini_);
    EXPECT_THAT(ErroDe([&] { Prorrogar(ini_, 2); }), HasSubstr("qtdeItem"));
    EXPECT_THAT(ErroDe([&] { Prorrogar(ini_, 2); }), semItens);
}

TEST_F(Events, ExtensionItemsStopAtTheSchemasLimitAndGoWithTheRequestMadeOfThem) {
    const auto itensEnviados = [&] { return Contar(Enviado(), "<itemPedido "); };
    // Fills the list exactly to its limit. The refused 991st item must not disturb the others, so
    // the request that follows still carries 990.
    for (int item = 1; item <= 990; ++item) Chamar(AdicionarItens, std::to_string(item % 1000), "1.0000", ini_);
    EXPECT_THAT(
        FalhaDe(AdicionarItens, "991", "1.0000", ini_),
        HasSubstr("EkzrNFeCheckParams, O Pedido de Prorrogação aceita no máximo 990 itens; o item 991 não foi"));
    EXPECT_THAT(Prorrogar(ini_), HasSubstr("<cStat>135<"));
    EXPECT_EQ(itensEnviados(), 990u);

    // Refused by the schema or by the authority, a request made of the items spends them all the same.
    Chamar(AdicionarItens, "1", "1,5", ini_);
    EXPECT_THAT(ErroDe([&] { Prorrogar(ini_, 2); }), HasSubstr("qtdeItem"));
    Chamar(AdicionarItens, "2", "3.0000", ini_);
    autoridade_.Rejeitar(108, "Serviço paralisado");
    EXPECT_THAT(Prorrogar(ini_, 2), HasSubstr("<cStat>108<"));
    // Sequence 2 is still free, as the schema stopped the first request and the authority rejected
    // the second. Finding a single item, number 3, proves that items 1 and 2 did not stay behind.
    Chamar(AdicionarItens, "3", "4.0000", ini_);
    EXPECT_THAT(Prorrogar(ini_, 2), HasSubstr("<cStat>135<"));
    EXPECT_EQ(itensEnviados(), 1u);
    EXPECT_THAT(Enviado(), HasSubstr(R"(<itemPedido numItem="3">)"));
}

TEST_F(Events, EachRegisteredEpecOfABatchGetsItsOwnFile) {
    KZR_EXIGIR_REFERENCIA();
    Configurar("ValidarEsquema", "1");
    Configurar("ModoOperacao", "EPEC");
    const TNotaDeExemplo notas[] = {
        {.Numero = 1, .tpEmis = 4}, {.Numero = 2, .Itens = 3, .tpEmis = 4}, {.Numero = 3, .tpEmis = 4}};
    // The three invoices are passed as one string, one after the other without a wrapper, and
    // become one batch with one event each.
    const auto lote = Chamar(MontarEPEC, "12", notas[0].NFe() + notas[1].NFe() + notas[2].NFe(), "05/03/2026 07:08:09",
                             "-03:00", ini_);
    // Refuses the first event of the batch and leaves the others to be registered, so files are
    // expected for the second and third invoices alone.
    autoridade_.Decidir(485, "Rejeição: Duplicidade de numeração do EPEC");
    EXPECT_THAT(Chamar(EnviarEPEC, Chamar(AssinarEPEC, lote, ini_), ini_), HasSubstr("Envelope"));

    EXPECT_EQ(autoridade_.UltimoPedido().Secao, "AN");
    EXPECT_THAT(Enviado(), AllOf(HasSubstr("<idLote>12<"), HasSubstr("<dhEvento>2026-03-05T07:08:09-03:00<"),
                                 HasSubstr("<vNF>30.00<")));
    EXPECT_TRUE(ValidoNoEsquemaOficial(Enviado(), "events-epec/envEPEC_v1.00.xsd"));
    ASSERT_THAT(ListarDiretorio("XmlDestinatario"),
                ElementsAre(EndsWith(notas[1].Chave() + "-epec.xml"), EndsWith(notas[2].Chave() + "-epec.xml")));
    for (const auto& nota : {notas[1], notas[2]}) {
        const auto arquivo = LerBytes(Concatenar("XmlDestinatario/", nota.Chave(), "-epec.xml"));
        // The key appears once in the event and once in the authority's result; more would mean
        // that a neighbour's data had slipped in.
        EXPECT_EQ(Contar(arquivo, Concatenar("<chNFe>", nota.Chave())), 2);
        EXPECT_TRUE(ValidoNoEsquemaOficial(arquivo, "events-generic/procEventoNFe_v1.00.xsd"));
        EXPECT_TRUE(AssinaturaConfere(arquivo, "infEvento"));
        // Passes the content of the logs where the earlier table passed paths, and an empty output
        // name. Both logs describe three invoices, so the export has to pick out the event and the
        // result that belong to this key.
        EXPECT_EQ(
            Chamar(GerarXMLEPECDestinatario, nota.Chave(), UltimoLog("epec-env"), UltimoLog("epec-ret"), "", ini_),
            Trim(arquivo));
    }
}

TEST_F(Events, RealInvoicesGiveValidEpecEvents) {
    KZR_EXIGIR_REFERENCIA();
    for (const auto* nome :
         {"2.00-signed", "3.10", "4.00-21-items", "4.00-export", "4.00-simples-signed", "4.00-st-ipi"}) {
        const auto nota = LerArquivo(NaReferencia(Concatenar("invoices/", nome, ".xml")));
        // An empty lot and an empty date are accepted here, whereas the zone has to be given. The
        // batch is signed and checked against the schema but not sent.
        const auto lote = Chamar(AssinarEPEC, Chamar(MontarEPEC, "", nota, "", "-03:00", ini_), ini_);
        EXPECT_TRUE(ValidoNoEsquemaOficial(lote, "events-epec/envEPEC_v1.00.xsd")) << nome;
    }
}

TEST_F(Events, TheFilesOfACancellationAndOfAnEpecPrint) {
    // The invoice is authorised first, as an argument of the call, and the cancellation uses the
    // protocol obtained that way.
    Chamar(CancelarNFeEvento, chave_, Autorizar(), kTexto, kData, "", ini_, 1, 1);
    Chamar(ExportarDanfe, "", LerArquivo(Arquivo("-caneve.xml")), "", 1, ini_, "cancelamento.pdf");
    EXPECT_THAT(TextoDoPdf("cancelamento.pdf"), HasSubstr("Devolucao a Irmaos A & B <matriz>"));

    // Another invoice number gives another key, which keeps this EPEC apart from the invoice just
    // cancelled.
    const TNotaDeExemplo nota{.Numero = 2, .tpEmis = 4};
    const auto assinada = nota.Assinada(autoridade_.Emitente);
    Chamar(EnviarEPEC, Chamar(AssinarEPEC, Chamar(MontarEPEC, "1", assinada, kData, "-03:00", ini_), ini_), ini_);
    const auto epec = LerArquivo(Concatenar("XmlDestinatario/", nota.Chave(), "-epec.xml"));
    const auto nProt = Entre(epec, "<nProt>", "<");
    // The protocol and the registration time are read back from the filed document, because the
    // printed page takes them as separate arguments.
    Chamar(ExportarEPEC, assinada, nProt, Entre(epec, "<dhRegEvento>", "<"), "", 1, "epec.pdf", ini_);
    EXPECT_THAT(TextoDoPdf("epec.pdf"), HasSubstr(nProt));
}

TEST_F(Events, ARegisteredLetterPrints) {
    Corrigir();
    const auto arquivo = CaminhoCompleto(Arquivo("-cce.xml"));
    const auto xml = LerArquivo(arquivo);
    const auto texto = HasSubstr("Devolucao a Irmaos A & B <matriz>");
    // The letter is given as XML here and as a path below; both are accepted. The extension of the
    // output name decides between PDF and HTML.
    Chamar(ExportarCCe, xml, "carta.pdf", ini_);
    EXPECT_THAT(TextoDoPdf("carta.pdf"), texto);
    Chamar(ExportarCCe, arquivo, "carta.html", ini_);
    EXPECT_THAT(LerArquivo("carta.html"), AllOf(HasSubstr("<html"), HasSubstr("A &amp; B")));

    const TAreaDeTrabalho area;
    for (const auto* programa : {"lp", "xdg-open"}) area.Instalar(programa);
    Configurar("QtdeCopias", "2", "DANFE");
    Chamar(ImprimirCCe, arquivo, "Expedição", ini_);
    // The line breaks around the 2 require the number of copies to be an argument of its own and
    // not part of another value.
    EXPECT_THAT(area.Argumentos("lp"), AllOf(HasSubstr("Expedição"), HasSubstr("\n2\n")));
    EXPECT_THAT(TextoDoPdf(area.Recebido("lp")), texto);
    Chamar(VisualizarCCe, xml, ini_);
    EXPECT_THAT(TextoDoPdf(area.Recebido("xdg-open")), texto);

    // Changes just the status inside an otherwise valid document: the template editor must refuse
    // a letter that was not registered.
    EXPECT_EQ(ErroDe([&] { Chamar(EditarModeloCCe, Substituir(xml, "<cStat>135", "<cStat>573"), ini_); }),
              "EkzrNFeException, A CCe não está Autorizada.");
}

/// The instant that "2026-12-29T09:50:44-03:00" names.
std::chrono::sys_seconds InstanteDe(std::string_view texto) {
    using namespace std::chrono;
    // Reads fixed positions, so the text must have the full 25 characters; callers assert that
    // length first.
    const auto numero = [&](size_t inicio, size_t tamanho) { return StrToInt(texto.substr(inicio, tamanho)); };
    // The offset in minutes, signed by the character at position 19. For -03:00 it is -180, and
    // subtracting it below turns 09:50:44 into 12:50:44 UTC.
    const auto fuso = minutes((numero(20, 2) * 60 + numero(23, 2)) * (texto[19] == '-' ? -1 : 1));
    const sys_days dia = year(numero(0, 4)) / numero(5, 2) / numero(8, 2);
    return dia + hours(numero(11, 2)) + minutes(numero(14, 2)) + seconds(numero(17, 2)) - fuso;
}

TEST_F(Events, AnEventWithoutATimeIsStampedWithTheCurrentInstantInItsOwnZone) {
    // Servers keep their clocks in UTC, or in whatever zone they were installed with.
    const std::pair<const char*, const char*> casos[] = {
        {"UTC0", ""}, {"UTC0", "-03:00"}, {"JST-9", "-03:00"}, {"BRT3", "+05:30"}, {"NPT-5:45", "-04:00"}};
    // POSIX zone strings count westwards, so "JST-9" is nine hours ahead of UTC and "BRT3" three
    // hours behind. The stamp must follow the zone argument, or -03:00 when it is empty, whatever
    // the machine's own zone is.
    for (const auto& [maquina, fuso] : casos) {
        SCOPED_TRACE(Concatenar(maquina, " ", fuso));
        const TVariavel zona("TZ", maquina);
        // Makes the C library read the changed TZ variable; local time functions could otherwise
        // go on using the former zone.
        tzset();
        // Rounded down because the stamp has whole seconds. Compared with an unrounded start, an
        // event stamped within the same second would seem to come before it.
        const auto antes = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        const auto evento = Chamar(MontarXmlCCe, chave_, "Correção do endereço", "", "35", 1, fuso, ini_);
        const auto depois = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());

        const auto dhEvento = Entre(evento, "<dhEvento>", "</dhEvento>");
        ASSERT_EQ(dhEvento.size(), 25) << evento;
        EXPECT_THAT(std::string(dhEvento), EndsWith(*fuso ? fuso : "-03:00"));
        // Compares instants and not text, so a correct clock reading labelled with the wrong
        // offset fails by whole hours.
        EXPECT_TRUE(InstanteDe(dhEvento) >= antes && InstanteDe(dhEvento) <= depois) << dhEvento << " is not now";
    }
}

TEST_F(Events, ADeliveryWithoutATimeIsStampedAndHashedAtTheCurrentInstantInItsZone) {
    const TVariavel zona("TZ", "UTC0");
    tzset();
    const auto antes = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // The date is empty, so the library must fill in both the event time and the time of the hash,
    // using the -04:00 given for the event.
    Chamar(EnviarComprovanteEntrega, chave_, "91", "", "1", "35", "04/03/2026 15:30", "app 1.0", "-04:00", "RG 123",
           kTexto, "", "", "imagem", 1, 1, ini_);
    const auto depois = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());

    const auto pedido = Enviado();
    const auto dhEvento = Entre(pedido, "<dhEvento>", "</dhEvento>");
    // Both fields must show the same instant; two separate clock readings could differ when a
    // second ends between them.
    EXPECT_EQ(Entre(pedido, "<dhHashComprovante>", "</dhHashComprovante>"), dhEvento);
    ASSERT_EQ(dhEvento.size(), 25) << pedido;
    EXPECT_THAT(std::string(dhEvento), EndsWith("-04:00"));
    EXPECT_TRUE(InstanteDe(dhEvento) >= antes && InstanteDe(dhEvento) <= depois) << dhEvento << " is not now";
}

}  // namespace
}  // namespace kzr::testes
