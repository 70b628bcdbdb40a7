#pragma once

#include <string>
#include <string_view>

#include "platform/ini_file.h"

namespace kzr {

/// A section of an INI file that is either being read or being written, so that one list of keys serves both ways.
class TSecaoIni {
public:
    static TSecaoIni ParaLer(const TIniFile& ini, std::string_view nome) { return {ini, nullptr, nome}; }
    static TSecaoIni ParaGravar(TIniFile& ini, std::string_view nome) { return {ini, &ini, nome}; }

    /// Another section of the same file.
    TSecaoIni Secao(std::string_view nome) const { return {origem_, destino_, nome}; }
    bool Gravando() const { return destino_ != nullptr; }

    void Texto(std::string_view chave, std::string& valor, std::string_view padrao = {}) {
        Propriedade(chave, valor, padrao, [&](std::string lido) { valor = std::move(lido); });
    }

    void TextoLongo(std::string_view chave, std::string& valor) {
        if (destino_) return destino_->WriteString(nome_, chave, valor);
        valor = ReadIniLongString(origem_, nome_, chave, {});
    }

    template <class Numero>
    void Inteiro(std::string_view chave, Numero& valor, int padrao) {
        if (destino_) return destino_->WriteInteger(nome_, chave, valor);
        valor = origem_.ReadInteger(nome_, chave, padrao);
    }

    void Logico(std::string_view chave, bool& valor, bool padrao) {
        if (destino_) return destino_->WriteBool(nome_, chave, valor);
        valor = origem_.ReadBool(nome_, chave, padrao);
    }

    /// A setting with a conversion or a setter: `atual` is written, or what is read goes to `definir`.
    template <class Definir>
    void Propriedade(std::string_view chave, std::string_view atual, std::string_view padrao, Definir definir) {
        if (destino_) return destino_->WriteString(nome_, chave, atual);
        definir(origem_.ReadString(nome_, chave, padrao));
    }

private:
    TSecaoIni(const TIniFile& origem, TIniFile* destino, std::string_view nome)
        : origem_(origem), destino_(destino), nome_(nome) {}

    const TIniFile& origem_;
    TIniFile* destino_;
    std::string_view nome_;
};

}  // namespace kzr
