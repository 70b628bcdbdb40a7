#include <filesystem>

#include "danfe/danfe.h"
#include "fuzz/harness.h"
#include "platform/files.h"
#include "platform/text.h"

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
    TkzrNFeDanfe danfe;
    danfe.XML = nota;
    danfe.Params = "SalvarComo=modelo.pdf\nModeloRetrato=Modelo/modelo.rtm\nModeloPaisagem=Modelo/modelo.rtm";
    danfe.Exportar();
}
