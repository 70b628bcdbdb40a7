// The export that turns invoice data in text into XML.

#include "foundation/enum_texts.h"
#include "library/frame.h"

using namespace kzr;

namespace {

TVersaoEsquema ObterVersaoEsquemaConversao(const TkzrNFe& nfe, const char16_t* versaoEsquema) {
    // In the order of `TVersaoManual`.
    constexpr TVersaoEsquema kDoManual[] = {pl_005d, pl_005d, pl_006j, pl_006q, pl_008a, pl_010e};
    return versaoEsquema ? StrToVersaoEsquema(Texto(versaoEsquema), nfe.DiretorioLogErro())
                         : kDoManual[nfe.VersaoManual()];
}

}  // namespace

KZR_API char16_t* KZR_CALL ConverterLoteParaXml(const char16_t* texto, const char16_t* ini, int32_t modalidade,
                                                const char16_t* versaoEsquema, const void*, const void*) {
    return Exportar(kNFe, ini, [&](TkzrNFe& nfe) {
        if (modalidade == mdBlocos) {
            throw EkzrNFeException(
                "Modalidade de conversão está obsoleta Utilize: [1] Kd5 - Norvalique / [2] Rec - Sefaz");
        }
        // Any other kind would convert nothing and answer nothing, which the host would take for an empty batch.
        if (modalidade != mdKD5 && modalidade != mdTXT) {
            throw EkzrNFeCheckParams(
                Format("Modalidade de conversão inválida: %d. Utilize: [1] Kd5 - Norvalique / [2] Rec - Sefaz",
                       modalidade),
                nfe.DiretorioLogErro());
        }
        return nfe.ConverterLoteParaXml(Texto(texto), static_cast<TModalidade>(modalidade),
                                        ObterVersaoEsquemaConversao(nfe, versaoEsquema), false);
    });
}
