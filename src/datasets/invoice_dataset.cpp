/*
 * Takes an invoice from entry to its XML. Loading the dictionary fills two lists of groups, one
 * for the invoice and one for the item; IncluirNFe and IncluirItem append a record in each group
 * of their list, and SalvarNFe posts them, has the part builders make the text and adds it to
 * LoteNFe. The helpers at the end read a group's current record, so the cursor decides what they
 * write.
 */
#include "datasets/invoice_dataset.h"

#include <algorithm>

#include "foundation/exceptions.h"

namespace kzr {
namespace {

/// A fault that a group finds in its data reaches the caller as one of the invoice.
template <class Acao>
void ComoErroDaNota(Acao acao) {
    try {
        acao();
    } catch (const EkzrDataSetException& erro) {
        throw EkzrNFeDataSetException(erro.what(), "");
    }
}

}  // namespace

void TkzrNFeCustomDataSet::CarregarDicionario() {
    // The base goes first, since the lists below look groups up with FindDataSet. They are cleared
    // because their pointers belong to the groups of an earlier dictionary.
    TkzrXMLDataSetNFe::CarregarDicionario();
    cabecalho_.clear();
    item_.clear();
    AddDataSetsListaNFE();
    AddDataSetsListaItemNFe();
}

void TkzrNFeCustomDataSet::AoCabecalho(TPartes grupos) {
    for (const auto grupo : grupos) cabecalho_.push_back(&FindDataSet(grupo));
}

void TkzrNFeCustomDataSet::AoItem(TPartes grupos) {
    for (const auto grupo : grupos) item_.push_back(&FindDataSet(grupo));
}

void TkzrNFeCustomDataSet::VerificarDicionario() const {
    if (XMLDicionario().empty()) {
        throw EkzrNfeDataSetConfigException("Arquivo Estrutura do XML não configurado.", DiretorioLogErro);
    }
}

void TkzrNFeCustomDataSet::IncluirNFe() {
    Cancelar();
    // The order of the list matters: Append raises for a detail whose master has no record yet.
    for (auto* grupo : cabecalho_) grupo->Append();
    state_ = dsInsert;
}

void TkzrNFeCustomDataSet::IncluirItem() {
    ComoErroDaNota([&] {
        if (stateItem_ == dsInsert) SalvarItem();
        for (auto* grupo : item_) grupo->Append();
    });
    stateItem_ = dsInsert;
}

void TkzrNFeCustomDataSet::SalvarItem() {
    VerificarDicionario();
    for (auto* grupo : item_) grupo->Post();
    stateItem_ = dsBrowse;
}

void TkzrNFeCustomDataSet::SalvarNFe() {
    ComoErroDaNota([&] {
        SalvarItem();
        for (auto* grupo : cabecalho_) {
            // Post comes before First, which could drop an open record without data instead of
            // checking it. First then takes the group and its details back to the start for the
            // builders.
            grupo->Post();
            grupo->First();
        }
        LoteNFe.push_back(ConverterAuto());
    });
    state_ = dsBrowse;
}

void TkzrNFeCustomDataSet::Cancelar() {
    LimparDataSets();
    state_ = stateItem_ = dsBrowse;
}

std::string TkzrNFeCustomDataSet::ConverterAuto() {
    // The views stay valid because the temporary strings live until the call to Juntar has
    // returned.
    return Juntar({ConvPartA(), ConvPartB(), ConvPartC(), GrupoInteiro("D", "avulsa"), ConvPartE(), ConvPartF(),
                   ConvPartG(), ConvCorpo(), "</infNFe>"});
}

std::string TkzrNFeCustomDataSet::Juntar(TPartes partes) {
    size_t tamanho = 0;
    for (const auto parte : partes) tamanho += parte.size();
    std::string xml;
    xml.reserve(tamanho);
    for (const auto parte : partes) xml += parte;
    return xml;
}

std::string TkzrNFeCustomDataSet::Elemento(std::string_view tag, TPartes partes) {
    return Concatenar("<", tag, ">", Juntar(partes), "</", tag, ">");
}

std::string TkzrNFeCustomDataSet::MontarGrupoXml(std::string_view tag, TPartes partes) {
    // With two empty parts this gives no text, where Elemento would still write the start and end
    // tags.
    return std::ranges::all_of(partes, &std::string_view::empty) ? std::string() : Elemento(tag, partes);
}

std::string TkzrNFeCustomDataSet::CamposPorRegistro(std::string_view grupo, TListaCampos lista) {
    return PorRegistro(grupo, [&] { return Campos(grupo, {lista}); });
}

std::string TkzrNFeCustomDataSet::GrupoPorRegistro(std::string_view grupo, std::string_view tag) {
    return PorRegistro(grupo, [&] { return GrupoInteiro(grupo, tag); });
}

std::string TkzrNFeCustomDataSet::ComAtributo(std::string_view tag, std::string_view grupo, TListaCampos atributo,
                                              TListaCampos conteudo) {
    const auto xmlAtributo = Campos(grupo, {atributo});
    const auto xmlConteudo = Campos(grupo, {conteudo});
    if (xmlAtributo.empty() && xmlConteudo.empty()) return {};
    return Concatenar("<", tag, " ", xmlAtributo, ">", xmlConteudo, "</", tag, ">");
}

std::string_view TkzrNFeCustomDataSet::Valor(std::string_view campo) {
    const auto valor = FindField(campo).AsString();
    return EhNull(valor) ? std::string_view() : valor;
}

}  // namespace kzr
