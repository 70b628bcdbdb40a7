/*
 * Turns dataset records into the closing groups of the NF-e XML, from freight to the technical
 * contact. The base class writes a plain form of a group, and the package classes redefine it or
 * hand extra field lists to a shared builder such as Transporte or Pagamentos. The methods return
 * text, and the order of the parts in a list is the order of the tags, which the schema fixes.
 */
#include "datasets/versions.h"

// What follows the totals: transport, billing, payment and additional information.
namespace kzr {
namespace {

constexpr TListaCampos kTransporte =
    "modFrete_X02 "
    "transporta{ CNPJ_X04 CPF_X05 xNome_X06 IE_X07 xEnder_X08 xMun_X09 UF_X10 } "
    "retTransp{ vServ_X12 vBCRet_X13 pICMSRet_X14 vICMSRet_X15 CFOP_X16 cMunFG_X17 } "
    "veicTransp{ placa_X19 UF_X20 RNTC_X21 }";

constexpr TListaCampos kAgropecuario =
    "defensivo{ nReceituario_ZF03 CPFRespTec_ZF03a } guiaTransito{ tpGuia_ZF05 UFGuia_ZF06 serieGuia_ZF07 nGuia_ZF08 }";

}  // namespace

// transp

std::string TkzrNFeCustomDataSet::Transporte(TListaCampos outrosVeiculos) {
    // A volume without fields of its own is dropped together with its seals, because the LACRE
    // records are read only once the VOL group proved not empty.
    const auto volumes = PorRegistro("VOL", [&] {
        const auto volume = GrupoInteiro("VOL");
        return volume.empty() ? "" : Elemento("vol", {volume, GrupoPorRegistro("LACRE", "lacres")});
    });
    // Dataset X is read twice because the trailers, which have their own records, stand between
    // `veicTransp` and the fields in `outrosVeiculos`. With the list from pl006e the order is
    // veicTransp, reboque, vagao, balsa.
    return Elemento("transp", {Campos("X", {kTransporte}), GrupoPorRegistro("REBOQUE", "reboque"),
                               Campos("X", {outrosVeiculos}), volumes});
}

std::string TkzrNFeCustomDataSet::ConvPartX() { return Transporte(""); }
std::string TkzrDS_pl006e::ConvPartX() { return Transporte("vagao_X25a balsa_X25b"); }

// cobr and pag

std::string TkzrNFeCustomDataSet::ConvPartY() {
    return MontarGrupoXml("cobr", {Campos("Y", {"fat{ nFat_Y03 vOrig_Y04 vDesc_Y05 vLiq_Y06 }"}),
                                   CamposPorRegistro("DUP", "dup{ nDup_Y08 dVenc_Y09 vDup_Y10 }")});
}

// The change is a single value for the whole invoice, so it is added once after the payments and
// not inside the loop over YA.
std::string TkzrDS_pl009::ConvPartYA01() { return Elemento("pag", {ConvPartYA(), Campos("YA01", {"vTroco_YA09"})}); }

// Makes one `detPag` for each YA record. The extra lists go at the end of the payment fields and
// of the card fields. A record with card fields but no payment field gives nothing, as the card is
// only written inside a `detPag`.
std::string TkzrDS_pl009::Pagamentos(TListaCampos maisDoPagamento, TListaCampos maisDoCartao) {
    return PorRegistro("YA", [&] {
        const auto pagamento = Campos("YA", {"indPag_YA01b tPag_YA02 xPag_YA02a vPag_YA03", maisDoPagamento});
        const auto cartao = Campos("YA", {"tpIntegra_YA04a CNPJ_YA05 tBand_YA06 cAut_YA07", maisDoCartao});
        return pagamento.empty() ? "" : Elemento("detPag", {pagamento, MontarGrupoXml("card", {cartao})});
    });
}

std::string TkzrDS_pl009::ConvPartYA() { return Pagamentos("", ""); }

std::string TkzrDS_pl009m::ConvPartYA() {
    return Pagamentos("dPag_YA03a CNPJPag_YA03c UFPag_YA03d", "CNPJReceb_YA07a idTermPag_YA07b");
}

std::string TkzrDS_pl009::ConvPartYB() { return Campos("YB", {"infIntermed{ CNPJ_YB02 idCadIntTran_YB03 }"}); }

// infAdic, and what closes the invoice

std::string TkzrNFeCustomDataSet::ConvPartZ() {
    const auto adicionais = MontarGrupoXml(
        "infAdic",
        {Campos("Z", {"infAdFisco_Z02 infCpl_Z03"}),
         PorRegistro("OBSCONT", [&] { return ComAtributo("obsCont", "OBSCONT", "xCampo_Z05", "xTexto_Z06"); }),
         PorRegistro("OBSFISCO", [&] { return ComAtributo("obsFisco", "OBSFISCO", "xCampo_Z08", "xTexto_Z09"); }),
         GrupoPorRegistro("PROCREF", "procRef")});
    // ConvExporta is a step of its own so that pl008a can rename the export tags without repeating
    // what stands before and after them.
    return Juntar({adicionais, ConvExporta(), Campos("Z", {"compra{ xNEmp_ZB02 xPed_ZB03 xCont_ZB04 }"})});
}

std::string TkzrDS_pl006e::ConvPartZ() {
    // A day without a quantity is skipped, even if its `dia_ZC05` is filled.
    const auto dias = PorRegistro(
        "FORDIA", [&] { return Tem("qtde_ZC06") ? ComAtributo("forDia", "FORDIA", "dia_ZC05", "qtde_ZC06") : ""; });
    // CANA is read in three calls because the daily supplies and the deductions, kept in other
    // datasets, belong between its fields. The group comes after everything that the parent
    // writes.
    return TkzrDS_pl005d::ConvPartZ() +
           MontarGrupoXml(
               "cana", {Campos("CANA", {"safra_ZC02 ref_ZC03"}), dias,
                        Campos("CANA", {"qTotMes_ZC07 qTotAnt_ZC08 qTotGer_ZC09"}), GrupoPorRegistro("DEDUC", "deduc"),
                        Campos("CANA", {"vFor_ZC13 vTotDed_ZC14 vLiqFor_ZC15"})});
}

std::string TkzrNFeCustomDataSet::ConvExporta() { return Campos("Z", {"exporta{ UFEmbarq_ZA02 xLocEmbarq_ZA03 }"}); }

std::string TkzrDS_pl008a::ConvExporta() {
    return Campos("Z", {"exporta{ UFSaidaPais_ZA02 xLocExporta_ZA03 xLocDespacho_ZA04 }"});
}

std::string TkzrDS_pl009::ConvPartZD() {
    return Campos("ZD", {"infRespTec{ CNPJ_ZD02 xContato_ZD04 email_ZD05 fone_ZD06 idCSRT_ZD08 hashCSRT_ZD09 }"});
}

std::string TkzrDS_pl009p::ConvPartZF() {
    return MontarGrupoXml("agropecuario", {CamposPorRegistro("ZF", kAgropecuario)});
}

}  // namespace kzr
