#include "datasets/core/group.h"

#include <algorithm>

#include "datasets/core/dataset.h"
#include "foundation/exceptions.h"

namespace kzr {
namespace {

constexpr size_t kSemLista = static_cast<size_t>(-1);

}  // namespace

TXmlFieldNFe TXmlDataSetNFe::FieldByName(std::string_view nome) {
    const auto achado = Definicao.CampoPorNome.find(nome);
    if (achado == Definicao.CampoPorNome.end()) dono_.CampoNaoEncontrado(nome);
    return {*this, achado->second};
}

bool TXmlDataSetNFe::DataSetTemDados() const { return posicao_ < RecordCount() && TemDados(Registros()[posicao_]); }

void TXmlDataSetNFe::First() {
    Concluir();
    Posicionar(0);
}

void TXmlDataSetNFe::Next() {
    Concluir();
    if (posicao_ + 1 < RecordCount()) return Posicionar(posicao_ + 1);
    fim_ = true;
}

void TXmlDataSetNFe::Append() {
    if (mestre_ && mestre_->RecordCount() == 0) {
        throw EkzrDataSetException(
            Format("Inclua a parte %s antes da parte %s.", mestre_->Definicao.Name, Definicao.Name),
            dono_.DiretorioLogErro);
    }
    Concluir();
    if (lista_ >= listas_.size()) listas_.resize(lista_ + 1);
    listas_[lista_].push_back({incluidos_++});
    Posicionar(RecordCount() - 1);
    estado_ = dsInsert;

    if (mestre_) Gravar(Definicao.KeyField, mestre_->Valor(Definicao.MasterField));
    Gravar(Definicao.Handle, dono_.Guardar(std::to_string(++ultimoHandle_)));
}

void TXmlDataSetNFe::Edit() {
    if (EmEdicao()) return;
    if (RecordCount() == 0) return Append();
    estado_ = dsEdit;
}

void TXmlDataSetNFe::Post() {
    if (!EmEdicao()) return;
    for (const size_t campo : Definicao.Conferidos) Conferir(Definicao.Campos[campo], Valor(campo));
    dono_.PreencherVerProc();
    estado_ = dsBrowse;
}

const std::vector<TXmlDataSetNFe::TRegistro>& TXmlDataSetNFe::Registros() const {
    static constinit const std::vector<TRegistro> kNenhum;
    return lista_ < listas_.size() ? listas_[lista_] : kNenhum;
}

std::string_view TXmlDataSetNFe::Valor(size_t campo) const {
    const auto& registros = Registros();
    if (posicao_ >= registros.size()) return {};
    const auto& valores = registros[posicao_].Valores;
    return campo < valores.size() ? valores[campo] : std::string_view();
}

void TXmlDataSetNFe::Gravar(size_t campo, std::string_view valor) {
    auto& valores = listas_[lista_][posicao_].Valores;
    if (campo >= valores.size()) {
        // Most records of an item stay empty but for their two keys; any other value makes room for all.
        valores.resize(campo < 2 ? 2 : Definicao.Campos.size());
    }
    valores[campo] = valor;
}

void TXmlDataSetNFe::Conferir(const TDefinicaoCampo& campo, std::string_view valor) const {
    const auto dica = [&] { return campo.Dica.empty() ? std::string() : " Dica: " + campo.Dica; };
    if (campo.Required && EmBranco(valor)) {
        throw EkzrDataSetException(
            Format("O Campo [%s] referente a [%s] deve ser preenchido.%s", campo.FieldName, campo.DisplayLabel, dica()),
            dono_.DiretorioLogErro);
    }
    if (campo.Enum.empty() || valor.empty() || EhNull(valor)) return;
    if (std::ranges::none_of(campo.Enum, [&](const auto& permitido) { return IguaisSemCaixa(valor, permitido); })) {
        throw EkzrDataSetException(Format("Conteúdo %s é inválido para o campo %s [%s].%s", valor, campo.FieldName,
                                          campo.DisplayLabel, dica()),
                                   "");
    }
}

void TXmlDataSetNFe::Concluir() {
    for (auto* detalhe : detalhes_) detalhe->Concluir();
    if (!EmEdicao()) return;

    // A record whose details hold data stays too: an export detail often has nothing but its indirect export.
    if (estado_ == dsEdit || DataSetTemDados() ||
        std::ranges::any_of(detalhes_, &TXmlDataSetNFe::AlgumRegistroTemDados)) {
        return Post();
    }
    estado_ = dsBrowse;
    listas_[lista_].pop_back();
    Posicionar(posicao_ > 0 ? posicao_ - 1 : 0);
}

bool TXmlDataSetNFe::AlgumRegistroTemDados() const {
    return std::ranges::any_of(Registros(), [&](const auto& registro) { return TemDados(registro); });
}

bool TXmlDataSetNFe::TemDados(const TRegistro& registro) const {
    for (size_t campo = 0; campo < registro.Valores.size(); ++campo) {
        const bool chave = campo == Definicao.Handle || (mestre_ && campo == Definicao.KeyField);
        if (!registro.Valores[campo].empty() && Definicao.Campos[campo].Visible && !chave) return true;
    }
    return false;
}

void TXmlDataSetNFe::Posicionar(size_t posicao) {
    posicao_ = posicao;
    fim_ = false;
    for (auto* detalhe : detalhes_) {
        detalhe->lista_ = posicao < RecordCount() ? Registros()[posicao].Numero : kSemLista;
        detalhe->Posicionar(0);
    }
}

void TXmlDataSetNFe::Esvaziar() {
    listas_.clear();
    lista_ = mestre_ ? kSemLista : 0;
    posicao_ = incluidos_ = 0;
    estado_ = dsBrowse;
}

}  // namespace kzr
