/*
 * Takes invoices under the manuals before 6.0 from text to authorisation, and covers cancellation,
 * voiding and the two old contingencies, SCAN and DPEC. Usar sets the manual in the ini and in the
 * fixture; Converter then writes an invoice in its layout, AssinarNota signs it, and Autorizar
 * sends the batch and fetches the result by its receipt. Usar therefore has to come before
 * Converter and Oficial, which read the manual from the fixture. A fake authority answers and
 * keeps the requests, so tests can check where a call went or that nothing was sent.
 */
#include "brax/xml/document.h"
#include "platform/format.h"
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
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

constexpr int kNormal = 1;
constexpr int kScan = 2;
constexpr char kMotivo[] = "Os serviços do estado estão fora do ar";
// It has no time zone; Converter adds -03:00 where layout 3.10 asks for one.
constexpr char kQuando[] = "2026-03-02T10:15:00";

// Leiaute is the version of the invoice and Servicos that of the service messages; they differ in
// the oldest manuals, with 1.10 against 1.07. The views point at literals, so the struct can be
// copied freely.
struct TManual {
    std::string_view Versao, Leiaute, Servicos;
    /// What ends the keys of the server list.
    std::string_view Sufixo;
};
constexpr TManual k30{"3.0", "1.10", "1.07", ""};
constexpr TManual k50{"5.0", "2.00", "2.00", "2"};
constexpr TManual k50a{"5.0a", "3.10", "3.10", "3"};

// GoogleTest finds this by its name and prints the version in failure messages instead of the raw
// bytes.
void PrintTo(const TManual& manual, std::ostream* saida) { *saida << manual.Versao; }

// Returns a copy, as the parsed document lives no longer than this expression.
std::string Valor(std::string_view xml, std::string_view tag) { return TDocumentoXml(xml).Raiz().Achar(tag).Texto(); }
// Reads the key from the Id attribute, so it works on signed and unsigned invoices alike.
std::string ChaveDe(std::string_view nota) { return std::string(Entre(nota, "Id=\"NFe", "\"")); }

class OlderManuals : public TInstalacao {
protected:
    void Usar(const TManual& manual) {
        manual_ = manual;
        // Normal, SCAN and DPEC calls each read a section of their own, so all three must agree on
        // the manual.
        for (const auto* secao : {"NFE", "SCAN", "DPEC"}) {
            Configurar("VersaoManual", manual.Versao, secao);
            // Validation is switched on where the official schemas are at hand.
            Configurar("ValidarEsquema", HaReferencia() ? "1" : "0", secao);
        }
    }

    /// The fixture lacks the fields that differ between layouts, and stops inside its item.
    std::string Converter(int tpEmis = 1, int numero = 7) const {
        auto cabecalho = Format("versao_A02=%s\nnNF_B08=%d\ntpEmis_B22=%d\n", manual_.Leiaute, numero, tpEmis);
        const bool v310 = manual_.Leiaute == "3.10";
        const bool v110 = manual_.Leiaute == "1.10";
        // Layout 3.10 has a date with time and zone and several fields unknown to the earlier
        // ones, which take a bare date.
        cabecalho += v310 ? Format(
                                "dhEmi_B09=%s-03:00\nidDest_B11a=1\nindFinal_B25a=0\nindPres_B25b=9\n"
                                "indIEDest_E16a=1\nvICMSDeson_W04a=0.00\n",
                                kQuando)
                          : "dEmi_B09=2026-03-02\n";
        if (!v110) cabecalho += "CRT_C21=3\n";
        // Date and reason of the contingency exist from layout 2.00 on, and belong in an invoice
        // only when its emission type is not the normal 1.
        if (!v110 && tpEmis != 1) {
            cabecalho += Format("dhCont_B28=%s%s\nxJust_B29=%s\n", kQuando, v310 ? "-03:00" : "", kMotivo);
        }
        // The header goes right after the first INCLUIR line, inside the invoice that this command
        // opens.
        const auto kd5 = SubstituirPrimeira(LerArquivo(NoRepositorio("tests/fixtures/older_layouts.kd5")), "INCLUIR\n",
                                            "INCLUIR\n" + cabecalho);
        // As the fixture ends within its item, indTot becomes a field of that item. The two
        // commands then close the item and the invoice.
        return Chamar(ConverterLoteParaXml, Concatenar(kd5, v110 ? "" : "indTot_I17b=1\n", "SALVARITEM\nSALVAR\n"),
                      ini_, 1, nullptr, nullptr, nullptr);
    }

