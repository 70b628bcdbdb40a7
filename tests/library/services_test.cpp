// The authority's services, from the exports to the local authority and back.

#include <array>
#include <thread>

#include "platform/clock.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "support/host.h"
#include "support/installation.h"

namespace kzr::testes {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

// Matches the whole element, so 100 is not found inside a longer number. It looks anywhere in the
// answer: the status may be the batch's or that of an invoice within it.
auto TemStatus(int cStat) { return HasSubstr(Format("<cStat>%d</cStat>", cStat)); }

// Shortens the calls that most tests repeat. Every helper passes the same settings file, so a
// Configurar in a test acts on the calls after it and stays until changed again.
struct Services : TInstalacao {
    std::string Assinar(std::string_view notas) const { return Chamar(::AssinarNota, notas, ini_, 1); }
    std::string Enviar(std::string_view lote, bool compactar = false) const {
        return Chamar(::EnviarNFSincrono, "1", lote, compactar, ini_, 1);
    }
    std::string Inutilizar(std::string_view inicio, std::string_view fim,
                           std::string_view documento = kCnpjEmitente) const {
        // The reason holds accents, an ampersand and angle brackets, so each voiding made through
        // this helper also tests that they are escaped.
        return Chamar(::InutilizarNF, "", ano, documento, "55", "1", inicio, fim, "Numeração pulada & <perdida>", ini_,
                      1);
    }
    // The path under which an authorised invoice is filed together with its protocol. It depends
    // on the access key alone.
    static std::string Proc(const TNotaDeExemplo& nota) { return "XmlDestinatario/" + nota.Chave() + "-nfe.xml"; }

    // Looks only at the latest request, so it must directly follow the call it is about. Without
    // the official schemas it checks nothing and the test goes on.
    void ConferirUltimoPedido(std::string_view esquema) const {
        if (HaReferencia()) {
            EXPECT_TRUE(ValidoNoEsquemaOficial(autoridade_.UltimoPedido().Mensagem, esquema));
        }
    }

