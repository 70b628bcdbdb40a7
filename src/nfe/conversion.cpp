#include <algorithm>

#include "foundation/enum_texts.h"
#include "nfe/nfe.h"
#include "platform/text.h"

namespace kzr {
namespace {

/// What the name of the usage count gets.
std::string_view Sufixo(TModalidade modalidade) {
    constexpr std::string_view kSufixos[] = {"_DIC", "_KD5", "_REC", "_JSON"};
    return modalidade >= mdBlocos && modalidade <= mdJSON ? kSufixos[modalidade] : "";
}

}  // namespace

TkzrNFeConverter TkzrNFe::GetConverter() const { return {DiretorioTemplates(), DiretorioLogErro()}; }

void TkzrNFe::ValidarVersaoEsquema(std::string_view nome) const {
    const auto versao = StrToVersaoEsquema(nome, DiretorioLogErro());
    const auto aceitas = VersoesEsquemaDoManual(VersaoManual());
    if (!aceitas.empty() && std::ranges::find(aceitas, versao) == aceitas.end()) {
        Falhar<EkzrNFeVersaoEsquemaException>("Versão esquema não condiz com a versão manual definida, utilize ( %s ).",
                                              VersoesEsquemaToStr(aceitas));
    }
}

std::string TkzrNFe::ConverterLoteParaXml(std::string_view lote, TModalidade modalidade, TVersaoEsquema versaoEsquema,
                                          bool usarDatasetExportacao) {
    return Operacao(Concatenar("ConverterLoteParaXml", Sufixo(modalidade)), [&] {
        AtualizarNFeData();
        ValidarVersaoEsquema(VersaoEsquemaToStr(versaoEsquema));
        const auto pedido = LoadTemplate("pedido_enviarnota.xml");
        if (!Contem(pedido, "versao=\"")) {
            Falhar("Não foi encontrado o atributo \"versao\" no template: pedido_enviarnota.xml");
        }
        return GetConverter().Converter(lote, Entre(pedido, "versao=\"", "\""), modalidade, versaoEsquema,
                                        usarDatasetExportacao);
    });
}

}  // namespace kzr