    /// Sends a batch and gives the invoice's protocol.
    std::string Autorizar(const std::string& assinada, int modo = kNormal, bool compactar = false) const {
        // The batch is merely received at first, with status 103 and a receipt number. The
        // protocol comes with the second call, which asks for the result of that receipt.
        const auto recibo = Chamar(EnviarNF, "1", assinada, compactar, ini_, modo);
        EXPECT_EQ(Valor(recibo, "cStat"), "103") << recibo;
        const auto resultado = Chamar(ConsultarRecibo, Valor(recibo, "nRec"), ini_, modo);
        EXPECT_THAT(autoridade_.Autorizadas(), testing::Contains(ChaveDe(assinada))) << resultado;
        return Valor(resultado, "nProt");
    }

    // Section and key of the server list used by the latest request, such as "SP NfeRetRecepcao2".
    std::string Destino() const { return autoridade_.UltimoPedido().Secao + " " + autoridade_.UltimoPedido().Chave; }
    // The folder follows the invoice layout while the file carries the version passed in: voiding
    // under manual 3.0 gives 1.10/procInutNFe_v1.07.xsd.
    std::string Oficial(std::string_view raiz, std::string_view versao) const {
        return Format("%s/%s_v%s.xsd", manual_.Leiaute, raiz, versao);
    }

    // Empty until Usar is called; Converter would then write an invoice without a version.
    TManual manual_;
};

class EachOlderManual : public OlderManuals, public testing::WithParamInterface<TManual> {
protected:
    // The base classes are complete at this point, so the ini can already be changed, and
    // GoogleTest sets the parameter before it constructs the fixture.
    EachOlderManual() { Usar(GetParam()); }
};

TEST_P(EachOlderManual, IssuesAnInvoiceFromTextToDanfe) {
    KZR_EXIGIR_REFERENCIA();
    const auto nota = Chamar(AssinarNota, Converter(), ini_, kNormal);
    // The key expected below starts with state 35, month 2603, the CNPJ, model 55, series 001 and
    // number 000000007. Then come "0" and 48213907 as a nine-digit cNF in layout 1.10, or emission
    // type 1 and the eight-digit cNF later.
    const auto chave = ChaveDe(nota);
    // Layout 1.10 has a ninth digit of cNF where the later ones have the emission type.
    EXPECT_THAT(chave, StartsWith(Concatenar("3526031122233300018155001000000007",
                                             manual_.Leiaute == "1.10" ? "0" : "1", "48213907")));
    EXPECT_TRUE(ValidoNoEsquemaOficial(nota, Oficial("nfe", manual_.Leiaute)));

    // The manuals without a compressed service send the batch plain.
    const auto protocolo = Autorizar(nota, kNormal, true);
    // The latest request is the query for the receipt, not the batch itself.
    EXPECT_EQ(Destino(), Concatenar("SP NfeRetRecepcao", manual_.Sufixo));
    const auto arquivo = "XmlDestinatario/" + chave + "-nfe.xml";
    const auto distribuicao = LerArquivo(arquivo);
    EXPECT_TRUE(ValidoNoEsquemaOficial(distribuicao, Oficial("procNFe", manual_.Leiaute)));
    EXPECT_TRUE(AssinaturaConfere(distribuicao));

    // The DANFE is made from the filed distribution file, which holds the protocol that the signed
    // invoice lacks.
    Chamar(ExportarDanfe, "", arquivo, "", 1, ini_, "danfe.pdf");
    const auto danfe = TextoDoPdf("danfe.pdf");
    EXPECT_THAT(danfe, HasSubstr("Parafuso sextavado"));
    // The DANFE has shown the protocol since manual 3.0.
    EXPECT_EQ(Contem(danfe, protocolo), manual_.Versao != "2.0.2a");
    EXPECT_THAT(CodigosDeBarrasDoPdf("danfe.pdf"), ElementsAre(chave));
}

