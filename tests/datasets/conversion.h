#pragma once

#include "datasets/converter.h"
#include "datasets/datasets.h"
#include "foundation/enum_texts.h"
#include "foundation/toolbox.h"
#include "platform/text.h"
#include "support/authority/xml.h"
#include "support/sandbox.h"

namespace kzr::testes {

/// The least that an invoice needs to be saved, whatever the layout, but for the date of `Abertura`.
inline constexpr std::string_view kMinimo =
    "INCLUIR\nversao_A02=4.00\ncUF_B02=35\ncNF_B03=123\nmod_B06=55\nserie_B07=1\nnNF_B08=7\ntpEmis_B22=1\n"
    "CNPJ_C02=11222333000181\n";

inline std::string Abertura(TVersaoEsquema versao = pl_010e) {
    return Concatenar(kMinimo, versao < pl_008a ? "dEmi_B09=2026-03-02\n" : "dhEmi_B09=2026-03-02T10:15:00-03:00\n");
}

/// As the schemas want it.
inline std::string Assinada(std::string_view infNFe) {
    static const auto credencial = TPki().Cliente();
    return TElemento::Ler(Concatenar("<NFe xmlns=\"", kNamespaceNFe, "\">", Trim(infNFe), "</NFe>"))
        .Assinado(credencial);
}

/// Converts with the dictionaries of a fresh installation.
class TConversao : public TSandbox {
protected:
    static std::string Templates(TVersaoEsquema versao) {
        return Concatenar("Templates/", PastaVersao(VersaoEsquemaToVersaoManual(versao)));
    }
    static std::string Dicionario(TVersaoEsquema versao) { return Templates(versao) + "/Conversor/NFeDataSets.xml"; }

    static std::string Converter(std::string_view texto, TModalidade modalidade = mdKD5,
                                 TVersaoEsquema versao = pl_010e) {
        return TkzrNFeConverter{Templates(versao)}.Converter(texto, "4.00", modalidade, versao, false);
    }

    /// The least invoice with these KD5 lines, written here with ";" between them.
    static std::string Nota(std::string_view linhas, TVersaoEsquema versao = pl_010e) {
        return Converter(Concatenar(Abertura(versao), Substituir(linhas, ";", "\n"), "\nSALVAR"), mdKD5, versao);
    }
};

}  // namespace kzr::testes
