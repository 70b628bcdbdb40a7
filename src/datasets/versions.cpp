/*
 * Picks the dataset class for a schema version and says which record groups and body parts that
 * version has. `CriarDataSet` indexes a table of factories by the enum value. Each later
 * `AddDataSetsLista...` override first runs its parent's and then adds its own names, so the lists
 * grow along the inheritance chain. `ConvCorpo` sets the order of the body parts, while the parts
 * themselves come from the builders.
 */
#include "datasets/versions.h"

#include <array>

namespace kzr {
namespace {

// All instantiations return the base pointer, so they share one function type and fit in one
// array. Packages that are aliases in the header name the same class and so get the same factory.
template <class DataSet>
std::unique_ptr<TkzrNFeCustomDataSet> Criar() {
    return std::make_unique<DataSet>();
}

/// In the order of `TVersaoEsquema`.
constexpr std::array kClasses{
    Criar<TkzrDS_pl005a>, Criar<TkzrDS_pl005b>, Criar<TkzrDS_pl005c>, Criar<TkzrDS_pl005d>,  Criar<TkzrDS_pl005f>,
    Criar<TkzrDS_pl006e>, Criar<TkzrDS_pl006f>, Criar<TkzrDS_pl006g>, Criar<TkzrDS_pl006i>,  Criar<TkzrDS_pl006j>,
    Criar<TkzrDS_pl006m>, Criar<TkzrDS_pl006n>, Criar<TkzrDS_pl006p>, Criar<TkzrDS_pl006q>,  Criar<TkzrDS_pl006r>,
    Criar<TkzrDS_pl006s>, Criar<TkzrDS_pl006t>, Criar<TkzrDS_pl006u>, Criar<TkzrDS_pl006v>,  Criar<TkzrDS_pl008a>,
    Criar<TkzrDS_pl008b>, Criar<TkzrDS_pl008c>, Criar<TkzrDS_pl008d>, Criar<TkzrDS_pl008e>,  Criar<TkzrDS_pl008f>,
    Criar<TkzrDS_pl008g>, Criar<TkzrDS_pl008h>, Criar<TkzrDS_pl008i>, Criar<TkzrDS_pl008i1>, Criar<TkzrDS_pl008i2>,
    Criar<TkzrDS_pl009>,  Criar<TkzrDS_pl009g>, Criar<TkzrDS_pl009i>, Criar<TkzrDS_pl009j>,  Criar<TkzrDS_pl009k>,
    Criar<TkzrDS_pl009m>, Criar<TkzrDS_pl009n>, Criar<TkzrDS_pl009o>, Criar<TkzrDS_pl009p>,  Criar<TkzrDS_pl009q>,
    Criar<TkzrDS_pl010a>, Criar<TkzrDS_pl010b>, Criar<TkzrDS_pl010c>, Criar<TkzrDS_pl010d>,  Criar<TkzrDS_pl010e>,
};
// Checks only the length, 45 entries for `pl_010e` as 44. Two swapped entries would still compile
// and build the wrong class. A version added after `pl_010e` must be named here as well.
static_assert(kClasses.size() == static_cast<size_t>(pl_010e) + 1);

}  // namespace

std::unique_ptr<TkzrNFeCustomDataSet> CriarDataSet(TVersaoEsquema versao) {
    // `at` throws `std::out_of_range` for a value beyond the table, such as 45, instead of calling
    // through a stray pointer.
    return kClasses.at(static_cast<size_t>(versao))();
}

// The groups of the invoice

void TkzrNFeCustomDataSet::AddDataSetsListaNFE() {
    AoCabecalho({"A", "B", "C", "D", "E", "F", "G", "X", "W", "Y", "Z", "REBOQUE", "VOL", "LACRE", "PROCREF", "OBSCONT",
                 "MANAGER"});
}

void TkzrDS_pl006e::AddDataSetsListaNFE() {
    // The qualified name turns off virtual dispatch; a plain call would recurse into this
    // override. The base gives 17 header names, so `CANA` makes 18 here and `AUTXML` 19 in
    // `TkzrDS_pl008a`.
    TkzrDS_pl005d::AddDataSetsListaNFE();
    AoCabecalho({"CANA"});
}

void TkzrDS_pl008a::AddDataSetsListaNFE() {
    TkzrDS_pl006s::AddDataSetsListaNFE();
    AoCabecalho({"AUTXML"});
}

void TkzrDS_pl009::AddDataSetsListaNFE() {
    TkzrDS_pl008i2::AddDataSetsListaNFE();
    AoCabecalho({"YA01", "YA", "YB", "ZD"});
}

void TkzrDS_pl009p::AddDataSetsListaNFE() {
    TkzrDS_pl009o::AddDataSetsListaNFE();
    AoCabecalho({"ZF"});
}

void TkzrDS_pl010b::AddDataSetsListaNFE() {
    TkzrDS_pl010a::AddDataSetsListaNFE();
    AoCabecalho({"GPAGANTECIPADO"});
}

void TkzrDS_pl010e::AddDataSetsListaNFE() {
    TkzrDS_pl010d::AddDataSetsListaNFE();
    AoCabecalho({"BB05", "BC02"});
}

// The groups of an item

void TkzrNFeCustomDataSet::AddDataSetsListaItemNFe() {
    AoItem({"H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "DI", "ADI", "L1"});
}

void TkzrDS_pl008a::AddDataSetsListaItemNFe() {
    TkzrDS_pl006s::AddDataSetsListaItemNFe();
    AoItem({"NVE", "UA", "DETEXPORT", "EXPORTIND", "L2"});
}

void TkzrDS_pl008g::AddDataSetsListaItemNFe() {
    TkzrDS_pl008f::AddDataSetsListaItemNFe();
    AoItem({"NA"});
}

void TkzrDS_pl009::AddDataSetsListaItemNFe() {
    TkzrDS_pl008i2::AddDataSetsListaItemNFe();
    AoItem({"I80"});
}

void TkzrDS_pl009i::AddDataSetsListaItemNFe() {
    TkzrDS_pl009g::AddDataSetsListaItemNFe();
    AoItem({"V01"});
}

void TkzrDS_pl009k::AddDataSetsListaItemNFe() {
    TkzrDS_pl009j::AddDataSetsListaItemNFe();
    AoItem({"LA18"});
}

void TkzrDS_pl009m::AddDataSetsListaItemNFe() {
    TkzrDS_pl009k::AddDataSetsListaItemNFe();
    AoItem({"I05G"});
}

void TkzrDS_pl010a::AddDataSetsListaItemNFe() {
    TkzrDS_pl009q::AddDataSetsListaItemNFe();
    AoItem({"UB", "VB", "VC"});
}

// The order of the parts

std::string TkzrNFeCustomDataSet::ConvCorpo() {
    // A braced list is evaluated left to right, so the builders also run in this order.
    return Juntar({ConvPartItens(), ConvPartW(), ConvPartX(), ConvPartY(), ConvPartZ()});
}

std::string TkzrDS_pl008a::ConvCorpo() { return Juntar({ConvAutXML(), TkzrDS_pl006s::ConvCorpo()}); }

std::string TkzrDS_pl009::ConvCorpo() {
    // Spelled out in full because `YA01` and `YB` fall between parts that the inherited body
    // already joins. A change to the base order therefore doesn't reach this class or its
    // descendants.
    return Juntar({ConvAutXML(), ConvPartItens(), ConvPartW(), ConvPartX(), ConvPartY(), ConvPartYA01(), ConvPartYB(),
                   ConvPartZ(), ConvPartZD()});
}

std::string TkzrDS_pl009p::ConvCorpo() { return Juntar({TkzrDS_pl009o::ConvCorpo(), ConvPartZF()}); }

}  // namespace kzr
