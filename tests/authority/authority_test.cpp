/*
 * Sends SOAP requests with the curl program to a simulated tax authority, then checks the status
 * codes, the documents it keeps and the ways it can be made to fail. In the fixture, Curl wraps a
 * message and runs the program, and Chamar adds the checks on the answer and parses it. The other
 * helpers write a message and often pick one status from the answer. The authority remembers what
 * it was sent, so within a test the order of the calls decides the codes expected. One test needs
 * no server and compares the authority's table of services with the WSDLs.
 */
#include <future>

#include <map>
#include <set>

#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/text.h"
#include "support/authority/official_schemas.h"
#include "support/authority/services.h"
#include "support/installation.h"

// The authority judges the library, so here it is judged without it: by curl, xmlsec1 and the official schemas.
namespace kzr::testes {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const std::string kWsdl = "http://www.portalfiscal.inf.br/nfe/wsdl/";

// Where a request goes and how it is wrapped.
struct TDestino {
    // The key in the SP section of the servers' ini file that holds the address.
    std::string Chave;
    // The service and the operation. The whole completes the SOAP action, and the part before the
    // slash completes the namespace.
    std::string Acao;
    // The element directly inside the SOAP body. A name without DadosMsg, as in kDfe, makes Curl
    // put a nfeDadosMsg inside it.
    std::string Entrada = "nfeDadosMsg";
};
const TDestino kStatus{"NfeStatusServico4", "NFeStatusServico4/nfeStatusServicoNF"};
const TDestino kLote{"NfeRecepcao4", "NFeAutorizacao4/nfeAutorizacaoLote"};
const TDestino kNota{"NfeConsulta4", "NFeConsultaProtocolo4/nfeConsultaNF"};
const TDestino kEventos{"nfeRecepcaoEvento4", "NFeRecepcaoEvento4/nfeRecepcaoEvento"};
const TDestino kDfe{"nfeConsultaDFe", "NFeDistribuicaoDFe/nfeDistDFeInteresse", "nfeDistDFeInteresse"};

std::string Status(std::string_view versao = "4.00", std::string_view tpAmb = "2") {
    return MarcarRaiz("consStatServ", versao, Marcar("tpAmb", tpAmb) + "<cUF>35</cUF><xServ>STATUS</xServ>");
}

// With indSinc 1 the answer brings the protocol at once; with 0 it brings a receipt, to be queried
// later.
std::string Lote(const std::string& notas, std::string_view indSinc = "1") {
    return MarcarRaiz("enviNFe", "4.00", "<idLote>1</idLote>" + Marcar("indSinc", indSinc) + notas);
}

std::string Consulta(const std::string& chave, std::string_view versao = "4.00") {
    return MarcarRaiz("consSitNFe", versao, "<tpAmb>2</tpAmb><xServ>CONSULTAR</xServ>" + Marcar("chNFe", chave));
}

class Autoridade : public TInstalacao {
protected:
    Autoridade() { Apresentar(autoridade_.Emitente); }

    // Curl is given no separate key file, so the key must be in the same PEM, and the client's own
    // certificate must come before its chain. Each call replaces the file, so later requests use
    // the newest credential.
    void Apresentar(const TCredencial& c) { SalvarArquivo(c.Certificado + c.Cadeia + c.Chave, "cliente.pem"); }

