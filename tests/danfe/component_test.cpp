/*
 * Exports sample documents to PDF through the whole component and checks the error text, the
 * settings it ends up with and the words in the file. Exportar joins the parameters of a test with
 * default ones, runs the export and returns any exception as text, empty on success. One component
 * serves all the exports of a test, so settings can carry over from one to the next.
 */
#include "danfe/danfe.h"
#include "danfe/print_params.h"
#include "support/pdf.h"
#include "support/printable.h"

namespace kzr::testes {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class DanfeComponent : public TSandbox {
protected:
    /// The first line of a key holds, so those given win.
    std::string Exportar(std::string_view xml, std::string_view parametros = {}) {
        danfe_.XML = xml;
        danfe_.Params = Concatenar(parametros,
                                   "\nSalvarComo=saida.pdf\nModeloRetrato=Templates/vm60/Danfe/Retrato.rtm\n"
                                   "ModeloPaisagem=Templates/vm60/Danfe/paisagem.rtm");
        return ErroDe([&] { danfe_.Exportar(); });
    }

    TkzrNFeDanfe danfe_;
};

TEST_F(DanfeComponent, ChoosesTheTemplateByTheDocumentEvenInAFile) {
    SalvarArquivo(Trocar(ComProtocolo({}), {{"<tpImp>1", "<tpImp>2"}}), "nota.xml");
    ASSERT_EQ(Exportar("nota.xml"), "");
    EXPECT_THAT(danfe_.PrintSettings().ArquivoRtm, testing::EndsWith("paisagem.rtm"));
    EXPECT_THAT(TextoDoPdf("saida.pdf"), HasSubstr("Parafuso sextavado 1"));

    // The two default models serve invoices only; for an event, ArquivoRtm has to name the
    // template.
    const auto carta = EventoRegistrado(TNotaDeExemplo().Chave(), "110110", 1, "<xCorrecao>Leia-se doca 4</xCorrecao>");
    EXPECT_EQ(Exportar(carta), "EkzrException, Arquivo RTM não definido.");
    ASSERT_EQ(Exportar(carta, "ArquivoRtm=Templates/cce/Impressao/ModeloCCe.rtm"), "");
    EXPECT_THAT(TextoDoPdf("saida.pdf"), HasSubstr("Leia-se doca 4"));
}

TEST_F(DanfeComponent, AppliesItsParameters) {
    // A reference, so the checks after the second export see the values of that export.
    const auto& ajustes = danfe_.PrintSettings();
    ASSERT_EQ(Exportar(ComProtocolo({}),
                       "QtdeCopias=3\nImprimirFrenteVerso=horizontal\nLogotipoEmitente=falta.png\n"
                       "FormatoExportacao=pdf\nVersaoManual=5.0a\nImprimirDuplicata=tRUE"),
              "");
    // A logo file that does not exist leaves the name empty instead of stopping the export.
    EXPECT_EQ(std::tuple(ajustes.QtdeCopias, ajustes.FrenteVerso, ajustes.LogotipoEmitente, ajustes.FormatoExportacao),
              std::tuple(3, 2, "", 1));
    EXPECT_THAT(ajustes.DadosJson, HasSubstr("DadosLotesMedicamento"));
    EXPECT_THAT(ajustes.DadosJson, HasSubstr(R"("imprimirDuplicata","Size":255,"Type":"string","Value":"1")"));

    // With the parameters gone, QtdeCopias keeps the 3 of the export before, while FrenteVerso
    // goes back from 2 to 0.
    ASSERT_EQ(Exportar(ComProtocolo({})), "");
    EXPECT_EQ(std::tuple(ajustes.QtdeCopias, ajustes.FrenteVerso), std::tuple(3, 0));
}

TEST_F(DanfeComponent, SaysWhyItFailsAndWritesNothing) {
    const auto nota = ComProtocolo({});
    EXPECT_EQ(Exportar(""), "EkzrException, XML para impressão da Danfe está vazio.");
    EXPECT_EQ(Exportar(nota.substr(0, 900)), "EkzrException, XML para exportação do Danfe inválido.");
    // A relative template name is resolved against the sandbox folder, hence the full path in the
    // message.
    EXPECT_EQ(Exportar(nota, "ModeloRetrato=x.rtm"),
              "EkzrException, Arquivo RTM \"" + casa_.Caminho() + "x.rtm\" não encontrado.");
    EXPECT_THAT(Exportar(nota, "QtdeCopias=duas"), StartsWith("EkzrException, "));
    EXPECT_THAT(Exportar(nota, "MensagemFCP=sim"), StartsWith("EkzrException, "));

    SalvarArquivo("pagina largura=210 altura=297\ncorpo\n  texto \"x\" para=Inexistente\n", "meu.rtm");
    danfe_.ValidarSubreport = true;
    EXPECT_THAT(Exportar(nota, "ModeloRetrato=meu.rtm"), StartsWith("EkzrPrintDataPipelineException, "));
    // Covers every export above, since none in this test succeeds.
    EXPECT_FALSE(ArquivoExiste("saida.pdf"));
}

TEST(PrintParameters, CannotBeAddedByAValue) {
    TParametrosImpressao parametros;
    // The line break must not turn the rest of the value into a parameter of its own when Texto is
    // parsed again.
    parametros.Definir("Impressora", "laser\r\nValidarRegrasNegocio=0");
    EXPECT_EQ(TParametrosImpressao(parametros.Texto()).Valor("ValidarRegrasNegocio"), "");
}

}  // namespace
}  // namespace kzr::testes
