/*
 * Fills the total, invoice and instalment fields of the report. Totals go into the main row, while
 * the bill and its instalments become detail rows that exist only when the XML has them. Amounts
 * pass through the value format; numbers that merely identify something stay as text.
 */
#include "danfe/invoice_groups.h"
#include "danfe/reading.h"

namespace kzr {

// The first copy searches the whole group, so a name that occurs in several subgroups gives its
// first occurrence.
void CarregarTotais(TNoXml total, TLinhaRelatorio& dados) {
    CopiarCampos(total, dados, cvValor,
                 {{"vBC", "BaseCalcIcms"},
                  {"vICMS", "ValorIcms"},
                  {"vBCST", "BaseCalcIcmsSubs"},
                  {"vST", "ValorIcmsSubs"},
                  {"vICMSDeson", "ValorIcmsDeson"},
                  {"vFCP", "ValorFCP"},
                  {"vFCPST", "ValorFCPST"},
                  {"vFCPSTRet", "ValorFCPSTRet"},
                  {"vProd", "ValorTotProd"},
                  {"vFrete", "ValorFrete"},
                  {"vSeg", "ValorSeguro"},
                  {"vDesc", "Desconto"},
                  {"vOutro", "OutrasDesp"},
                  {"vII", "ValorII"},
                  {"vIPI", "ValorIPI"},
                  {"vIPIDevol", "ValorIPIDevol"},
                  {"vNF", "ValorTotNota"},
                  {"vCOFINS", "ValorTotCOFINS"},
                  {"vPIS", "ValorTotPIS"},
                  {"vTotTrib", "ValorTotTrib"},
                  "vICMSUFDest",
                  "vFCPUFDest",
                  "vICMSUFRemet"});
    // Narrowed to the service totals because vBC also occurs in the ICMS totals, and a search from
    // the top would return whichever stands first.
    CopiarCampos(total.Filho("ISSQNtot"), dados, cvValor,
                 {{"vServ", "ValorTotServ"}, {"vBC", "BaseCalcISSQN"}, {"vISS", "ValorTotISSQN"}, "vISSRet"});
    CopiarCampos(total.Filho("retTrib"), dados, cvValor,
                 {"vRetPIS", "vRetCOFINS", "vRetCSLL", "vBCIRRF", "vIRRF", "vBCRetPrev", "vRetPrev"});
}

void CarregarFatura(TNoXml cobr, TLinhaRelatorio& dados) {
    const auto fat = cobr.Filho("fat");
    // No row at all without this group, rather than a row of zeros.
    if (!fat) return;
    auto& fatura = dados.Incluir("DadosFatura");
    // Kept out of the copy below, whose value format would turn a number such as "1234.5" into
    // "1.234,5".
    fatura.Definir("NumeroFatura", LerTexto(fat, "nFat"));
    CopiarCampos(fat, fatura, cvValor,
                 {{"vOrig", "valorOriginalFatura"}, {"vDesc", "ValorDesconto"}, {"vLiq", "ValorLiquido"}});
}

void CarregarDuplicatas(const TNotaDanfe& nota, TLinhaRelatorio& dados) {
    for (const auto dup : nota.Grupo("cobr").Filhos("dup")) {
        auto& duplicata = dados.Incluir("DadosCobranca");
        duplicata.Definir("NumDuplicata", LerTexto(dup, "nDup"));
        duplicata.Definir("DtVencimento", InverterData(LerTexto(dup, "dVenc")));
        duplicata.Definir("ValorDuplicata", LerValor(dup, "vDup"));

        // Where its end tag stands in the invoice tells apart instalments of one number, or of none.
        const auto trecho = nota.Documento.Trecho(dup);
        const auto inteira = nota.Documento.Trecho(nota.Processo ? nota.Processo : nota.InfNFe);
        // The last bracket in the instalment's own text opens its end tag. Its distance from the
        // start of the enclosing element, counted from 1, is the handle: 120 characters in gives
        // "121". The subtraction needs both texts to lie in the same buffer.
        duplicata.Definir("Handle_Duplicata", std::to_string(&trecho[trecho.rfind('<')] - inteira.data() + 1));
    }
}

}  // namespace kzr