    // The message travels through the single file pedido.xml, so two calls must not overlap in one
    // test. The limit is in seconds, as text for curl.
    TExecucao Curl(const TDestino& destino, const std::string& mensagem, const std::string& limite = "60") {
        // For kStatus the namespace ends in NFeStatusServico4, without the operation.
        const auto espaco = Concatenar("xmlns=\"", kWsdl, Dividir(destino.Acao, "/")[0], "\"");
        // The header element shares the three-letter prefix of the input: nfeDadosMsg gives
        // nfeCabecMsg, and sceDadosMsg gives sceCabecMsg.
        const auto cabecalho = Marcar(destino.Entrada.substr(0, 3) + "CabecMsg", "<versaoDados/>", espaco);
        const auto dados = Contem(destino.Entrada, "DadosMsg") ? mensagem : Marcar("nfeDadosMsg", mensagem);
        SalvarArquivo(Marcar("s:Envelope",
                             Marcar("s:Header", cabecalho) + Marcar("s:Body", Marcar(destino.Entrada, dados, espaco)),
                             R"(xmlns:s="http://www.w3.org/2003/05/soap-envelope")"),
                      "pedido.xml", {.duravel = false});
        const auto& casa = casa_.Caminho();
        // A proxy set on the machine is bypassed, and -sS hides the progress meter but keeps the
        // error messages that some tests look for. --data-binary sends the file as it is, line
        // breaks included. There is no --fail, so an HTTP error status still ends with code 0.
        return Executar({"curl", "-sS", "--noproxy", "*", "--max-time", limite, "--cacert", casa + "icp-brasil.pem",
                         "--cert", casa + "cliente.pem", "--data-binary", "@" + casa + "pedido.xml", "-H",
                         "Content-Type: application/soap+xml; action=\"" + kWsdl + destino.Acao + "\"",
                         TIniFile::Abrir("nfeServidoresHom.ini").ReadString("SP", destino.Chave)});
    }

    /// The answer's document, which the official schemas must accept.
    TElemento Chamar(const TDestino& destino, const std::string& mensagem) {
        const auto saida = Curl(destino, mensagem).saida;
        // The document is taken from the authority's own record and must also appear in what curl
        // printed. This shows that it arrived whole, and spares unwrapping the envelope.
        const auto retorno = autoridade_.UltimoPedido().Retorno;
        EXPECT_TRUE(!retorno.empty() && Contem(saida, retorno)) << saida;
        const auto raiz = TElemento::Ler(retorno);
        // Without the reference files both sides are empty and the check passes.
        EXPECT_EQ(HaReferencia() ? ErroNoEsquemaOficial(raiz, NaReferencia("schemas")) : "", "") << retorno;
        return raiz;
    }

    std::string Assinar(std::string_view raiz, std::string_view versao, const std::string& conteudo) {
        return TElemento::Ler(MarcarRaiz(raiz, versao, conteudo)).Assinado(autoridade_.Emitente);
    }
    // The default invoice has a fixed number, so two calls give the same access key; tests that
    // need another invoice set Numero.
    std::string Nota(const TNotaDeExemplo& nota = {}) { return nota.Assinada(autoridade_.Emitente); }
    // Reads the status of the invoice, not of the batch. When the batch itself is refused, tests
    // read cStat from Chamar directly.
    std::string Enviar(const std::string& nota) { return Chamar(kLote, Lote(nota))["protNFe/infProt/cStat"]; }

    std::string Inutilizar(const std::string& de, const std::string& ate) {
        const auto inf = "<tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF><ano>26</ano>" +
                         Marcar("CNPJ", kCnpjEmitente) + "<mod>55</mod><serie>1</serie>" + Marcar("nNFIni", de) +
                         Marcar("nNFFin", ate) + "<xJust>Numeros saltados por engano</xJust>";
        // The Id repeats the fields of the body at fixed widths: state 35, year 26, the CNPJ,
        // model 55, series 001 and both numbers in nine digits, so 2 becomes 000000002. A change
        // to one of those fields must be made in both places.
        const auto id =
            Concatenar("Id=\"ID3526", kCnpjEmitente, "55001", PreencherZeros(de, 9), PreencherZeros(ate, 9), "\"");
        return Chamar({"NfeInutilizacao4", "NFeInutilizacao4/nfeInutilizacaoNF"},
                      Assinar("inutNFe", "4.00", Marcar("infInut", inf, id)))["infInut/cStat"];
    }

    // Returns the whole answer, since some tests read the status of the event and others the
    // reason for refusing the batch.
    TElemento Cancelar(const TNotaDeExemplo& nota, const std::string& nProt) {
        const auto inf =
            "<cOrgao>35</cOrgao><tpAmb>2</tpAmb>" + Marcar("CNPJ", nota.Cnpj) + Marcar("chNFe", nota.Chave()) +
            "<dhEvento>2026-01-15T11:00:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
            R"(<verEvento>1.00</verEvento><detEvento versao="1.00"><descEvento>Cancelamento</descEvento>)" +
            Marcar("nProt", nProt) + "<xJust>Devolução de A &amp; B</xJust></detEvento>";
        // The Id joins the event type 110111, the key and the sequence in two digits, and must
        // agree with the fields above. The accent and the escaped ampersand in the reason make the
        // signature cover text that is not plain ASCII.
        const auto evento =
            Assinar("evento", "1.00", Marcar("infEvento", inf, "Id=\"ID110111" + nota.Chave() + "01\""));
        return Chamar(kEventos, MarcarRaiz("envEvento", "1.00", "<idLote>1</idLote>" + evento));
    }
};

TEST_F(Autoridade, AnswersTheQueriesOfEveryGeneration) {
    const auto chave = TNotaDeExemplo().Chave();
    const TDestino consulta2{"NfeConsulta2", "NfeConsulta2/nfeConsultaNF2"};
    // The second and third rows each change one thing in the first: environment 1 is answered 252,
    // and layout 3.10 at the address of version 4 is answered 239. The key was never sent in this
    // test, so each query for it is answered 217.
    const std::tuple<TDestino, std::string, std::string> casos[] = {
        {kStatus, Status(), "107"},
        {kStatus, Status("4.00", "1"), "252"},
        {kStatus, Status("3.10"), "239"},
        {{"NfeStatusServico", "NfeStatusServico2/nfeStatusServicoNF2"}, Status("1.07"), "107"},
        {kNota, Consulta(chave), "217"},
        {consulta2, Consulta(chave, "2.01"), "217"},
        {consulta2, Consulta(chave, "1.07"), "217"},
        {{"CadConsulta4", "CadConsultaCadastro4/consultaCadastro"},
         MarcarRaiz("ConsCad", "2.00", "<infCons><xServ>CONS-CAD</xServ><UF>SP</UF><IE>123456</IE></infCons>"),
         "111"},
        {{"GTINConsulta1", "ccgConsGtin/ccgConsGTIN", "ccgConsGTIN"},
         MarcarRaiz("consGTIN", "1.00", "<GTIN>7890000000017</GTIN>"),
         "9490"},
    };
    for (const auto& [destino, mensagem, cStat] : casos) {
        // The status is sought as text because its depth in the answer varies from one service to
        // another.
        EXPECT_THAT(Chamar(destino, mensagem).Xml(), HasSubstr(Marcar("cStat", cStat))) << mensagem;
    }
    EXPECT_EQ(autoridade_.UltimoPedido().Cliente, autoridade_.Emitente.Nome);
}

TEST_F(Autoridade, RefusesStrangersAndWhatTheWsdlDoesNotDescribe) {
    // Differs from the real action only in the case of one letter, Nfe for NFe. Curl is used
    // directly because the answer carries no document for Chamar to check.
    EXPECT_THAT(Curl({kStatus.Chave, "NfeStatusServico4/nfeStatusServicoNF"}, Status()).saida,
                HasSubstr("not recognized"));
    EXPECT_THAT(Curl({kStatus.Chave, kStatus.Acao, "nfeDadosMsgZip"}, Status()).saida,
                HasSubstr("Expected Body/nfeDadosMsg"));

    auto semCadeia = autoridade_.Emitente;
    // Without the chain, the authority is not shown what links this certificate to its root.
    semCadeia.Cadeia.clear();
    // An unknown issuer, a certificate that expired a day ago and one without its chain are each
    // refused in the TLS handshake, so curl reports an alert and not an HTTP answer.
    for (const auto& credencial : {TPki("Estranha").Cliente(),
                                   autoridade_.Pki.Cliente({.Vencimento = std::time(nullptr) - kUmDia}), semCadeia}) {
        Apresentar(credencial);
        EXPECT_THAT(Curl(kStatus, Status()).saida, HasSubstr("alert"));
    }
    // Only the two malformed requests were recorded; the three refused handshakes never became
    // requests.
    EXPECT_EQ(autoridade_.Pedidos().size(), 2u);
}

// The authority's table of layout 4.00 is held against the published WSDLs, so that a slip in it cannot hide the same
// slip in the library.
TEST(WsdlsPublicados, DescribeEachOperationAsTheAuthorityServesIt) {
    KZR_EXIGIR_REFERENCIA();
    // Entrada and Saida may be paths, and the message part of the WSDL names only the outermost
    // element.
    const auto primeiro = [](std::string_view caminho) { return std::string(Dividir(caminho, "/")[0]); };
    const auto atuais = ServicosAtuais();
    std::map<std::string, std::set<std::string>> acoesPorEspaco;
    for (const auto& arquivo : ListarDiretorio(NaReferencia("schemas/wsdl"), "*.wsdl")) {
        const auto wsdl = TElemento::Ler(LerArquivo(arquivo));
        ASSERT_TRUE(wsdl) << arquivo;
        const auto espaco = wsdl.Atributo("targetNamespace");
        // The element of the one part of the message that an operation takes in or gives out, without its prefix.
        const auto elemento = [&](const std::string& operacao, const char* sentido) {
            // Goes from the operation to its message, and from there to the element of its part.
            // An operation or message that is not found gives an empty string, which then fails
            // the comparison at the caller.
            for (const auto& tipo : wsdl.Em("portType").Filhos("operation")) {
                if (tipo.Atributo("name") != operacao) continue;
                const auto mensagem = tipo.Em(sentido).Atributo("message");
                for (const auto& candidata : wsdl.Filhos("message")) {
                    if (Concatenar("tns:", candidata.Atributo("name")) != mensagem) continue;
                    const auto parte = candidata.Em("part").Atributo("element");
                    return std::string(Dividir(parte, ":").back());
                }
            }
            return std::string();
        };
        for (const auto& ligacao : wsdl.Filhos("binding")) {
            for (const auto& operacao : ligacao.Filhos("operation")) {
                // The SOAP extension has the same local name as the WSDL operation that holds it,
                // so its namespace tells which version of SOAP the binding is for. Other bindings
                // are skipped.
                const auto soap = operacao.Em("operation");
                if (soap.Espaco() != "http://schemas.xmlsoap.org/wsdl/soap12/") continue;
                const auto acao = soap.Atributo("soapAction");
                acoesPorEspaco[espaco].insert(acao);
                const auto servico = std::ranges::find(atuais, acao, &TServico::AcaoCompleta);
                // Must stop the test here, as the lines below dereference the iterator.
                ASSERT_TRUE(servico != atuais.end()) << "the authority does not serve " << acao;
                EXPECT_EQ(servico->EspacoDoWsdl(), espaco) << acao;
                const auto nome = operacao.Atributo("name");
                EXPECT_EQ(primeiro(servico->Entrada), elemento(nome, "input")) << acao;
                EXPECT_EQ(primeiro(servico->Saida), elemento(nome, "output")) << acao;
            }
        }
    }
    // Guards against a missing or incomplete directory, with which the loops above would pass
    // after comparing little or nothing.
    EXPECT_EQ(acoesPorEspaco.size(), 7u);
    // The opposite direction: an action that the authority serves must be published too. Services
    // whose namespace has no WSDL in the directory are passed over.
    for (const auto& servico : atuais) {
        if (const auto publicadas = acoesPorEspaco.find(servico.EspacoDoWsdl()); publicadas != acoesPorEspaco.end()) {
            EXPECT_TRUE(publicadas->second.contains(servico.AcaoCompleta())) << servico.Acao;
        }
    }
}

TEST_F(Autoridade, RemembersInvoicesReceiptsAndVoidedRanges) {
    EXPECT_TRUE(AssinaturaConfere(Nota()));
    // The text changes after signing, so the digest no longer matches. The refused invoice is not
    // registered, which is why the same number is authorised next.
    EXPECT_EQ(Enviar(Substituir(Nota(), "Parafuso", "Porca")), "297");
    EXPECT_EQ(Enviar(Nota()), "100");
    EXPECT_EQ(Enviar(Nota()), "204");
    // The same number with another emission type has another key, so the answer is 539 and not the
    // 204 of an exact repeat.
    EXPECT_EQ(Enviar(Nota({.tpEmis = 4})), "539");
    // Number 1 is in use, so voiding 1 to 3 is refused, while 2 to 3 is free. After that, 3 to 4
    // overlaps the voided range, and an invoice numbered 3 is refused.
    EXPECT_EQ(Inutilizar("1", "3"), "241");
    EXPECT_EQ(Inutilizar("2", "3"), "102");
    EXPECT_EQ(Inutilizar("3", "4"), "256");
    EXPECT_EQ(Enviar(Nota({.Numero = 3})), "206");

    // Applies to the next invoice judged: number 4 is denied and number 5, in the same batch, is
    // authorised.
    autoridade_.Decidir(302, "Uso Denegado");
    // Same address as kLote, but with the action and the element for a compressed batch. As
    // indSinc is 0, the protocols are fetched with the receipt.
    const auto recibo = Chamar({kLote.Chave, kLote.Acao + "Zip", "nfeDadosMsgZip"},
                               Empacotar(Lote(Nota({.Numero = 4}) + Nota({.Numero = 5, .Itens = 3}), "0")));
    const auto protocolos =
        Chamar({"NfeRetRecepcao4", "NFeRetAutorizacao4/nfeRetAutorizacaoLote"},
               MarcarRaiz("consReciNFe", "4.00", "<tpAmb>2</tpAmb>" + recibo.Em("infRec/nRec").Xml()));
    EXPECT_EQ(protocolos.Filhos("protNFe").size(), 2u);
    EXPECT_EQ(Chamar(kNota, Consulta(TNotaDeExemplo{4}.Chave()))["cStat"], "302");
    // The denied invoice can be queried, yet it is not among the authorised ones.
    EXPECT_THAT(autoridade_.Autorizadas(), ElementsAre(TNotaDeExemplo{1}.Chave(), TNotaDeExemplo{5}.Chave()));
}

TEST_F(Autoridade, RefusesWhatTheOfficialSchemasDo) {
    KZR_EXIGIR_REFERENCIA();
    // Removing the element also spoils the signature, so 225 instead of 297 shows that the schema
    // is checked first.
    EXPECT_EQ(Chamar(kLote, Lote(Substituir(Nota(), "<NCM>73181500</NCM>", "")))["cStat"], "225");
    EXPECT_THAT(Cancelar({}, "12")["xMotivo"], HasSubstr("nProt"));
    // A CNPJ with letters must pass the schema. This invoice was never sent, and its cancellation
    // is registered all the same.
    EXPECT_EQ(Cancelar({.Cnpj = "12ABC34501DE35"}, "135000000000001")["retEvento/infEvento/cStat"], "135");
}

TEST_F(Autoridade, RegistersEventsAndDistributesTheDocuments) {
    const auto nProt = Chamar(kLote, Lote(Nota()))["protNFe/infProt/nProt"];
    // A wrong protocol leaves nothing registered, so the right one succeeds next; only the repeat
    // is refused as a duplicate with 573.
    EXPECT_EQ(Cancelar({}, "135999999999999")["retEvento/infEvento/cStat"], "222");
    EXPECT_EQ(Cancelar({}, nProt)["retEvento/infEvento/cStat"], "135");
    EXPECT_EQ(Cancelar({}, nProt)["retEvento/infEvento/cStat"], "573");
    EXPECT_EQ(Chamar(kNota, Consulta(TNotaDeExemplo().Chave()))["cStat"], "101");

    // Asks as the recipient, unpacks each document and returns the names of their roots in the
    // order received.
    const auto distribuir = [&](const std::string& consulta) {
        std::vector<std::string> raizes;
        const auto pedido =
            MarcarRaiz("distDFeInt", "1.01", "<tpAmb>2</tpAmb>" + Marcar("CNPJ", kCnpjDestinatario) + consulta);
        for (const auto& docZip : Chamar(kDfe, pedido).Em("loteDistDFeInt").Filhos()) {
            const auto documento = TElemento::Ler(Desempacotar(docZip.Texto()));
            EXPECT_EQ(HaReferencia() ? ErroNoEsquemaOficial(documento, NaReferencia("schemas")) : "", "");
            raizes.push_back(documento.Nome());
        }
        return raizes;
    };
    // The authorisation and the cancellation each left a summary and a full document, numbered 1
    // to 4. Asking for what follows 4 therefore finds nothing, and number 3 is the summary of the
    // event.
    EXPECT_THAT(distribuir("<distNSU><ultNSU>000000000000000</ultNSU></distNSU>"),
                ElementsAre("resNFe", "nfeProc", "resEvento", "procEventoNFe"));
    EXPECT_THAT(distribuir("<distNSU><ultNSU>000000000000004</ultNSU></distNSU>"), IsEmpty());
    EXPECT_THAT(distribuir("<consNSU><NSU>000000000000003</NSU></consNSU>"), ElementsAre("resEvento"));
    EXPECT_THAT(distribuir(Marcar("consChNFe", Marcar("chNFe", TNotaDeExemplo().Chave()))), ElementsAre("nfeProc"));
}

TEST_F(Autoridade, AuthorisesAndCancelsARealInvoiceOfLayout200) {
    KZR_EXIGIR_REFERENCIA();
    const auto real = TElemento::Ler(LerBytes(NaReferencia("invoices/2.00-signed.xml")));
    // The file may hold the bare invoice or one wrapped together with its protocol.
    const auto nota = real.Nome() == "NFe" ? real : real.Em("NFe");
    EXPECT_TRUE(nota.AssinaturaConfere());

    // Moving the invoice to the test environment invalidates its signature, so only infNFe is
    // kept, inside a new NFe that the test issuer signs.
    const auto inf = Substituir(nota.Em("infNFe").Xml(), "<tpAmb>1<", "<tpAmb>2<");
    const auto deHomologacao = TElemento::Ler(Marcar("NFe", inf, Concatenar("xmlns=\"", kEspacoNFe, "\"")));
    const auto recibo =
        Chamar({"NfeRecepcao2", "NfeRecepcao2/nfeRecepcaoLote2"},
               MarcarRaiz("enviNFe", "2.00", "<idLote>1</idLote>" + deHomologacao.Assinado(autoridade_.Emitente)));
    ASSERT_EQ(recibo["cStat"], "103") << recibo.Xml();
    // In this layout the batch gives only a receipt, whose fields are copied into the query that
    // brings the protocol.
    const auto protocolo = Chamar({"NfeRetRecepcao2", "NfeRetRecepcao2/nfeRetRecepcao2"},
                                  MarcarRaiz("consReciNFe", "2.00", Repetir(recibo, {"tpAmb", "infRec/nRec"})))
                               .Em("protNFe/infProt");
    ASSERT_EQ(protocolo["cStat"], "100") << protocolo.Xml();

    const auto pedido = "<tpAmb>2</tpAmb><xServ>CANCELAR</xServ>" + Repetir(protocolo, {"chNFe", "nProt"}) +
                        "<xJust>Venda desfeita pelo cliente</xJust>";
    // Layout 2.00 cancels with a message of its own instead of an event. The query that follows
    // shows that it took effect.
    Chamar({"NfeCancelamento2", "NfeCancelamento2/nfeCancelamentoNF2"},
           Assinar("cancNFe", "2.00", Marcar("infCanc", pedido, "Id=\"ID" + protocolo["chNFe"] + "\"")));
    EXPECT_EQ(Chamar({"NfeConsulta2", "NfeConsulta2/nfeConsultaNF2"}, Consulta(protocolo["chNFe"], "2.01"))["cStat"],
              "101");
}

TEST_F(Autoridade, RegistersAndFindsADpec) {
    // The registration and the query share this element, so the second looks for exactly the key
    // that the first registered.
    const auto chNFe = Marcar("chNFe", TNotaDeExemplo{.tpEmis = 4}.Chave());
    const auto inf = Marcar("ideDec", "<cUF>35</cUF><tpAmb>2</tpAmb><verProc>1</verProc>" +
                                          Marcar("CNPJ", kCnpjEmitente) + "<IE>111222333444</IE>") +
                     Marcar("resNFe", chNFe + Marcar("CNPJ", kCnpjDestinatario) +
                                          "<UF>SP</UF><vNF>10.00</vNF><vICMS>1.80</vICMS><vST>0</vST>");
    const auto dpec = Assinar("envDPEC", "1.01", Marcar("infDPEC", inf, Concatenar("Id=\"DPEC", kCnpjEmitente, "\"")));
    EXPECT_EQ(Chamar({"NfeRecepcao", "SCERecepcaoRFB/sceRecepcaoDPEC", "sceDadosMsg"}, dpec)["infDPECReg/cStat"],
              "124");
    EXPECT_EQ(Chamar({"NfeConsulta", "SCEConsultaRFB/sceConsultaDPEC", "sceDadosMsg"},
                     MarcarRaiz("consDPEC", "1.01", "<tpAmb>2</tpAmb><verAplic>1</verAplic>" + chNFe))["cStat"],
              "125");
}

TEST_F(Autoridade, FailsAsItIsTold) {
    // Curl's exit codes for a partial transfer, for a time limit reached and for a connection
    // closed without an answer.
    constexpr int kCurlCortada = 18, kCurlTempoEsgotado = 28, kCurlSemResposta = 52;
    struct TCaso {
        TFalha Falha;
        int Codigo;
        // Whether the invoice is authorised although the client gets no proper answer, as happens
        // when the connection drops after the processing.
        bool Autoriza;
    };
    int numero = 0;
    for (const auto& [falha, codigo, autoriza] : {TCaso{TFalha::DesligarAntes, kCurlSemResposta, false},
                                                  {TFalha::DesligarDepois, kCurlSemResposta, true},
                                                  {TFalha::CortarResposta, kCurlCortada, true},
                                                  {TFalha::FalhaSoap, 0, false}}) {
        const auto antes = autoridade_.Autorizadas().size();
        autoridade_.Falhar(falha);
        // A new number each time, so that no invoice is refused as a duplicate of an earlier one.
        const auto execucao = Curl(kLote, Lote(Nota({++numero})));
        EXPECT_EQ(execucao.codigo, codigo) << execucao.saida;
        // The flag adds 0 or 1 to the earlier count.
        EXPECT_EQ(autoridade_.Autorizadas().size(), antes + autoriza) << numero;
    }

    autoridade_.Falhar(TFalha::TravarDepois);
    // This call blocks until its connection is closed, so it runs in a thread of its own.
    auto travada = std::async(std::launch::async, [&] { return Curl(kStatus, Status()); });
    // One request per case has been recorded so far, so the count leaves 4 once the stuck one
    // arrives. Closing connections earlier could miss it. The wait doubles as a 5 ms pause, and
    // ends the loop should curl finish by itself.
    while (std::ssize(autoridade_.Pedidos()) == numero &&
           travada.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        continue;
    autoridade_.FecharConexoes();
    EXPECT_EQ(travada.get().codigo, kCurlSemResposta);

    for (const auto falha : {TFalha::TravarAntes, TFalha::RespostaSemFim}) {
        autoridade_.Falhar(falha);
        // The short limit keeps each of these cases from waiting out the default of 60 seconds.
        EXPECT_EQ(Curl(kStatus, Status(), "0.2").codigo, kCurlTempoEsgotado);
    }
}

}  // namespace
}  // namespace kzr::testes
