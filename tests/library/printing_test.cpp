/*
 * Calls the printing exports as a host would and judges them by what comes out: the text and bar
 * codes of the PDF, the HTML, the arguments that desktop programs receive, and the error log.
 * Sample invoices are wrapped with a protocol or joined to a cancellation, handed to an export as
 * text or as a file name, and the result is read back from the test's own installation. Most
 * checks share one output, saida.pdf, which each new export replaces, so a result must be read
 * before the next export. Settings written during a test stay in force until it ends.
 */
#include <filesystem>

#include "support/fake_desktop.h"
#include "support/host.h"
#include "support/installation.h"
#include "support/pdf.h"
#include "support/printable.h"

namespace kzr::testes {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Printing : public TInstalacao {
protected:
    // Returns the text of the PDF just written, which also stays in saida.pdf for a look at its
    // bar codes. The 1 selects PDF; the same export called with 2 writes HTML.
    std::string Exportado(std::string_view xml, std::string_view modelo = {}) const {
        Chamar(::ExportarDanfe, nullptr, xml, modelo, 1, ini_, "saida.pdf");
        return TextoDoPdf("saida.pdf");
    }
    // Gives the error as "Class, message", or an empty string when the export succeeds. In that
    // case saida.pdf holds the new document, and some tests go on to read it.
    std::string FalhaAoExportar(std::string_view xml, std::string_view modelo = {}) const {
        return FalhaDe(::ExportarDanfe, nullptr, xml, modelo, 1, ini_, "saida.pdf");
    }

