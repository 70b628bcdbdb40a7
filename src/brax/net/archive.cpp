/*
 * Recognises ZIP data and extracts the only non-empty file in it, all in memory. `ExtrairDoZip`
 * wraps the bytes in a `TLeitor`, whose callbacks let minizip read them like a file, and passes
 * each entry to `LerEntrada`. The result counts only if the walk reaches the end of the list, so
 * one unreadable entry rejects the archive.
 */
#include "brax/net/archive.h"

#include <unzip.h>

#include <algorithm>
#include <optional>

#include "brax/crypto/openssl.h"
#include "brax/error.h"
#include "platform/format.h"

namespace kzr {
namespace {

constexpr size_t kMaximoExtraido = 32 << 20;

/// An archive in memory, read as minizip reads a file.
struct TLeitor {
    std::string_view bytes;
    size_t posicao = 0;

    // The table holds the address of this object, which therefore must neither move nor die while
    // the archive is open.
    zlib_filefunc_def Funcoes() {
        return {
            .zopen_file = [](void* leitor, const char*, int) { return leitor; },
            .zread_file = [](void*, void* dados, void* destino, uLong tamanho) -> uLong {
                auto& leitor = *static_cast<TLeitor*>(dados);
                const size_t lidos = leitor.bytes.copy(static_cast<char*>(destino), tamanho, leitor.posicao);
                leitor.posicao += lidos;
                return lidos;
            },
            .ztell_file = [](void*, void* dados) { return static_cast<long>(static_cast<TLeitor*>(dados)->posicao); },
            .zseek_file = [](void*, void* dados, uLong distancia, int origem) -> long {
                auto& leitor = *static_cast<TLeitor*>(dados);
                const size_t base = origem == ZLIB_FILEFUNC_SEEK_SET   ? 0
                                    : origem == ZLIB_FILEFUNC_SEEK_CUR ? leitor.posicao
                                                                       : leitor.bytes.size();
                // Comparing with what remains avoids an overflow in the sum and keeps `posicao`
                // within the bytes, as `copy` requires. At position 40 of 100, a distance of 60 is
                // accepted and 61 refused.
                if (distancia > leitor.bytes.size() - base) return -1;
                leitor.posicao = base + distancia;
                return 0;
            },
            .zclose_file = [](void*, void*) { return 0; },
            .zerror_file = [](void*, void*) { return 0; },
            .opaque = this,
        };
    }
};

/// Nothing when the entry is damaged or too large.
std::optional<std::string> LerEntrada(unzFile zip) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) return std::nullopt;
    std::string conteudo;
    char bloco[16384];
    int lidos = 0;
    // An entry of exactly 32 MiB still gets the read that returns 0. One byte more stops the loop
    // with `lidos` positive, which the check below rejects, just as it does a negative error code.
    while (conteudo.size() <= kMaximoExtraido && (lidos = unzReadCurrentFile(zip, bloco, sizeof bloco)) > 0) {
        conteudo.append(bloco, lidos);
    }
    unz_file_info64 dados{};
    unzGetCurrentFileInfo64(zip, &dados, nullptr, 0, nullptr, 0, nullptr, 0);
    // Closing checks the CRC, but only of an entry that was read to its declared size.
    if (unzCloseCurrentFile(zip) != UNZ_OK || lidos != 0 || conteudo.size() != dados.uncompressed_size) {
        return std::nullopt;
    }
    return conteudo;
}

}  // namespace

// The second signature is that of an archive without entries, which is recognised here and then
// refused by `ExtrairDoZip`.
bool EhZip(std::string_view bytes) { return bytes.starts_with("PK\3\4") || bytes.starts_with("PK\5\6"); }

std::string ExtrairDoZip(std::string_view zip, std::string_view origem) {
    TLeitor leitor{zip};
    auto funcoes = leitor.Funcoes();
    // Declared last so that it is closed first, while the reader it uses still exists.
    const TPonteiro<void, unzClose> arquivo(unzOpen2("", &funcoes));
    std::string unico;
    int estado = arquivo ? unzGoToFirstFile(arquivo.get()) : UNZ_BADZIPFILE;
    for (; estado == UNZ_OK; estado = unzGoToNextFile(arquivo.get())) {
        auto conteudo = LerEntrada(arquivo.get());
        // Leaves `estado` at `UNZ_OK`, which the check after the loop tells from a finished walk.
        if (!conteudo) break;
        if (conteudo->empty()) continue;  // a folder
        if (!unico.empty()) throw EkzrBraxError(Format("O arquivo ZIP de %s contém mais de um arquivo", origem));
        unico = std::move(*conteudo);
    }
    if (estado != UNZ_END_OF_LIST_OF_FILE || unico.empty()) {
        throw EkzrBraxError(Format("O arquivo ZIP de %s está vazio, danificado ou é grande demais", origem));
    }
    return unico;
}

}  // namespace kzr
