// The members of TkzrGovUtils that pack and unpack documents.

#define ZLIB_CONST
#include <zlib.h>

#include <memory>

#include "brax/crypto/digest.h"
#include "brax/gov_utils.h"
#include "platform/encoding.h"
#include "platform/format.h"

namespace kzr {
namespace {

// Adding 16 makes zlib write and expect a gzip header and trailer in place of its own format.
constexpr int kJanelaGzip = MAX_WBITS + 16;
/// The authority takes no message above 500 KB, so only a bomb comes near this.
constexpr size_t kMaiorDocumento = 16'000'000;

// The members not named here are zeroed, which makes zlib use its own allocator. The stream only
// points at `bytes`, which must outlive it.
z_stream FluxoDe(std::string_view bytes) {
    return {.next_in = reinterpret_cast<const Bytef*>(bytes.data()), .avail_in = static_cast<uInt>(bytes.size())};
}

/// Runs `deflate` or `inflate` to the end of the stream.
std::string Escoar(z_stream& fluxo, decltype(inflate) passo, int modo, size_t limite) {
    std::string saida;
    // `Z_OK` means that there is more to do. Input that ends early makes `inflate` return
    // `Z_BUF_ERROR` with no message, so the loop raises "incompleto" instead of turning forever.
    for (int estado = Z_OK; estado != Z_STREAM_END;) {
        char bloco[16384];
        fluxo.next_out = reinterpret_cast<Bytef*>(bloco);
        fluxo.avail_out = sizeof bloco;
        estado = passo(&fluxo, modo);
        if (estado != Z_OK && estado != Z_STREAM_END) {
            throw EkzrBraxError(Format("Conteúdo gzip inválido: %s", fluxo.msg ? fluxo.msg : "incompleto"));
        }
        saida.append(bloco, sizeof bloco - fluxo.avail_out);
        // Tested after each block, so the output passes the limit by one block at most.
        if (saida.size() > limite) throw EkzrBraxError(Format("O conteúdo descompactado passa de %d bytes", limite));
    }
    return saida;
}

}  // namespace

std::string TkzrGovUtils::CompactarGZip(std::string_view bytes) {
    auto fluxo = FluxoDe(bytes);
    if (deflateInit2(&fluxo, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kJanelaGzip, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::bad_alloc();
    }
    // Frees zlib's buffers also when `Escoar` raises; `fluxo` itself stays on the stack.
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> dono(&fluxo, deflateEnd);
    return Escoar(fluxo, deflate, Z_FINISH, std::string::npos);
}

std::string TkzrGovUtils::CompactarGZipBase64(std::string_view bytes) { return CodificarBase64(CompactarGZip(bytes)); }

std::string TkzrGovUtils::DescompactarXml(std::string_view base64) {
    const auto bytes = DecodificarBase64(base64);
    // Empty input gives an empty text; `inflate` would report it as incomplete.
    if (bytes.empty()) return {};
    auto fluxo = FluxoDe(bytes);
    if (inflateInit2(&fluxo, kJanelaGzip) != Z_OK) throw std::bad_alloc();
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> dono(&fluxo, inflateEnd);
    return DecodificarTexto(Escoar(fluxo, inflate, Z_NO_FLUSH, kMaiorDocumento));
}

}  // namespace kzr
