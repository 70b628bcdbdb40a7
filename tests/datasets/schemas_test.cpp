/*
 * Converts invoices for the schema packages and checks the signed result against the official
 * schemas, real invoices and the official TXT tables. `TNotaCompleta` writes a KD5 text with the
 * groups one schema knows and counts the values given, so that a value lost on the way shows.
 * `TEscritorDeKd5` does the reverse for real invoices, whose leaves must survive the round trip.
 * Tests that cannot do without the official material begin with `KZR_EXIGIR_REFERENCIA`.
 */
#include <map>

#include "brax/gov_utils.h"
#include "brax/xml/document.h"
#include "datasets/conversion.h"
#include "datasets/kd5_writer.h"

// The converters as the authority's own material judges them.
namespace kzr::testes {
namespace {

/// tests/fixtures/every_group.txt, written out for one schema.
class TNotaCompleta {
public:
    TNotaCompleta(char esquema, const std::string& dicionario) : dicionario_(TDicionario::Abrir(dicionario, "")) {
        const auto texto = LerArquivo(NoRepositorio("tests/fixtures/every_group.txt"));
        // The first word of a line says whom it is for: `*` for every schema, or the marks of
        // some, so `90` serves both `9` and `0`. A word with `$` names a list for later lines, and
        // has to be defined before its use. Something must follow the first word, since the rest
        // is taken from one past its end.
        for (const auto linha : Linhas(texto)) {
            const auto inicio = linha.substr(0, linha.find(' '));
            if (inicio.empty() || inicio == "#") continue;
            const auto palavras = linha.substr(inicio.size() + 1);
            if (inicio.starts_with('$')) {
                // The definitions are views of `texto`, which ends with the constructor, so
                // `Escrever` can be called only from there.
                definicoes_[inicio] = palavras;
            } else if (inicio == "*" || inicio.find(esquema) != inicio.npos) {
                Escrever(palavras);
            }
        }
    }

    std::string Kd5;
    /// How many values were given to each tag.
    std::map<std::string, size_t> Valores;

private:
    static std::string_view ValorPara(std::string_view campo) {
        static constexpr std::pair<std::string_view, std::string_view> kPorPrefixo[] = {
            {"CNPJ", "11222333000181"},
            {"CPF", "12345678909"},
            {"IE", "110042490114"},
            {"UF", "SP"},
            {"CEP", "03104000"},
            {"cMun", "3550308"},
            {"cPais", "1058"},
            {"fone", "1130001000"},
            {"email", "a@example.com"},
            {"x", "Pão & café, d'água"},
            {"dh", "2026-03-02T10:15:00-03:00"},
            {"d", "2026-03-02"},
            {"q", "1"},
            {"ref", "35260311222333000181550010000000071482139070"},
            {"ch", "35260311222333000181550010000000071482139070"},
        };
        // The first prefix that fits wins, so the order matters: `dhEmi_B09` must meet `dh` before
        // `d`, or it would get a date without a time. A name that fits none, such as `vNF_W16`,
        // gets 1.00.
        for (const auto& [prefixo, valor] : kPorPrefixo) {
            if (campo.starts_with(prefixo)) return valor;
        }
        return "1.00";
    }

    void Escrever(std::string_view palavras) {
        // A word is a list to expand, a part to open, a command copied as it is, or a field. Parts
        // and fields that the dictionary lacks are passed over, which lets one text serve several
        // packages. Only the name before the equals sign is searched for an underscore, so a value
        // may contain one.
        for (const auto palavra : Dividir(palavras, " ")) {
            const auto nome = palavra.substr(0, palavra.find('='));
            if (palavra.starts_with('$')) {
                Escrever(definicoes_.at(palavra));
            } else if (palavra.starts_with('+')) {
                const auto grupo = palavra.substr(1);
                if (dicionario_->GrupoPorNome.contains(grupo)) Kd5 += Concatenar("INCLUIRPARTE=", grupo, "\n");
            } else if (!Contem(nome, "_")) {
                Kd5 += Concatenar(palavra, "\n");
            } else if (dicionario_->CampoPorNome.contains(nome)) {
                // Counted by tag because that is all the XML shows: `CNPJ_C02` and `CNPJ_E02` both
                // add to `CNPJ`.
                ++Valores[std::string(TagDe(nome))];
                // Item numbers are counted up from 1; a value written in the word itself takes
                // precedence over both.
                const auto valor = nome == "nItem_H02" ? std::to_string(++itens_) : std::string(ValorPara(nome));
                Kd5 += nome == palavra ? Concatenar(nome, "=", valor, "\n") : Concatenar(palavra, "\n");
            }
        }
    }

