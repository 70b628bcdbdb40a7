/*
 * Exports invoices, events and a summary through the report templates and checks both the laid-out
 * sheets and the finished PDF. NotaCheia stretches a sample invoice to long values; Exportar
 * writes saida.pdf, lays the same settings out again to check positions and font sizes, and hands
 * back the PDF's text. The tests then look in that text for numbered words, so that a lost or
 * repeated one can be named. Bar codes are read from the same saida.pdf, after the export.
 */
#include <algorithm>

#include "brax/report/font.h"
#include "brax/report/layout.h"
#include "danfe/danfe.h"
#include "support/pdf.h"
#include "support/printable.h"

// The shipped templates with the longest values that the schema allows.
namespace kzr::testes {
namespace {

using relatorio::TRetangulo;

constexpr char kCnpjComLetras[] = "WM3W5MW8M0W135";
// LineDelimiter=| matters to NotaCheia, which puts "|" between the words of the item's additional
// text.
constexpr char kTodasAsChaves[] =
    "ImprimirDuplicata=1\nImprimirUnidadeTributada=1\nImprimirLocalRetiradaEntrega=1\nExibirAcrescimoEDesconto=1\n"
    "ImprimirVlrTotalDanfeSimplificado=1\nLineDelimiter=|\nFraseHomologacao=SEM VALOR FISCAL\n"
    "FraseContingencia=Em contingência\nEmailEmitente=faturamento.eletronico.matriz@ferragensipeamarelo.example\n"
    "ConfigTextoRodapeEsq=Esquerda\nConfigTextoRodapeDir=Direita\n";

/// Words that tell themselves apart, "m1. m2. m3.", in about so many characters.
std::string Palavras(std::string_view prefixo, size_t tamanho) {
    std::string texto;
    // The 5 is room for up to three digits, the dot and the blank. The dot ends the word, so that
    // a search for "cp1." does not find "cp10.".
    for (int i = 1; texto.size() + prefixo.size() + 5 <= tamanho; ++i) texto += Format("%s%d. ", prefixo, i);
    return std::string(Trim(texto));
}

std::string NotaCheia(const TNotaDeExemplo& nota) {
    // Palavras stops at whole words: asked for 60 it gives 56 characters, asked for 64 it gives
    // 62, which the cut brings to exactly 60.
    const auto nome = Palavras("WM", 64).substr(0, 60);
    const auto endereco = Format("<xLgr>%s</xLgr><nro>%s</nro><xCpl>%s</xCpl><xBairro>%s</xBairro><xMun>%s</xMun>",
                                 nome, std::string(60, '8'), nome, nome, nome);
    std::string parcelas;
    for (int i = 1; i <= 120; ++i) {
        parcelas +=
            Format("<dup><nDup>%3.3d</nDup><dVenc>2026-02-15</dVenc><vDup>9999999.%2.2d</vDup></dup>", i, i % 100);
    }
    // New blocks are hung on closing tags of the sample, such as that of dest or transp. The texts
    // to be swapped must match the sample exactly, values included, as in "<qCom>4.0000".
    auto xml = Trocar(
        ComProtocolo(nota),
        {{"EMPRESA DE TESTE LTDA", nome},
         {"Venda de mercadoria", nome},
         {"<enderEmit>", "<enderEmit>" + endereco},
         {"<enderDest>", "<enderDest>" + endereco},
         {"</dest>", Format("</dest><retirada>%s</retirada><entrega>%s</entrega>", endereco, endereco)},
         {"<cProd>0001", "<cProd>" + std::string(60, 'W')},
         {"<qCom>4.0000", "<qCom>99999999999.9999"},
         {"<vUnCom>2.50", "<vUnCom>99999999999.9999999999"},
         {"</imposto>", Format("</imposto><infAdProd>%s</infAdProd>", Substituir(Palavras("ad", 500), " ", "|"))},
         {"<vBCST>0.00", "<vBCST>9999999999999.99"},
         {"<vII>0.00", "<vII>9999999999999.99"},
         {"</ICMSTot>", "</ICMSTot><ISSQNtot><vServ>10.00</vServ></ISSQNtot>"},
         {"</transp>", Format("<transporta><xNome>%s</xNome></transporta><vol><esp>%s</esp></vol></transp>"
                              "<cobr><fat><nFat>%s</nFat></fat>%s</cobr>",
                              nome, nome, nome, parcelas)},
         {"</pag>", Format("</pag><infAdic><infAdFisco>%s</infAdFisco><infCpl>%s</infCpl></infAdic>",
                           Palavras("fi", 2000), Palavras("cp", 5000))}});
    return Substituir(xml, "<vProd>10.00", "<vProd>9999999999999.99");
}

// The text starts on its baseline: the box reaches 0.89 of the font size above it and 0.21 below,
// 1.1 in all. At 10 points, some 3.5 mm, that is 3.1 mm up and 0.7 mm down. An angle other than 0
// is measured as text that runs up the sheet, so width and height change places.
TRetangulo Area(const relatorio::TEscrito& texto) {
    const float largura = relatorio::TFonte{texto.Fonte, texto.Negrito}.Largura(texto.Texto);
    const float corpo = texto.Fonte / relatorio::kPontosPorMm;
    const auto [x, y] = texto.Inicio;
    if (texto.Angulo == 0) return {x, y - 0.89F * corpo, largura, 1.1F * corpo};
    return {x - 0.89F * corpo, y - largura, 1.1F * corpo, largura};
}

// The comparisons are strict, so boxes that merely share an edge do not touch, while a rule of no
// width inside a text does: for a rule at 10 and a text from 8 to 12, 10 < 12 and 8 < 10.
bool SeTocam(const TRetangulo& a, const TRetangulo& b) {
    return a.X < b.X + b.Largura && b.X < a.X + a.Largura && a.Y < b.Y + b.Altura && b.Y < a.Y + a.Altura;
}

/// No text touches another, a rule, a bar or the logo, or comes within 2 mm of the paper's edge.
void ConferirGeometria(const relatorio::TFolha& folha) {
    auto ocupados = folha.Barras;
    ocupados.insert(ocupados.end(), folha.Logotipos.begin(), folha.Logotipos.end());
    // A frame counts as its four sides, without thickness, because the texts it holds lie inside
    // its area.
    for (const auto& [x, y, largura, altura] : folha.Bordas) {
        ocupados.insert(
            ocupados.end(),
            {{x, y, largura, 0}, {x, y + altura, largura, 0}, {x, y, 0, altura}, {x + largura, y, 0, altura}});
    }
    for (const auto& tracos : {folha.Tracos, folha.Separadores}) {
        // The second point must not lie left of or above the first, or the extent would be
        // negative and SeTocam could miss the line.
        for (const auto& [de, ate] : tracos) ocupados.push_back({de.X, de.Y, ate.X - de.X, ate.Y - de.Y});
    }
    for (const auto& texto : folha.Textos) {
        const auto area = Area(texto);
        ASSERT_TRUE(area.X > 2 && area.Y > 2 && area.X + area.Largura < folha.Largura - 2 &&
                    area.Y + area.Altura < folha.Altura - 2)
            << texto.Texto;
        ASSERT_TRUE(std::ranges::none_of(ocupados, [&](auto& outro) { return SeTocam(area, outro); })) << texto.Texto;
        // Added after its own check, so a text is compared with those before it and not with
        // itself.
        ocupados.push_back(area);
    }
}

/// The smallest sizes of the taxpayer's manual: 6 points, or 5 for the headings and titles of a DANFE, which are
/// capitals; and on every sheet of a DANFE, "DANFE" in bold of 12, its sheet n/N and its key in bold of 10.
void ConferirFontes(const relatorio::TFolha& folha, std::string_view modelo, std::string_view chave) {
    const bool danfe = modelo == "retrato" || modelo == "paisagem";
    std::string exigidos;
    for (const auto& texto : folha.Textos) {
        // In Latin-1 and Windows-1252 the accented small letters come after 0xDF, which is ß.
        // Digits and signs count as capitals.
        const bool capitais =
            std::ranges::none_of(texto.Texto, [](unsigned char c) { return (c >= 'a' && c <= 'z') || c >= 0xDF; });
        EXPECT_GE(texto.Fonte, capitais && danfe ? 5 : 6) << texto.Texto;
        const auto exigir = [&](std::string_view nome, float minimo) {
            EXPECT_TRUE(texto.Negrito && texto.Fonte >= minimo) << texto.Texto;
            // Names are gathered in the order of the texts, so the comparison at the end also asks
            // that title, sheet number and key appear once and in that order.
            exigidos += nome;
        };
        if (!danfe) continue;
        if (texto.Texto == "DANFE") exigir("DANFE ", 12);
        if (texto.Texto.starts_with("FOLHA ")) exigir("FOLHA ", 10);
        if (texto.Texto == chave) exigir("CHAVE", 10);
    }
    if (danfe) {
        EXPECT_EQ(exigidos, "DANFE FOLHA CHAVE");
    }
}

/// Exports with a shipped template, checks each sheet and returns the text of the PDF without blanks, since a word
/// may be broken anywhere.
std::string Exportar(std::string_view xml, std::string_view parametros, std::string_view modelo) {
    const auto logotipo = NoRepositorio("tests/fixtures/logo.png");
    TkzrNFeDanfe danfe;
    danfe.XML = xml;
    // Both template keys are set on each call: modelo fills ModeloRetrato, while ArquivoRtm stays
    // that of the correction letter.
    danfe.Params = Format(
        "%s\n%sSalvarComo=saida.pdf\nLogotipoEmitente=%s\nModeloRetrato=Templates/vm60/Danfe/%s.rtm\n"
        "ArquivoRtm=Templates/cce/Impressao/ModeloCCe.rtm",
        parametros, kTodasAsChaves, logotipo, modelo);
    danfe.Exportar();
    std::string chave;
    const auto digitos = Entre(xml, "<chNFe>", "<");
    // Spells the key in groups of four with a blank between, so 44 characters give 11 groups; a
    // text must equal this whole string to count as the key.
    for (size_t i = 0; i < digitos.size(); i += 4) chave += Concatenar(i == 0 ? "" : " ", digitos.substr(i, 4));
    for (const auto& folha : relatorio::Diagramar(danfe.PrintSettings(), relatorio::CarregarLogotipo(logotipo).get())) {
        ConferirGeometria(folha);
        ConferirFontes(folha, modelo, chave);
    }
    auto texto = TextoDoPdf("saida.pdf");
    std::erase_if(texto, EhBranco);
    return texto;
}

class DanfeTemplate : public TSandbox, public testing::WithParamInterface<const char*> {
protected:
    std::string Exportar(std::string_view xml, std::string_view parametros) {
        // The qualified name is needed: plain Exportar would find this member, which hides the
        // function of three arguments.
        return testes::Exportar(xml, parametros, GetParam());
    }
};

TEST_P(DanfeTemplate, LosesNothingOfTheFullestInvoice) {
    // With every mark, that of a cancelled and denied invoice in contingency included.
    const TNotaDeExemplo nota{.Itens = 30, .tpEmis = 5};
    const auto xml = NotaCheia(nota) + Cancelamento(nota);
    // Wrapping between words, with a box that is too small for the rows it is given.
    const auto texto =
        Exportar(xml,
                 "InfCplQuebrarLinhaAut=1\nInfCplMaxCol=200\nInfCplMaxRow=20\nImprimirFrenteVerso=VERTICAL\n"
                 "ImprimirTarjaCancelada=1\nImprimirTarjaDenegada=1");
    // Blanks are gone from the text, so what is searched for is spelled without them.
    for (const auto* marca : {"CANCELADA", "NFeSEMVALORFISCAL", "Emcontingência"}) EXPECT_TRUE(Contem(texto, marca));
    const auto palavras = Concatenar(Palavras("cp", 5000), " ", Palavras("fi", 2000), " ", Palavras("ad", 500));
    // A count of 1 catches a word dropped at a sheet break as well as one printed on both sheets.
    for (const auto palavra : Dividir(palavras, " ")) ASSERT_EQ(Contar(texto, palavra), 1) << palavra;
    // A sheet may end between "Num.:" and its number.
    for (int i = 1; i <= 120; ++i) ASSERT_TRUE(Contem(texto, Format("%3.3d,Venc.:", i))) << i;
    EXPECT_EQ(Contar(texto, "Parafusosextavado"), 30);
    // The simplified template is not asked for the PARCELA titles.
    if (GetParam() == std::string_view("simplificado")) return;
    for (int i = 1; i <= 120; ++i) ASSERT_EQ(Contar(texto, Format("PARCELA%3.3d", i)), 1) << i;
}

TEST_P(DanfeTemplate, HoldsAKeyWithLetters) {
    const TNotaDeExemplo nota{.Cnpj = kCnpjComLetras};
    const auto texto = Exportar(NotaCheia(nota), "");
    for (const auto* valor : {"WM.3W5.MW8/M0W1-35", "99.999.999.999,9999999999", "EsquerdaDireita"})
        EXPECT_TRUE(Contem(texto, valor)) << valor;
    // One bar code is expected in the whole PDF, holding the key with its letters.
    EXPECT_THAT(CodigosDeBarrasDoPdf("saida.pdf"), testing::ElementsAre(nota.Chave()));
}

using Forms = TSandbox;

TEST_F(Forms, OfEventsAndSummariesHoldTheirLongestTexts) {
    const TNotaDeExemplo nota;
    const auto justificativa = Palavras("js", 255);
    const auto correcao = Palavras("cc", 1000);
    const auto nome = Palavras("WM", 60);
    const struct {
        const char* modelo;
        std::string xml, esperado;
    } casos[] = {
        {"RetratoCanc", Substituir(Cancelamento(nota), "Pedido desfeito por P &amp; Q", justificativa), justificativa},
        {"resumo", Substituir(Resumo(nota), "Sitio Boa Vista", nome), nome},
        {"ModeloCCe", EventoRegistrado(nota.Chave(), "110110", 20, Format("<xCorrecao>%s</xCorrecao>", correcao)),
         correcao},
    };
    for (const auto& [modelo, xml, esperado] : casos) {
        SCOPED_TRACE(modelo);
        const auto texto = Exportar(xml, "", modelo);
        for (const auto palavra : Dividir(esperado, " ")) ASSERT_EQ(Contar(texto, palavra), 1) << palavra;
    }
}

// The parameter doubles as the name of the case, so it has to be unique and made of letters,
// digits or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(, DanfeTemplate, testing::Values("retrato", "paisagem", "simplificado"),
                         [](auto& caso) { return caso.param; });

}  // namespace
}  // namespace kzr::testes