TEST_P(EachOlderManual, RecoversTheDistributionFileAfterALostAnswer) {
    KZR_EXIGIR_REFERENCIA();
    const auto nota = Chamar(AssinarNota, Converter(), ini_, kNormal);
    // The authority processes the batch and then drops the connection, so the host never gets a
    // receipt and has just the key to ask with.
    autoridade_.Falhar(TFalha::DesligarDepois);
    EXPECT_THAT(FalhaDe(EnviarNF, "1", nota, 0, ini_, kNormal), HasSubstr("Erro ao enviar NF-e: "));
    // This query is what files the protocol; the distribution file checked next comes from it.
    EXPECT_EQ(Valor(Chamar(ConsultarNF, ChaveDe(nota), ini_, kNormal), "cStat"), "100");
    EXPECT_TRUE(ValidoNoEsquemaOficial(LerArquivo("XmlDestinatario/" + ChaveDe(nota) + "-nfe.xml"),
                                       Oficial("procNFe", manual_.Leiaute)));
}

TEST_P(EachOlderManual, AsksAndVoids) {
    KZR_EXIGIR_REFERENCIA();
    const auto status = Chamar(StatusDoServico, ini_, kNormal);
    EXPECT_EQ(Valor(status, "cStat"), "107") << status;
    // Under layout 3.10 the host gets the bare answer, under the others the SOAP envelope around
    // it.
    EXPECT_EQ(Contem(status, "Envelope"), manual_.Leiaute != "3.10");
    EXPECT_EQ(Valor(Chamar(ConsultarCadastro, kCnpjEmitente, "CNPJ", "MG", ini_, kNormal), "cStat"), "111");
    // The query goes to the state asked about, MG, and not to the configured SP.
    EXPECT_EQ(Destino(), Concatenar("MG CadConsulta", manual_.Sufixo));

    EXPECT_THAT(Chamar(ConsultarDistribuicaoDFe, ini_, "35", kCnpjEmitente, "000000000000000", 0), HasSubstr(">137<"));

    const auto resposta = Chamar(InutilizarNF, "", "09", kCnpjEmitente, "55", "1", "2", "3", kMotivo, ini_, kNormal);
    EXPECT_EQ(Valor(resposta, "cStat"), "102") << resposta;
    // The Id is made of the state, the year, the CNPJ, model 55, series 001 and the numbers
    // 000000002 to 000000003. Layout 1.10 leaves out the year.
    const auto id = Concatenar("35", manual_.Leiaute == "1.10" ? "" : "09", kCnpjEmitente, "55001000000002000000003");
    EXPECT_TRUE(ValidoNoEsquemaOficial(LerArquivo("XmlDestinatario/" + id + "-inut.xml"),
                                       Oficial("procInutNFe", manual_.Servicos)));
}

// 2.0.2a and 3.0 differ here in nothing but the version, on which the DANFE check depends. Test
// names may not contain dots, hence 2_0_2a.
INSTANTIATE_TEST_SUITE_P(, EachOlderManual,
                         testing::Values(TManual{"2.0.2a", "1.10", "1.07", ""}, k30,
                                         TManual{"4.0", "2.00", "2.00", "2"}, k50, k50a),
                         [](const auto& caso) { return Substituir(caso.param.Versao, ".", "_"); });

TEST_F(OlderManuals, VirtualAuthorisersTakeLayout310AtOnce) {
    Usar(k50a);
    // Emission type 6 belongs to SVCAN and 7 to SVCRS. The type also serves as the invoice number,
    // and the compressed send is tried with 7.
    for (const auto& [modo, tpEmis] : {std::pair{"SVCAN", 6}, {"SVCRS", 7}}) {
        Configurar("ModoOperacao", modo);
        const auto nota = Chamar(AssinarNota, Converter(tpEmis, tpEmis), ini_, kNormal);
        Chamar(EnviarNFSincrono, "1", nota, tpEmis == 7, ini_, kNormal);
        // The send itself is the latest request: the answer already brings the protocol, so no
        // receipt is asked for.
        EXPECT_EQ(Destino(), Concatenar(modo, " NfeRecepcao3"));
        const auto distribuicao = LerArquivo("XmlDestinatario/" + ChaveDe(nota) + "-nfe.xml");
        EXPECT_TRUE(AssinaturaConfere(distribuicao));

        // Its cancellation goes to the same authoriser.
        const auto resposta = Chamar(CancelarNFeEvento, ChaveDe(nota), Valor(distribuicao, "nProt"), kMotivo, kQuando,
                                     "", ini_, 1, kNormal);
        EXPECT_THAT(resposta, HasSubstr("<cStat>135</cStat>"));
        EXPECT_EQ(Destino(), Concatenar(modo, " nfeRecepcaoEvento3"));
        EXPECT_TRUE(ArquivoExiste("XmlDestinatario/" + ChaveDe(nota) + "-caneve.xml"));
        // While the virtual authoriser is configured, an invoice of normal emission type is
        // refused, and the message names the type expected, 6 or 7.
        EXPECT_THAT(FalhaDe(AssinarNota, Converter(), ini_, kNormal), HasSubstr(Format("igual a %d.", tpEmis)));
    }
}

