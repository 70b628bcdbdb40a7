/*
 * Checks the XML schemas used for the service commands. Exemplos builds good requests for the
 * commands; Erro picks the schema for a command and returns its complaint, empty when the request
 * is accepted. One test spoils the good requests in a few known ways. The other changes one leaf
 * element at a time and asks that the result be accepted or refused just as the official schemas
 * in the reference folder do.
 */
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "support/authority/official_schemas.h"
#include "support/authority/sample_invoice.h"
#include "support/sandbox.h"

namespace kzr::testes {
namespace {

// Comando is the key by which Erro finds the schema, and may occur more than once, as
// DISTRIBUICAODFE does.
struct TExemplo {
    std::string Comando;
    std::string Xml;
};

/// Elements from lines of "name=text".
std::string Campos(std::initializer_list<std::string> campos) {
    std::string xml;
    // Cuts at the first "=", so the text may hold more of them, as the hash does at its end. The
    // text goes in as markup, which lets one element nest in another but means that an ampersand
    // must already be written as an entity.
    for (const auto& campo : campos) xml += Marcar(campo.substr(0, campo.find('=')), campo.substr(campo.find('=') + 1));
    return xml;
}

/// A good request for each command, with every optional element.
std::vector<TExemplo> Exemplos(const std::string& cnpj) {
    const auto credencial = TPki().Cliente();
    const auto chave = TNotaDeExemplo{.Cnpj = cnpj}.Chave();
    // These values begin with "=" so that a field name can be put in front: "dhEvento" + quando
    // reads dhEvento=2026-01-15T10:30:00-03:00.
    const std::string quando = "=2026-01-15T10:30:00-03:00", hash = "=2jmj7l5rSw0yVb/vlWAYkK/YBwk=";
    const std::string protocolo = "=135260000000001", xJust = "xJust=Devolução pedida por A &amp; B";
    // Signing comes last, once the content is complete, because the signature is computed over it.
    const auto assinar = [&](std::string_view raiz, std::string_view versao, const std::string& conteudo) {
        return TElemento::Ler(MarcarRaiz(raiz, versao, conteudo)).Assinado(credencial);
    };
    // Wraps the detail of one event in three layers: infEvento with its Id, the signed evento, and
    // the batch envEvento, which stays outside the signature. The Id repeats values from inside:
    // "ID", the event code, the key and the sequence 1 as 01, which makes 2 + 6 + 44 + 2 = 54
    // characters.
    const auto evento = [&](const std::string& codigo, const std::string& descricao, const std::string& detalhe) {
        const auto inf = Campos({"cOrgao=35", "tpAmb=2", "CNPJ=" + cnpj, "chNFe=" + chave, "dhEvento" + quando,
                                 "tpEvento=" + codigo, "nSeqEvento=1", "verEvento=1.00"}) +
                         Marcar("detEvento", Marcar("descEvento", descricao) + detalhe, R"(versao="1.00")");
        return MarcarRaiz("envEvento", "1.00",
                          "<idLote>1</idLote>" +
                              assinar("evento", "1.00", Marcar("infEvento", inf, "Id=\"ID" + codigo + chave + "01\"")));
    };
    // DISTRIBUICAODFE comes twice, once asking by key with a CNPJ and once by sequence number with
    // a CPF. The Id of INUTILIZACAO strings its own fields together: state 35, year 26, the CNPJ,
    // model 55, series 001, then 000000002 and 000000003 for the first and last number, so a
    // change to one of these fields has to be made in the Id too. Both tests walk this list, so a
    // command without an entry here is not covered by them.
    return {
        {"STATUS", MarcarRaiz("consStatServ", "4.00", Campos({"tpAmb=2", "cUF=35", "xServ=STATUS"}))},
        {"CONSULTANF", MarcarRaiz("consSitNFe", "4.00", Campos({"tpAmb=2", "xServ=CONSULTAR", "chNFe=" + chave}))},
        {"CONSULTARECIBO", MarcarRaiz("consReciNFe", "4.00", Campos({"tpAmb=2", "nRec" + protocolo}))},
        {"CONSULTACADASTRO",
         MarcarRaiz("ConsCad", "2.00", Marcar("infCons", Campos({"xServ=CONS-CAD", "UF=SP", "CNPJ=" + cnpj})))},
        {"CONSULTAGTIN", MarcarRaiz("consGTIN", "1.00", Campos({"GTIN=7890000000017"}))},
        {"DISTRIBUICAODFE",
         MarcarRaiz("distDFeInt", "1.01",
                    Campos({"tpAmb=2", "cUFAutor=35", "CNPJ=" + cnpj, "consChNFe=" + Marcar("chNFe", chave)}))},
        {"DISTRIBUICAODFE",
         MarcarRaiz("distDFeInt", "1.01",
                    Campos({"tpAmb=2", "CPF=12345678909", "distNSU=" + Marcar("ultNSU", "000000000000000")}))},
        {"INUTILIZACAO", assinar("inutNFe", "4.00",
                                 Marcar("infInut",
                                        Campos({"tpAmb=2", "xServ=INUTILIZAR", "cUF=35", "ano=26", "CNPJ=" + cnpj,
                                                "mod=55", "serie=1", "nNFIni=2", "nNFFin=3", xJust}),
                                        "Id=\"ID3526" + cnpj + "55001000000002000000003\""))},
        {"ENVIOCCE",
         evento(
             "110110", "Carta de Correcao",
             Campos(
                 {"xCorrecao=O endereço é Rua das Acácias, 10",
                  "xCondUso=A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de "
                  "dezembro de 1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento "
                  "fiscal, desde que o erro nao esteja relacionado com: I - as variaveis que determinam o valor do "
                  "imposto tais como: base de calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da "
                  "prestacao; II - a correcao de dados cadastrais que implique mudanca do remetente ou do destinatario; "
                  "III - a data de emissao ou de saida."}))},
        {"ENVIOCANCEVENTO", evento("110111", "Cancelamento", Campos({"nProt" + protocolo, xJust}))},
        {"ENVIOMANDEST", evento("210220", "Desconhecimento da Operacao", Campos({xJust}))},
        {"ENVIOCOMPROVANTEENTREGA", evento("110130", "Comprovante de Entrega da NF-e",
                                           Campos({"cOrgaoAutor=35", "tpAutor=1", "verAplic=1.0", "dhEntrega" + quando,
                                                   "nDoc=123", "xNome=João", "latGPS=-23.550520", "longGPS=-46.633308",
                                                   "hashComprovante" + hash, "dhHashComprovante" + quando}))},
        {"CANCELACOMPROVANTEENTREGA",
         evento("110131", "Cancelamento Comprovante de Entrega da NF-e",
                Campos({"cOrgaoAutor=35", "tpAutor=1", "verAplic=1.0", "nProtEvento" + protocolo}))},
        {"ENVIOINSUCESSOENTREGA",
         evento("110192", "Insucesso na Entrega da NF-e",
                Campos({"cOrgaoAutor=35", "verAplic=1.0", "dhTentativaEntrega" + quando, "nTentativa=2", "tpMotivo=4",
                        "xJustMotivo=A ponte de acesso estava interditada", "latGPS=-23.550520", "longGPS=-46.633308",
                        "hashTentativaEntrega" + hash, "dhHashTentativaEntrega" + quando}))},
        {"CANCELAINSUCESSOENTREGA", evento("110193", "Cancelamento Insucesso na Entrega da NF-e",
                                           Campos({"cOrgaoAutor=35", "verAplic=1.0", "nProtEvento" + protocolo}))},
        {"ENVIOCONCILIACAOFINANCEIRA",
         evento("110750", "ECONF",
                Marcar("verAplic", "1.0") +
                    Marcar("detPag", Campos({"indPag=0", "tPag=03", "xPag=Cartão", "vPag=10.00", "dPag=2026-01-15",
                                             "CNPJPag=" + cnpj, "UFPag=SP", "CNPJIF=" + cnpj, "tBand=01", "cAut=A1",
                                             "CNPJReceb=" + cnpj, "UFReceb=SP"})))},
        {"CANCELACONCILIACAOFINANCEIRA",
         evento("110751", "Cancelamento Conciliação Financeira", Campos({"verAplic=1.0", "nProtEvento" + protocolo}))},
        {"ENVIOATORINTERESSADO",
         evento("110150", "Ator interessado na NF-e",
                Campos({"cOrgaoAutor=35", "tpAutor=1", "verAplic=1.0", "autXML=" + Marcar("CPF", "12345678909"),
                        "tpAutorizacao=1",
                        "xCondUso=O emitente ou destinatário da NF-e, declara que permite o transportador declarado no "
                        "campo CNPJ/CPF deste evento a autorizar os transportadores subcontratados ou redespachados a "
                        "terem acesso ao download da NF-e"}))},
        {"ENVIAPEDIDOPRORROGACAO",
         evento("111500", "Pedido de Prorrogacao",
                Campos({"nProt" + protocolo}) + Marcar("itemPedido", Marcar("qtdeItem", "1.5"), R"(numItem="1")"))},
        {"EPEC",
         evento("110140", "EPEC",
                Campos({"cOrgaoAutor=35", "tpAutor=1", "verAplic=1", "dhEmi" + quando, "tpNF=1", "IE=111222333444",
                        "dest=" + Campos({"UF=SP", "CNPJ=" + cnpj, "IE=555666777888", "vNF=10.00", "vICMS=1.80",
                                          "vST=0"})}))},
    };
}

class Esquemas : public TSandbox {
protected:
    std::string Erro(const std::string& comando, const std::string& xml) const {
        // EPEC has a schema folder of its own and bypasses the mapping; for the others the section
        // ValidarXML gives the file name within vm60.
        const auto arquivo =
            comando == "EPEC" ? "epec/envEPEC_v1.00.xsd" : "vm60/" + mapa_.ReadString("ValidarXML", comando);
        return TElemento::Ler(xml).ErroDeEsquema(CaminhoCompleto("Esquemas/" + arquivo));
    }