    // Two digits of the current year, because voiding accepts years from 06 up to this one and a
    // fixed year would not test the upper end.
    const std::string ano = FormatDateTime("yy", Agora());
};

TEST_F(Services, QueriesAreValidAndAnsweredWithTheAuthoritysDocument) {
    EXPECT_THAT(Chamar(::StatusDoServico, ini_, 1), AllOf(StartsWith("<retConsStatServ"), TemStatus(107)));
    ConferirUltimoPedido("4.00-pl010/consStatServ_v4.00.xsd");
    // The invoice was never sent, so the authority must answer 217, and that answer comes back as
    // a document, not as an error.
    EXPECT_THAT(Chamar(::ConsultarNF, TNotaDeExemplo{}.Chave(), ini_, 1),
                AllOf(StartsWith("<retConsSitNFe"), TemStatus(217)));
    ConferirUltimoPedido("4.00-pl010/consSitNFe_v4.00.xsd");
    EXPECT_THAT(Chamar(::ConsultarGTIN, "7891000315507", ini_), HasSubstr("<retConsGTIN"));
    ConferirUltimoPedido("gtin/consGTIN_v1.00.xsd");
    // Two states, to show that the query is routed by the uf argument: the section that served the
    // request must bear the same name.
    for (const auto* uf : {"RS", "MT"}) {
        EXPECT_THAT(Chamar(::ConsultarCadastro, kCnpjEmitente, "CNPJ", uf, ini_, 1), StartsWith("<retConsCad"));
        EXPECT_EQ(autoridade_.UltimoPedido().Secao, uf);
        ConferirUltimoPedido("conscad/consCad_v2.00.xsd");
    }
    // Each query leaves two files in the log folder, the request under a "ped-" name and its
    // answer under the plain one.
    for (const auto* tipo : {"ped-sta", "sta", "ped-sit", "sit", "ped-gtin", "gtin", "ped-cad", "cad"}) {
        EXPECT_THAT(ListarDiretorio("Log", Format("*-%s.xml", tipo)), Not(IsEmpty())) << tipo;
    }
}

TEST_F(Services, WhatIsSignedIsWhatIsSentAndFiled) {
    Configurar("ValidarEsquema", HaReferencia() ? "1" : "0");
    for (const bool compactar : {false, true}) {
        const TNotaDeExemplo nota{compactar ? 2 : 1, 3};
        // Adds line breaks between the tags, and accents, an ordinal sign and quotes in a field.
        // Signing must remove the first, turn "nº 1 ação" into "no 1 acao" and keep the quotes
        // escaped.
        const auto comEspacos =
            Substituir(Substituir(nota.NFe(), "><", ">\r\n  <"), "</natOp>", " &quot;nº 1&quot; ação</natOp>");
        const auto assinada = Assinar("<?xml version=\"1.0\"?>" + comEspacos);
        EXPECT_THAT(assinada, HasSubstr("&quot;no 1&quot; acao</natOp>"));
        EXPECT_THAT(Enviar(assinada, compactar), TemStatus(100));
        // Uncompressed, the request must carry the signed text byte for byte, since a change after
        // signing would break the signature. Compressed, that text can't be seen in the body, so
        // only its wrapper is checked here.
        EXPECT_THAT(autoridade_.UltimoPedido().Corpo, HasSubstr(compactar ? "<nfeDadosMsgZip" : assinada));
        ConferirUltimoPedido("4.00-pl010/enviNFe_v4.00.xsd");

        const auto proc = LerArquivo(Proc(nota));
        // The filed copy must hold the same bytes too, or its signature would no longer verify.
        EXPECT_THAT(proc, HasSubstr(assinada));
        EXPECT_TRUE(AssinaturaConfere(proc));
        if (HaReferencia()) {
            EXPECT_TRUE(ValidoNoEsquemaOficial(proc, "4.00-pl010/procNFe_v4.00.xsd"));
        }
    }
    EXPECT_THAT(ListarDiretorio("XmlDestinatario"), SizeIs(2));
}

// Hosts call from many threads at once: each call signs with the same certificate, shares the idle connections and the
// compiled schemas, and must still send, get and file only its own invoice.
TEST_F(Services, CallsAtOnceEachGetTheirOwnAnswerAndFiles) {
    Configurar("ValidarEsquema", HaReferencia() ? "1" : "0");
    constexpr int kChamadas = 6;
    std::vector<std::string> respostas(kChamadas), consultas(kChamadas), assinadas(kChamadas);
    {
        // The inner block joins every thread at its closing brace, so all results are complete
        // before the checks below read them.
        std::vector<std::jthread> chamadas;
        for (int i = 0; i < kChamadas; ++i) {
            // The index is captured by value because the loop goes on changing it. The vectors are
            // shared by reference, but were sized beforehand, and each thread writes only the
            // elements of its own index.
            chamadas.emplace_back([&, i] {
                const TNotaDeExemplo nota{i + 1, i + 1};
                assinadas[i] = Assinar(nota.InfNFe());
                // Odd calls compress and even ones don't, so both forms of request are under way
                // together.
                respostas[i] = Enviar(assinadas[i], i % 2 == 1);
                consultas[i] = Chamar(::ConsultarNF, nota.Chave(), ini_, 1);
            });
        }
    }
    for (int i = 0; i < kChamadas; ++i) {
        // The second field was left out, yet the key is the same as the one used in the thread.
        const TNotaDeExemplo nota{i + 1};
        EXPECT_THAT(respostas[i], AllOf(TemStatus(100), HasSubstr(nota.Chave()))) << i;
        EXPECT_THAT(consultas[i], AllOf(TemStatus(100), HasSubstr(nota.Chave()))) << i;
        EXPECT_THAT(LerArquivo(Proc(nota)), HasSubstr(assinadas[i])) << i;
    }
    // Exact counts: a file overwritten by another call would give fewer than six, even if every
    // answer were right.
    EXPECT_THAT(ListarDiretorio("XmlDestinatario"), SizeIs(kChamadas));
    EXPECT_THAT(ListarDiretorio("Log", "*-env-sinc-lot.xml"), SizeIs(kChamadas));
    EXPECT_THAT(ListarDiretorio("LogErro"), IsEmpty());
}

TEST_F(Services, ABatchIsFiledWhenItsReceiptIsProcessed) {
    const TNotaDeExemplo a{1}, b{2, 1, 1, 2, "12ABC34501DE35"}, denegada{3};
    // The decisions are taken in the order of the invoices in the batch. Both 100 and 150 count as
    // authorised, while 302 leads to a file named with "Erro-".
    autoridade_.Decidir(100, "Autorizado");
    autoridade_.Decidir(150, "Autorizado fora de prazo");
    autoridade_.Decidir(302, "Uso Denegado");
    const auto resposta = Chamar(::EnviarNF, "7", Assinar(a.InfNFe() + b.InfNFe() + denegada.InfNFe()), true, ini_, 1);
    const std::string recibo(Entre(resposta, "<nRec>", "</nRec>"));

    // The first query of the receipt meets a batch still in progress, so nothing may be filed yet.
    // The second gets 104 and files all three invoices.
    autoridade_.Rejeitar(105, "Lote em processamento");
    EXPECT_THAT(Chamar(::ConsultarRecibo, recibo, ini_, 1), TemStatus(105));
    EXPECT_THAT(ListarDiretorio("XmlDestinatario", "*.xml"), IsEmpty());
    EXPECT_THAT(Chamar(::ConsultarRecibo, recibo, ini_, 1), TemStatus(104));
    ConferirUltimoPedido("4.00-pl010/consReciNFe_v4.00.xsd");
    EXPECT_THAT(ListarDiretorio("XmlDestinatario"),
                testing::UnorderedElementsAre(CaminhoCompleto(Proc(a)), CaminhoCompleto(Proc(b)),
                                              CaminhoCompleto("XmlDestinatario/Erro-" + denegada.Chave())));
    EXPECT_TRUE(AssinaturaConfere(LerArquivo(Proc(b))));
}

TEST_F(Services, AnInvoiceWhoseAnswerWasLostIsRecoveredByItsQuery) {
    int numero = 0;
    // In all four failures the authority has already registered the invoice and only its answer is
    // lost, which is why the query below finds it authorised.
    for (const auto falha :
         {TFalha::TravarDepois, TFalha::DesligarDepois, TFalha::CortarResposta, TFalha::RespostaSemFim}) {
        const TNotaDeExemplo nota{++numero};
        const auto assinada = Assinar(nota.InfNFe());
        const auto antes = autoridade_.Pedidos().size();
        // Only the hanging answer needs a time limit to end the call. The setting outlasts the
        // turn, so the others put it back to 0.
        Configurar("TimeOut", falha == TFalha::TravarDepois ? "3000" : "0");
        autoridade_.Falhar(falha);
        EXPECT_THAT(FalhaDe(::EnviarNFSincrono, "1", assinada, false, ini_, 1),
                    StartsWith("EkzrNFeException, Erro ao enviar NF-e (síncrono): "));
        EXPECT_THAT(autoridade_.Pedidos(), SizeIs(antes + 1)) << "it is never sent twice";
        // The query sends just the key, yet the filed copy must contain the signed invoice. The
        // library has to join the protocol to the text it kept when sending.
        EXPECT_THAT(Chamar(::ConsultarNF, nota.Chave(), ini_, 1), TemStatus(100));
        EXPECT_THAT(LerArquivo(Proc(nota)), HasSubstr(assinada));
    }
}

TEST_F(Services, AnInvoiceThatNeverArrivedIsSentAgainAsItWas) {
    int numero = 0;
    // Here the connection fails before the invoice is registered: the query answers 217 and
    // nothing is filed. The same signed text can then be sent again without being a duplicate.
    for (const auto falha : {TFalha::TravarAntes, TFalha::DesligarAntes}) {
        const TNotaDeExemplo nota{++numero};
        const auto assinada = Assinar(nota.InfNFe());
        Configurar("TimeOut", falha == TFalha::TravarAntes ? "3000" : "0");
        autoridade_.Falhar(falha);
        EXPECT_THAT(FalhaDe(::EnviarNFSincrono, "1", assinada, false, ini_, 1),
                    StartsWith("EkzrNFeException, Erro ao enviar NF-e (síncrono): "));
        EXPECT_THAT(Chamar(::ConsultarNF, nota.Chave(), ini_, 1), TemStatus(217));
        EXPECT_FALSE(ArquivoExiste(Proc(nota)));

        EXPECT_THAT(Enviar(assinada), TemStatus(100));
        EXPECT_THAT(LerArquivo(Proc(nota)), HasSubstr(assinada));
    }
}

TEST_F(Services, WhatIsNoAnswerIsAnErrorThatSaysWhy) {
    // Each failure is paired with a piece of the message the host must see, so that a web page,
    // garbage, an HTTP error and a SOAP fault can be told apart.
    const std::pair<TFalha, const char*> casos[] = {{TFalha::Html, "não é XML"},
                                                    {TFalha::Lixo, "não é XML"},
                                                    {TFalha::NaoEncontrado, "Not Found (404)"},
                                                    {TFalha::FalhaSoap, kTextoDaFalhaSoap}};
    for (const auto& [falha, motivo] : casos) {
        autoridade_.Falhar(falha);
        EXPECT_THAT(FalhaDe(::StatusDoServico, ini_, 1),
                    AllOf(HasSubstr("Erro ao consultar status do serviço: "), HasSubstr(motivo)));
    }
    // Replaces the trusted root with one that did not issue the server's certificate. The error
    // must name the variable that sets the file, and the setting below then lets the same call
    // through.
    SalvarArquivo(TPki().Raiz(), "icp-brasil.pem");
    EXPECT_THAT(FalhaDe(::StatusDoServico, ini_, 1), HasSubstr("KZRNFE_CA_FILE"));
    Configurar("IgnoreInvalidCertificates", "1");
    EXPECT_THAT(Chamar(::StatusDoServico, ini_, 1), TemStatus(107));

    // A wrong password must be reported as a certificate error without being written to the log.
    Configurar("SenhaCertificado", "senha-errada");
    EXPECT_THAT(FalhaDe(::StatusDoServico, ini_, 1), StartsWith("EkzrCertStoreException, "));
    EXPECT_THAT(LerArquivo("LogErro/nfe_exception.log"), Not(HasSubstr("senha-errada")));
}

TEST_F(Services, TheAnswerReachesTheHostWhenItCannotBeFiled) {
    const TNotaDeExemplo nota;
    // A folder takes the place of the file to be written, so filing fails. The authority's
    // approval must still reach the host, with the failure only logged.
    CriarDiretorios(Proc(nota));
    EXPECT_THAT(Enviar(Assinar(nota.InfNFe())), TemStatus(100));
    EXPECT_THAT(LerArquivo("LogErro/nfe_exception.log"), HasSubstr("-nfe.xml"));

    // With the obstacle gone, a query is enough to file the invoice; it isn't sent again.
    so::Apagar(CaminhoCompleto(Proc(nota)));
    Chamar(::ConsultarNF, nota.Chave(), ini_, 1);
    EXPECT_TRUE(ArquivoExiste(Proc(nota)));
}

TEST_F(Services, NoOutsideValuePlacesAFileOutsideItsFolder) {
    // Nested folders make an escape visible. From a/b/Log, "/../../lote" would land in a, which
    // must still hold only b, while b must hold only the two folders.
    Configurar("DiretorioLog", "a/b/Log");
    Configurar("DiretorioXmlDestinatario", "a/b/Dest");
    // The receipt number comes from the authority and goes into file names, so it is tried with a
    // path as well as the batch number and the key.
    autoridade_.Responder({200, "<Envelope><Body><retEnviNFe><nRec>../recibo</nRec></retEnviNFe></Body></Envelope>"});
    const TNotaDeExemplo nota;
    Chamar(::EnviarNF, "/../../lote", Substituir(Assinar(nota.InfNFe()), nota.Chave(), "../chave"), false, ini_, 1);
    EXPECT_THAT(ListarDiretorio("a"), SizeIs(1));
    EXPECT_THAT(ListarDiretorio("a/b"), SizeIs(2));
    EXPECT_THAT(ListarDiretorio("a/b/Dest"), SizeIs(2));
}

TEST_F(Services, WithoutLogsNothingIsWritten) {
    Configurar("SalvarLogsEmDisco", "0");
    Configurar("DiagnosticMode", "0");
    // With both settings off, the authorised copy is not kept either, so the host's only record is
    // the answer it gets.
    EXPECT_THAT(Enviar(Assinar(TNotaDeExemplo{}.InfNFe())), TemStatus(100));
    EXPECT_THAT(ListarDiretorio("Log"), IsEmpty());
    EXPECT_THAT(ListarDiretorio("XmlDestinatario"), IsEmpty());
}

TEST_F(Services, ContingencyGoesToItsOwnAuthoriser) {
    // The third field is tpEmis. Mode svcrs requires 7, and the request must reach the SVCRS
    // section; an invoice with 6 is stopped at signing.
    const TNotaDeExemplo svc{1, 1, 7};
    Configurar("ModoOperacao", "svcrs");
    EXPECT_THAT(Enviar(Assinar(svc.InfNFe())), TemStatus(100));
    EXPECT_EQ(autoridade_.UltimoPedido().Secao, "SVCRS");
    EXPECT_THAT(FalhaDe(::AssinarNota, TNotaDeExemplo{1, 1, 6}.InfNFe(), ini_, 1),
                HasSubstr("SVCRS (SVC-RS), o tipo emissão (tpEmis) deve ser igual a 7."));
    // In this mode the servers file has no address for the status service, and the error must say
    // which service is missing.
    Configurar("ModoOperacao", "EPEC");
    EXPECT_THAT(FalhaDe(::StatusDoServico, ini_, 1),
                HasSubstr("Servidor para NfeStatusServico4 não definido no arquivo"));
}

TEST_F(Services, SigningRefusesWhatTheAuthorityWould) {
    const auto normal = TNotaDeExemplo{}.InfNFe();
    const auto contingencia = TNotaDeExemplo{1, 1, 2}.InfNFe();
    std::string demais;
    // Fifty-one copies, one more than a batch may hold.
    for (int i = 0; i < 51; ++i) demais += normal;
    // Most cases spoil one thing in a valid invoice. The fourth adds a truncated second invoice
    // after a whole one. Switching tpEmis alone gives 557 for an invoice without a justification
    // and 556 for one that still has it.
    const std::pair<std::string, const char*> casos[] = {
        {"", "XML informado está vazio ou inválido"},
        {"<NFe/>", "Não foi possível encontrar notas fiscais"},
        {demais, "mais de 50 notas"},
        {normal + normal.substr(0, 500), "XML informado está vazio ou inválido"},
        {Substituir(normal, "</emit>", ""), "EkzrSignatureException, XML inválido"},
        {Substituir(normal, "NFe35", "NFeX5"), "Chave inválida"},
        {Substituir(normal, "<tpEmis>1<", "<tpEmis>9<"), "Tipo de Emissão 9"},
        {Substituir(normal, "<tpEmis>1<", "<tpEmis>2<"), "557 - Rejeição"},
        {Substituir(contingencia, "<tpEmis>2<", "<tpEmis>1<"), "556 - Rejeição"},
        {Substituir(contingencia, Entre(contingencia, "<xJust>", "</xJust>"), "curta"), "no mínimo 15"},
    };
    for (const auto& [lote, erro] : casos) EXPECT_THAT(FalhaDe(::AssinarNota, lote, ini_, 1), HasSubstr(erro));
}

TEST_F(Services, SigningFillsTheTechnicalResponsiblesHash) {
    // The example of technical note 2018.005.
    Configurar("IdCSRT", "01");
    // The hash is computed from this code and the access key in the Id below, so changing either
    // one changes the expected value.
    Configurar("CSRT", "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    // The second turn starts with old values in place. They must be replaced, as a second pair of
    // elements would make the invoice invalid.
    for (const auto* antigos : {"", "<idCSRT>09</idCSRT><hashCSRT>x</hashCSRT>"}) {
        const auto nota = Format(R"(<infNFe Id="NFe41180678393592000146558900000006041028190697"><tpEmis>1</tpEmis>)"
                                 "<infRespTec><fone>1</fone>%s</infRespTec></infNFe>",
                                 antigos);
        EXPECT_THAT(
            Assinar(nota),
            HasSubstr("</fone><idCSRT>01</idCSRT><hashCSRT>aWv6LeEM4X6u4+qBI2OYZ8grigw=</hashCSRT></infRespTec>"));
    }
}

TEST_F(Services, ChecksFailBeforeAnythingIsSent) {
    const auto assinada = Assinar(TNotaDeExemplo{}.InfNFe());
    // Returns the batch as it would be sent, without sending it, and so fits a test that ends by
    // requiring that no request was made.
    EXPECT_THAT(Chamar(::ValidarLoteParaEnvio, "12", assinada, ini_),
                HasSubstr("<idLote>12</idLote><indSinc>0</indSinc>" + assinada));
    EXPECT_THAT(FalhaDe(::EnviarNF, "1", TNotaDeExemplo{}.NFe(), false, ini_, 1),
                HasSubstr("A nota não possui assinatura"));
    EXPECT_THAT(FalhaDe(::EnviarNFSincrono, "1", assinada + assinada, false, ini_, 1), HasSubstr("somente uma NF-e"));
    // The limit itself is allowed and one byte more is not. A KB here is 1,000 bytes, and the
    // comma in "500,001" is the decimal mark.
    EXPECT_EQ(FalhaDe(::ValidarTamanhoArquivoEnvio, std::string(500'000, 'x'), ini_), "");
    EXPECT_THAT(FalhaDe(::ValidarTamanhoArquivoEnvio, std::string(500'001, 'x'), ini_),
                HasSubstr("possui 500,001 KB ultrapassando o limite de 500 KB."));
    EXPECT_THAT(FalhaDe(::ConsultarRecibo, "1234567890123456", ini_, 1), HasSubstr("exatamente 15 dígitos"));
    // This text would close its own element in the request. It must be stopped by validation and
    // not sent as altered XML.
    EXPECT_THAT(FalhaDe(::ConsultarNF, "</chNFe>", ini_, 1),
                AllOf(StartsWith("EkzrSchemaValidationException"), HasSubstr("chNFe")));
    EXPECT_THAT(FalhaDe(::ConsultarCadastro, kCnpjEmitente, "cnpj", "", ini_, 1),
                HasSubstr("Tipo de Documento: cnpj inválido"));
    // From 1 to 10002 is 10,002 numbers in one request, refused locally with the code 201.
    EXPECT_THAT(ErroDe([&] { Inutilizar("1", "10002"); }), HasSubstr("[I04]: 201"));
    // The last check digit is wrong: 11222333000181 would be a valid number.
    EXPECT_THAT(ErroDe([&] { Inutilizar("1", "2", "11222333000182"); }), HasSubstr("não está em um formato válido"));
    EXPECT_THAT(FalhaDe(::CalculaChaveInutilizacao, "05", kCnpjEmitente, "55", "1", "1", "2", ini_),
                HasSubstr("entre 06 e " + ano));
    // Each would give an Id of another range, or of another length.
    const std::pair<std::array<const char*, 3>, const char*> faixas[] = {
        {{"55", "9", "5"}, "O Número da Nota Fiscal Final (5) não pode ser menor que o Inicial (9)."},
        {{"55", "1", "1234567890"}, R"(O Número da Nota Fiscal Final "1234567890" deve possuir no máximo 9 dígitos.)"},
        {{"55", "1234567890", "1234567891"}, "Inicial \"1234567890\" deve possuir no máximo 9 dígitos."},
        {{"5", "1", "2"}, R"(O Código do Modelo do Documento Fiscal "5" deve possuir 2 dígitos.)"},
    };
    for (const auto& [campos, erro] : faixas) {
        EXPECT_THAT(FalhaDe(::CalculaChaveInutilizacao, ano, kCnpjEmitente, campos[0], "1", campos[1], campos[2], ini_),
                    AllOf(StartsWith("EkzrNFeCheckParams, "), HasSubstr(erro)));
    }
    EXPECT_THAT(ErroDe([&] { Inutilizar("9", "5"); }), HasSubstr("não pode ser menor que o Inicial"));

    // Validation is turned on only now, with one schema removed, so the error must name the
    // missing file instead of letting the batch go out unchecked.
    Configurar("ValidarEsquema", "1");
    ApagarArquivo("Esquemas/vm60/oficial/enviNFe_v4.00.xsd");
    EXPECT_THAT(FalhaDe(::EnviarNF, "1", assinada, false, ini_, 1), HasSubstr("oficial/enviNFe_v4.00.xsd"));
    SalvarArquivo("[SP]", "nfeServidoresHom.ini");
    EXPECT_THAT(FalhaDe(::ConsultarCadastro, kCnpjEmitente, "CNPJ", "", ini_, 1),
                HasSubstr("A UF SP não possui serviço definido"));
    // Covers the whole test: none of the calls above, refused or not, may have reached the
    // authority.
    EXPECT_THAT(autoridade_.Pedidos(), IsEmpty());
}

TEST_F(Services, MessagesQuoteTheStartOfAnOutsideTextAndNotTheWhole) {
    const std::string grande(1'000'000, '7');
    // A letter of two bytes in front of the digits, so that shortening the text also meets a
    // character that a cut by bytes could split.
    const std::string acentuado = "ã" + grande;
    const std::string falhas[] = {
        FalhaDe(::CalculaChaveInutilizacao, grande, kCnpjEmitente, "55", "1", "1", "2", ini_),
        FalhaDe(::CalculaChaveInutilizacao, ano, grande, "55", "1", "1", "2", ini_),
        FalhaDe(::EnviarCCe, TNotaDeExemplo{}.Chave(), "Texto da correção", "", "35", acentuado, 1, "", ini_),
        FalhaDe(::ConverterLoteParaXml, "INCLUIR\n" + grande, ini_, 1, nullptr, nullptr, nullptr),
    };
    for (const auto& falha : falhas) {
        // The bracket gives the length of the full text. The pattern stops at "100000" so that it
        // fits both 1000000 and 1000001.
        EXPECT_THAT(falha, HasSubstr("7777777777... (100000"));
        EXPECT_LT(falha.size(), 1'000u) << falha.substr(0, 200);
    }
    // Events have a log of their own. A log may be absent, but one that exists must stay small as
    // well, although each text was a million characters long.
    for (const auto* log : {"LogErro/nfe_exception.log", "LogErro/nfeeventos_exception.log"}) {
        if (ArquivoExiste(log)) {
            EXPECT_LT(LerArquivo(log).size(), 10'000u) << log;
        }
    }
}

TEST_F(Services, AVoidedRangeIsFiled) {
    const auto id = Chamar(::CalculaChaveInutilizacao, ano, kCnpjEmitente, "55", "1", "5", "9", ini_);
    // State, year and issuer, then 55, the series as 001 and both ends of the range padded to nine
    // digits: 000000005 and 000000009.
    EXPECT_EQ(id, Concatenar("35", ano, kCnpjEmitente, "55001000000005000000009"));
    EXPECT_THAT(Inutilizar("5", "9"), AllOf(StartsWith("<retInutNFe"), TemStatus(102)));
    ConferirUltimoPedido("4.00-pl010/inutNFe_v4.00.xsd");
    const auto proc = LerArquivo("XmlDestinatario/" + id + "-inut.xml");
    EXPECT_TRUE(AssinaturaConfere(proc, "infInut"));
    if (HaReferencia()) {
        EXPECT_TRUE(ValidoNoEsquemaOficial(proc, "4.00-pl010/procInutNFe_v4.00.xsd"));
    }

    // Voiding the same range again is refused, and the refusal must not overwrite the proof filed
    // the first time.
    EXPECT_THAT(Inutilizar("5", "9"), Not(TemStatus(102)));
    EXPECT_EQ(LerArquivo("XmlDestinatario/" + id + "-inut.xml"), proc);
    // Eleven digits are sent as a CPF instead of a CNPJ. The same numbers can be voided again
    // because they belong to another issuer.
    EXPECT_THAT(Inutilizar("5", "9", "52998224725"), TemStatus(102));
    EXPECT_THAT(autoridade_.UltimoPedido().Mensagem, HasSubstr("<CPF>52998224725</CPF>"));
}

TEST_F(Services, TheRealAnswersComeOutOfTheirEnvelopeUnchanged) {
    KZR_EXIGIR_REFERENCIA();
    // Prepares the next answer and returns the document that the host must get from it, so it has
    // to be called just before the export it serves.
    const auto responder = [&](std::string_view nome, std::string_view raiz) {
        const auto real = LerArquivo(NaReferencia(Format("answers/%s-%s.xml", raiz, nome)));
        // The cut starts right after the root's name, so its attributes are kept. The name and the
        // closing tag are then put back around the piece.
        const auto documento =
            Format("<%s%s</%s>", raiz, Entre(real, Format("<%s", raiz), Format("</%s>", raiz)), raiz);
        autoridade_.Responder(
            {200, Format(R"(<s:Envelope xmlns:s="urn:s"><s:Body><r>%s</r></s:Body></s:Envelope>)", documento)});
        return documento;
    };
    auto esperado = responder("107", "retConsStatServ");
    EXPECT_EQ(Chamar(::StatusDoServico, ini_, 1), esperado);
    esperado = responder("102", "retInutNFe");
    EXPECT_EQ(Inutilizar("1", "1"), esperado);
    esperado = responder("104-100", "retConsReciNFe");
    EXPECT_EQ(Chamar(::ConsultarRecibo, "351000000000001", ini_, 1), esperado);
}

TEST_F(Services, CertificatesOfTheStoreAreListedDatedUsedAndRemoved) {
    SalvarArquivo(LerBytes("certificado.pfx"), "Certificados/Matriz SP.pfx");
    // With no path configured, the certificate is looked up in the store by its name, which is the
    // file's name without its extension.
    Configurar("CaminhoCertificado", "");
    Configurar("NomeCertificado", "Matriz SP");
    EXPECT_EQ(Chamar(::ObterCertificados, ini_), "\"Matriz SP\"");
    EXPECT_GT(LerDataHora(Chamar(::GetVencimentoCertificado, ini_)), Agora());
    EXPECT_THAT(Chamar(::StatusDoServico, ini_, 1), TemStatus(107));
    // A name that leads out of the store removes nothing and returns 0; a real removal returns -1.
    // After it, the service can't find its certificate.
    EXPECT_EQ(Chamar(::RemoverCertificado, "../certificado"), 0);
    EXPECT_EQ(Chamar(::RemoverCertificado, "Matriz SP"), -1);
    EXPECT_THAT(FalhaDe(::StatusDoServico, ini_, 1), StartsWith("EkzrCertStoreException"));
}

TEST_F(Services, KeysAndTheUpdatersChecks) {
    const auto chave = TNotaDeExemplo{}.Chave();
    // Rebuilds the key from its own parts: year at position 2, month at 4 and the eight-digit code
    // at 35. The final check digit is not passed, so it must be computed.
    EXPECT_EQ(Chamar(::CalculaChaveNFe, Format("20%s-%s-01", chave.substr(2, 2), chave.substr(4, 2)), "35",
                     kCnpjEmitente, "55", "1", "1", chave.substr(35, 8), "1"),
              chave);
    // The version needs four parts. With a valid one, the next check is the schemas folder, which
    // must exist.
    EXPECT_THAT(FalhaDe(::AtualizarVersao, "14.1.6", 0, ini_), HasSubstr("Parâmetro aVersao com valor inválido."));
    Configurar("DiretorioEsquemas", "falta");
    EXPECT_THAT(FalhaDe(::AtualizarVersao, "14.1.6.121", 5, ini_), HasSubstr("Caminho da pasta Esquemas inválido."));
}

}  // namespace
}  // namespace kzr::testes
