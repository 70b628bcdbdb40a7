/*
 * Exports invoices to PDF with the template of each orientation, then compares the printed text
 * and the bar codes with the source XML. Exportar returns the text without blanks, so expected
 * texts are written without them too. The page and bar code helpers read the same saida.pdf, so
 * they must run before another export replaces it.
 */
#include "platform/paths.h"
#include "support/host.h"
#include "support/installation.h"
#include "support/pdf.h"
#include "support/printable.h"

// What a reader and a scanner find on the DANFE, in both orientations.
namespace kzr::testes {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A text may be wrapped at any blank, and the additional information is cut anywhere.
std::string SemBrancos(std::string_view texto) {
    std::string junto(texto);
    std::erase_if(junto, EhBranco);
    return junto;
}

/// "1234.50" as "1.234,50".
std::string EmReais(std::string_view valor) {
    auto texto = Substituir(valor, ".", ",");
    // Points go in from the right, three digits at a time: for 1234567,50 the comma is at 7, so
    // they enter at 4 and then at 1, giving 1.234.567,50. Stopping at 3 keeps 123,50 free of a
    // leading point, and a text without a comma is left as it is.
    for (size_t i = texto.find(','); i != texto.npos && i > 3;) texto.insert(i -= 3, ".");
    return texto;
}

class DanfeContent : public TInstalacao, public testing::WithParamInterface<const char*> {
protected:
    std::string Exportar(std::string_view xml) const {
        Chamar(::ExportarDanfe, nullptr, xml, Format("Templates/vm60/Danfe/%s.rtm", GetParam()), 1, ini_, "saida.pdf");
        return SemBrancos(TextoDoPdf("saida.pdf"));
    }
};

TEST_P(DanfeContent, RealInvoicesShowTheirKeyItemsAndTotals) {
    KZR_EXIGIR_REFERENCIA();
    const auto arquivos = ListarDiretorio(NaReferencia("invoices"), "*.xml");
    ASSERT_FALSE(arquivos.empty());
    for (const auto& arquivo : arquivos) {
        SCOPED_TRACE(arquivo);
        const auto xml = LerArquivo(arquivo);
        const auto texto = Exportar(arquivo);
        EXPECT_THAT(CodigosDeBarrasDoPdf("saida.pdf"), ElementsAre(Entre(xml, "Id=\"NFe", "\"")));
        EXPECT_THAT(texto, HasSubstr(std::string(Entre(xml, "<nProt>", "<"))));

        // Each in its turn, so that one item's amount cannot stand in for another's.
        size_t posicao = 0;
        // The search resumes from the last match, so the calls must follow the printed order.
        // After a miss posicao is npos, and the later calls of that invoice fail too.
        const auto exigir = [&](const std::string& trecho) {
            posicao = texto.find(trecho, posicao);
            EXPECT_NE(posicao, texto.npos) << trecho;
        };
        const auto totais = Entre(xml, "<ICMSTot>", "</ICMSTot>");
        for (const auto* total : {"<vBC>", "<vICMS>", "<vBCST>", "<vST>", "<vProd>", "<vFrete>", "<vSeg>", "<vDesc>",
                                  "<vOutro>", "<vIPI>", "<vNF>"}) {
            exigir(EmReais(Entre(totais, total, "<")));
        }
        const auto itens = Dividir(xml, "<det ");
        // The first piece is what precedes the first item, so it is skipped.
        for (const auto item : std::span(itens).subspan(1)) {
            // The XML holds the ampersand escaped, while the page shows it plain.
            exigir(SemBrancos(Substituir(Entre(item, "<xProd>", "<"), "&amp;", "&")));
            exigir(EmReais(Entre(item, "<vProd>", "<")));
        }
    }
}

TEST_P(DanfeContent, TheLongestInvoiceLosesNothing) {
    std::string informacoes;
    // The numbering makes a lost, repeated or swapped notice visible in the comparison below.
    for (int i = 0; i < 500; ++i) informacoes += Format("Aviso %3.3d ", i);
    const TNotaDeExemplo nota{.Itens = 990};
    const auto texto = Exportar(
        Trocar(ComProtocolo(nota), {{"</pag>", Format("</pag><infAdic><infCpl>%s</infCpl></infAdic>", informacoes)}}));
    for (int i = 1; i <= nota.Itens; ++i) {
        // The row of item 7 reads 0007Parafusosextavado7731815000005102UN42,5010,00. The
        // four-digit number keeps item 7 from matching inside the row of item 17, and a count of 1
        // rules out a row repeated at a page break.
        ASSERT_EQ(Contar(texto, Format("%4.4dParafusosextavado%d731815000005102UN42,5010,00", i, i)), 1) << i;
    }

    const auto paginas = PaginasDoPdf("saida.pdf");
    std::string impressas;
    for (size_t i = 0; i < paginas.size(); ++i) {
        EXPECT_THAT(paginas[i], HasSubstr(Format("FOLHA %d/%d", i + 1, paginas.size())));
        // The added heading gives Entre an end to find on a page where none follows the
        // information.
        const auto pagina = paginas[i] + "RESERVADO AO FISCO";
        impressas += SemBrancos(Entre(pagina, "INFORMAÇÕES COMPLEMENTARES", "RESERVADO AO FISCO"));
    }
    // Joined in page order, the pieces must give back the source exactly, with nothing dropped or
    // printed twice at a cut.
    EXPECT_EQ(impressas, SemBrancos(informacoes));
    EXPECT_THAT(CodigosDeBarrasDoPdf("saida.pdf", static_cast<int>(paginas.size())), ElementsAre(nota.Chave()));
}

TEST_P(DanfeContent, EachSwitchShowsItsPart) {
    // Plants a recognisable value for the parts under test, such as 6.66 in a duplicate or Fardo
    // in a volume. The 70 items are there to fill more than one page, which the notice about the
    // reverse side needs.
    const auto xml =
        Trocar(ComProtocolo({.Itens = 70}),
               {{"</dest>", "</dest><entrega><xLgr>Rua do Porto</xLgr></entrega>"},
                {"<uTrib>UN", "<uTrib>MILHEIRO"},
                {"<indTot>", "<vDesc>0.77</vDesc><vOutro>0.88</vOutro><indTot>"},
                {"</ICMSTot>", "<vICMSUFDest>3.33</vICMSUFDest><qBCMono>10.00</qBCMono></ICMSTot>"},
                {"<vICMSDeson>0.00</vICMSDeson><vFCP>0.00", "<vICMSDeson>4.44</vICMSDeson><vFCP>5.55"},
                {"</transp>",
                 "<vol><esp>Fardo</esp></vol><vol><esp>Caixa</esp></vol></transp>"
                 "<cobr><dup><nDup>001</nDup><dVenc>2026-02-15</dVenc><vDup>6.66</vDup></dup></cobr>"},
                {"</pag>", R"(</pag><infAdic><obsCont xCampo="Vendedor"><xTexto>Rui</xTexto></obsCont></infAdic>)"}});
    const struct {
        // Most switches take 1 and 0; the last two rows name their own values.
        std::string_view chave, mostra, ligada = "1", desligada = "0";
    } casos[] = {
        {"ImprimirDuplicata", "PARCELA001"},
        {"ImprimirVolume", "Fardo"},
        {"ImprimirUnidadeTributada", "MILHEIRO"},
        {"ImprimirLocalRetiradaEntrega", "RuadoPorto"},
        {"ImprimirObsCont", "Vendedor:Rui"},
        {"ExibirAcrescimoEDesconto", "0,770,88"},
        {"MensagemPartilhaAutomatica", "3,33"},
        {"MensagemIcmsDesonerado", "4,44"},
        {"MensagemFCP", "5,55"},
        {"MensagemIcmsMonofasico", "monofásico"},
        {"ImprimirFrenteVerso", "CONTINUANOVERSO", "VERTICAL"},
        {"EmailEmitente", "nfe@ipe.example", "nfe@ipe.example", ""},
    };
    // With everything off, none of the texts may show. The loop then turns on one switch at a time
    // and off again, so a text that appears is owed to that switch alone.
    for (const auto& caso : casos) Configurar(caso.chave, caso.desligada, "DANFE");
    const auto semNada = Exportar(xml);
    for (const auto& [chave, mostra, ligada, desligada] : casos) {
        EXPECT_FALSE(Contem(semNada, mostra)) << chave;
        Configurar(chave, ligada, "DANFE");
        EXPECT_TRUE(Contem(Exportar(xml), mostra)) << chave;
        Configurar(chave, desligada, "DANFE");
    }
}

TEST_P(DanfeContent, OnlyAnAuthorisedInvoiceOfProductionIsUnmarked) {
    // The example's own data contains SEM VALOR FISCAL, which would be mistaken for the mark, so
    // it is replaced first.
    const auto normal = Exportar(Trocar(ComProtocolo({.tpAmb = 1}), {{"SEM VALOR FISCAL", "X"}}));
    for (const auto* marca : {"SEMVALORFISCAL", "conting", "CANCELADA", "DENEGA"})
        EXPECT_FALSE(Contem(normal, marca)) << marca;
    EXPECT_THAT(Exportar(ComProtocolo({.tpEmis = 6})), HasSubstr("problemastécnicos[Autorizadordoestadoforadoar]"));
    // Status 302 in the protocol must change its heading to one of denial.
    EXPECT_THAT(Exportar(ComProtocolo({}, "302", "Uso denegado")), HasSubstr("PROTOCOLODEDENEGAÇÃODEUSO"));
}

// The value names both the test and the template file, so a new one needs its own .rtm in
// Templates/vm60/Danfe.
INSTANTIATE_TEST_SUITE_P(, DanfeContent, testing::Values("retrato", "paisagem"), [](auto& caso) { return caso.param; });

}  // namespace
}  // namespace kzr::testes