TEST_F(OlderManuals, EveryStateHasItsTemplatesAndAMissingOneIsNamed) {
    Usar(k50);
    for (const auto uf :
         Dividir("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO", " ")) {
        Configurar("UF", uf);
        EXPECT_EQ(Valor(Chamar(StatusDoServico, ini_, kNormal), "cStat"), "107") << uf;
    }
    // A template that does not exist fails alike whether the manual keeps its templates in files or built in.
    for (const auto* manual : {"5.0", "5.0a", "6.0"}) {
        Configurar("VersaoManual", manual);
        EXPECT_THAT(FalhaDe(LoadTemplate, "modelo_inexistente.xml", ini_),
                    AllOf(StartsWith("EkzrTemplateNotFoundException, Arquivo de template não encontrado: "),
                          EndsWith("modelo_inexistente.xml")))
            << manual;
    }
    // The state is still TO, the last one of the loop above, which is why the expected path ends
    // in vm50/TO.
    Configurar("VersaoManual", "5.0");
    Configurar("DiretorioTemplates", "Outros");
    EXPECT_EQ(FalhaDe(StatusDoServico, ini_, kNormal),
              "EkzrTemplateNotFoundException, Arquivo de template não encontrado: " + casa_.Caminho() +
                  "Outros/vm50/TO/pedido_status.xml");
    // One request for each of the 27 states; the calls that failed for want of a template sent
    // nothing.
    EXPECT_THAT(autoridade_.Pedidos(), SizeIs(27));
}

TEST_F(OlderManuals, TheShippedListsNameTheKeyOfARetiredService) {
    Usar(k50);
    // The normal list has no suffix in its file name, so the empty string gives
    // nfeServidoresHom.ini, and "SCAN" gives nfeServidoresHomSCAN.ini.
    for (const auto& [secao, lista] : {std::pair{"NFE", ""}, {"SCAN", "SCAN"}, {"DPEC", "DPEC"}}) {
        Configurar("ArquivoServidoresHom", NaInstalacao(Format("nfeServidoresHom%s.ini", lista)), secao);
    }
    for (const int modo : {kNormal, kScan}) {
        // The message names the full key with the suffix of the manual, so the host knows which
        // entry to add to its list.
        EXPECT_THAT(FalhaDe(StatusDoServico, ini_, modo), HasSubstr("Servidor para NfeStatusServico2 não definido"));
    }
    // DPEC calls report a general error to the host; the missing key is found in the error log,
    // once.
    EXPECT_EQ(FalhaDe(ConsultarDPEC, 2, "123456789012345", ini_),
              "EkzrSoapException, Erro no envio do pacote de consulta DPEC");
    EXPECT_EQ(Contar(LerArquivo("LogErro/nfe_exception.log"), "Servidor para NfeConsulta não definido"), 1u);
    EXPECT_THAT(autoridade_.Pedidos(), IsEmpty());
}

using Scan = OlderManuals;

