/*
 * Builds the field structure of the dataset "Dados" and its nested details, once for `vm60` and
 * once for the other manuals. The constant tables hold field names; `MontarEstrutura` nests them
 * under the invoice and takes the item branch, with its own inner details, from
 * `EstruturaDosItens`. `EstruturaDaNota` is the only way in and hands out one of two shared
 * structures that are not changed afterwards. Loaders address fields and details by these names,
 * so a rename here has to be made in the loaders as well.
 */
#include "danfe/invoice_datasets.h"

#include <algorithm>

namespace kzr {
namespace {

// Names the bare flag in the third place of a field. Fields written as a plain string leave both
// size and flag to the defaults of `TCampoRelatorio`.
constexpr bool kLongo = true;

// Templates outside the library rely on every name as it is spelled here, and on the order.
// clang-format off
constexpr TCampoRelatorio kCamposNota[] = {
    // Identification
    "CodBarra", "CodBarraDadosNFe", "NatOper", "Serie", "DtEmissao", "DtSaida", "nNF", "nTpNF", "tpEmis",
    // Issuer
    "EmitNome", "EmitCNPJ", "EmitIE", "EmitIEST", "EmitLogradouro", "EmitEnd", "EmitNumero", "EmitBairro", "EmitMun",
    "EmitUF", "EmitCep", "EmitIM", "EmitFone", "EmitPais", "EmitFantasia", "EmitCRT", "LogotipoEmitente",
    // Recipient
    "DestNome", "DestCNPJ", "DestIE", "DestIndIE", "DestLogradouro", "DestEnd", "DestNumero", "DestBairro", "DestMun",
    "DestUF", "DestCep", "DestFoneFax", "DestPais", "DestEmail",
    // Totals
    "BaseCalcIcms", "ValorIcms", "BaseCalcIcmsSubs", "ValorIcmsSubs", "ValorIcmsDeson", "ValorFCP", "ValorFCPST",
    "ValorFCPSTRet", "ValorTotProd", "ValorFrete", "ValorSeguro", "Desconto", "OutrasDesp", "ValorIPI",
    "ValorIPIDevol", "ValorII", "ValorTotNota", "BaseCalcISSQN", "ValorTotServ", "ValorTotISSQN", "ValorTotCOFINS",
    "ValorTotPIS", "ValorTotTrib", "vISSRet",
    // Transport
    "TraModFrete", "TraCNPJ", "TraNome", "TraIE", "TraEnd", "TraMun", "TraUF", "TraDescMod", "VeiCodigoANTT",
    "VeiPlaca", "VeiUF", "VolQuantidade", "VolEspecie", "VolMarca", "VolNumeracao", "VolPesoBruto", "VolPesoLiquido",
    // Additional information
    {"ContinuaObsContribuinte", 8000, kLongo}, {"ObsContribuinte", 8000, kLongo},
    // Protocol and phrases
    "nProt", "dhRecbto", "nProtEpec", "FraseHomologacao", "FraseContingencia",
    // More of the parties
    "DestComplemento", "EmitComplemento", "IdentCampo", "ContCampo", "EntCNPJ", "EntEnd", "EntNumero",
    "EntComplemento", "EntBairro", "EntMun", "EntUF",
    // Contingency, exit and payment
    "JustContingencia", "dhContingencia", "hSaida", "indPag", "imprimirDuplicata",
    // Interstate share and cancellation
    "vICMSUFDest", "vFCPUFDest", "vICMSUFRemet", "TarjaCancelada",
    // Retentions and change
    "vRetPIS", "vRetCOFINS", "vRetCSLL", "vBCIRRF", "vIRRF", "vBCRetPrev", "vRetPrev", "vTroco",
    // Settings and messages
    "imprimirLocalRetiradaEntrega", "xMsg", "ConfigTextoRodapeEsq", "ConfigTextoRodapeDir", "TarjaDenegada", "cNF",
    // Sums over the items
    "TotalItemBCalcIcms", "TotalItemBCalcPIS", "TotalItemBCalcCOFINS", "TotalItemBCalcIcmsST", "TotalItemBcalcFCP",
    "TotalItemBcalcFCPST", "TotalItemBcalcFCPSTRet", "TotalItemVBcEfet", "TotalItemVBCSTRet", "TotalItemIIvBC",
    // More settings
    "EmailEmitente", "ImprimirFrenteVerso", "ImprimirVlrTotalDanfeSimplific", "ExibirAcrescimoEDesconto",
};

// The full list, as `vm60` has it. For the other manuals `EstruturaDosItens` takes names out but
// keeps the order of the rest, so a new field shows up under every manual unless it is also listed
// in `kCamposItemSoNoManual60`.
constexpr TCampoRelatorio kCamposItem[] = {
    "nNF", "Item", "ItemCodigo", "ItemEAN", "ItemNCM", "ItemCEST", "ItemDescricao", "ItemCST", "ItemORIG", "ItemCFOP",
    "ItemUnidade", "ItemQuantidade", "ItemVUnit", "ItemUnidadeTributada", "ItemQuantidadeTributada",
    "ItemVUnitTributado", "ItemVTotal", "ItemEANTributada", "ItemBCalcIcms", "ItemVIcms", "ItemVIPI", "ItemPDevol",
    "ItemVIPIDevol", "ItemAliqIcms", "ItemAliqIPI", {"ItemObs", 500, kLongo}, "ItemNLote", "ItemQLote", "ItemDFab",
    "ItemDVal", "ItemVPMC", "ItemCProdANVISA", "ItemClEnq", "ItemCNPJProd", "ItemCSelo", "ItemQCelo", "ItemCEnq",
    "ItemVPIS", "ItemBCalcPIS", "ItemAliqPIS", "ItemCSTPIS", "ItemQBCProdPIS", "ItemVAliqProdPIS", "ItemVCOFINS",
    "ItemBCalcCOFINS", "ItemAliqCOFINS", "ItemCSTCOFINS", "ItemQBCProdCOFINS", "ItemVAliqProdCOFINS",
    "ItemBCalcIcmsST", "ItemAliqIcmsST", "ItemVIcmsST", "ItemVDesc", "ItemVSeg", "ItemVFrete", "ItemVOutro",
    "ItemVTotTrib", "ItemNFCI", "ItemPedido", "ItemIIVBC", "ItemIIvIOF", "ItemIIvDespAdu", "ItemIIvII", "ItemEX_TIPI",
    "ItemNumeroPed", "ItemPercMargemValorAdiICMSST", "ItemVIcmsDesonerado", "ItemMotivoDesoneracaoICMS",
    "ItemBcalcFCP", "ItemAliqFCP", "ItemVFCP", "ItemPRedBcEfet", "ItemVBcEfet", "ItemPImcsEfet", "ItemVIcmsEfet",
    "ItemBcalcFCPST", "ItemAliqFCPST", "ItemVFCPST", "ItemBcalcFCPSTRet", "ItemAliqFCPSTRet", "ItemVFCPSTRet",
    "ItemAliqSuport", "ItemXMotivoIsencao", "ItemVBCSTRet", "ItemVICMSSubstituto", "ItemCBarra", "ItemCBarraTributada",
    "ItemPCredSN", "ItemVCredICMSSN",
};

// Matched by exact name against `kCamposItem`. A name spelled differently here takes nothing out,
// and the field then stays in the older structures with no error. Several of these are summed by
// `SomarTotaisItens`, which skips the ones that a structure lacks.
constexpr std::string_view kCamposItemSoNoManual60[] = {
    "ItemCProdANVISA", "ItemBcalcFCP", "ItemAliqFCP", "ItemVFCP", "ItemPRedBcEfet", "ItemVBcEfet", "ItemPImcsEfet",
    "ItemVIcmsEfet", "ItemBcalcFCPST", "ItemAliqFCPST", "ItemVFCPST", "ItemBcalcFCPSTRet", "ItemAliqFCPSTRet",
    "ItemVFCPSTRet", "ItemAliqSuport", "ItemXMotivoIsencao", "ItemVBCSTRet", "ItemVICMSSubstituto", "ItemPCredSN",
    "ItemVCredICMSSN",
};

// These volume names also stand in the invoice's own row, so a volume field may have to be changed
// in both tables.
constexpr TCampoRelatorio kCamposVolume[] = {
    "nNF", "VolQuantidade", "VolEspecie", "VolMarca", "VolNumeracao", "VolPesoBruto", "VolPesoLiquido",
};
// `NumDuplicata` is named again where `MontarEstrutura` nests this table; the two have to agree.
constexpr TCampoRelatorio kCamposDuplicata[] = {
    "nNF", "NumDuplicata", "DtVencimento", "ValorDuplicata", "Handle_Duplicata",
};
constexpr TCampoRelatorio kCamposFatura[] = {
    "nNF", "NumeroFatura", "valorOriginalFatura", "ValorDesconto", "ValorLiquido",
};
// The lots of the older manuals. They differ from `kCamposRastro` in the last field, `vPMC`
// against `cAgreg`, and go into a detail of another name.
constexpr TCampoRelatorio kCamposMedicamento[] = {"Item", "nLote", "qLote", "dFab", "dVal", "vPMC"};
constexpr TCampoRelatorio kCamposRastro[] = {"Item", "nLote", "qLote", "dFab", "dVal", "cAgreg"};
// Apart from `Item`, the names are those of the XML elements, which lets `CarregarVeiculoItem`
// copy them without a mapping. The copy goes by name, so the order there may differ from this one.
constexpr TCampoRelatorio kCamposVeiculo[] = {
    "Item", "tpOp", "chassi", "cCor", "xCor", "pot", "pesoL", "pesoB", "nSerie", "tpComb", "nMotor", "CMT", "dist",
    "RENAVAM", "anoMod", "anoFab", "tpPint", "tpVeic", "espVeic", "VIN", "condVeic", "cMod", "cilin", "lota",
    "cCorDENATRAN",
};
constexpr TCampoRelatorio kCamposPagamento[] = {
    "nNF", "indPag", "tPag", "xPag", "vPag", "tpIntegra", "CNPJ", "tBand", "cAut",
};
constexpr TCampoRelatorio kCamposImportacao[] = {
    "Item", "nDI", "dDI", "xLocDesemb", "UFDesemb", "dDesemb", "tpViaTransp", "vAFRMM", "tpIntermedio", "CNPJ",
    "UFTerceiro", "cExportador", "nAdicao", "nSeqAdic", "cFabricante", "vDescDI", "nDraw",
};
// Serves both the pick-up and the delivery detail, so a change here reaches both.
constexpr TCampoRelatorio kCamposLocal[] = {
    "nNF", "CnpjCpf", "xNome", "xLgr", "nro", "xCpl", "xBairro", "cMun", "xMun", "UF", "CEP", "cPais", "xPais", "fone",
    "email", "IE",
};
constexpr TCampoRelatorio kCamposObsCont[] = {"nNF", "xCampo", "xTexto"};
constexpr TCampoRelatorio kCamposRefNFe[] = {"nNF", "ChaveNFeRef", "ChaveNFeSigRef"};
constexpr TCampoRelatorio kCamposRefNF1A[] = {
    "nNF", "UFNF1ARef", "AnoMesNF1ARef", "ModeloNF1ARef", "SerieNF1ARef", "NumeroNF1ARef", "CNPJNF1ARef",
};
constexpr TCampoRelatorio kCamposRefProdutor[] = {
    "nNF", "UFNFProdutorRef", "AnoMesNFProdutorRef", "ModeloNFProdutorRef", "SerieNFProdutorRef",
    "NumeroNFProdutorRef", "IENFProdutorRef", "CNPJNFProdutorRef",
};
constexpr TCampoRelatorio kCamposRefCupom[] = {
    "nNF", "NumeroECFCupomFiscalRef", "NumeroCOOCupomFiscalRef", "ModeloCupomFiscalRef",
};
constexpr TCampoRelatorio kCamposRefCTe[] = {"nNF", "ChaveCTeRef"};
// clang-format on

TEstruturaDataSet EstruturaDosItens(bool manual60) {
    std::vector<TCampoRelatorio> campos;
    for (const auto& campo : kCamposItem) {
        // Without `manual60`, "ItemCProdANVISA" is found once in the list and dropped, while
        // "ItemCBarra" is found zero times and kept. With it, the list is not consulted.
        if (manual60 || std::ranges::count(kCamposItemSoNoManual60, campo.Nome) == 0) campos.push_back(campo);
    }
    // The two kinds of lots exclude each other: a structure has `DadosLotesRastreabilidade` or
    // `DadosLotesMedicamento`, never both. A loader that names the other one addresses a detail
    // that is not there, which is why the loading of medicines can be overridden for each manual.
    std::vector<TEstruturaDataSet> detalhes = {
        manual60 ? TEstruturaDataSet("DadosLotesRastreabilidade", kCamposRastro)
                 : TEstruturaDataSet("DadosLotesMedicamento", kCamposMedicamento),
        {"DadosVeiculosNovos", kCamposVeiculo},
    };
    if (manual60) detalhes.emplace_back("DadosDeclaracoesImportacao", kCamposImportacao);
    return {"DadosItens", campos, "Item", std::move(detalhes)};
}

// The sequence of the details is part of what templates may depend on, so new ones should not be
// slipped in between without need.
TEstruturaDataSet MontarEstrutura(bool manual60) {
    std::vector<TEstruturaDataSet> detalhes = {
        {"vol", kCamposVolume},
        {"DadosNFeReferenciada", kCamposRefNFe},
        {"DadosNF1AReferenciada", kCamposRefNF1A},
        {"DadosNFProdutorRuralReferenciada", kCamposRefProdutor},
        {"DadosCupomFiscalReferenciado", kCamposRefCupom},
        {"DadosCTeReferenciado", kCamposRefCTe},
        EstruturaDosItens(manual60),
        {"DadosCobranca", kCamposDuplicata, "NumDuplicata"},
        {"DadosFatura", kCamposFatura},
    };
    // Payments go between `DadosFatura` and `DadosLocalRetirada`, which is why the last three
    // details are appended afterwards and do not stand in the list above. `DadosLocalRetirada` is
    // thus the tenth detail under the older manuals and the eleventh under `vm60`.
    if (manual60) detalhes.emplace_back("DadosPagamento", kCamposPagamento);
    detalhes.emplace_back("DadosLocalRetirada", kCamposLocal);
    detalhes.emplace_back("DadosLocalEntrega", kCamposLocal);
    detalhes.emplace_back("DadosObsCont", kCamposObsCont);
    return {"Dados", kCamposNota, {}, std::move(detalhes)};
}

}  // namespace

// Both structures are built on the first call, whichever is asked for, and last until the program
// ends. Rows reach their structure through a pointer, so it has to outlive every dataset made from
// it; do not return a temporary here.
const TEstruturaDataSet& EstruturaDaNota(TVersaoManual versao) {
    static const auto anterior = MontarEstrutura(false);
    static const auto atual = MontarEstrutura(true);
    // Any value other than `vm60` gets the older structure, and so would a manual added to the
    // enumeration later until it is handled here.
    return versao == vm60 ? atual : anterior;
}

}  // namespace kzr
