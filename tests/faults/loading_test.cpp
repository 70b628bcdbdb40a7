// The library loaded and unloaded by a host that uses the same libraries itself.

#include "faults/faults.h"
#include "platform/paths.h"
#include "support/printable.h"

namespace kzr::testes {
namespace {

using Loading = TInstalacao;

TEST_F(Loading, LoadsAndUnloadsAgainAndAgainInAHostOfLibxml2OpenSslAndCurl) {
    SalvarArquivo(TNotaDeExemplo{}.InfNFe(), "nota.xml");
    SalvarArquivo(ComProtocolo(TNotaDeExemplo{}), "autorizada.xml");
    const auto [codigo, saida] = Executar({KZRNFE_DLOPEN_HOST, KZRNFE_LIBRARY, ini_, CaminhoCompleto("nota.xml"),
                                           CaminhoCompleto("autorizada.xml"), "25"});
    EXPECT_EQ(codigo, 0) << saida;
}

}  // namespace
}  // namespace kzr::testes
