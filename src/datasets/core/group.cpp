/*
 * Keeps the records of one invoice group in a single vector and moves a cursor over them. Each
 * entry of faixas_ marks the records of one master record, found by its Numero, so moving a
 * master's cursor switches what its details show. Append and Edit open a record, Gravar fills it,
 * Post checks and closes it. First, Next and Append call Concluir before they move, so an open
 * record is settled while the cursor still stands on it.
 */
#include "datasets/core/group.h"

#include <algorithm>
#include <utility>

#include "datasets/core/dataset.h"
#include "foundation/exceptions.h"

namespace kzr {
namespace {

// An index that no range has, so the group shows no records. Adding 1 wraps to 0, so Append must
// refuse a detail without a master record before it resizes faixas_.
constexpr size_t kSemFaixa = static_cast<size_t>(-1);

}  // namespace

TXmlFieldNFe TXmlDataSetNFe::FieldByName(std::string_view nome) {
    const auto achado = Definicao.CampoPorNome.find(nome);
    if (achado == Definicao.CampoPorNome.end()) dono_.CampoNaoEncontrado(nome);
    return {*this, achado->second};
}

bool TXmlDataSetNFe::DataSetTemDados() const { return Atual() && TemDados(*Atual()); }

void TXmlDataSetNFe::First() {
    Concluir();
    Posicionar(0);
}

void TXmlDataSetNFe::Next() {
    Concluir();
    // The position is read after Concluir, which may have dropped the open record and stepped
    // back.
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
    if (faixa_ >= faixas_.size()) faixas_.resize(faixa_ + 1);
    auto& faixa = faixas_[faixa_];
    // With ranges of 2 and 1 records at 0 and 2, growing the first sets its Inicio to 3, copies
    // its records to 3 and 4 and puts the new one at 5. Slots 0 and 1 stay unused; the copies keep
    // their Numero, so their details still match.
    if (faixa.Inicio + faixa.Quantidade != registros_.size()) {
        // Only the last range can grow, so this one moves to the end.
        const auto inicio = std::exchange(faixa.Inicio, static_cast<uint32_t>(registros_.size()));
        for (uint32_t i = 0; i < faixa.Quantidade; ++i) registros_.push_back(registros_[inicio + i]);
    }
    registros_.push_back({incluidos_++});
    ++faixa.Quantidade;
    Posicionar(faixa.Quantidade - 1);
    estado_ = dsInsert;
}

void TXmlDataSetNFe::Edit() {
    if (EmEdicao()) return;
    if (RecordCount() == 0) return Append();
    estado_ = dsEdit;
}

void TXmlDataSetNFe::Post() {
    if (!EmEdicao()) return;
    // Checks what Valor gives, derived keys included. When a check raises, the record stays open.
    for (const size_t campo : Definicao.Conferidos) Conferir(Definicao.Campos[campo], Valor(campo));
    dono_.PreencherVerProc();
    estado_ = dsBrowse;
}

std::string_view TXmlDataSetNFe::Valor(size_t campo) const {
    const auto* registro = Atual();
    if (!registro) return {};
    if (registro->Valores && registro->Valores[campo]) return registro->Valores[campo];
    // The keys follow from where the record stands.
    if (mestre_ && campo == Definicao.KeyField) return mestre_->Valor(Definicao.MasterField);
    // Numero starts at 0 in each invoice: after a first one with 5 records, the next handle is 5 +
    // 0 + 1 = 6.
    if (campo == Definicao.Handle) return dono_.Guardar(std::to_string(handlesAnteriores_ + registro->Numero + 1));
    return {};
}

void TXmlDataSetNFe::Gravar(size_t campo, std::string_view valor) {
    auto& valores = registros_[Visiveis().Inicio + posicao_].Valores;
    if (!valores) {
        valores = std::pmr::polymorphic_allocator<const char*>(&dono_.memoria_).allocate(Definicao.Campos.size());
        std::fill_n(valores, Definicao.Campos.size(), nullptr);
    }
    valores[campo] = valor.empty() ? nullptr : dono_.Guardar(valor);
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
        throw EkzrDataSetException(Format("Conteúdo %s é inválido para o campo %s [%s].%s", Citar(valor),
                                          campo.FieldName, campo.DisplayLabel, dica()),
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
    // A record in dsInsert is the last in registros_ and in its range, so both shrink by one.
    // incluidos_ does not go back: a later record with the same Numero would take over this one's
    // detail ranges.
    registros_.pop_back();
    --faixas_[faixa_].Quantidade;
    Posicionar(posicao_ > 0 ? posicao_ - 1 : 0);
}

bool TXmlDataSetNFe::AlgumRegistroTemDados() const {
    return std::ranges::any_of(Registros(), [&](const auto& registro) { return TemDados(registro); });
}

bool TXmlDataSetNFe::TemDados(const TRegistro& registro) const {
    for (size_t campo = 0; registro.Valores && campo < Definicao.Campos.size(); ++campo) {
        // Keys and hidden fields do not count, so a record with nothing else can be dropped.
        const bool chave = campo == Definicao.Handle || (mestre_ && campo == Definicao.KeyField);
        if (registro.Valores[campo] && Definicao.Campos[campo].Visible && !chave) return true;
    }
    return false;
}

// Settles nothing itself, so callers run Concluir first. Each detail restarts at its first record,
// and so do its own details.
void TXmlDataSetNFe::Posicionar(size_t posicao) {
    posicao_ = posicao;
    fim_ = false;
    for (auto* detalhe : detalhes_) {
        detalhe->faixa_ = Atual() ? Atual()->Numero : kSemFaixa;
        detalhe->Posicionar(0);
    }
}

void TXmlDataSetNFe::Esvaziar() {
    registros_.clear();
    faixas_.clear();
    faixa_ = mestre_ ? kSemFaixa : 0;
    posicao_ = 0;
    handlesAnteriores_ += std::exchange(incluidos_, 0);
    estado_ = dsBrowse;
}

}  // namespace kzr