TEST_F(Scan, RewritesTheInvoiceAndSendsEverythingToTheNationalEnvironment) {
    Configurar("Serie", "950", "SCAN");
    Configurar("TpEmis", "", "SCAN");
    int numero = 0;
    // The number rises with each manual, so the second invoice has a key of its own.
    for (const auto& manual : {k30, k50}) {
        Usar(manual);
        // The referenced paper invoice keeps its own series.
        const auto referencia =
            "<NFref><refNF><cUF>35</cUF><AAMM>2601</AAMM><CNPJ>11222333000181</CNPJ><mod>01</mod>"
            "<serie>1</serie><nNF>5</nNF></refNF></NFref>";
        // The invoice starts with emission type 2, and the reference is inserted before tpImp.
        const auto original = Substituir(Converter(2, ++numero), "<tpImp>", Concatenar(referencia, "<tpImp>"));
        const auto nota = Chamar(AssinarNota, original, ini_, kScan);
        // Series and emission type become 950 and 3, though TpEmis is empty in the ini. The series
        // 1 inside the reference must stay, so a replacement of the first or of all serie elements
        // would be wrong.
        EXPECT_THAT(nota, AllOf(HasSubstr("<mod>55</mod><serie>950</serie>"), HasSubstr("<tpEmis>3</tpEmis>"),
                                HasSubstr(referencia)));

        // The authority holds the key and its digit against the fields.
        const auto protocolo = Autorizar(nota, kScan);
        EXPECT_EQ(Destino(), Concatenar("AN NfeRetRecepcao", manual.Sufixo));
        EXPECT_TRUE(AssinaturaConfere(LerArquivo("XmlDestinatario/" + ChaveDe(nota) + "-nfe.xml")));

        const auto resposta = Chamar(CancelarNFeEvento, ChaveDe(nota), protocolo, kMotivo, kQuando, "", ini_, 1, kScan);
        EXPECT_THAT(resposta, HasSubstr("<cStat>135</cStat>"));
        // The cancellation has to go to the national environment as the invoice did.
        EXPECT_EQ(autoridade_.UltimoPedido().Secao, "AN");
    }
}

TEST_F(Scan, RefusesOtherSeriesAndNewerManuals) {
    Usar(k50);
    const auto nota = Converter(3);
    // With no series set in this test, 900 is used.
    EXPECT_THAT(Chamar(AssinarNota, nota, ini_, kScan), HasSubstr("<serie>900</serie>"));
    // Normal emission type 1 is refused, whereas the test above shows type 2 rewritten to 3.
    EXPECT_THAT(FalhaDe(AssinarNota, Converter(), ini_, kScan), HasSubstr("557 - Rejeição"));
    // 899 and 1000 lie just outside the range, in which 900 and 950 are accepted. An empty series
    // has its own message, and text that is no number fails in the conversion.
    for (const auto& [serie, erro] : {std::pair{"899", "EkzrNFeCheckParams, A Faixa de Séries"},
                                      {"1000", "EkzrNFeCheckParams, A Faixa de Séries"},
                                      {"", "EkzrNFeCheckParams, Obrigatório informar a Série"},
                                      {"9x", "EConvertError"}}) {
        Configurar("Serie", serie, "SCAN");
        EXPECT_THAT(FalhaDe(AssinarNota, nota, ini_, kScan), StartsWith(erro));
    }
    // SCAN ended before layouts 3.10 and 4.00, so the configuration itself is refused, even for a
    // status query.
    for (const auto* manual : {"5.0a", "6.0"}) {
        Configurar("VersaoManual", manual, "SCAN");
        EXPECT_THAT(FalhaDe(StatusDoServico, ini_, kScan),
                    HasSubstr("Erro ao carregar configurações: O Modo SCAN não suporta a versão 3.10 ou 4.00"));
    }
    EXPECT_THAT(autoridade_.Pedidos(), IsEmpty());
}

class Dpec : public OlderManuals {
protected:
    Dpec() { Usar(k50); }

    // A declaration for one invoice. The accent in verProc is there for the signing, which turns
    // "Versão 1" into "Versao 1". A test can pass another key, even a malformed one.
    static std::string Declaracao(std::string_view chave = TNotaDeExemplo{}.Chave()) {
        return Format(R"(<infDPEC Id="DPEC%s">
            <ideDec><cUF>35</cUF><tpAmb>2</tpAmb><verProc>Versão 1</verProc><CNPJ>%s</CNPJ><IE>110042490114</IE></ideDec>
            <resNFe><chNFe>%s</chNFe><CNPJ/><UF>EX</UF><vNF>10.00</vNF><vICMS>1.80</vICMS><vST>0</vST></resNFe>
            </infDPEC>)",
                      kCnpjEmitente, kCnpjEmitente, chave);
    }
};

