#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "datasets/core/dataset.h"

namespace kzr {

/// The groups of a dictionary as an NF-e: it keeps the editing state, writes the `infNFe` element and collects the
/// batch. Its builders are those of the oldest layout; `versions.h` has a class for each later schema package.
class TkzrNFeCustomDataSet : public TkzrXMLDataSetNFe {
public:
    /// The `infNFe` element of each invoice saved.
    std::vector<std::string> LoteNFe;

    TDataSetState State() const { return state_; }
    TDataSetState StateItem() const { return stateItem_; }

    void IncluirNFe() override;
    /// Closes the open item, if any, and opens another.
    void IncluirItem();
    void SalvarItem();
    void IncluirCobranca() { IncluirParte("DUP"); }
    void SalvarCobranca() { SalvarParte("DUP"); }
    /// Adds the invoice to the batch. When it fails, the invoice stays in its groups.
    void SalvarNFe();
    void Cancelar();

protected:
    /// Texts to be joined. Unlike arguments, they are made in the order written.
    using TPartes = std::initializer_list<std::string_view>;

    void CarregarDicionario() override;
    void EscreverValor(std::string& xml, std::string_view valor) const override { xml += valor; }

    /// The groups in which every invoice, and every item, starts with an open record. A master precedes its details.
    virtual void AddDataSetsListaNFE();
    virtual void AddDataSetsListaItemNFe();
    void AoCabecalho(TPartes grupos);
    void AoItem(TPartes grupos);

    // What the builders write with

    static std::string Juntar(TPartes partes);
    /// An element that is written even when empty.
    static std::string Elemento(std::string_view tag, TPartes partes);
    /// An element that is left out when empty.
    static std::string MontarGrupoXml(std::string_view tag, TPartes partes);
    std::string Campos(std::string_view grupo, TPartes listas) { return GetXmlCampos(FindDataSet(grupo), listas); }
    std::string GrupoInteiro(std::string_view grupo, std::string_view tag = {}) {
        return GetXmlDataSet(FindDataSet(grupo), tag);
    }
    /// What `construir` gives for each record of the group.
    template <class Construir>
    std::string PorRegistro(std::string_view grupo, Construir construir) {
        std::string xml;
        FindDataSet(grupo).ParaCada([&] { xml += construir(); });
        return xml;
    }
    std::string CamposPorRegistro(std::string_view grupo, TListaCampos lista);
    std::string GrupoPorRegistro(std::string_view grupo, std::string_view tag = {});
    /// An element with one field as its attribute and another as its content; nothing when both are empty.
    std::string ComAtributo(std::string_view tag, std::string_view grupo, TListaCampos atributo, TListaCampos conteudo);
    /// For the builders' decisions, to which "NULL" is no value.
    std::string_view Valor(std::string_view campo);
    bool Tem(std::string_view campo) { return !Valor(campo).empty(); }

    // The builders, in builders/. Each is named after the layout's group, and gives nothing when it has nothing to say.

    std::string ConverterAuto();
    /// What follows the places of pickup and delivery.
    virtual std::string ConvCorpo();

    // identification.cpp
    virtual std::string ConvPartA();
    /// Fills the access key in, and writes the start tag that carries it.
    std::string AbrirInfNFe(std::string_view campoEmissao, std::string_view documento, size_t digitosCNF);
    virtual std::string_view ErroSemParteB() const;
    virtual std::string ConvPartB();
    virtual std::string ConvPartRef();
    /// Each record gives the first of these forms that it fills.
    std::string Referencias(TPartes formas);

    // parties.cpp
    virtual std::string ConvPartC();
    std::string Emitente(TListaCampos documento, TListaCampos regime);
    virtual std::string ConvPartE();
    std::string Destinatario(std::string_view documento, TListaCampos inscricoes);
    virtual std::string ConvPartF();
    virtual std::string ConvPartG();

    // item.cpp
    std::string ConvPartItens();
    /// The content of an item's `imposto`, and what follows that element.
    virtual std::string ConvImposto();
    virtual std::string ConvAposImposto();
    virtual std::string ConvPartI();
    std::string ConvPartDI();
    std::string ConvPartJ() { return GrupoInteiro("J", "veicProd"); }
    std::string ConvPartMed() { return GrupoPorRegistro("K", "med"); }
    std::string ConvPartL() { return GrupoPorRegistro("L", "arma"); }
    virtual std::string ConvPartL1();
    virtual std::string ConvPartL1ICMS();

    // icms.cpp
    virtual std::string ConvPartN();
    /// The element that holds the item's ICMS under that CST; none for a code that the package does not know.
    virtual std::string_view FormaDoCST(std::string_view cst);

    // taxes.cpp
    virtual std::string ConvPartO();
    std::string IPI(TListaCampos classe, TListaCampos calculo);
    std::string ConvPartP() { return GrupoInteiro("P", "II"); }
    virtual std::string ConvPartQ();
    virtual std::string ConvPartR() { return GrupoInteiro("R", "PISST"); }
    virtual std::string ConvPartS();
    virtual std::string ConvPartT() { return GrupoInteiro("T", "COFINSST"); }
    std::string ConvPartU() { return GrupoInteiro("U", "ISSQN"); }
    enum class TContribuicao { Desconhecida, Aliq, Qtde, NT, Outr };
    /// The form that PIS and COFINS take under that CST.
    virtual TContribuicao FormaDaContribuicao(std::string_view cst) const;

    // totals.cpp
    std::string ConvPartW();
    /// The content of `ICMSTot`, and what follows that element.
    virtual std::string ConvICMSTot();
    virtual std::string ConvOutrosTotais();

    // footer.cpp
    virtual std::string ConvPartX();
    std::string Transporte(TListaCampos outrosVeiculos);
    std::string ConvPartY();
    virtual std::string ConvPartZ();
    virtual std::string ConvExporta();

private:
    void VerificarDicionario() const;

    std::vector<TXmlDataSetNFe*> cabecalho_;
    std::vector<TXmlDataSetNFe*> item_;
    TDataSetState state_ = dsInactive;
    TDataSetState stateItem_ = dsInactive;
};

}  // namespace kzr
