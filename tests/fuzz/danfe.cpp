#include "danfe/danfe.h"
#include "fuzz/harness.h"
#include "platform/text.h"

// A document printed to PDF. A second part after a NUL holds parameters, which win over the usual ones: the
// templates of events are named there.
KZR_ALVO(danfe) {
    using namespace kzr;
    const auto [xml, parametros] = fuzz::Partes(entrada);
    TkzrNFeDanfe danfe;
    danfe.XML = xml;
    danfe.Params = Concatenar(parametros,
                              "\nSalvarComo=danfe.pdf\nModeloRetrato=Templates/vm60/Danfe/retrato.rtm\n"
                              "ModeloPaisagem=Templates/vm60/Danfe/paisagem.rtm");
    danfe.Exportar();
}
