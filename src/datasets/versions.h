#pragma once

#include <memory>

#include "datasets/invoice_dataset.h"
#include "foundation/types.h"

// One class for each schema package, overriding the builders whose XML the package changed. The overrides of a builder
// stand together in builders/, oldest first.
namespace kzr {

/// The dataset of a schema package, still without a dictionary.
std::unique_ptr<TkzrNFeCustomDataSet> CriarDataSet(TVersaoEsquema versao);

// Layout 1.10

using TkzrDS_pl005a = TkzrNFeCustomDataSet;
using TkzrDS_pl005b = TkzrDS_pl005a;

/// Each CST has its own ICMS fields.
class TkzrDS_pl005c : public TkzrDS_pl005b {
protected:
    std::string ConvPartL1ICMS() override;
    std::string ConvPartN() override;
    /// The fields inside an element such as "ICMS00".
    virtual std::string ConteudoICMS(std::string_view forma);
};
using TkzrDS_pl005d = TkzrDS_pl005c;

/// More PIS and COFINS codes. No later package descends from it.
class TkzrDS_pl005f : public TkzrDS_pl005d {
protected:
    TContribuicao FormaDaContribuicao(std::string_view cst) const override;
};

// Layout 2.00

/// Simples Nacional, shared ICMS, more kinds of reference and sugar cane.
class TkzrDS_pl006e : public TkzrDS_pl005d {
protected:
    void AddDataSetsListaNFE() override;
    std::string ConvPartA() override;
    std::string ConvPartB() override;
    std::string ConvPartRef() override;
    std::string ConvPartC() override;
    std::string ConvPartE() override;
    std::string ConvImposto() override;
    std::string ConvPartI() override;
    std::string Produto(TListaCampos pedido);
    std::string ConvPartL1() override;
    std::string ConvPartN() override;
    std::string_view FormaDoCST(std::string_view cst) override;
    std::string ConteudoICMS(std::string_view forma) override;
    std::string ConvPartO() override;
    std::string ConvPartX() override;
    std::string ConvPartZ() override;
};
using TkzrDS_pl006f = TkzrDS_pl006e;

/// More PIS and COFINS codes.
class TkzrDS_pl006g : public TkzrDS_pl006f {
protected:
    TContribuicao FormaDaContribuicao(std::string_view cst) const override;
};
using TkzrDS_pl006i = TkzrDS_pl006g;
using TkzrDS_pl006j = TkzrDS_pl006i;
using TkzrDS_pl006m = TkzrDS_pl006j;
using TkzrDS_pl006n = TkzrDS_pl006m;
using TkzrDS_pl006p = TkzrDS_pl006n;
using TkzrDS_pl006q = TkzrDS_pl006p;

/// The approximate total of taxes.
class TkzrDS_pl006r : public TkzrDS_pl006q {
protected:
    std::string ConvImposto() override;
    std::string ConvICMSTot() override;
};

/// The import content form (FCI).
class TkzrDS_pl006s : public TkzrDS_pl006r {
protected:
    std::string ConvPartI() override;
};
using TkzrDS_pl006t = TkzrDS_pl006s;
using TkzrDS_pl006u = TkzrDS_pl006t;
using TkzrDS_pl006v = TkzrDS_pl006u;

// Layout 3.10

/// Dates with times, foreign recipients, export details, relieved ICMS and returned tax.
class TkzrDS_pl008a : public TkzrDS_pl006s {
protected:
    void AddDataSetsListaNFE() override;
    void AddDataSetsListaItemNFe() override;
    std::string ConvCorpo() override;
    std::string ConvPartA() override;
    std::string ConvPartB() override;
    std::string ConvPartRef() override;
    std::string ConvPartE() override;
    std::string ConvPartF() override;
    std::string ConvPartG() override;
    std::string ConvAutXML() { return GrupoPorRegistro("AUTXML", "autXML"); }
    std::string Local(std::string_view tag, std::string_view grupo, TPartes campos);
    std::string ConvAposImposto() override;
    std::string ConvPartI() override;
    /// The `prod` element around its leading fields.
    std::string Produto(TListaCampos codigos, TPartes dados, std::string_view rastro, std::string_view medicamento);
    std::string ConvDetExport();
    std::string ConvPartL1() override;
    std::string ConteudoICMS(std::string_view forma) override;
    std::string ConvPartQ() override;
    std::string ConvPartS() override;
    std::string ConvICMSTot() override;
    std::string ConvOutrosTotais() override;
    std::string ConvExporta() override;
};
using TkzrDS_pl008b = TkzrDS_pl008a;
using TkzrDS_pl008c = TkzrDS_pl008b;
using TkzrDS_pl008d = TkzrDS_pl008c;
using TkzrDS_pl008e = TkzrDS_pl008d;
using TkzrDS_pl008f = TkzrDS_pl008e;

/// CEST, pump readings and the destination state's share of the ICMS.
class TkzrDS_pl008g : public TkzrDS_pl008f {
protected:
    void AddDataSetsListaItemNFe() override;
    std::string ConvImposto() override;
    std::string ConvPartI() override;
    std::string ConvPartL1() override;
    virtual std::string ConvPartNA();
    std::string ConvICMSTot() override;
};
using TkzrDS_pl008h = TkzrDS_pl008g;
using TkzrDS_pl008i = TkzrDS_pl008h;
using TkzrDS_pl008i1 = TkzrDS_pl008i;
using TkzrDS_pl008i2 = TkzrDS_pl008i1;

// Layout 4.00

/// Payments, the poverty fund (FCP), batches, the intermediary and the software's developer.
class TkzrDS_pl009 : public TkzrDS_pl008i2 {
protected:
    void AddDataSetsListaNFE() override;
    void AddDataSetsListaItemNFe() override;
    std::string ConvCorpo() override;
    std::string ConvPartA() override;
    std::string ConvPartB() override;
    std::string ConvPartF() override;
    std::string ConvPartG() override;
    std::string ConvPartI() override;
    std::string ConvPartI80();
    std::string ConvPartK();
    std::string ConvPartL1() override;
    std::string_view FormaDoCST(std::string_view cst) override;
    std::string ConteudoICMS(std::string_view forma) override;
    std::string ConvPartNA() override;
    std::string ConvPartO() override;
    std::string ConvICMSTot() override;
    virtual std::string ConvPartYA();
    std::string Pagamentos(TListaCampos maisDoPagamento, TListaCampos maisDoCartao);
    std::string ConvPartYA01();
    std::string ConvPartYB();
    std::string ConvPartZD();
};

/// Barcodes, relieved ST and deferred FCP.
class TkzrDS_pl009g : public TkzrDS_pl009 {
protected:
    std::string ConvPartI() override;
    std::string ConteudoICMS(std::string_view forma) override;
    std::string ConvPartR() override;
    std::string ConvPartT() override;
};

/// Notes on an item.
class TkzrDS_pl009i : public TkzrDS_pl009g {
protected:
    void AddDataSetsListaItemNFe() override;
    std::string ConvAposImposto() override;
    std::string ConteudoICMS(std::string_view forma) override;
};

/// References that hide the numeric code of the key.
class TkzrDS_pl009j : public TkzrDS_pl009i {
protected:
    std::string ConvPartRef() override;
};

/// Single-phase ICMS and the origins of a fuel.
class TkzrDS_pl009k : public TkzrDS_pl009j {
protected:
    void AddDataSetsListaItemNFe() override;
    std::string ConvPartL1() override;
    std::string_view FormaDoCST(std::string_view cst) override;
    std::string ConteudoICMS(std::string_view forma) override;
    std::string ConvICMSTot() override;
};

/// Presumed credits and more about each payment.
class TkzrDS_pl009m : public TkzrDS_pl009k {
protected:
    void AddDataSetsListaItemNFe() override;
    std::string ConvPartI() override;
    virtual std::string ConvPartI05G();
    std::string ConteudoICMS(std::string_view forma) override;
    std::string ConvPartYA() override;
};

/// Each presumed credit has its own element.
class TkzrDS_pl009n : public TkzrDS_pl009m {
protected:
    std::string ConvPartI05G() override;
};
using TkzrDS_pl009o = TkzrDS_pl009n;

/// Farm products.
class TkzrDS_pl009p : public TkzrDS_pl009o {
protected:
    void AddDataSetsListaNFE() override;
    std::string ConvCorpo() override;
    std::string ConvPartZF();
};
using TkzrDS_pl009q = TkzrDS_pl009p;

// Layout 4.00 with the tax reform

/// IS, IBS and CBS.
class TkzrDS_pl010a : public TkzrDS_pl009q {
protected:
    void AddDataSetsListaItemNFe() override;
    std::string ConvPartB() override;
    /// The content of `ide` up to the references, with the fields that later packages add.
    std::string Identificacao(TListaCampos entrega, TListaCampos local);
    std::string ConvImposto() override;
    std::string ConvAposImposto() override;
    virtual std::string ConvPartUB();
    std::string ConvOutrosTotais() override;
    std::string TotaisDaReforma(TListaCampos estorno);
};

/// Advance payments, and the credits and adjustments of IBS and CBS.
class TkzrDS_pl010b : public TkzrDS_pl010a {
protected:
    void AddDataSetsListaNFE() override;
    std::string ConvPartB() override;
    virtual std::string ConvPartBB();
    std::string ConvPartI() override;
    std::string ConvPartUB() override;
    std::string TributosDaReforma(TListaCampos seletivo, TListaCampos estadual, TListaCampos municipal,
                                  TListaCampos cbs);
    std::string ConvOutrosTotais() override;
};

/// Deferral under CST 90, and shared ICMS under CST 20.
class TkzrDS_pl010c : public TkzrDS_pl010b {
protected:
    std::string_view FormaDoCST(std::string_view cst) override;
    std::string ConteudoICMS(std::string_view forma) override;
};
using TkzrDS_pl010d = TkzrDS_pl010c;

/// Tax refunds by rate, and the free-trade areas.
class TkzrDS_pl010e : public TkzrDS_pl010d {
protected:
    void AddDataSetsListaNFE() override;
    std::string_view ErroSemParteB() const override;
    std::string ConvPartB() override;
    std::string ConvPartBB() override;
    std::string ConvPartC() override;
    std::string ConvPartUB() override;
};

}  // namespace kzr
