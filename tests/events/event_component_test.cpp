// What no export reaches. The families themselves are tested through the library.

#include "events/event_component.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "support/installation.h"

namespace kzr::testes {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

// Drives a TkzrNFeEventos object directly and checks what it returns, files or reports. The
// fixture wires the object to its collaborators and takes the certificate from the installation's
// INI file. The tests send events to the authority in `autoridade_`, telling it first what to
// answer where that matters, and then read the logs and distribution files that the sending left
// in relative folders. Failures are compared as the text ErroDe gives, the exception's class name
// followed by its message.
class EventComponent : public TInstalacao {
protected:
    EventComponent() {
        const auto ini = TIniFile::Abrir(ini_);
        // Signing and HTTP keep separate certificate settings, so the same file and password go
        // into both.
        for (auto* certificado : std::array<TCertificadoSettings*, 2>{&brax_.SignatureSettings, &brax_.HttpSettings}) {
            certificado->CaminhoCertificado = ini.ReadString("NFE", "CaminhoCertificado");
            certificado->SenhaCertificado = ini.ReadString("NFE", "SenhaCertificado");
        }
        eventos_.CNPJ = kCnpjEmitente;
        // Both start as SP, but the last test changes UFWS alone, which shows which of the two
        // picks the server.
        eventos_.UF = eventos_.UFWS = "SP";
        eventos_.ArquivoServidoresHom = "nfeServidoresHom.ini";
        eventos_.DiretorioEsquemas = "Esquemas/vm60/";
        eventos_.DiretorioLog = "Log";
        eventos_.DiretorioXmlDestinatario = "XmlDestinatario";
    }

    static std::string Log(std::string_view tipo) {
        // Takes the first match, so a test should have left a single log of this kind; `at` throws
        // when there is none.
        return ListarDiretorio("Log", Concatenar("*-", tipo, ".xml")).at(0);
    }

