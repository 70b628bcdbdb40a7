/*
 * Runs whole invoices through the converter in its KD5, TXT, JSON and block modes and compares the
 * XML, or the text of the error, with what is expected. Most tests go through the fixture's
 * `Converter`, which builds a new converter for each call, so no state passes from one conversion
 * to the next. Refusals are tables of an input and a fragment of its error, run by `Recusam`. The
 * block tests start from one example invoice and change a piece of it for each case.
 */
#include "datasets/conversion.h"

#include "datasets/converters/txt.h"
#include "foundation/access_key.h"

namespace kzr::testes {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class Converters : public TConversao {
protected:
    // Each case is a text and a fragment its error must contain. `ErroDe` gives an empty string
    // when nothing is thrown, so an input that converts without error fails here too. The input is
    // printed with a failure, since the cases share one line of code.
    static void Recusam(TModalidade modalidade, std::initializer_list<std::pair<std::string, std::string_view>> casos) {
        for (const auto& caso : casos) {
            EXPECT_THAT(ErroDe([&] { Converter(caso.first, modalidade); }), HasSubstr(caso.second)) << caso.first;
        }
    }
};

TEST_F(Converters, RefuseAnUnknownLayoutAndAMissingDictionary) {
    EXPECT_EQ(ErroDe([] { Converter("x", TModalidade{4}); }),
              "EkzrNFEConvertDateException, Layout de Conversão Inválido.");
    // Builds the converter directly because the fixture's `Converter` fixes the folder to that of
    // the templates. The error must give the full path, with `Outra` resolved against the
    // sandbox's folder.
    EXPECT_EQ(ErroDe([] { TkzrNFeConverter{"Outra"}.Converter("x", "", mdKD5, pl_010e, false); }),
              "EkzrTemplateNotFoundException, Arquivo de template do conversor não encontrado: " + casa_.Caminho() +
                  "Outra/Conversor/NFeDataSets.xml");
}

TEST_F(Converters, Kd5GivesOneLineForEachInvoiceSaved) {
    // Mixes the line ends CR, CRLF and LF, and writes field names and commands in another case and
    // with spaces around them. The tab inside the name is dropped, which gives `Ana`, and the
    // empty `xNome_E04=` after it must not erase that value. Of the three invoices opened, number
    // 8 is cancelled, so two lines come out.
    const auto texto = "ignorada\rxNome_E04=antes\r\n" + Abertura() + "XNOME_e04= A\tna \nxNome_E04=\n\n salvar \n" +
                       Abertura() + "nNF_B08=8\nCANCELAR\n" + Abertura() + "nNF_B08=9\nSALVAR=\n";
    // The same text from a file, after a UTF-8 byte order mark. `Converter` takes a file name in
    // place of the text, and the mark must leave no trace in the result.
    SalvarArquivo("\xEF\xBB\xBF" + texto, "lote.kd5");
    const auto xml = Converter("lote.kd5");
    EXPECT_EQ(xml, Converter(texto));
    EXPECT_THAT(xml, EndsWith("</infNFe>\r\n"));
    EXPECT_THAT(Linhas(xml),
                ElementsAre(HasSubstr("<xNome>Ana</xNome>"), AllOf(HasSubstr("<nNF>9</nNF>"), Not(HasSubstr("Ana")))));
}

TEST_F(Converters, Kd5SaysWhatIsWrongAndWhere) {
    Recusam(
        mdKD5,
        {
            {"", "EkzrNFeDataSetException, Conteúdo a ser convertido é inválido."},
            {"arquivo-que-nao-existe.kd5", "Conteúdo a ser convertido é inválido."},
            {"PK\x03\x04z", "EkzrNFeConvKD5, Não foi possível converter a Linha: [0] PK??z\r"},
            {"INCLUIR\nnada_B99=1",
             "EkzrNFeConvKD5, Não foi possível converter a Linha: [1] nada_B99=1\rErro: Campo nada_B99 não encontrado"},
            {"INCLUIR\n\nSALVA", "Linha: [2] SALVA\r"},
            {Abertura() + "SALVAR\nSALVAR", "Linha: [11] SALVAR\rErro: Não há NFe aberta."},
            {Abertura(), "EkzrNFeDataSetException, NFe não foi Salva."},
            {Abertura() + Abertura() + "SALVAR", "EkzrNFeDataSetException, NFe não foi Salva."},
            {"INCLUIR\nINCLUIRPARTE=nref ", "EkzrDataSetException, Parte NREF  não encontrada."},
            {Abertura() + "INCLUIRITEM\nSALVARITEM",
             "O Campo [nItem_H02] referente a [Número do item] deve ser preenchido."},
            {Abertura() + "cUF_B02=SP\nSALVAR", "Falha ao montar chave da NFe"},
        });
}

constexpr std::string_view kTxt =
    "A|4.00||\nB|35|123|Venda|55|1|7|2026-03-02T10:15:00-03:00||1|1|3550308|1|1||2|1|0|2|1|0|v1|||\nC02|11222333000181\n";

TEST_F(Converters, TxtKeepsEveryOccurrence) {
    // The order of the records is not that of the XML: I50 comes before I18 here but `detExport`
    // follows `DI`, and the change in YA is read first but written after the payments. A child
    // record joins the latest parent, so I52 goes to the first I50 and YA04 to the second payment.
    // Record names match in either case.
    const auto xml = Converter(
        Concatenar(
            "nota fiscal|2|\n", kTxt,
            Substituir(
                "BA02|1|;BA19|2|;ba19|3|;C|A & B|;H|1|;I50||;I52|4|||;I50|5|;I18|6|;I25|7|;I25|8|;H|2|Nota|;I05A|AA0001|;W|;"
                "X26|1|;X33|a|;X33|b|;X26|2|;Y07|001|;Y07|002|;YA|0.50|;YA01||01|1.00|;YA01||03|2.00|;YA04|2|;",
                ";", "\n"),
            kTxt),
        mdTXT);
    const auto notas = Linhas(xml);
    ASSERT_EQ(notas.size(), 2);
    for (
        const auto* trecho : {
            "<NFref><refNFe>1</refNFe></NFref><NFref><refCTe>2</refCTe></NFref><NFref><refCTe>3</refCTe></NFref>",
            "<xNome>A &amp; B</xNome>",
            "<DI><nDI>6</nDI><adi><nAdicao>7</nAdicao></adi><adi><nAdicao>8</nAdicao></adi></DI>"
            "<detExport><exportInd><nRE>4</nRE></exportInd></detExport><detExport><nDraw>5</nDraw></detExport></prod>",
            "<NVE>AA0001</NVE><cEANTrib></cEANTrib></prod><imposto></imposto><infAdProd>Nota</infAdProd></det>",
            "<vol><qVol>1</qVol><lacres><nLacre>a</nLacre></lacres><lacres><nLacre>b</nLacre></lacres></vol><vol><qVol>2</qVol></vol>",
            "<cobr><dup><nDup>001</nDup></dup><dup><nDup>002</nDup></dup></cobr>",
            "<pag><detPag><tPag>01</tPag><vPag>1.00</vPag></detPag><detPag><tPag>03</tPag><vPag>2.00</vPag>"
            "<card><tpIntegra>2</tpIntegra></card></detPag><vTroco>0.50</vTroco></pag>",
        }) {
        EXPECT_THAT(notas[0], HasSubstr(trecho));
    }
    // The second invoice has the opening records alone. The search also covers `<detPag` and
    // `<detExport`, so nothing repeated in the first invoice may carry over.
    EXPECT_THAT(notas[1], Not(HasSubstr("<det")));
}

TEST_F(Converters, TxtReadsBothFormsOfRecordBAndPassesOverWhatIsNotConfigured) {
    TkzrNFeDataSets dataSets(pl_010e, Dicionario(pl_010e));
    TkzrNFeRecToDs conversor(dataSets);
    // The record's name is position 1, so in `X|9|sobra|` the 9 is at position 2 and `sobra` at 3,
    // where X has no field. That value is noted in `ErrorList` and the conversion goes on, which
    // is why this test uses the class that holds the list.
    EXPECT_THAT(conversor.Converter(Concatenar(kTxt, "X|9|sobra|")),
                HasSubstr("<indPres>2</indPres><indIntermed>1</indIntermed><procEmi>0</procEmi><verProc>v1</verProc>"));
    EXPECT_THAT(conversor.ErrorList, ElementsAre(EndsWith("para o Grupo X na posição 3")));
    // Without the `1` for `indIntermed`, record B is one field shorter. The fields after it must
    // move with it, or `procEmi` would receive the version text.
    EXPECT_THAT(Converter(Substituir(kTxt, "|2|1|0|v1|", "|2|0|v1|"), mdTXT),
                HasSubstr("<indPres>2</indPres><procEmi>0</procEmi><verProc>v1</verProc>"));
}

TEST_F(Converters, TxtSaysWhatIsWrongAndWhere) {
    Recusam(
        mdTXT,
        {
            {"NOTAFISCAL|1|", "Conteúdo a ser convertido é inválido."},
            {"\x89PNG\x01!", "Linha: [0] \x89PNG?!\r"},
            {"H|1|", "Linha: [0] H|1|\rErro: A nota deve começar com o registro A."},
            {Concatenar(kTxt, "E02|112223330001810|"),
             "EkzrNFeCheckTXT, Não foi possível converter a Linha: [3] E02|112223330001810|\rErro: O Campo [CNPJ_E02]"},
            {Concatenar(kTxt, "H|1|\nW|\nN02|0|"), "Linha: [5] N02|0|\r"},
        });
}

TEST_F(Converters, JsonKeepsDigitsAndCannotSmuggleCommands) {
    const auto nota = LerArquivo(NoRepositorio("examples/nota.json"));
    // The raw string puts the JSON escape for a line break around `SALVAR`. It must come out as a
    // space on each side, leaving one product name and two invoices. The price must keep its last
    // zero, which a trip through a floating-point number would lose.
    const auto xml =
        Converter(Concatenar("[", nota, ",", Substituir(nota, "Martelo de", R"(Martelo\nSALVAR\nde)"), "]"), mdJSON);
    EXPECT_THAT(Linhas(xml),
                ElementsAre(HasSubstr("<vUnCom>36.50</vUnCom>"), HasSubstr("<xProd>Martelo SALVAR de unha")));
    // A name must match as a whole, so `a_1` followed by a line break and more text is refused.
    // The long run of brackets must stop at the first list inside a list, before its missing ends
    // matter.
    Recusam(mdJSON,
            {
                {"{\n\"cUF_B02\": 35,", "JSON inválido: [json.exception.parse_error.101] parse error at line 2"},
                {R"({"SALVAR": "1"})", "\"SALVAR\" não é nome de campo."},
                {R"({"a_1\nSALVAR": "1"})", "não é nome de campo nem de grupo."},
                {R"({"itens": [1]})", "esperava-se um objeto"},
                {R"({"DUP": {}})", "\"DUP\" deve ser um valor ou uma lista de objetos."},
                {R"({"indTot_I17b": true})", "não aceita true nem false."},
                {R"({"nada_B99": 1})", "Campo nada_B99 não encontrado"},
                {std::string(100000, '['), "uma lista só pode conter objetos."},
            });
}

class Blocks : public Converters {
protected:
    // The piece replaced has to be in the example word for word, or the case would run on the
    // unchanged invoice.
    std::string Com(std::string_view de, std::string_view para) const { return Substituir(nota_, de, para); }

