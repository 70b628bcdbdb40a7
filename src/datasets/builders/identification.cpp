/*
 * Builds the opening `infNFe` tag with its access key and the `ide` group, with the invoices it
 * refers to. ConvPartA must run before ConvPartB: it stores the padded `cNF` and the check digit
 * in dataset B, and ConvPartB reads them back from there. The package classes choose the date
 * field, the document for the key and the field lists, while AbrirInfNFe, Identificacao and
 * Referencias hold the common work.
 */
#include "datasets/versions.h"
#include "foundation/access_key.h"
#include "foundation/exceptions.h"

namespace kzr {
namespace {

// Stops before `indPag_B05` because pl009 and later leave that field out of `ide`, and pl009
// writes an `indPag` within each payment instead.
constexpr TListaCampos kNatureza = "cUF_B02 cNF_B03 natOp_B04";
constexpr TListaCampos kNumero = "mod_B06 serie_B07 nNF_B08";
constexpr TListaCampos kDataHora = "dhEmi_B09 dhSaiEnt_B10";
constexpr TListaCampos kOperacao = "tpNF_B11 idDest_B11a cMunFG_B12";
constexpr TListaCampos kEmissao = "tpImp_B21 tpEmis_B22 cDV_B23 tpAmb_B24 finNFe_B25";
constexpr TListaCampos kDebitoCredito = "tpNFDebito_B25_1 tpNFCredito_B25_2";
constexpr TListaCampos kComprador = "indFinal_B25a indPres_B25b";
constexpr TListaCampos kProcesso = "procEmi_B26 verProc_B27";
constexpr TListaCampos kContingencia = "dhCont_B28 xJust_B29";

constexpr TListaCampos kRefNF110 = "refNF{ cUF_B15 AAMM_B16 CNPJ_B17 mod_B18 serie_B19 nNF_B20 }";
// Same tags as kRefNF110 under the BA numbers that pl008a starts to use.
constexpr TListaCampos kRefNF = "refNF{ cUF_BA04 AAMM_BA05 CNPJ_BA06 mod_BA07 serie_BA08 nNF_BA09 }";
constexpr TListaCampos kRefNFP = "refNFP{ cUF_BA11 AAMM_BA12 CNPJ_BA13 CPF_BA14 IE_BA15 mod_BA16 serie_BA17 nNF_BA18 }";
constexpr TListaCampos kRefECF = "refECF{ mod_BA21 nECF_BA22 nCOO_BA23 }";

}  // namespace

// The access key. An invoice that a tax office issues for someone carries the office's CNPJ.

std::string TkzrNFeCustomDataSet::AbrirInfNFe(std::string_view campoEmissao, std::string_view documento,
                                              size_t digitosCNF) {
    auto& a = FindDataSet("A");
    auto& b = FindDataSet("B");
    // Checked before any field of B is read or changed, so a missing part B ends the conversion
    // with a clear message and leaves A and B untouched.
    if (b.RecordCount() == 0) throw EkzrNFeDataSetException(ErroSemParteB(), DiretorioLogErro);

    // Layout 1.10 has a ninth digit of `cNF` where the later ones have the emission type.
    const auto chave = digitosCNF == 9 ? MontarChaveNFeAntiga(b[campoEmissao], b["cUF_B02"], documento, b["mod_B06"],
                                                              b["serie_B07"], b["nNF_B08"], b["cNF_B03"])
                                       : MontarChaveNFe(b[campoEmissao], b["cUF_B02"], documento, b["mod_B06"],
                                                        b["serie_B07"], b["nNF_B08"], b["tpEmis_B22"], b["cNF_B03"]);
    // From here the datasets are changed, and what the host had in `Id_A03` and `cDV_B23` is
    // overwritten. The key was computed from `cNF` as the host gave it; the padding comes
    // afterwards.
    a.Edit();
    a.FieldByName("Id_A03").SetAsString("NFe" + chave);
    a.Post();
    b.Edit();
    b.FieldByName("cNF_B03").SetAsString(PreencherZeros(b["cNF_B03"], digitosCNF));
    // The check digit is the last character of the key: a key ending in 7 stores "7".
    b.FieldByName("cDV_B23").SetAsString(chave.substr(chave.size() - 1));
    b.Post();
    // Returns just the opening tag, and reads `Id_A03` back from A, so the Post above has to come
    // first.
    return Juntar({"<infNFe ", Campos("A", {"Id_A03"}), " ", Campos("A", {"versao_A02"}), ">"});
}

std::string_view TkzrNFeCustomDataSet::ErroSemParteB() const {
    return "Parte B - Identificaçãcão da Nota Fiscal eletrônica não foi preenchida.";
}

std::string_view TkzrDS_pl010e::ErroSemParteB() const {
    return "Parte B - Identificação da Nota Fiscal eletrônica não foi preenchida.";
}

std::string TkzrNFeCustomDataSet::ConvPartA() {
    // `CNPJ_D02` counts only if the issuer also has a CPF; otherwise the key takes `CNPJ_C02`. The
    // 9 selects the older form of the key, without the emission type.
    return AbrirInfNFe("dEmi_B09", Valor(Tem("CNPJ_D02") && Tem("CPF_C02a") ? "CNPJ_D02" : "CNPJ_C02"), 9);
}

std::string TkzrDS_pl006e::ConvPartA() {
    // Chooses the document as the base class does, but with eight digits of `cNF`, so the key
    // includes `tpEmis_B22`.
    return AbrirInfNFe("dEmi_B09", Valor(Tem("CNPJ_D02") && Tem("CPF_C02a") ? "CNPJ_D02" : "CNPJ_C02"), 8);
}

std::string TkzrDS_pl008a::ConvPartA() {
    // The date now comes from `dhEmi_B09`, and a filled `CNPJ_D02` is enough, whether or not there
    // is a CPF.
    return AbrirInfNFe("dhEmi_B09", Valor(Tem("CNPJ_D02") ? "CNPJ_D02" : "CNPJ_C02"), 8);
}

std::string TkzrDS_pl009::ConvPartA() {
    // The order matters: the office's CNPJ, then the issuer's CPF, then the issuer's CNPJ. An
    // issuer with both a CPF and a CNPJ gets the CPF in the key.
    return AbrirInfNFe("dhEmi_B09", Valor(Tem("CNPJ_D02") ? "CNPJ_D02" : Tem("CPF_C02a") ? "CPF_C02a" : "CNPJ_C02"), 8);
}

// ide

std::string TkzrNFeCustomDataSet::ConvPartB() {
    // The references stand in the middle of `ide`, between `cMunFG` and `tpImp`, so B is read in
    // two calls. From pl008a on they come after the contingency fields.
    return Elemento("ide", {Campos("B", {kNatureza, "indPag_B05", kNumero, "dEmi_B09 dSaiEnt_B10 tpNF_B11 cMunFG_B12"}),
                            ConvPartRef(), Campos("B", {kEmissao, kProcesso})});
}

std::string TkzrDS_pl006e::ConvPartB() {
    return Elemento(
        "ide",
        {Campos("B", {kNatureza, "indPag_B05", kNumero, "dEmi_B09 dSaiEnt_B10 hSaiEnt_B10a tpNF_B11 cMunFG_B12"}),
         ConvPartRef(), Campos("B", {kEmissao, kProcesso, kContingencia})});
}

std::string TkzrDS_pl008a::ConvPartB() {
    return Elemento("ide", {Campos("B", {kNatureza, "indPag_B05", kNumero, kDataHora, kOperacao}),
                            Campos("B", {kEmissao, kComprador, kProcesso, kContingencia}), ConvPartRef()});
}

std::string TkzrDS_pl009::ConvPartB() {
    return Elemento("ide",
                    {Campos("B", {kNatureza, kNumero, kDataHora, kOperacao}),
                     Campos("B", {kEmissao, kComprador, "indIntermed_B25c", kProcesso, kContingencia}), ConvPartRef()});
}

// Returns the contents without the `ide` element, so that callers can add the purchase and
// prepayment groups inside it. `entrega` goes after the dates and `local` after `indIntermed`; an
// empty list leaves its place unused.
std::string TkzrDS_pl010a::Identificacao(TListaCampos entrega, TListaCampos local) {
    return Juntar(
        {Campos("B", {kNatureza, kNumero, kDataHora, entrega, kOperacao, "cMunFGIBS_B12a"}),
         Campos("B", {kEmissao, kDebitoCredito, kComprador, "indIntermed_B25c", local, kProcesso, kContingencia}),
         ConvPartRef()});
}

std::string TkzrDS_pl010a::ConvPartB() {
    return Elemento("ide", {Identificacao("", ""), Campos("B", {"gCompraGov{ tpEnteGov_B32 pRedutor_B33 }"})});
}

// The drafts of the reform numbered the fields of a government purchase in three ways, and hosts use all three.

std::string TkzrDS_pl010b::ConvPartB() {
    // Falls back as a whole: the B32 numbering is tried only if the first gives nothing, so one
    // group never mixes the two.
    auto compra = Campos("B", {"gCompraGov{ tpEnteGov_B02 pRedutor_B03 tpOperGov_B04 }"});
    if (compra.empty()) compra = Campos("B", {"gCompraGov{ tpEnteGov_B32 pRedutor_B33 tpOperGov_B34 }"});
    return Elemento("ide", {Identificacao("dPrevEntrega_B10a", ""), compra, ConvPartBB()});
}

std::string TkzrDS_pl010e::ConvPartB() {
    // Here the three numberings are listed field by field, so that the tags stay in order
    // whichever one the host filled. The group is put around them afterwards because the BB05
    // records belong inside it too.
    const auto compra =
        Campos("B", {"tpEnteGov_B02 tpEnteGov_B32 tpEnteGov_BB02", "pRedutor_B03 pRedutor_B33 pRedutor_BB03",
                     "tpOperGov_B04 tpOperGov_B34 tpOperGov_BB04"});
    return Elemento("ide", {Identificacao("dPrevEntrega_B10a", "cIndOp_B25d"),
                            MontarGrupoXml("gCompraGov", {compra, GrupoPorRegistro("BB05")}), ConvPartBB()});
}

std::string TkzrDS_pl010b::ConvPartBB() {
    return MontarGrupoXml("gPagAntecipado", {CamposPorRegistro("GPAGANTECIPADO", "refNFe_BB02")});
}

std::string TkzrDS_pl010e::ConvPartBB() {
    // The reference is looked for under two names in GPAGANTECIPADO and also in a dataset of its
    // own, BC02.
    return MontarGrupoXml("gPagAntecipado", {CamposPorRegistro("GPAGANTECIPADO", "refNFe_BB02 refNFe_BC02"),
                                             CamposPorRegistro("BC02", "refNFe_BC02")});
}

// NFref

std::string TkzrNFeCustomDataSet::Referencias(TPartes formas) {
    // Each NREF record gives at most one `NFref`, with the first form that has content. If a
    // record has both `refNFe_B13` and `refNF` fields, only `refNFe` is written, so the order of
    // `formas` is a priority. A record that fits no form adds nothing.
    return PorRegistro("NREF", [&] {
        for (const auto forma : formas) {
            if (const auto xml = Campos("NREF", {forma}); !xml.empty()) return Elemento("NFref", {xml});
        }
        // Must be a std::string and not "", because both returns of the lambda need the same type.
        return std::string();
    });
}

std::string TkzrNFeCustomDataSet::ConvPartRef() { return Referencias({"refNFe_B13", kRefNF110}); }

std::string TkzrDS_pl006e::ConvPartRef() {
    return Referencias({"refNFe_B13", kRefNF110,
                        "refNFP{ cUF_B20b AAMM_B20c CNPJ_B20d CPF_B20e IE_B20f mod_B20g serie_B20h nNF_B20ha }",
                        "refCTe_B20i", "refECF{ mod_B20k nECF_B20l nCOO_B20m }"});
}

std::string TkzrDS_pl008a::ConvPartRef() {
    return Referencias({"refNFe_BA02", kRefNF, kRefNFP, "refCTe_BA19", kRefECF});
}

std::string TkzrDS_pl009j::ConvPartRef() {
    // `refNFeSig` goes first and therefore wins over `refNFe` when a record has both.
    return Referencias({"refNFeSig_BA02a", "refNFe_BA02", kRefNF, kRefNFP, "refCTe_BA19", kRefECF});
}

}  // namespace kzr
