#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "datasets/core/dictionary.h"

namespace kzr {

class TkzrXMLDataSetNFe;
class TXmlDataSetNFe;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

/// "NULL", in any letter case, keeps a field out of the XML.
inline bool EhNull(std::string_view valor) { return valor.size() == 4 && IguaisSemCaixa(valor, "NULL"); }

/// One field of a group: it reads and writes whichever record is the current one. Cheap to copy.
class TXmlFieldNFe {
public:
    TXmlFieldNFe(TXmlDataSetNFe& grupo, size_t indice) : grupo_(&grupo), indice_(indice) {}

    const TDefinicaoCampo& Definicao() const;
    const TXmlDataSetNFe& Grupo() const { return *grupo_; }
    size_t Indice() const { return indice_; }

    /// The value as the XML will hold it; empty when the group has no record. Valid until the invoice is cleared.
    std::string_view AsString() const;
    /// Raises `EConvertError` when the value is no integer, the empty text included.
    int32_t AsInteger() const { return StrToInt(AsString()); }
    /// Free text is escaped and cut; any other field refuses markup and a value that is too long. The record must be
    /// open.
    void SetAsString(std::string_view valor) const;

private:
    TXmlDataSetNFe* grupo_;
    size_t indice_;
};

/// One group of the invoice: a small table with a cursor. A detail group shows the records of its master's current
/// record only. An open record that the cursor leaves is posted when it holds data, and dropped otherwise.
class TXmlDataSetNFe {
public:
    TXmlDataSetNFe(TkzrXMLDataSetNFe& dono, const TDefinicaoGrupo& definicao) : Definicao(definicao), dono_(dono) {}

    const TDefinicaoGrupo& Definicao;

    /// Whatever the letter case. Raises `EkzrDataSetFieldNotFoundException`.
    TXmlFieldNFe FieldByName(std::string_view nome);
    /// The value of that field in the current record.
    std::string_view operator[](std::string_view nome) { return FieldByName(nome).AsString(); }
    /// Whether a visible field of the current record has a value, be it "NULL".
    bool DataSetTemDados() const;

    size_t RecordCount() const { return Visiveis().Quantidade; }
    void First();
    /// On the last record it stays there, and `Eof` becomes true.
    void Next();
    bool Eof() const { return fim_ || RecordCount() == 0; }
    /// Runs the action on each record, and leaves the cursor on the last.
    template <class Acao>
    void ParaCada(Acao&& acao) {
        for (First(); !Eof(); Next()) acao();
    }

    /// Whether the current record is open.
    bool EmEdicao() const { return estado_ != dsBrowse; }
    /// Opens a new record at the end.
    void Append();
    /// Opens the current record again.
    void Edit();
    /// Checks and closes the open record, if any.
    void Post();

    // Reading without moving the cursor, which would move those of all the details.

    // Kept small: each of up to 990 items has a record in some thirty groups, most of them empty.
    struct TRegistro {
        /// Its place among all the records that the group has had in this invoice.
        uint32_t Numero;
        /// One for each field, null while empty; the array itself comes with the first value.
        const char** Valores = nullptr;

        std::string_view operator[](size_t campo) const { return Valores && Valores[campo] ? Valores[campo] : ""; }
    };
    const TXmlDataSetNFe* Mestre() const { return mestre_; }
    const TRegistro* Atual() const {
        return posicao_ < RecordCount() ? &registros_[Visiveis().Inicio + posicao_] : nullptr;
    }
    /// The records that the group shows now.
    std::span<const TRegistro> Registros() const { return Faixa(faixa_); }
    /// Those that belong to a record of its master.
    std::span<const TRegistro> RegistrosDe(const TRegistro& mestre) const { return Faixa(mestre.Numero); }
    bool TemDados(const TRegistro& registro) const;

private:
    friend class TXmlFieldNFe;
    friend class TkzrXMLDataSetNFe;

    /// The records of one master record stand together.
    struct TFaixa {
        uint32_t Inicio = 0;
        uint32_t Quantidade = 0;
    };

    TFaixa Visiveis() const { return faixa_ < faixas_.size() ? faixas_[faixa_] : TFaixa(); }
    std::span<const TRegistro> Faixa(size_t indice) const {
        if (indice >= faixas_.size()) return {};
        return {registros_.data() + faixas_[indice].Inicio, faixas_[indice].Quantidade};
    }
    std::string_view Valor(size_t campo) const;
    void Gravar(size_t campo, std::string_view valor);
    void Conferir(const TDefinicaoCampo& campo, std::string_view valor) const;
    /// Posts or drops the open record, and those of the details first.
    void Concluir();
    bool AlgumRegistroTemDados() const;
    void Posicionar(size_t posicao);
    void Esvaziar();

    TkzrXMLDataSetNFe& dono_;
    TXmlDataSetNFe* mestre_ = nullptr;
    std::vector<TXmlDataSetNFe*> detalhes_;

    std::vector<TRegistro> registros_;
    /// By the number of the master's record; a group without a master has only the first.
    std::vector<TFaixa> faixas_;
    size_t faixa_ = 0;
    size_t posicao_ = 0;
    bool fim_ = false;
    TDataSetState estado_ = dsBrowse;
    uint32_t incluidos_ = 0;
    /// Handles go on counting from one invoice to the next.
    uint64_t handlesAnteriores_ = 0;
};

inline const TDefinicaoCampo& TXmlFieldNFe::Definicao() const { return grupo_->Definicao.Campos[indice_]; }
inline std::string_view TXmlFieldNFe::AsString() const { return grupo_->Valor(indice_); }

}  // namespace kzr
