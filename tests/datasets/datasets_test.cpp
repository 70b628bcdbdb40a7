/*
 * Exercises the data sets below the converters directly: what a field stores or refuses, how an
 * invoice is saved after a failure, how detail records follow their master, and how a dictionary
 * is loaded. The fixture opens an invoice before each test, and `Entrar` turns both outcomes of an
 * assignment into one string to compare. Item fields need `IncluirItem` first, and a part inside
 * an item needs its item open.
 */
#include "datasets/conversion.h"

namespace kzr::testes {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

class Datasets : public TConversao {
protected:
    // A field can be set only while its part is open, so the invoice is opened here. The member is
    // built before this body runs.
    Datasets() { dataSets_.Incluir(); }

    /// What a field holds after it was given a value, or the error.
    std::string Entrar(std::string_view campo, std::string_view valor) {
        // The lookup is inside the lambda so that an unknown field gives its error as text too.
        const auto erro = ErroDe([&] { dataSets_.Campo(campo).SetAsString(valor); });
        return erro.empty() ? std::string(dataSets_.Campo(campo).AsString()) : erro;
    }

    TkzrNFeDataSets dataSets_{pl_010e, Dicionario(pl_010e)};
};

TEST_F(Datasets, FreeTextIsCutByCharactersAndEscapedOnce) {
    // `uCom_I09` holds 6 characters, with an entity counted as one: of `ção&amp;&&&&` the three
    // letters and three ampersands stay. `Caixa grande` is cut after the space, which is then
    // trimmed. The 500 of `infAdProd_V01` counts only what is inside the CDATA marks, and two
    // sections in one value are escaped as plain text. In `xNome_E04` an ampersand fits at
    // position 54, counted from 0, and is refused at 55.
    dataSets_.IncluirItem();
    const struct {
        std::string campo, valor, guardado;
    } casos[] = {
        {"uCom_I09", "a&b<\t\"", "a&amp;b&lt;&quot;"},
        {"uCom_I09", "ção&amp;&&&&", "ção&amp;&amp;&amp;"},
        {"uCom_I09", "Caixa grande", "Caixa"},
        {"uCom_I09", "&#0;", "&amp;#0;"},
        {"xProd_I04", "<![CDATA[<b>]]>", "&lt;![CDATA[&lt;b&gt;]]&gt;"},
        {"infAdProd_V01", "<![CDATA[a<b&c]]>", "<![CDATA[a<b&c]]>"},
        {"infAdProd_V01", "<![CDATA[]]><x/><![CDATA[]]>", "&lt;![CDATA[]]&gt;&lt;x/&gt;&lt;![CDATA[]]&gt;"},
        {"infAdProd_V01", "<![CDATA[" + std::string(600, '<') + "]]>", "<![CDATA[" + std::string(500, '<') + "]]>"},
        {"xNome_E04", std::string(54, 'a') + "&", std::string(54, 'a') + "&amp;"},
        {"xNome_E04", std::string(55, 'a') + "&",
         "EkzrNFeDataSetException, O campo não suporta o caracter & a partir da posição 55 da String"},
        {"UF_E12", "null", "null"},
    };
    for (const auto& [campo, valor, guardado] : casos) EXPECT_EQ(Entrar(campo, valor), guardado);
}

TEST_F(Datasets, OtherValuesAreRefusedRatherThanChanged) {
    EXPECT_EQ(Entrar("nNF_B08", "1234567890"),
              "EkzrDataSetException, O Campo [nNF_B08] referente a [Número da nota] aceita no máximo 9 caracteres.");
    EXPECT_THAT(Entrar("vNF_W16", "1</vNF>"), HasSubstr("não aceita os caracteres"));
    // A control character, a byte that UTF-8 never uses, the code point U+FFFF, which XML forbids,
    // and a line break.
    for (const auto* valor : {"a\x01", "a\xFF", "a\xEF\xBF\xBF", "a\nb"}) {
        EXPECT_THAT(Entrar("infCpl_Z03", valor), HasSubstr("contém um caractere inválido"));
    }
    EXPECT_THAT(Entrar("xProd_I04", "sem item"), HasSubstr("pertence à parte I, que não está aberta"));
    EXPECT_EQ(Entrar("nada_B99", "1"), "EkzrDataSetFieldNotFoundException, Campo nada_B99 não encontrado");
}

TEST_F(Datasets, AnInvoiceThatFailsCanBeCorrectedAndSavedAgain) {
    const auto abertura = Abertura();
    // `INCLUIR` has no equals sign and gives one piece, so only the lines with a field and a value
    // are entered.
    for (const auto linha : Linhas(abertura)) {
        if (const auto partes = Dividir(linha, "="); partes.size() == 2) Entrar(partes[0], partes[1]);
    }
    // A blank value counts as missing. Both this and the wrong `tpAmb_B24` are in place at the
    // first save, which reports one error; the other comes up once the first is mended.
    Entrar("versao_A02", " ");
    Entrar("tpAmb_B24", "3");
    EXPECT_EQ(ErroDe([&] { dataSets_.Salvar(); }),
              "EkzrNFeDataSetException, O Campo [versao_A02] referente a [Versão do leiaute] deve ser preenchido.");
    Entrar("versao_A02", "4.00");
    EXPECT_EQ(
        ErroDe([&] { dataSets_.Salvar(); }),
        "EkzrNFeDataSetException, Conteúdo 3 é inválido para o campo tpAmb_B24 [Ambiente]. Dica: use um destes valores: 1, 2");
    // The failed save leaves the invoice open and adds nothing to the batch, so it can be
    // corrected in place.
    EXPECT_EQ(dataSets_.State(), dsInsert);
    EXPECT_TRUE(dataSets_.LoteNFe().empty());

    Entrar("tpAmb_B24", "2");
    dataSets_.Salvar();
    EXPECT_EQ(dataSets_.State(), dsBrowse);
    // `verProc` was not entered, so its text here is a default.
    EXPECT_THAT(dataSets_.LoteNFe().at(0), HasSubstr("<tpAmb>2</tpAmb><verProc>Versao Aplicativo9</verProc>"));
}

TEST_F(Datasets, DetailsFollowTheirMasterAndEmptyRecordsGo) {
    // Two items with two declarations each, and one addition under each declaration: the letters
    // tell which master a record belongs to.
    for (const std::string item : {"1", "2"}) {
        dataSets_.IncluirItem();
        Entrar("nItem_H02", item);
        for (const std::string declaracao : {"a", "b"}) {
            dataSets_.IncluirParte("di");
            Entrar("nDI_I19", item + declaracao);
            dataSets_.IncluirParte("ADI");
            Entrar("cFabricante_I28", item + declaracao + "!");
        }
    }
    // This addition stays empty and must not appear in the walk below.
    dataSets_.IncluirParte("ADI");
    auto& di = dataSets_.DataSetParte("DI");
    auto& adi = dataSets_.DataSetParte("ADI");
    std::string vistos;
    // Moving a master narrows its details to its own records, so the inner walks need no filter.
    // Each walk puts its data set back where it was, which the check for item 2 relies on.
    dataSets_.DataSetParte("H").ParaCada([&] {
        di.ParaCada([&] { adi.ParaCada([&] { vistos += Concatenar(di["NDI_i19"], adi["cFabricante_I28"], " "); }); });
    });
    EXPECT_EQ(vistos, "1a1a! 1b1b! 2a2a! 2b2b! ");
    EXPECT_EQ(dataSets_.Campo("nItem_H02").AsInteger(), 2);
    EXPECT_EQ(adi["handleDI"], di["handle"]);

    // With the first item current, the new declaration goes under item 1. It has no addition, so
    // its addition field reads as empty: `1c` and a space.
    dataSets_.DataSetParte("H").First();
    dataSets_.IncluirParte("DI");
    Entrar("nDI_I19", "1c");
    vistos.clear();
    di.ParaCada([&] { vistos += Concatenar(di["nDI_I19"], adi["cFabricante_I28"], " "); });
    EXPECT_EQ(vistos, "1a1a! 1b1b! 1c ");

    dataSets_.Incluir();
    EXPECT_EQ(ErroDe([&] { dataSets_.IncluirParte("DI"); }),
              "EkzrDataSetException, Inclua a parte H antes da parte DI.");
    dataSets_.IncluirItem();
    // Handles go on counting across invoices: the first one used 1 and 2 for its items.
    EXPECT_EQ(dataSets_.DataSetParte("H")["handle"], "3");
}

TEST_F(Datasets, NeedADictionaryAndAnInvoice) {
    TkzrNFeDataSets vazio;
    EXPECT_EQ(ErroDe([&] { vazio.SalvarItem(); }),
              "EkzrNfeDataSetConfigException, Arquivo Estrutura do XML não configurado.");
    EXPECT_THAT(ErroDe([&] { vazio.CampoPorPosicao("B", 2); }), StartsWith("EkzrNFeCheckParams, Não existem DataSets"));
    EXPECT_THAT(ErroDe([&] { dataSets_.CampoPorPosicao("B", 99); }), EndsWith("para o Grupo B na posição 99"));
    // The older dictionary lacks a part that the newer layout needs, and this shows on
    // construction, before any field is used.
    EXPECT_EQ(ErroDe([&] { TkzrNFeDataSets(pl_010e, Dicionario(pl_008a)); }),
              "EkzrDataSetException, Parte YA01 não encontrada.");
    dataSets_.Cancelar();
    EXPECT_THAT(ErroDe([&] { dataSets_.Salvar(); }), HasSubstr("Parte B - Identificação da Nota Fiscal"));
}

TEST_F(Datasets, AReplacedDictionaryTakesEffectAndABrokenOneIsRefused) {
    // Each call writes the same `d.xml` and loads it again, so a dictionary remembered from the
    // call before would give the wrong text. Either the XML or the error is empty, so the two can
    // be joined.
    const auto carregar = [](std::string_view campos, std::string_view ligacao = "<l/>") {
        SalvarArquivo(Concatenar(R"(<d><B><c><f nome="handle"/><f nome="verProc_B27" tamanho="20"/>)", campos, "</c>",
                                 ligacao, "</B></d>"),
                      "d.xml");
        TkzrXMLDataSetNFe dataSet;
        std::string xml;
        const auto erro = ErroDe([&] {
            dataSet.SetXMLDicionario("d.xml");
            dataSet.IncluirNFe();
            dataSet.FindField("x_1").SetAsString("ação");
            xml = dataSet.ExpandirTemplate("([@b(X_1)]) @B(*)");
        });
        return xml + erro;
    };
    // Only a lower-case `s` makes the field visible. The two dictionaries have the same length, so
    // their size cannot tell them apart. `ação` is 4 characters but 6 bytes, fits the size of 4,
    // and loses its accents in the template.
    EXPECT_EQ(carregar(R"(<f nome="x_1" tamanho="4" visible="s"/>)"), R"([x="acao"] x="acao")");
    EXPECT_EQ(carregar(R"(<f nome="x_1" tamanho="4" visible="S"/>)"), "[] ");
    EXPECT_EQ(carregar("<"), "EkzrDataSetLoadTemplateException, Erro no arquivo d.xml .");
    // The dictionary is refused both with no link element and when a part is its own master.
    for (const auto* ligacao : {"", R"(<l mastersource="B" masterfield="handle" keyfield="handle"/>)"}) {
        EXPECT_EQ(carregar("", ligacao), "EkzrDataSetLoadTemplateException, Erro ao criar lista de datasets.");
    }
    EXPECT_EQ(ErroDe([] { TkzrNFeDataSets(pl_010e, "nada.xml"); }),
              "EkzrDataSetFileNotFoundException, Arquivo: nada.xml não encontrado.");
}

}  // namespace
}  // namespace kzr::testes
