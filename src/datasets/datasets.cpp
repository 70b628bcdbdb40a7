/*
 * Holds the dataset of the chosen schema package and passes invoice entry on to it. A change of
 * package or dictionary replaces that object, and with it the batch, while the package and the log
 * folder are kept here and given to the new one. Salvar puts the optional rule passes around the
 * saving.
 */
#include "datasets/datasets.h"

#include "datasets/versions.h"
#include "foundation/exceptions.h"
#include "platform/files.h"

namespace kzr {

TkzrNFeDataSets::TkzrNFeDataSets() { SetVersaoEsquema(versaoEsquema_); }

TkzrNFeDataSets::TkzrNFeDataSets(TVersaoEsquema versao, std::string dicionario, std::string diretorioLogErro)
    : versaoEsquema_(versao) {
    // The folder goes first: no dataset exists yet, and the one that SetXMLDicionario creates
    // takes it over.
    SetDiretorioLogErro(std::move(diretorioLogErro));
    SetXMLDicionario(std::move(dicionario));
}

void TkzrNFeDataSets::SetVersaoEsquema(TVersaoEsquema versao) {
    dataSet_ = CriarDataSet(versao);
    dataSet_->DiretorioLogErro = diretorioLogErro_;
    versaoEsquema_ = versao;
}

void TkzrNFeDataSets::SetXMLDicionario(std::string caminho) {
    SetVersaoEsquema(versaoEsquema_);
    dataSet_->SetXMLDicionario(std::move(caminho));
}

void TkzrNFeDataSets::SetDiretorioLogErro(std::string diretorio) {
    diretorioLogErro_ = std::move(diretorio);
    if (dataSet_) dataSet_->DiretorioLogErro = diretorioLogErro_;
    if (!diretorioLogErro_.empty()) CriarDiretorios(diretorioLogErro_);
}

void TkzrNFeDataSets::Salvar() {
    // This pass may change values, so it runs before the XML is written; when it raises, SalvarNFe
    // is not reached.
    if (ValidaRegrasNegocioNorva) AplicarRegras(trNorva);
    dataSet_->SalvarNFe();
    if (ValidaRegrasNegocio) AplicarRegras(trManual);
}

void TkzrNFeDataSets::AplicarRegras(TTipoRegras tipo) {
    TkzrControllerRulesNFe{dataSet_.get(), versaoEsquema_, ExcecoesDeRegras}.Executar(tipo);
}

std::string TkzrNFeDataSets::TextoDoLote() const {
    size_t tamanho = 0;
    // Adds up the sizes first, so that the text is allocated once: invoices of 100 and 50 bytes
    // need 102 + 52 = 154.
    for (const auto& nota : dataSet_->LoteNFe) tamanho += nota.size() + kCrLf.size();
    std::string texto;
    texto.reserve(tamanho);
    for (const auto& nota : dataSet_->LoteNFe) texto.append(nota).append(kCrLf);
    return texto;
}

std::optional<TXmlFieldNFe> TkzrNFeDataSets::AcharCampoPorPosicao(std::string_view grupo, int posicao) {
    if (grupo.empty()) {
        throw EkzrNFeCheckParams("O Grupo deve ser informado para encontrar o campo desejado.", diretorioLogErro_);
    }
    if (dataSet_->XMLDicionario().empty()) {
        throw EkzrNFeCheckParams("Não existem DataSets carregados. Verifique se o XMLDicionário foi informado.",
                                 diretorioLogErro_);
    }
    return dataSet_->CampoNaPosicao(grupo, posicao);
}

TXmlFieldNFe TkzrNFeDataSets::CampoPorPosicao(std::string_view grupo, int posicao) {
    if (const auto campo = AcharCampoPorPosicao(grupo, posicao)) return *campo;
    throw EkzrDataSetFieldNotFoundException(Format(kSemCampoNaPosicao, grupo, posicao), diretorioLogErro_);
}

}  // namespace kzr