TEST_F(Dpec, IsDeclaredFoundAndPrintedAndItsInvoiceSentLater) {
    int numero = 0;
    for (const auto& manual : {k30, k50}) {
        Usar(manual);
        // The invoice is signed first, since the declaration has to quote its key, and that key
        // includes emission type 4.
        const auto nota = Chamar(AssinarNota, Converter(4, ++numero), ini_, kNormal);
        const auto assinada = Chamar(AssinarDPEC, Declaracao(ChaveDe(nota)), ini_);
        EXPECT_TRUE(AssinaturaConfere(assinada, "infDPEC"));
        EXPECT_THAT(assinada, HasSubstr("<verProc>Versao 1</verProc>"));

        // An XML declaration in front of the signed document must not disturb the send.
        const auto resposta = Chamar(EnviarDPEC, R"(<?xml version="1.0" encoding="UTF-8"?>)" + assinada, ini_);
        ASSERT_EQ(Valor(resposta, "cStat"), "124") << resposta;
        EXPECT_EQ(Destino(), "AN NfeRecepcao");
        const auto registro = Valor(resposta, "nRegDPEC");
        // The two kinds of query mirror each other: kind 1 goes from the key to the registration
        // number, kind 2 from the number back to the key.
        EXPECT_EQ(Valor(Chamar(ConsultarDPEC, 1, ChaveDe(nota), ini_), "nRegDPEC"), registro);
        EXPECT_EQ(Valor(Chamar(ConsultarDPEC, 2, registro, ini_), "chNFe"), ChaveDe(nota));

        Chamar(ExportarDanfeDPEC, nota, registro, "02/03/2026 10:20:00", "", 1, ini_, "dpec.pdf");
        EXPECT_THAT(TextoDoPdf("dpec.pdf"),
                    AllOf(HasSubstr(registro), HasSubstr("02/03/2026 10:20:00"), HasSubstr("DPEC regularmente")));
        // The declaration does not replace the invoice, which is then authorised through the
        // normal service.
        Autorizar(nota);
    }
    // Two manuals with one send and two queries each give 2, 2 and 4 files. The last mask,
    // *-sit-dpec.xml, also matches the ped-sit-dpec requests, so it finds 4 + 4 = 8.
    for (const auto& [tipo, vezes] : {std::pair{"envdpec", 2}, {"retdpec", 2}, {"ped-sit-dpec", 4}, {"sit-dpec", 8}}) {
        EXPECT_THAT(ListarDiretorio("Log", Format("*-%s.xml", tipo)), SizeIs(vezes)) << tipo;
    }
}

TEST_F(Dpec, ReachesThePrinterTheViewerAndTheEditor) {
    const TAreaDeTrabalho area;
    // Fake programs take the place of the real ones and record their arguments and the file they
    // were given.
    for (const auto* programa : {"lp", "xdg-open"}) area.Instalar(programa);
    // Unsigned, which is enough for the print, view and edit calls.
    const auto nota = Converter(4);
    // Section [DPEC] has a logo of its own, so this one is never opened.
    Configurar("LogotipoEmitente", "falta.png", "DANFE");

    Chamar(ImprimirDanfeDPEC, nota, "891260000000001", kQuando, "", ini_, "Expedição");
    EXPECT_THAT(area.Argumentos("lp"), HasSubstr("Expedição"));
    EXPECT_THAT(TextoDoPdf(area.Recebido("lp")), HasSubstr("891260000000001"));
    Chamar(VisualizarDanfeDPEC, nota, "891260000000002", kQuando, "", ini_);
    EXPECT_THAT(TextoDoPdf(area.Recebido("xdg-open")), HasSubstr("891260000000002"));
    // Editing opens the template itself in the viewer program, not a PDF made from it.
    Chamar(EditarModeloDanfeDPEC, nota, "1", kQuando, "Templates/vm50/Danfe/paisagem.rtm", ini_);
    EXPECT_THAT(area.Argumentos("xdg-open"), EndsWith("vm50/Danfe/paisagem.rtm\n"));

    // Registration number, date and output file are each required; leaving one out is an error
    // instead of a DANFE with a gap.
    EXPECT_EQ(FalhaDe(ImprimirDanfeDPEC, nota, "", kQuando, "", ini_, ""),
              "EkzrCheckParams, Número de Protocolo do DPEC não foi informado");
    EXPECT_EQ(FalhaDe(VisualizarDanfeDPEC, nota, "1", "", "", ini_),
              "EkzrCheckParams, Data Hora do DPEC não foi informado");
    EXPECT_THAT(FalhaDe(ExportarDanfeDPEC, nota, "1", kQuando, "", 1, ini_, ""), HasSubstr("não foi informado"));
}