    const std::string nota_ = LerArquivo(NoRepositorio("examples/nota-blocos.txt"));
};

TEST_F(Blocks, EachInvoiceGetsItsOwnKey) {
    // The second invoice differs in the issuer's CNPJ and in `tpEmis`, from 1 to 6. Both are part
    // of the key, while number and code stay the same, so a key kept from the first invoice would
    // show.
    const auto outra = Substituir(Com("11222333000181", "11444777000161"), "|3550308|1|1|", "|3550308|1|6|");
    const auto xml = Converter(nota_ + "\n" + outra, mdBlocos);
    const auto notas = Dividir(xml, "</infNFe>");
    // Two closing tags split the text into three pieces, the last being what follows the second
    // invoice.
    ASSERT_EQ(notas.size(), 3);
    for (const auto& [nota, cnpj, tpEmis] :
         {std::tuple{notas[0], "11222333000181", "1"}, {notas[1], "11444777000161", "6"}}) {
        const auto chave = MontarChaveNFe("2026-03-02", "35", cnpj, "55", "1", "1044", tpEmis, "48213907");
        EXPECT_THAT(nota, StartsWith("<infNFe Id=\"NFe" + chave + "\" versao=\"4.00\" ><ide>"));
        // The key has 44 digits and the last, at index 43, is the check digit that `cDV` repeats.
        EXPECT_EQ(Entre(nota, "<cDV>", "</cDV>"), chave.substr(43));
    }
}

TEST_F(Blocks, ValuesStayValues) {
    // Asterisks and a leading slash are plain text inside a value. A CDATA section is kept only
    // when it is the whole value; with text before it, its marks are escaped like the rest.
    // `%CNPJ` stands for the CNPJ already read, here the issuer's.
    EXPECT_THAT(Converter(Com("Retirada no balcão", "*** A & <B> *****"), mdBlocos),
                HasSubstr("<infCpl>*** A &amp; &lt;B&gt; *****</infCpl>"));
    EXPECT_THAT(Converter(Com("Retirada no balcão", "/infAdic><x"), mdBlocos),
                HasSubstr("<infCpl>/infAdic&gt;&lt;x</infCpl>"));
    EXPECT_THAT(Converter(Com("Retirada no balcão", "<![CDATA[A & B]]>"), mdBlocos),
                HasSubstr("<infCpl><![CDATA[A & B]]></infCpl>"));
    EXPECT_THAT(Converter(Com("Retirada no balcão", "A <![CDATA[&]]>"), mdBlocos),
                HasSubstr("<infCpl>A &lt;![CDATA[&amp;]]&gt;</infCpl>"));
    EXPECT_THAT(Converter(Com("dest||12345678909|", "dest|%CNPJ||"), mdBlocos),
                HasSubstr("<dest><CNPJ>11222333000181</CNPJ>"));
}

TEST_F(Blocks, SayWhatIsWrong) {
    // The field count is that of the bars: `imposto||ICMS|` has 3, and one more makes the 4 of the
    // message.
    Recusam(mdBlocos, {
                          {"\nC|", "EkzrNFeCheckTXT, Não é permitido iniciar Linha sem Caracter válido."},
                          {"D|", "O Arquivo deve ser iniciado com cabecalho - C."},
                          {"C|\nR|", "O Cabecalho deve possuir pelo menos um registro de detalhe - D."},
                          {"ide|", "Não foi possível identificar início de Bloco (C/D/R)."},
                          {nota_.substr(0, nota_.find("R|\ntotal")),
                           "A NF: 1044 não foi finalizada com o registro de Rodape - R"},
                          {Com("/infNFe|", ""), "A NF: 1044 não forma um XML válido: "},
                          {Com("imposto||", "imposto|||"), "imposto|||ICMS|\rPossui 4.\rQuando deveria ter: 3"},
                          {Com("PIS|PISNT|", "PIS|a><b|"), "Linha: [14] PIS|a><b|"},
                          {nota_ + "mais|", "O bloco tem mais linhas que o seu dicionário."},
                      });
    // The second argument is the folder for the log. The error is written there and still reaches
    // the caller.
    const TkzrNFeConverter conversor{"Templates", "erros"};
    EXPECT_THAT(ErroDe([&] { conversor.Converter("D|", "4.00", mdBlocos, pl_010e, false); }), HasSubstr("cabecalho"));
    EXPECT_THAT(LerArquivo("erros/nfe_exception.log"),
                HasSubstr(" - EkzrNFeCheckTXT : O Arquivo deve ser iniciado com cabecalho - C."));
}

}  // namespace
}  // namespace kzr::testes