    std::shared_ptr<const TDicionario> dicionario_;
    std::map<std::string_view, std::string_view> definicoes_;
    int itens_ = 0;
};

/// The newest package of each official schema.
constexpr struct {
    // The entries must stay in rising order, as the test of every package walks them once
    // alongside the versions.
    TVersaoEsquema Versao;
    // The character that marks this schema's lines in `every_group.txt`.
    char Marca;
    std::string_view Xsd;
} kEsquemas[] = {
    {pl_005f, '1', "1.10/nfe_v1.10.xsd"},       {pl_006v, '2', "2.00/nfe_v2.00.xsd"},
    {pl_008i2, '3', "3.10/nfe_v3.10.xsd"},      {pl_009q, '9', "4.00-pl009/nfe_v4.00.xsd"},
    {pl_010e, '0', "4.00-pl010/nfe_v4.00.xsd"},
};

using Schemas = TConversao;

TEST_F(Schemas, AcceptAnInvoiceWithEveryGroupAndNoValueIsLost) {
    KZR_EXIGIR_REFERENCIA();
    for (const auto& [versao, marca, xsd] : kEsquemas) {
        SCOPED_TRACE(xsd);
        const TNotaCompleta nota(marca, Dicionario(versao));
        const auto xml = Converter(nota.Kd5, mdKD5, versao);
        EXPECT_TRUE(ValidoNoEsquemaOficial(Assinada(xml), xsd));
        for (const auto& [tag, vezes] : nota.Valores) {
            // A value may come out as an element or as an attribute, as `versao` and `nItem` do,
            // so both forms are added up. The count must match exactly: a value written twice
            // fails as well as one lost.
            EXPECT_EQ(Contar(xml, "<" + tag + ">") + Contar(xml, " " + tag + "=\""), vezes) << tag;
        }
    }
}

/// The packages that the newest schema of their layout no longer takes, since they write what it later changed.
bool AnteriorAoEsquema(TVersaoEsquema versao) {
    // The ranges rely on the order of the enumerators. Packages listed here must fail the schema,
    // and the others must pass it.
    return versao <= pl_005b                             // the fuel's ICMS before `ICMSComb`
           || versao == pl_006e || versao == pl_006f     // the PIS and COFINS codes before CST 49 and the 50s
           || (versao >= pl_009 && versao <= pl_009j)    // no monophasic ICMS yet
           || versao == pl_009m                          // the presumed credit before `gCred`
           || (versao >= pl_010a && versao <= pl_010d);  // the drafts of the tax reform
}

TEST_F(Schemas, EveryPackageFindsItsFieldsAndMeetsTheSchemaOfItsLayout) {
    const auto* esquema = kEsquemas;
    // Goes through the versions by number, which needs their values to follow one another without
    // a gap.
    for (int i = pl_005a; i <= pl_010e; ++i) {
        const auto versao = static_cast<TVersaoEsquema>(i);
        // One step is enough, since the versions rise by one: the first package after `pl_005f`
        // moves on to the 2.00 schema. The last entry is `pl_010e`, where the loop ends, so the
        // pointer stays inside the array.
        if (versao > esquema->Versao) ++esquema;
        SCOPED_TRACE(VersaoEsquemaToStr(versao));
        const TNotaCompleta nota(esquema->Marca, Dicionario(versao));
        const auto xml = Converter(nota.Kd5, mdKD5, versao);
        // This check needs no official material, so every package is converted and parsed even
        // without it.
        EXPECT_TRUE(TkzrGovUtils::XmlValido(xml));
        if (HaReferencia()) {
            // Compared both ways: a package in the list above that does pass the schema is also a
            // failure, which keeps that list exact.
            EXPECT_EQ(static_cast<bool>(ValidoNoEsquemaOficial(Assinada(xml), esquema->Xsd)),
                      !AnteriorAoEsquema(versao));
        }
    }
}

TEST_F(Schemas, AcceptTheExamples) {
    KZR_EXIGIR_REFERENCIA();
    for (const auto& [arquivo, modalidade] :
         {std::pair{"nota.kd5", mdKD5}, {"nota.json", mdJSON}, {"nota-blocos.txt", mdBlocos}}) {
        const auto xml = Converter(NoRepositorio(Concatenar("examples/", arquivo)), modalidade);
        EXPECT_TRUE(ValidoNoEsquemaOficial(Assinada(xml), "4.00-pl010/nfe_v4.00.xsd")) << arquivo;
    }
}

/// One line for each element without children, but for the key's check digit: its path and its text.
std::string Folhas(TNoXml no, const std::string& caminho = {}) {
    // The attributes are joined to the name, so that equal elements of different items differ:
    // `/infNFe4.00/det1/prod/xProd` and `/infNFe4.00/det2/prod/xProd`. Lines follow the order of
    // the document, so a changed order shows too.
    const auto aqui =
        Concatenar(caminho, "/", no.Nome(), no.Atributo("nItem"), no.Atributo("xCampo"), no.Atributo("versao"));
    std::string folhas = no.Filho() || no.Nome() == "cDV" ? "" : Concatenar(aqui, "=", Trim(no.Texto()), "\n");
    for (const auto filho : no.Filhos()) folhas += Folhas(filho, aqui);
    return folhas;
}

TEST_F(Schemas, RealInvoicesComeBackFromKd5) {
    KZR_EXIGIR_REFERENCIA();
    const auto arquivos = ListarDiretorio(NaReferencia("invoices"), "*.xml");
    ASSERT_FALSE(arquivos.empty());
    for (const auto& arquivo : arquivos) {
        SCOPED_TRACE(arquivo);
        const auto texto = LerArquivo(arquivo);
        const TDocumentoXml original(texto);
        const auto infNFe = original.Raiz().Achar("infNFe");
        const auto leiaute = infNFe.Atributo("versao");
        // A layout other than 2.00 and 3.10 is taken as 4.00, with the newest package.
        const auto versao = leiaute == "2.00" ? pl_006v : leiaute == "3.10" ? pl_008i2 : pl_010e;

        const auto xml = Converter(TEscritorDeKd5(Dicionario(versao)).Kd5(infNFe), mdKD5, versao);
        const TDocumentoXml convertido(xml);
        EXPECT_EQ(Folhas(convertido.Raiz()), Folhas(infNFe));
        // Some were edited and no longer match their own key.
        if (const auto id = infNFe.Atributo("Id"); id.substr(38, 8) == infNFe.Achar("cNF").Texto()) {
            // In `Id`, the letters `NFe` and 35 digits (2+4+14+2+3+9+1) come before the 8 digits
            // of the code, hence position 38. Invoices that differ there are compared by their
            // leaves alone.
            EXPECT_EQ(convertido.Raiz().Atributo("Id"), id);
            EXPECT_EQ(convertido.Raiz().Achar("cDV").Texto(), infNFe.Achar("cDV").Texto());
        }
    }
}

TEST_F(Schemas, TheRealTxtConvertsWithTheKeyThatItCarries) {
    KZR_EXIGIR_REFERENCIA();
    const auto arquivo = NaReferencia("txt/sample-4.00.txt");
    const auto texto = LerArquivo(arquivo);
    // The key in record A is compared with the whole `Id`, which is built anew from the fields.
    EXPECT_EQ(Entre(Converter(arquivo, mdTXT), "Id=\"", "\""), Entre(texto, "A|4.00|", "|"));
}

TEST_F(Schemas, TxtPositionsAreThoseOfTheAuthority) {
    KZR_EXIGIR_REFERENCIA();
    for (const auto& [leiaute, versao] : {std::pair{"2.00", pl_006v}, {"3.10", pl_008i2}, {"4.00", pl_010e}}) {
        TkzrNFeDataSets dataSets(versao, Dicionario(versao));
        const auto tabela = LerArquivo(NaReferencia(Concatenar("txt/layout-", leiaute, ".tsv")));
        for (const auto linha : Linhas(tabela)) {
            const auto colunas = Dividir(linha, "\t");
            // The payments of 3.10 belong to the consumer's invoice, model 65.
            if (colunas[0] == "NOTAFISCAL" || (colunas[0] == "YA" && versao == pl_008i2)) continue;
            // Position 1 is the record's own name, so its first field is at 2.
            int posicao = 2;
            for (const auto tag : Dividir(colunas.at(1), "|")) {
                // Only the tags are compared, as the table has no suffixes. A position without a
                // field throws, which fails the test.
                EXPECT_EQ(TagDe(dataSets.CampoPorPosicao(colunas[0], posicao++).Definicao().FieldName), tag)
                    << leiaute << " " << linha;
            }
        }
    }
}

TEST_F(Schemas, GiveTheFieldsTheirSizesAndSayWhichAreFreeText) {
    KZR_EXIGIR_REFERENCIA();
    const auto conferencia =
        Executar({"python3", NoRepositorio("tests/datasets/schema_fields.py"), NaReferencia("schemas")});
    // The exit code shows a script that broke off, which might have printed nothing.
    EXPECT_EQ(conferencia.codigo, 0);
    EXPECT_EQ(conferencia.saida, "");
}

TEST_F(Schemas, TheFieldReferenceIsUpToDate) {
    // The page must equal the generator's output exactly, so a change to the dictionary also needs
    // `docs/fields.md` written again with this command.
    EXPECT_EQ(Executar({"python3", NoRepositorio("data/dictionary/generate.py"), "reference"}).saida,
              LerArquivo(NoRepositorio("docs/fields.md")));
}

}  // namespace
}  // namespace kzr::testes