    const TIniFile mapa_ = TIniFile::Abrir("Esquemas/vm60/Mapping.txt");
};

std::vector<TElemento> Folhas(const TElemento& elemento) {
    // Nothing inside a signature is offered for change.
    if (elemento.Nome() == "Signature") return {};
    std::vector<TElemento> folhas;
    for (const auto& filho : elemento.Filhos()) std::ranges::move(Folhas(filho), std::back_inserter(folhas));
    // An element without children is its own leaf; a parent yields just the leaves below it, in
    // document order.
    return elemento.Filhos().empty() ? std::vector{elemento} : folhas;
}

TEST_F(Esquemas, TakeGoodRequestsWithAlphanumericKeysAndRefuseMalformedOnes) {
    for (const auto& [comando, xml] : Exemplos("12ABC34501DE35")) {
        EXPECT_EQ(Erro(comando, xml), "") << comando;
        // Rebuilt with both tags so that it can be removed whole. For a request that isn't signed
        // the result does not occur in it, and the swap below changes nothing.
        const auto assinatura = Concatenar("<Signature ", Entre(xml, "<Signature ", "</Signature>"), "</Signature>");
        // Five faults, one at a time: a version such as 14.00, an Id with a digit too many, small
        // letters in the CNPJ, no signature, and an unknown element inside the first one that is
        // closed.
        for (const auto& [de, para] : std::vector<std::pair<std::string, std::string>>{{"versao=\"", "versao=\"1"},
                                                                                       {"Id=\"ID", "Id=\"ID0"},
                                                                                       {"12ABC", "12abc"},
                                                                                       {assinatura, ""},
                                                                                       {"</", "<extra/></"}}) {
            // A request must be refused exactly when it held the text to be swapped. STATUS, say,
            // has no Id, so that swap leaves it as it was and it must still pass.
            EXPECT_EQ(Erro(comando, SubstituirPrimeira(xml, de, para)).empty(), !Contem(xml, de))
                << comando << ": " << de;
        }
    }
}

TEST_F(Esquemas, JudgeEveryFieldAsTheOfficialOnesDo) {
    KZR_EXIGIR_REFERENCIA();
    // The probes include a leading blank, a dash outside Latin-1, decimals with spare zeros, a
    // latitude below -90 and a longitude below -180, a 30th of February, and times without a zone,
    // at 24:00 or with a half-hour offset.
    std::vector<std::string> valores{" x",
                                     "a–b",
                                     "0",
                                     "1",
                                     "2",
                                     "3",
                                     "5",
                                     "20",
                                     "21",
                                     "34",
                                     "53",
                                     "91",
                                     "93",
                                     "100",
                                     "EX",
                                     "SU",
                                     "1.5",
                                     "1.50",
                                     "01.50",
                                     "-91.000000",
                                     "-181.000000",
                                     "2026-02-30",
                                     "2026-02-30T10:00:00-03:00",
                                     "2026-01-15T10:30:00",
                                     "2026-01-15T24:00:00-03:00",
                                     "2026-01-15T10:30:00+05:30"};
    for (const size_t limite : {14, 20, 24, 60, 128, 250, 255, 1000}) {
        // Adds a text of just the limit and one a character longer: for 255, lengths 255 and 256.
        // Being digits, they can meet the patterns of numeric fields as well as those of free
        // text.
        valores.insert(valores.end(), {std::string(limite, '7'), std::string(limite + 1, '7')});
    }
    const auto oficiais = NaReferencia("schemas");
    for (const auto& [comando, xml] : Exemplos(kCnpjEmitente)) {
        // The unaltered request has to pass the official schema first; otherwise the altered ones
        // could be refused for a fault they did not bring, and the comparison would tell little.
        ASSERT_EQ(ErroNoEsquemaOficial(TElemento::Ler(xml), oficiais), "") << comando;
        for (const auto& folha : Folhas(TElemento::Ler(xml))) {
            // The empty string takes the element out and the second entry doubles it, to probe
            // whether it is required and whether it may repeat.
            std::vector<std::string> trocas{"", folha.Xml() + folha.Xml()};
            // One of the official packages takes any text here; there is only one version.
            if (folha.Nome() != "verEvento") {
                for (const auto& valor : valores) trocas.push_back(Marcar(folha.Nome(), valor));
            }
            // The correction letter's package lacks the national environment's code, which the generic one and ours
            // take.
            if (comando == "ENVIOCCE") std::erase(trocas, "<cOrgao>91</cOrgao>");
            for (const auto& troca : trocas) {
                // In a signed request the change no longer agrees with the signature's digest, but
                // a schema looks at form alone and is not troubled by it.
                const auto alterado = SubstituirPrimeira(xml, folha.Xml(), troca);
                // Just acceptance is compared, not the wording of the complaints.
                EXPECT_EQ(Erro(comando, alterado).empty(),
                          ErroNoEsquemaOficial(TElemento::Ler(alterado), oficiais).empty())
                    << comando << ": " << folha.Nome() << " as " << troca;
            }
        }
    }
}

}  // namespace
}  // namespace kzr::testes
