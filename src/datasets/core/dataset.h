#pragma once

#include <deque>
#include <initializer_list>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>

#include "datasets/core/dictionary.h"
#include "datasets/core/group.h"

namespace kzr {

/// Names of fields of one group, separated by blanks. `tag{ … }` puts what the names inside give in an element, which
/// is left out when they give nothing: "qTemp_LA05 CIDE{ qBCProd_LA08 vCIDE_LA10 }".
using TListaCampos = std::string_view;

/// The groups of one dictionary, which hold one invoice at a time, and the means to write them as XML. Every value is
/// text, in the form that the XML gives it. One thread at a time.
class TkzrXMLDataSetNFe {
public:
    TkzrXMLDataSetNFe() = default;
    virtual ~TkzrXMLDataSetNFe() = default;
    TkzrXMLDataSetNFe(const TkzrXMLDataSetNFe&) = delete;
    TkzrXMLDataSetNFe& operator=(const TkzrXMLDataSetNFe&) = delete;

    std::string DiretorioLogErro;

    const std::string& XMLDicionario() const { return xmlDicionario_; }
    /// Throws all groups away and makes those of the dictionary.
    void SetXMLDicionario(std::string caminho);

    // Names are found whatever their letter case; one that the dictionary lacks raises.

    TXmlDataSetNFe& FindDataSet(std::string_view nome);
    /// In the first group that has it.
    TXmlFieldNFe FindField(std::string_view nome);
    /// The field that a position of a record of the authority's TXT fills, if any.
    std::optional<TXmlFieldNFe> CampoNaPosicao(std::string_view registro, int posicao);

    /// Clears the groups and opens a record in each that has no master.
    virtual void IncluirNFe();
    void IncluirParte(std::string_view nome) { FindDataSet(nome).Append(); }
    void SalvarParte(std::string_view nome) { FindDataSet(nome).Post(); }
    void LimparDataSets();

    // The XML of the current record. A field gives nothing when it is invisible, "NULL", or empty without `TagVazia`.

    std::string GetXmlCampos(TXmlDataSetNFe& grupo, std::initializer_list<TListaCampos> listas) const;
    std::string GetXmlCampos(TXmlDataSetNFe& grupo, TListaCampos lista) const { return GetXmlCampos(grupo, {lista}); }
    /// All the fields, inside the element `tagName` when there is one; nothing when the record holds no data.
    std::string GetXmlDataSet(TXmlDataSetNFe& grupo, std::string_view tagName = {}) const;
    /// Fills "@c(CNPJ_C02)" with that field of group C, and "@d(*)" with the whole of group D.
    std::string ExpandirTemplate(std::string_view modelo);

protected:
    virtual void CarregarDicionario();
    /// Appends a value to the XML, here without its accents.
    virtual void EscreverValor(std::string& xml, std::string_view valor) const;

private:
    friend class TXmlDataSetNFe;
    friend class TXmlFieldNFe;

    void EscreverCampo(std::string& xml, TXmlFieldNFe campo) const;
    /// Consumes the list up to its end or to the "}" that closes the current element.
    void EscreverLista(std::string& xml, TXmlDataSetNFe& grupo, TListaCampos& lista) const;
    /// Keeps a text, with a zero after it, until the groups are cleared.
    const char* Guardar(std::string_view texto);
    void PreencherVerProc();
    [[noreturn]] void CampoNaoEncontrado(std::string_view nome) const;

    std::string xmlDicionario_;
    std::shared_ptr<const TDicionario> dicionario_ = std::make_shared<TDicionario>();
    std::deque<TXmlDataSetNFe> grupos_;
    std::optional<TXmlFieldNFe> verProc_;
    std::pmr::monotonic_buffer_resource memoria_;
};

}  // namespace kzr