TEST_F(Dpec, BadInputSendsNothing) {
    // Switched on whether or not the official schemas are at hand, because the key below must be
    // caught by validation.
    Configurar("ValidarEsquema", "1", "DPEC");
    EXPECT_EQ(FalhaDe(AssinarDPEC, "<infDPEC/>", ini_), "EkzrSignatureException, Campo Id não encontrado para o DPEC");
    // Signing accepts the short key; the send validates against the schema and stops there, naming
    // the field at fault.
    EXPECT_THAT(FalhaDe(EnviarDPEC, Chamar(AssinarDPEC, Declaracao("123"), ini_), ini_),
                AllOf(HasSubstr("envDPEC_v1.01.xsd"), HasSubstr("chNFe")));
    EXPECT_THAT(FalhaDe(ConsultarDPEC, 1, std::string(43, '1'), ini_), EndsWith("deve possuir 44 dígitos."));
    EXPECT_THAT(FalhaDe(ConsultarDPEC, 2, "1", ini_), EndsWith("deve possuir 15 dígitos."));
    // Fourteen digits and an accented letter make 15 characters, so the complaint is about the
    // accent and not the length.
    EXPECT_THAT(FalhaDe(ConsultarDPEC, 2, "12345678901234é", ini_), HasSubstr("não pode conter acentos"));
    // The nearest values on either side of the valid kinds 1 and 2.
    for (const int tipo : {0, 3}) {
        EXPECT_EQ(FalhaDe(ConsultarDPEC, tipo, "1", ini_),
                  "EkzrNFeCheckParams, Tipos de Consulta do DPEC (1-Chave da NF-e / 2-Registro do DPEC)");
    }
    // As an EPEC would be: nothing empty, oversized or unsigned goes to the authority.
    const auto assinada = Chamar(AssinarDPEC, Declaracao(), ini_);
    // The blanks alone exceed 500 000 characters, so the second text is refused for its size
    // although the declaration in it is properly signed.
    const std::pair<std::string, const char*> envios[] = {
        {"", "EkzrNFeCheckParams, O DPEC informado está vazio."},
        {assinada + std::string(500'001, ' '), "EkzrNFeMaxSizeException, O DPEC possui "},
        {Declaracao(), "EkzrSignatureException, O DPEC não possui assinatura"},
    };
    for (const auto& [envio, erro] : envios) EXPECT_THAT(FalhaDe(EnviarDPEC, envio, ini_), StartsWith(erro));

    // These manuals have no DPEC templates, so signing, sending and querying all fail in the same
    // way.
    for (const auto* manual : {"5.0a", "6.0"}) {
        Configurar("VersaoManual", manual, "DPEC");
        for (const auto& erro : {FalhaDe(AssinarDPEC, Declaracao(), ini_), FalhaDe(EnviarDPEC, "<envDPEC/>", ini_),
                                 FalhaDe(ConsultarDPEC, 2, "123456789012345", ini_)}) {
            EXPECT_THAT(erro, StartsWith("EkzrTemplateNotFoundException, "));
        }
    }
    EXPECT_THAT(autoridade_.Pedidos(), IsEmpty());
    // The request log must stay empty too, as an entry there would suggest that something had been
    // sent.
    EXPECT_THAT(ListarDiretorio("Log", "*dpec.xml"), IsEmpty());
}

TEST_F(Dpec, TheCauseOfAFailedSendGoesToTheErrorLog) {
    autoridade_.Falhar(TFalha::FalhaSoap);
    EXPECT_EQ(FalhaDe(EnviarDPEC, Chamar(AssinarDPEC, Declaracao(), ini_), ini_),
              "EkzrSoapException, Erro ao enviar DPEC");
    // The host is told no more than that the send failed, so the text of the SOAP fault must be
    // kept in the error log.
    EXPECT_THAT(LerArquivo("LogErro/nfe_exception.log"), HasSubstr(kTextoDaFalhaSoap));
    // The request is logged even though the send failed.
    EXPECT_THAT(ListarDiretorio("Log", "*-envdpec.xml"), Not(IsEmpty()));
}

}  // namespace
}  // namespace kzr::testes
