#include <filesystem>

#include "fuzz/printing.h"

// A report template, beside the shipped ones that it may include, which prints an invoice to PDF.
KZR_ALVO(templates) {
    using namespace kzr;
    static const auto nota = LerArquivo(fuzz::PastaDasEntradas() + "/seeds/danfe/nota.xml");
    [[maybe_unused]] static const bool pronta = [] {
        std::filesystem::create_directory(fuzz::Casa() + "Modelo");
        for (const auto* incluido : {"comum.inc", "danfe.inc", "ficha.inc"}) {
            std::filesystem::copy_file(Concatenar(fuzz::Casa(), "Templates/vm60/Danfe/", incluido),
                                       Concatenar(fuzz::Casa(), "Modelo/", incluido));
        }
        return true;
    }();
    SalvarArquivo(entrada, "Modelo/modelo.rtm", {.duravel = false});
    fuzz::ExportarPdf(nota, "ModeloRetrato=Modelo/modelo.rtm\nModeloPaisagem=Modelo/modelo.rtm");
}