    // Must stay above the two documents below: members are initialised in the order of their
    // declaration, and both are built from this invoice.
    const TNotaDeExemplo nota_;
    const std::string autorizada_ = ComProtocolo(nota_);
    const std::string denegada_ = ComProtocolo(nota_, "302", "Irregularidade do destinatario");
    TAreaDeTrabalho area_;
};

TEST_F(Printing, ExportsAnInvoiceFromItsTextOrItsFile) {
    Configurar("FraseHomologacao", "Somente um ensaio", "DANFE");
    const auto texto = Exportado(autorizada_);
    EXPECT_THAT(texto, AllOf(HasSubstr("Parafuso sextavado 1"), HasSubstr(kProtocolo), HasSubstr("Somente um ensaio")));
    EXPECT_THAT(CodigosDeBarrasDoPdf("saida.pdf"), ElementsAre(nota_.Chave()));

    // A file name in place of the XML must print the same text. The first text is already held in
    // a string, so it survives the second export over the same PDF.
    SalvarArquivo(autorizada_, "nota-nfe.xml");
    EXPECT_EQ(Exportado("nota-nfe.xml"), texto);

    Chamar(::ExportarDanfe, nullptr, autorizada_, nullptr, 2, ini_, "saida.html");
    EXPECT_THAT(LerArquivo("saida.html"), AllOf(HasSubstr("<html"), HasSubstr("Parafuso sextavado 1")));
}

TEST_F(Printing, GivesEachKindOfDocumentItsFormAndItsMark) {
    // An invoice and its cancellation, joined in one text, print the invoice's form with the mark.
    // A cancellation alone, two lines below, gets a form of its own, where the escaped ampersand
    // of its reason shows as a plain one. Invoice 2's cancellation does not fit invoice 1 and is
    // refused.
    EXPECT_THAT(Exportado(autorizada_ + Cancelamento(nota_)), AllOf(HasSubstr("Parafuso"), HasSubstr("CANCELADA")));
    EXPECT_THAT(Exportado(denegada_), HasSubstr("Irregularidade do destinatario"));
    EXPECT_THAT(Exportado(Cancelamento(nota_)), HasSubstr("Pedido desfeito por P & Q"));
    EXPECT_THAT(Exportado(Resumo(nota_), "Templates/vm60/Danfe/retrato.rtm"), HasSubstr("Sitio Boa Vista"));
    EXPECT_EQ(FalhaAoExportar(autorizada_ + Cancelamento({.Numero = 2})),
              "EkzrNFeReportException, Os XMLs de envio e cancelamento informados não pertencem a mesma NF-e");
}

// Markup in a comment, or in a CDATA section of a field that the issuer fills and signs, is text, not part of the
// document: it chooses no mark, no form and no refusal.
TEST_F(Printing, JudgesADocumentByItsElementsAlone) {
    const auto comentario = [](std::string_view texto) { return Concatenar("<!--", texto, "-->"); };
    // Puts the text in unescaped, just after the payment group, so the caller decides whether it
    // arrives as CDATA or as entities.
    const auto infCpl = [&](std::string_view texto) {
        return Trocar(autorizada_, {{"</pag>", Concatenar("</pag><infAdic><infCpl>", texto, "</infCpl></infAdic>")}});
    };
    // The same text, once in a CDATA section and once escaped.
    const auto emCdata = [&](std::string_view texto) {
        // For "<resNFe>" the pair holds <![CDATA[<resNFe>]]> and &lt;resNFe&gt;, which mean the
        // same to an XML parser and so must print alike.
        return std::pair(infCpl(Concatenar("<![CDATA[", texto, "]]>")),
                         infCpl(Substituir(Substituir(texto, "<", "&lt;"), ">", "&gt;")));
    };
    // A refusal is returned as text too, so two documents can be compared whether they print or
    // fail, and a difference shows the reason.
    const auto impresso = [&](std::string_view xml) {
        const auto falha = FalhaAoExportar(xml);
        return falha.empty() ? TextoDoPdf("saida.pdf") : falha;
    };
    // Each pair holds a document with misleading markup and the one it must print like. The
    // comments carry a denied status, a summary's root, this invoice's cancellation and another
    // invoice's, which would be refused if it were read as an element.
    const std::pair<std::string, std::string> casos[] = {
        {autorizada_ + comentario("<cStat>301<"), autorizada_},
        {autorizada_ + comentario("<resNFe"), autorizada_},
        {autorizada_ + comentario(Cancelamento(nota_)), autorizada_},
        {autorizada_ + comentario(Cancelamento({.Numero = 2})), autorizada_},
        // What reads as the two ends of a processing instruction, each in a comment, holds no part of the total.
        {Trocar(autorizada_, {{"<vNF>10.00<", "<vNF>1<!--<?-->0<!--?>-->.00<"}}), autorizada_},
        emCdata("<cStat>301</cStat>"),
        emCdata("<resNFe>"),
        emCdata("<tpEvento>110111</tpEvento><xLgr>R</xLgr>"),
    };
    for (const auto& [com, sem] : casos) EXPECT_EQ(impresso(com), impresso(sem)) << Copiar(com, com.size() - 120);

    // The event's real status becomes 573, while the comment added below claims 135. The letter
    // must be refused on the real one.
    const auto recusada =
        Trocar(EventoRegistrado(nota_.Chave(), "110110", 1, "<xCorrecao>Onde se le A leia-se B</xCorrecao>"),
               {{"<cStat>135", "<cStat>573"}});
    EXPECT_THAT(
        FalhaDe(::ExportarCCe, recusada + comentario("<retEvento><cStat>135</cStat></retEvento>"), "carta.pdf", ini_),
        HasSubstr("A CCe não está Autorizada."));
    // The only infNFe stands inside a comment, so this NFe has no content to print.
    EXPECT_EQ(FalhaDe(::ExportarEPEC, "<NFe><!--<infNFe>--></NFe>", "891260000000007", "2026-01-15T11:00:00-03:00",
                      nullptr, 1, "epec.pdf", ini_),
              "EkzrCheckParams, O XML informado de EPEC é inválido");
}

TEST_F(Printing, KeepsToTheSimplifiedFormWhileItIsConfigured) {
    // Turning the simplified form on without naming its template refuses even a plain invoice.
    // With the template named, a caller still can't switch to another one, and an invoice with
    // tpEmis 5 is turned away.
    Configurar("DanfeSimplificado", "1", "DANFE");
    EXPECT_EQ(FalhaAoExportar(autorizada_), "EkzrNFeException, Modelo RTM é inválido.");

    Configurar("ModeloDanfeSimplificado", "Templates/vm60/Danfe/simplificado.rtm", "DANFE");
    SalvarArquivo(autorizada_, "nota-nfe.xml");
    EXPECT_THAT(Maiusculas(Exportado("nota-nfe.xml")), HasSubstr("SIMPLIFICADO"));
    EXPECT_EQ(FalhaAoExportar(autorizada_, "Templates/vm60/Danfe/retrato.rtm"),
              "EkzrNFeException, Modelo RTM é inválido.");
    EXPECT_THAT(FalhaAoExportar(TNotaDeExemplo{.tpEmis = 5}.NFe()),
                HasSubstr("apenas para NFe em modo Normal ou Scan."));
}

TEST_F(Printing, ReachesTheSpoolerTheViewerAndTheEditor) {
    // The fakes must be in place before the first call, since they record the arguments and the
    // file that each program is given.
    area_.Instalar("lp");
    area_.Instalar("xdg-open");
    Configurar("QtdeCopias", "3", "DANFE");
    Configurar("ImprimirFrenteVerso", "VERTICAL", "DANFE");
    Chamar(::ImprimirDanfe, nullptr, autorizada_, nullptr, ini_, "expedicao");
    // Arguments are recorded one to a line, so "\n3\n" matches the number of copies as a whole
    // argument and not a 3 within a file name.
    EXPECT_THAT(area_.Argumentos("lp"), AllOf(HasSubstr("expedicao\n"), HasSubstr("\n3\n"), HasSubstr("long-edge")));
    EXPECT_THAT(TextoDoPdf(area_.Recebido("lp")), HasSubstr(kProtocolo));

    // The viewer serves two calls here, so what it received is checked after each one, before the
    // next replaces it.
    Chamar(::VisualizarDanfe, nullptr, autorizada_, nullptr, ini_);
    EXPECT_THAT(TextoDoPdf(area_.Recebido("xdg-open")), HasSubstr(kProtocolo));
    Chamar(::PreverDanfe, nota_.NFe(), nullptr, ini_);
    EXPECT_THAT(TextoDoPdf(area_.Recebido("xdg-open")), HasSubstr("PREVISÃO DE DANFE"));
    // With no template given, the kind of document picks the one to open: a cancellation leads to
    // RetratoCanc.rtm.
    Chamar(::EditarModeloDanfe, nullptr, Cancelamento(nota_), nullptr, ini_);
    EXPECT_THAT(area_.Argumentos("xdg-open"), HasSubstr("RetratoCanc.rtm"));
}

TEST_F(Printing, AsksWhereToSaveAndTakesNoForAnAnswer) {
    // zenity exits with 1 when its dialog is cancelled. A null file name makes the export ask, and
    // the user's refusal must give neither an error nor a PDF.
    area_.Instalar("zenity", "exit 1");
    EXPECT_EQ(FalhaDe(::ExportarDanfe, nullptr, autorizada_, nullptr, 1, ini_, nullptr), "");
    EXPECT_THAT(ListarDiretorio(casa_.Caminho(), "*.pdf"), testing::IsEmpty());

    // zenity prints the chosen path on its standard output, which this replacement imitates.
    area_.Instalar("zenity", "echo " + casa_.Caminho() + "escolhido.pdf");
    // The product's name loses its accent in print, "Pistão" becoming "Pistao", while the form's
    // own title keeps its accents.
    Chamar(::ExportarPreverDanfe, Trocar(nota_.InfNFe(), {{"Parafuso", "Pistão"}}), nullptr, nullptr, ini_);
    EXPECT_THAT(TextoDoPdf("escolhido.pdf"), AllOf(HasSubstr("PREVISÃO DE DANFE"), HasSubstr("Pistao")));
    EXPECT_EQ(
        FalhaDe(::ExportarPreverDanfe, "<NFe>", nullptr, "x.pdf", ini_),
        "EkzrNFeExportarPreverDanfeException, Falha ao Exportar o PDF de previsão: XML para exportação do Danfe inválido.");
}

TEST_F(Printing, EveryErrorLineGoesToTheConfiguredFolderUnderTheClassTheHostGets) {
    Configurar("DiretorioLogErro", "erros");
    EXPECT_EQ(FalhaAoExportar("<retEnviNFe/>"), "EkzrException, XML para exportação do Danfe inválido.");
    EXPECT_EQ(FalhaDe(::ImprimirDanfe, nullptr, "<retEnviNFe/>", nullptr, ini_, ""),
              "EkzrException, XML para exportação do Danfe inválido.");
    const auto semProtocolo = FalhaAoExportar(nota_.NFe());

    const auto log = LerArquivo("erros/nfe_exception.log");
    // Two refused calls leave three lines for this message: two under the class the host received
    // and one under EkzrNFeException.
    EXPECT_EQ(Contar(log, " - EkzrException : XML para exportação do Danfe inválido."), 2u);
    // The newer export hands the host a class of its own, and logs it where the host's settings say.
    EXPECT_EQ(Contar(log, " - EkzrNFeException : XML para exportação do Danfe inválido."), 1u);
    // So does the report's own refusal, raised below the component that knows the settings.
    EXPECT_THAT(log, HasSubstr(Concatenar(" - EkzrNFeReportException : ", Copiar(semProtocolo, 16))));
    // Once a folder is configured, nothing may go to the working folder or to LogErro, where other
    // tests find this log by default.
    EXPECT_FALSE(ArquivoExiste("nfe_exception.log"));
    EXPECT_FALSE(ArquivoExiste("LogErro/nfe_exception.log"));
}

TEST_F(Printing, PrintsEachFileOfAFolderAsItWouldAlone) {
    // The folder mixes a denied invoice, a broken file, a lone cancellation, an extension in
    // capitals and a file in a subfolder. The broken one is logged and must not stop those after
    // it.
    SalvarArquivo(denegada_, "notas/1.xml");
    SalvarArquivo("<nfeProc>", "notas/2.xml");
    SalvarArquivo(Cancelamento(nota_), "notas/3.xml");
    SalvarArquivo(autorizada_, "notas/4.XML");
    SalvarArquivo(autorizada_ + Cancelamento(nota_), "notas/antigas/5.xml");
    // The third argument is the destination, here the source folder itself. Each PDF takes its
    // XML's name and goes straight into it, so antigas/5.xml becomes notas/5.pdf.
    Chamar(::ImprimirDanfeXmlDiretorio, "notas", nullptr, "notas", nullptr, ini_);

    EXPECT_THAT(TextoDoPdf("notas/1.pdf"), HasSubstr("Irregularidade do destinatario"));
    EXPECT_THAT(TextoDoPdf("notas/3.pdf"), HasSubstr("Pedido desfeito"));
    EXPECT_EQ(TextoDoPdf("notas/4.pdf"), Exportado(autorizada_));
    EXPECT_THAT(TextoDoPdf("notas/5.pdf"), HasSubstr("CANCELADA"));
    EXPECT_THAT(LerArquivo("LogErro/nfe_exception.log"), HasSubstr("2.xml com problema(s): XML para exportação"));
    EXPECT_EQ(FalhaDe(::ImprimirDanfeXmlDiretorio, "notas", nullptr, "falta", nullptr, ini_),
              "EkzrNFeException, Diretório inválido ou inexistente.");
}

TEST_F(Printing, WritesNoPdfThatTwoFilesOfAFolderWouldShare) {
    // Both files named nota.xml would become pdfs/nota.pdf. Neither is printed, so no invoice
    // silently replaces another; the log names both sources and the disputed PDF, and outra.xml
    // still prints.
    SalvarArquivo(autorizada_, "notas/a/nota.xml");
    SalvarArquivo(ComProtocolo({.Numero = 2}), "notas/b/nota.xml");
    SalvarArquivo(denegada_, "notas/b/outra.xml");
    CriarDiretorio("pdfs");
    Chamar(::ImprimirDanfeXmlDiretorio, "notas", nullptr, "pdfs", nullptr, ini_);

    EXPECT_THAT(ListarDiretorio("pdfs"), ElementsAre(HasSubstr("outra.pdf")));
    const auto log = LerArquivo("LogErro/nfe_exception.log");
    for (const auto* origem : {"a/nota.xml com problema(s)", "b/nota.xml com problema(s)", "pdfs/nota.pdf"}) {
        EXPECT_THAT(log, HasSubstr(origem));
    }
}

// A link back to the folder itself and one to its parent: each folder is read once, as if there were no link.
TEST_F(Printing, WalksEachFolderOfATreeOnce) {
    SalvarArquivo(autorizada_, "notas/1.xml");
    SalvarArquivo(denegada_, "notas/sub/2.xml");
    std::filesystem::create_directory_symlink(".", casa_.Caminho() + "notas/aqui");
    std::filesystem::create_directory_symlink("..", casa_.Caminho() + "notas/sub/acima");
    CriarDiretorio("pdfs");
    Chamar(::ImprimirDanfeXmlDiretorio, "notas", nullptr, "pdfs", nullptr, ini_);

    EXPECT_THAT(ListarDiretorio("pdfs"), ElementsAre(HasSubstr("1.pdf"), HasSubstr("2.pdf")));
    // A file reached twice would compete with itself for its PDF and be logged, as in the test
    // above, so the missing log shows that each was met once.
    EXPECT_FALSE(ArquivoExiste("LogErro/nfe_exception.log"));
}

TEST_F(Printing, ShowsTheProtocolOfAnEpec) {
    const auto epec = TNotaDeExemplo{.tpEmis = 4}.NFe();
    constexpr auto kHora = "2026-01-15T11:00:00-03:00";
    area_.Instalar("lp");
    area_.Instalar("xdg-open");
    // The protocol and its time are passed beside the invoice. The export, the printer and the
    // viewer must all show them, the time as 15/01/2026 11:00:00 without its offset.
    Chamar(::ExportarEPEC, epec, "891260000000007", kHora, nullptr, 1, "epec.pdf", ini_);
    Chamar(::ImprimirEPEC, epec, "891260000000007", kHora, nullptr, nullptr, ini_);
    Chamar(::VisualizarEPEC, epec, "891260000000007", kHora, nullptr, ini_);
    for (const auto& pdf : {std::string("epec.pdf"), area_.Recebido("lp"), area_.Recebido("xdg-open")}) {
        EXPECT_THAT(TextoDoPdf(pdf), AllOf(HasSubstr("891260000000007"), HasSubstr("15/01/2026 11:00:00")));
    }
    EXPECT_EQ(FalhaDe(::VisualizarEPEC, epec, nullptr, kHora, nullptr, ini_),
              "EkzrCheckParams, Número de Protocolo do EPEC não foi informado");
    EXPECT_EQ(FalhaDe(::VisualizarEPEC, "<a/>", "1", kHora, nullptr, ini_),
              "EkzrCheckParams, O XML informado de EPEC é inválido");
}

TEST_F(Printing, PutsOnASecurityFormTheCodeThatItComputes) {
    const TNotaDeExemplo formulario{.tpEmis = 5};
    const auto codigo = Chamar(::CalcularCodigoBarrasNFeOffline, formulario.NFe(), ini_);
    EXPECT_EQ(codigo.size(), 36);
    // Called only for the PDF it leaves behind, whose bar codes must be the access key and the 36
    // digits computed above, in either order.
    Exportado(formulario.NFe());
    EXPECT_THAT(CodigosDeBarrasDoPdf("saida.pdf"), testing::UnorderedElementsAre(formulario.Chave(), codigo));
}

TEST_F(Printing, ATemplateIncludesOnlyWhatLiesInItsFolderAndQuotesNoneOfIt) {
    SalvarArquivo("SenhaCertificado=sigilosa\n", "segredo.ini");
    SalvarArquivo("sigilosa\n", "Modelos/notas.inc");
    // The path climbs out of partes but stays inside Modelos. What counts is where the file lies,
    // not whether the path holds "..".
    SalvarArquivo("incluir \"../corpo.inc\"\n", "Modelos/partes/dentro.inc");
    SalvarArquivo("corpo\n  texto \"Impresso pelo modelo da loja\"\n", "Modelos/corpo.inc");
    // The link lies in the template's folder but its target does not, so a check of the name alone
    // would let the secret in.
    std::filesystem::create_symlink(casa_.Caminho() + "segredo.ini", casa_.Caminho() + "Modelos/atalho.inc");
    // Rewrites the template at each call with the include on its second line, which is why the
    // refusals below speak of "linha 2".
    const auto modelo = [&](std::string_view incluido) {
        SalvarArquivo(Concatenar("pagina largura=150 altura=60 margem=5\nincluir \"", incluido, "\"\n"),
                      "Modelos/loja.rtm", {.duravel = false});
        return FalhaAoExportar(autorizada_, "Modelos/loja.rtm");
    };

    EXPECT_EQ(modelo("partes/dentro.inc"), "");
    EXPECT_THAT(TextoDoPdf("saida.pdf"), HasSubstr("Impresso pelo modelo da loja"));
    for (const auto& fora :
         {std::string("../segredo.ini"), casa_.Caminho() + "segredo.ini", std::string("partes/../../segredo.ini"),
          std::string("atalho.inc"), std::string("/segredo.ini")}) {
        EXPECT_THAT(modelo(fora), AllOf(HasSubstr("linha 2: incluir só aceita arquivos da pasta do modelo"),
                                        Not(HasSubstr("sigilosa"))))
            << fora;
    }
    // This file is in the right folder but is no template. The error gives the line's number
    // within the included file and must not repeat its text.
    EXPECT_THAT(modelo("notas.inc"), AllOf(HasSubstr("linha 1: seção desconhecida"), Not(HasSubstr("sigilosa"))));
}

}  // namespace
}  // namespace kzr::testes
