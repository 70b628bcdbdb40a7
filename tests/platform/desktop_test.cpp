/*
 * Checks printing, opening and choosing files through outside programs, by installing fake ones
 * and reading back what they were given or scripting what they answer. A failed or absent program
 * and an absent display must raise an error that tells the cause, whereas a cancelled dialog is a
 * normal result.
 */
#include "platform/desktop.h"

#include "support/fake_desktop.h"

namespace kzr::testes {
namespace {

using testing::HasSubstr;

const TImpresso kImpresso{.GerarPdf = [] { return "%PDF"; }};

TEST(Desktop, ThePrinterNameReachesTheSpoolerAsOneArgument) {
    const TAreaDeTrabalho area;
    area.Instalar("lp");
    Imprimir(kImpresso, {"Sala 2; $(reboot)", 3, TFrenteVerso::bordaCurta});
    // Arguments are recorded one to a line. A shell would have split the name at its space and run
    // the part in parentheses.
    EXPECT_THAT(
        area.Argumentos("lp"),
        testing::StartsWith("-d\nSala 2; $(reboot)\n-n\n3\n-o\ncollate=true\n-o\nsides=two-sided-short-edge\n--\n/"));
    EXPECT_EQ(LerBytes(area.Recebido("lp")), "%PDF");
}

TEST(Desktop, WorkNotDoneIsAFailureThatSaysWhy) {
    const TAreaDeTrabalho area;
    area.Instalar("lp", "echo 'lp: sem impressora' >&2; exit 1");
    EXPECT_THAT(ErroDe([] { Imprimir(kImpresso, {}); }), HasSubstr("código 1. lp: sem impressora"));

    const TVariavel semProgramas("PATH", "/nenhum");
    EXPECT_THAT(ErroDe([] { Imprimir(kImpresso, {}); }), HasSubstr("lp não está instalado"));
    EXPECT_THAT(ErroDe([] { AbrirNoEditor("/a.rtm"); }), HasSubstr("xdg-open não está instalado"));
    EXPECT_THAT(ErroDe(EscolherArquivoPdf), HasSubstr("zenity ou kdialog não está instalado"));

    // PATH still holds no programs here, so these messages also show that the display is checked
    // first.
    const TVariavel semX("DISPLAY", "");
    const TVariavel semWayland("WAYLAND_DISPLAY", "");
    EXPECT_THAT(ErroDe([] { AbrirNoVisualizador("/a.pdf"); }), HasSubstr("não há área de trabalho"));
    EXPECT_THAT(ErroDe(EscolherArquivoPdf), HasSubstr("não há área de trabalho"));
}

TEST(Desktop, TheSaveDialogGivesAPdfNameOrNothing) {
    const TAreaDeTrabalho area;
    // The dot in the folder's name must not be taken for an extension of the file.
    area.Instalar("zenity", "echo /notas.2026/danfe");
    EXPECT_EQ(EscolherArquivoPdf(), "/notas.2026/danfe.pdf");
    area.Instalar("zenity", "exit 1");
    EXPECT_EQ(EscolherArquivoPdf(), "");
}

}  // namespace
}  // namespace kzr::testes