    const std::string chave_ = TNotaDeExemplo{}.Chave();
    TkzrBrax brax_;
    TkzrGovUtils utils_;
    TkzrEmailSettings email_;
    TkzrNFeDanfe danfe_;
    // Declared last because its constructor takes the four members above, and members are
    // initialised in the order of declaration.
    TkzrNFeEventos eventos_{brax_, utils_, email_, danfe_};
};

TEST_F(EventComponent, TheLogsGiveTheSameDocumentByNamePathOrContent) {
    eventos_.EnviarCCe({.idLote = "1", .chNFe = chave_, .cOrgao = "35"}, "Correção do endereço de entrega");
    const auto pedido = Log("env-lot"), retorno = Log("rec");
    const auto arquivado = LerBytes("XmlDestinatario/" + chave_ + "-cce.xml");
    ASSERT_THAT(arquivado, HasSubstr("Correção do endereço"));

    // The returned text is the filed document without surrounding white space, while the copy
    // written to the given path must match it byte for byte.
    EXPECT_EQ(eventos_.GerarXmlDestinatario(kCCe, chave_, pedido, retorno, "outro/carta.xml"), Trim(arquivado));
    EXPECT_EQ(LerBytes("outro/carta.xml"), arquivado);
    // Bare names carry no folder, so the component has to find them through DiretorioLog; the
    // empty id leaves the choice to the log.
    EXPECT_EQ(eventos_.GerarXmlDestinatario(kCCe, "", ExtrairNomeArquivo(pedido), ExtrairNomeArquivo(retorno), ""),
              Trim(arquivado));
    EXPECT_EQ(eventos_.GerarXmlDestinatario(kCCe, "", LerArquivo(pedido), LerArquivo(retorno), ""), Trim(arquivado));

    const auto naoAutorizada =
        "EkzrEventoXmlDestinatario, Não foi possível gerar o XML Destinatário: A CCe não está autorizada.";
    // Each row holds the sent log, the return log and the start of the error. An event counts as
    // authorised only if the answer accepts it under its own sequence number: 573 in place of 135,
    // or sequence 2 in place of 1, is refused just like an empty return log.
    const std::array<std::string, 3> casos[] = {
        {pedido, "", naoAutorizada},
        {pedido, Substituir(LerArquivo(retorno), "<cStat>135", "<cStat>573"), naoAutorizada},
        {pedido, Substituir(LerArquivo(retorno), "<nSeqEvento>1", "<nSeqEvento>2"), naoAutorizada},
        {"", retorno, "EkzrEventoCheckParams, Log de envio do evento não informado"},
        {"nenhum.xml", retorno, "EkzrEventoRetException, O log de envio do evento está inválido"},
        {pedido + "x", retorno, "EkzrEventoLogNotFoundException, Arquivo de Log "},
        {"<a/>", retorno, "EkzrEventoXmlDestinatario, Evento Id: 1 não encontrada no Log : <a/> "},
    };
    for (const auto& caso : casos) {
        EXPECT_THAT(ErroDe([&] { eventos_.GerarXmlDestinatario(kCCe, "1", caso[0], caso[1], ""); }),
                    StartsWith(caso[2]));
    }
}

TEST_F(EventComponent, TheIdChoosesAmongTheEventsOfABatch) {
    const TNotaDeExemplo segunda{.Numero = 2};
    // This decision falls on the first event of the batch, so the second is still authorised.
    autoridade_.Decidir(485, "Rejeição: Duplicidade de numeração do EPEC");
    eventos_.EnviarEPEC(
        eventos_.AssinarEPEC(eventos_.MontarEPEC("1", TNotaDeExemplo{}.NFe() + segunda.NFe(), "", "-03:00")));
    const auto gerar = [&](std::string_view id) {
        return eventos_.GerarXmlDestinatario(kEPEC, id, Log("epec-env"), Log("epec-ret"), "");
    };
    // Both calls read the same two logs and differ only in the id, so the id alone must separate
    // the accepted event from the rejected one.
    EXPECT_EQ(Contar(gerar(segunda.Chave()), "<chNFe>" + segunda.Chave()), 2);
    EXPECT_THAT(ErroDe([&] { gerar(chave_); }), HasSubstr("O EPEC não está autorizado."));
}

TEST_F(EventComponent, TheHandlerLearnsOfACancellationsFile) {
    std::string arquivo;
    // Copied into a string, since the view need not outlive the handler's call.
    eventos_.OnXmlCanDestinatario = [&](std::string_view nome) { arquivo = nome; };
    autoridade_.Decidir(135, "Evento registrado e vinculado a NF-e");
    eventos_.CancelarNFeEvento({.chNFe = chave_, .nSeqEvento = 1}, "135260000000001", "Pedido cancelado pelo cliente");
    EXPECT_EQ(arquivo, CaminhoCompleto("XmlDestinatario/" + chave_ + "-caneve.xml"));
}

TEST_F(EventComponent, QueriesAnInvoiceAndRefusesAnUnknownDfeQuery) {
    EXPECT_THAT(eventos_.ConsultarNF(chave_), HasSubstr("<retConsSitNFe"));
    EXPECT_THAT(ErroDe([&] { eventos_.ConsultarDistribuicaoDFe("35", kCnpjEmitente, "0", TTipoConsultaDFe{3}, ""); }),
                HasSubstr("Tipo de consulta inválido: 3"));
}

TEST_F(EventComponent, SaysWhatTheInstallationLacks) {
    // Sends the same letter each time, so a new error can only come from the settings changed in
    // between.
    const auto erro = [&] {
        return ErroDe(
            [&] { eventos_.EnviarCCe({.idLote = "1", .chNFe = chave_, .cOrgao = "35"}, "Correção do endereço"); });
    };
    eventos_.UFWS = "XX";
    EXPECT_THAT(erro(), StartsWith("EkzrEventosAddressException, Servidor para nfeRecepcaoEvento4 não definido"));
    eventos_.Ambiente = akProducao;
    eventos_.ArquivoServidoresProd = "nenhum.ini";
    EXPECT_THAT(erro(), StartsWith("EkzrFileNotFoundException, O arquivo de servidores informado não existe: "));
    // The servers file is still missing here, yet the schema error comes first: validation
    // precedes the search for a server.
    eventos_.DiretorioEsquemas = "Vazio/";
    EXPECT_THAT(erro(),
                AllOf(StartsWith("EkzrSchemaValidationException, Arquivo "), HasSubstr("Mapping.txt utilizado")));
    // The schema folder stays wrong too, so the template is read before validation. The expected
    // path drops vm50 and keeps SP, which matches UF and not UFWS, by now XX.
    eventos_.VersaoManual = vm50;
    eventos_.DiretorioTemplates = "Vazio/vm50/";
    EXPECT_THAT(
        erro(),
        AllOf(StartsWith("EkzrEventosException, Um problema foi encontrado durante a geração do XML de envio: "),
              HasSubstr(CaminhoCompleto("Vazio/cce/SP/eventoCCe.xml"))));
}

}  // namespace
}  // namespace kzr::testes
