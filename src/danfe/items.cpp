/*
 * Fills one "DadosItens" row for each `det` of an invoice, then writes sums over those rows into
 * the invoice's row. `CarregarDets` drives it: it adds a row, hands it to the virtual
 * `CarregarItens`, which passes it through the product, medicine, vehicle and tax loaders and ends
 * with the item's notes. The row is the shared state, and some steps read back what earlier ones
 * wrote. The totals therefore come last, from the finished rows and not from the XML.
 */
#include "danfe/invoice_data.h"
#include "danfe/reading.h"
#include "danfe/single_phase.h"
#include "platform/format.h"
#include "platform/text.h"

namespace kzr {
namespace {

/// A field of the invoice, and the field of the items that it sums.
constexpr std::pair<std::string_view, std::string_view> kSomas[] = {
    {"TotalItemBCalcIcms", "ItemBCalcIcms"},         {"TotalItemBCalcPIS", "ItemBCalcPIS"},
    {"TotalItemBCalcCOFINS", "ItemBCalcCOFINS"},     {"TotalItemBCalcIcmsST", "ItemBCalcIcmsST"},
    {"TotalItemBcalcFCP", "ItemBcalcFCP"},           {"TotalItemBcalcFCPST", "ItemBcalcFCPST"},
    {"TotalItemBcalcFCPSTRet", "ItemBcalcFCPSTRet"}, {"TotalItemVBcEfet", "ItemVBcEfet"},
    {"TotalItemVBCSTRet", "ItemVBCSTRet"},           {"TotalItemIIvBC", "ItemIIVBC"},
};

// Works on the formatted text in the rows, so whatever an overriding `CarregarItens` put there is
// counted too.
void SomarTotaisItens(TLinhaRelatorio& dados) {
    const auto& itens = dados.Detalhe("DadosItens");
    for (const auto& [total, campo] : kSomas) {
        // An invoice without items leaves its totals unset. So does a field that the manual's
        // structure lacks, such as `ItemBcalcFCP` outside `vm60`.
        if (itens.Linhas.empty() || !itens.Estrutura->TemCampo(campo)) continue;
        TDecimal soma;
        for (const auto& item : itens.Linhas) {
            // Undoes the printed format: "1.234,56" becomes "1234,56" and then "1234.56". The dots
            // must go first; the other way round the decimal point would vanish too and give
            // 123456. An empty or unreadable value counts as zero.
            soma += TDecimal::TentarLer(Substituir(Substituir(item.Valor(campo), ".", ""), ",", ".")).value_or(0);
        }
        dados.Definir(total, FormatarValor(soma.Texto(2)));
    }
}

void CarregarProduto(TNoXml prod, TLinhaRelatorio& item) {
    // Codes are copied as text, not as numbers, since a leading zero belongs to them.
    CopiarCampos(prod, item, cvTexto,
                 {{"cProd", "ItemCodigo"},
                  {"cEAN", "ItemEAN"},
                  {"cBarra", "ItemCBarra"},
                  {"NCM", "ItemNCM"},
                  {"CEST", "ItemCEST"},
                  {"EXTIPI", "ItemEX_TIPI"},
                  {"CFOP", "ItemCFOP"},
                  {"uCom", "ItemUnidade"},
                  {"cEANTrib", "ItemEANTributada"},
                  {"cBarraTrib", "ItemCBarraTributada"},
                  {"xPed", "ItemPedido"},
                  {"nItemPed", "ItemNumeroPed"},
                  {"nFCI", "ItemNFCI"}});
    CopiarCampos(prod, item, cvValor,
                 {{"qCom", "ItemQuantidade"},
                  {"vUnCom", "ItemVUnit"},
                  {"vProd", "ItemVTotal"},
                  {"vFrete", "ItemVFrete"},
                  {"vSeg", "ItemVSeg"},
                  {"vDesc", "ItemVDesc"}});
}

void CarregarVeiculoItem(TNoXml veicProd, TLinhaRelatorio& item) {
    // The row is added before the group is looked at, so an item without `veicProd` has a vehicle
    // row too, with none of these values.
    CopiarCampos(veicProd, item.Incluir("DadosVeiculosNovos"), cvTexto,
                 {"tpOp",   "chassi", "cCor",    "xCor", "pot",      "cilin",   "pesoL",  "pesoB",
                  "nSerie", "tpComb", "nMotor",  "CMT",  "dist",     "RENAVAM", "anoMod", "anoFab",
                  "tpPint", "tpVeic", "espVeic", "VIN",  "condVeic", "cMod",    "lota",   "cCorDENATRAN"});
}

void CarregarICMSItem(TNoXml icms, TLinhaRelatorio& item) {
    CopiarCampos(icms, item, cvTexto, {{"orig", "ItemORIG"}, {"motDesICMS", "ItemMotivoDesoneracaoICMS"}});
    CopiarCampos(icms, item, cvValor,
                 {{"vBC", "ItemBCalcIcms"},
                  {"pICMS", "ItemAliqIcms"},
                  {"vBCST", "ItemBCalcIcmsST"},
                  {"pICMSST", "ItemAliqIcmsST"},
                  {"vICMSST", "ItemVIcmsST"},
                  {"pMVAST", "ItemPercMargemValorAdiICMSST"},
                  {"vICMSDeson", "ItemVIcmsDesonerado"}});
    // Relief 7 is the Manaus free zone's, where the tax is deducted and not charged.
    if (item.Valor("ItemMotivoDesoneracaoICMS") != "7") item.Definir("ItemVIcms", LerValor(icms, "vICMS"));
}

void CarregarTributosFederais(TNoXml imposto, TLinhaRelatorio& item) {
    const auto ipi = imposto.Filho("IPI");
    CopiarCampos(ipi, item, cvValor, {{"pIPI", "ItemAliqIPI"}, {"vIPI", "ItemVIPI"}});
    CopiarCampos(ipi, item, cvTexto,
                 {{"clEnq", "ItemClEnq"},
                  {"CNPJProd", "ItemCNPJProd"},
                  {"cSelo", "ItemCSelo"},
                  {"qSelo", "ItemQCelo"},
                  {"cEnq", "ItemCEnq"}});
    // `CST` and `vBC` occur in several tax groups, so each copy starts from its own group and
    // cannot pick up the base of another tax.
    CopiarCampos(imposto.Filho("PIS"), item, cvValor,
                 {{"CST", "ItemCSTPIS"},
                  {"vBC", "ItemBCalcPIS"},
                  {"pPIS", "ItemAliqPIS"},
                  {"vPIS", "ItemVPIS"},
                  {"qBCProd", "ItemQBCProdPIS"},
                  {"vAliqProd", "ItemVAliqProdPIS"}});
    CopiarCampos(imposto.Filho("COFINS"), item, cvValor,
                 {{"CST", "ItemCSTCOFINS"},
                  {"vBC", "ItemBCalcCOFINS"},
                  {"pCOFINS", "ItemAliqCOFINS"},
                  {"vCOFINS", "ItemVCOFINS"},
                  {"qBCProd", "ItemQBCProdCOFINS"},
                  {"vAliqProd", "ItemVAliqProdCOFINS"}});
    CopiarCampos(imposto.Filho("II"), item, cvValor,
                 {{"vBC", "ItemIIVBC"}, {"vDespAdu", "ItemIIvDespAdu"}, {"vII", "ItemIIvII"}, {"vIOF", "ItemIIvIOF"}});
}

// Up to three paragraphs: the fund's own, the one under substitution and the one retained before.
// The later two carry their own leading line break, so they have to stay behind the first.
std::string TextoFCP(TNoXml icms) {
    std::string texto;
    const auto acrescentar = [&](std::string_view formato, std::string_view base, std::string_view aliquota,
                                 std::string_view valor) {
        // The amount alone decides: with a base and a rate but an amount of zero, the paragraph is
        // left out.
        if (LerNumero(icms, valor) > 0)
            texto += Format(formato, LerValor(icms, base), LerValor(icms, aliquota), LerValor(icms, valor));
    };
    // CST 00 has no base of its own for the fund.
    acrescentar("Base de Cálculo FCP: R$%s\r\nAlíquota FCP: %s%%\r\nValor FCP: R$%s",
                LerTexto(icms, "CST") == "00" ? "vBC" : "vBCFCP", "pFCP", "vFCP");
    acrescentar("\r\nBase de Cálculo FCP ST: R$%s\r\nAlíquota FCP ST: %s%%\r\nValor FCP ST: R$%s", "vBCFCPST", "pFCPST",
                "vFCPST");
    acrescentar(
        "\r\nBase Cálculo FCP ST Retido Ant. R$%s\r\nAlíquota FCP ST Retido Ant.: %s%%\r\nValor FCP ST Retido Ant. R$: %s",
        "vBCFCPSTRet", "pFCPSTRet", "vFCPSTRet");
    return texto;
}

std::string TextoMonofasico(TNoXml icms) {
    // Compared as a number, so "02" and "2" are the same. A missing or unreadable code becomes 0,
    // which matches no case and gives an empty text.
    const int cst = ParaInteiro(LerTexto(icms, "CST")).value_or(0);
    if (cst == 53) return std::string(kMonofasicoDiferido);
    if (cst == 61) return std::string(kMonofasicoCobrado);

    std::vector<std::string> linhas;
    const auto acrescentar = [&](const TTextoMonofasico& texto) {
        // Here the quantity decides, not the tax as in `TextoFCP`, so a line can appear with a tax
        // of zero.
        if (LerNumero(icms, texto.Quantidade) <= 0) return;
        linhas.push_back(Format(texto.Formato, LerValor(icms, texto.Quantidade), LerValor(icms, texto.Aliquota),
                                LerValor(icms, texto.Imposto)));
    };
    // Code 2 gives at most the line of the own tax; code 15 can give that line and then the
    // retained one. Joining puts breaks only between lines, so a skipped one leaves no gap.
    if (cst == 2 || cst == 15) acrescentar(kMonofasicoProprio);
    if (cst == 15) acrescentar(kMonofasicoRetido);
    return JuntarStrings(kCrLf, linhas);
}

}  // namespace

void TkzrNFeDanfeDados::CarregarDets(const TNotaDanfe& nota, TLinhaRelatorio& dados) const {
    for (const auto det : nota.InfNFe.Filhos("det")) CarregarItens(det, dados.Incluir("DadosItens"));
    SomarTotaisItens(dados);
}

void TkzrNFeDanfeDados::CarregarItens(TNoXml det, TLinhaRelatorio& item) const {
    const auto prod = det.Filho("prod");
    const auto imposto = det.Filho("imposto");
    // Padded to five digits, "7" to "00007", so that item numbers compared as text keep their
    // numeric order: "00002" comes before "00010", while "10" would come before "2".
    item.Definir("Item", Format("%5.5d", StrToInt(det.Atributo("nItem"))));
    item.Definir("ItemDescricao", LerLinhas(prod, "xProd"));
    CarregarProduto(prod, item);
    // When the option is off, the three taxed-unit fields stay unset.
    if (ImprimirUnidadeTributada) {
        item.Definir("ItemUnidadeTributada", LerTexto(prod, "uTrib"));
        CopiarCampos(prod, item, cvValor, {{"qTrib", "ItemQuantidadeTributada"}, {"vUnTrib", "ItemVUnitTributado"}});
    }
    CarregarMedicamentoItem(prod, item);
    CarregarVeiculoItem(prod.Filho("veicProd"), item);

    item.Definir("ItemCST", LerTexto(imposto, "CST"));
    // Both are read from `det` because they lie in different groups, `vOutro` in `prod` and
    // `vTotTrib` in `imposto`.
    CopiarCampos(det, item, cvValor, {{"vOutro", "ItemVOutro"}, {"vTotTrib", "ItemVTotTrib"}});
    CarregarICMSItem(imposto.Filho("ICMS"), item);
    CarregarTributosFederais(imposto, item);
    CopiarCampos(det.Filho("impostoDevol"), item, cvTexto, {{"pDevol", "ItemPDevol"}, {"vIPIDevol", "ItemVIPIDevol"}});
    CarregarInfAdProd(det, item);
}

// Writes lot data twice: into the item's own fields, with dates as the document has them, and into
// one detail row for each `med`, with dates converted. The detail exists only in the structures
// before `vm60`.
void TkzrNFeDanfeDados::CarregarMedicamentoItem(TNoXml prod, TLinhaRelatorio& item) const {
    CopiarCampos(prod, item, cvTexto,
                 {{"nLote", "ItemNLote"}, {"qLote", "ItemQLote"}, {"dFab", "ItemDFab"}, {"dVal", "ItemDVal"}});
    item.Definir("ItemVPMC", LerValor(prod, "vPMC"));
    CarregarLista(prod, "med", item, "DadosLotesMedicamento", [](TNoXml med, TLinhaRelatorio& lote) {
        CopiarCampos(med, lote, cvTexto, {"nLote", "qLote"});
        CopiarCampos(med, lote, cvData, {"dFab", "dVal"});
        lote.Definir("vPMC", LerValor(med, "vPMC"));
    });
}

void TkzrNFeDanfeDados::CarregarInfAdProd(TNoXml det, TLinhaRelatorio& item) const {
    const auto icms = det.Filho("imposto").Filho("ICMS");
    auto obs = LerLinhas(det, "infAdProd");
    // A message that is switched off or has nothing to say is an empty string and adds no break.
    // These texts bring their own line breaks and do not pass through `LerLinhas`, so
    // `LineDelimiter` is not replaced in them.
    for (const auto& texto : {MensagemFCP ? TextoFCP(icms) : "", MensagemIcmsMonofasico ? TextoMonofasico(icms) : ""}) {
        if (!texto.empty()) obs.append(kCrLf).append(texto);
    }
    item.Definir("ItemObs", std::move(obs));
}

}  // namespace kzr
