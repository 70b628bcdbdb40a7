#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/encoding.h"
#include "platform/system.h"

namespace kzr {

/// An INI file in memory. Names are matched whatever their letter case, and the first of two equal ones counts.
/// Comments, unknown keys, line breaks, the encoding and its byte-order mark survive a change.
class TIniFile {
public:
    /// One that belongs to no file.
    explicit TIniFile(std::string_view texto = {});
    /// Reads a file; a missing one reads as empty. Raises `EInOutError` when it is no text.
    static TIniFile Abrir(std::string_view caminho);
    /// Empties the value of a key in the file and changes nothing else of it, and only while the file still holds
    /// `lidos`, the bytes that it was read from: what its owner wrote since stays as it stands. The file is locked
    /// meanwhile (`so::ReescreverNoLugar`). False when nothing was written.
    static bool ApagarValor(std::string_view caminho, std::string_view lidos, std::string_view secao,
                            std::string_view chave);
    /// As `Abrir`, parsing the file again only when it has changed.
    static std::shared_ptr<const TIniFile> AbrirParaLeitura(std::string_view caminho);

    const std::string& FileName() const { return arquivo_; }
    /// The bytes of the file as they were read; empty for one that belongs to no file.
    const std::string& Lidos() const { return lidos_; }
    bool TemSecoes() const { return secoes_.size() > 1; }

    /// The default stands for a missing key, not for an empty value. At most 2047 characters are read.
    std::string ReadString(std::string_view secao, std::string_view chave, std::string_view padrao = {}) const;
    /// Decimal, or hexadecimal after "0x"; any other text gives the default.
    int32_t ReadInteger(std::string_view secao, std::string_view chave, int32_t padrao) const;
    /// An integer other than 0 is true; a word gives the default.
    bool ReadBool(std::string_view secao, std::string_view chave, bool padrao) const;
    /// The keys of a section with their values, in order.
    std::vector<std::pair<std::string, std::string>> ReadSection(std::string_view secao) const;

    /// A line break in the value becomes a blank.
    void WriteString(std::string_view secao, std::string_view chave, std::string_view valor);
    void WriteInteger(std::string_view secao, std::string_view chave, int64_t valor);
    void WriteBool(std::string_view secao, std::string_view chave, bool valor);

    std::string Texto() const;
    /// Writes the changes to the file, when there is one.
    void UpdateFile(TOpcoesGravacao opcoes = {}) const;

    /// As `ReadString`, up to 100,000 characters: OAuth2 tokens are long.
    friend std::string ReadIniLongString(const TIniFile& ini, std::string_view secao, std::string_view chave,
                                         std::string_view padrao);

private:
    /// A line as it was written; a comment or an empty line has no key.
    struct TLinha {
        /// Where it starts in the text read.
        size_t inicio = 0;
        std::string texto;
        std::string chave;
        std::string valor;
    };
    struct TSecao {
        std::string nome;
        std::vector<TLinha> linhas;
    };

    const std::string* Valor(std::string_view secao, std::string_view chave) const;

    const TLinha* Linha(std::string_view secao, std::string_view chave) const;

    std::string arquivo_;
    std::string lidos_;
    /// The first, without a name, holds what comes before any heading.
    std::vector<TSecao> secoes_{1};
    std::string_view quebra_;
    TCodificacao codificacao_ = TCodificacao::utf8;
};

}  // namespace kzr
