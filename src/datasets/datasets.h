#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datasets/invoice_dataset.h"
#include "foundation/types.h"
#include "rules/controller.h"

namespace kzr {

inline constexpr std::string_view kSemCampoNaPosicao =
    "Não foi encontrado campo configurado para o Grupo %s na posição %s";

/// The one object through which invoices are entered: `Incluir`, values through `Campo`, items and parts, `Salvar`.
/// Set the schema package and the dictionary first, since each of them starts the datasets and the batch afresh.
class TkzrNFeDataSets {
public:
    TkzrNFeDataSets();
    /// Ready to take an invoice.
    TkzrNFeDataSets(TVersaoEsquema versao, std::string dicionario, std::string diretorioLogErro = {});

    /// Whether `Salvar` corrects the invoice before it writes the XML, and whether it checks the invoice afterwards.
    bool ValidaRegrasNegocioNorva = false;
    bool ValidaRegrasNegocio = false;
    /// The ids of the rules to skip.
    std::string ExcecoesDeRegras;

    TVersaoEsquema VersaoEsquema() const { return versaoEsquema_; }
    void SetVersaoEsquema(TVersaoEsquema versao);
    void SetXMLDicionario(std::string caminho);
    const std::string& DiretorioLogErro() const { return diretorioLogErro_; }
    /// Makes the folder when it is missing.
    void SetDiretorioLogErro(std::string diretorio);

    TDataSetState State() const { return dataSet_->State(); }
    TDataSetState StateItem() const { return dataSet_->StateItem(); }
    /// The `infNFe` element of each invoice saved.
    std::vector<std::string>& LoteNFe() { return dataSet_->LoteNFe; }
    /// The batch as one text, with CR LF after each invoice.
    std::string TextoDoLote() const;

    void Incluir() { dataSet_->IncluirNFe(); }
    /// An invoice that a rule refuses is already in the batch.
    void Salvar();
    void AplicarRegras(TTipoRegras tipo);
    void Cancelar() { dataSet_->Cancelar(); }
    void IncluirItem() { dataSet_->IncluirItem(); }
    void SalvarItem() { dataSet_->SalvarItem(); }
    void IncluirCobranca() { dataSet_->IncluirCobranca(); }
    void SalvarCobranca() { dataSet_->SalvarCobranca(); }
    void IncluirParte(std::string_view grupo) { dataSet_->IncluirParte(grupo); }
    void SalvarParte(std::string_view grupo) { dataSet_->SalvarParte(grupo); }

    TXmlDataSetNFe& DataSetParte(std::string_view grupo) { return dataSet_->FindDataSet(grupo); }
    TXmlFieldNFe Campo(std::string_view nome) { return dataSet_->FindField(nome); }
    /// The field that a position of a record of the authority's TXT fills; the record's id is position 1.
    TXmlFieldNFe CampoPorPosicao(std::string_view grupo, int posicao);
    /// The same, without raising when there is none.
    std::optional<TXmlFieldNFe> AcharCampoPorPosicao(std::string_view grupo, int posicao);

private:
    TVersaoEsquema versaoEsquema_ = pl_010e;
    std::string diretorioLogErro_;
    std::unique_ptr<TkzrNFeCustomDataSet> dataSet_;
};

}  // namespace kzr
