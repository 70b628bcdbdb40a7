#include "platform/encoding.h"

#include <cstdint>
#include <cstring>

#include "platform/error.h"
#include "platform/format.h"

namespace kzr {
namespace {

/// Windows-1252 from 0x80 to 0x9F, the only range in which it differs from Unicode.
constexpr std::u32string_view kWindows1252 = U"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";

constexpr std::u32string_view kAcentuadas = U"áàâãäåéèêëíìîïóòôõöúùûüýÿçñÁÀÂÃÄÅÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÝŸÇÑºª";
constexpr std::string_view kSemAcento = "aaaaaaeeeeiiiiooooouuuuyycnAAAAAAEEEEIIIIOOOOOUUUUYYCNoa";
static_assert(kAcentuadas.size() == kSemAcento.size());

constexpr bool EhSubstituto(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

constexpr std::string_view kBomUtf8 = "\xEF\xBB\xBF";
constexpr std::string_view kBomUtf16Le = "\xFF\xFE";
constexpr std::string_view kBomUtf16Be = "\xFE\xFF";

/// The length of the ASCII text that starts `texto`. Fiscal documents are nearly all ASCII, so it goes by words.
size_t PrefixoAscii(std::string_view texto) {
    size_t i = 0;
    for (uint64_t palavra; i + sizeof palavra <= texto.size(); i += sizeof palavra) {
        std::memcpy(&palavra, texto.data() + i, sizeof palavra);
        if (palavra & 0x8080808080808080) break;
    }
    while (i < texto.size() && !(texto[i] & 0x80)) ++i;
    return i;
}

/// Copies the ASCII runs of a text and lets `traduzir` append what stands for each other character.
template <class Funcao>
std::string TraduzirNaoAscii(std::string_view texto, Funcao traduzir) {
    std::string resultado;
    resultado.reserve(texto.size());
    while (!texto.empty()) {
        const size_t ascii = PrefixoAscii(texto);
        resultado += texto.substr(0, ascii);
        texto.remove_prefix(ascii);
        if (texto.empty()) break;
        const auto antes = texto;
        const char32_t caractere = TirarCaractere(texto);
        traduzir(resultado, caractere, antes.substr(0, antes.size() - texto.size()));
    }
    return resultado;
}

/// The plain letter of an accented one, empty for any other character.
std::string_view LetraSemAcento(char32_t caractere) {
    const size_t i = kAcentuadas.find(caractere);
    return i == kAcentuadas.npos ? std::string_view() : kSemAcento.substr(i, 1);
}

std::string DeUtf16Bytes(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2) throw EConvertError("Texto UTF-16 inválido: o arquivo termina no meio de um caractere");
    std::u16string unidades(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < unidades.size(); ++i) {
        const auto primeiro = static_cast<unsigned char>(bytes[2 * i]);
        const auto segundo = static_cast<unsigned char>(bytes[2 * i + 1]);
        unidades[i] = static_cast<char16_t>(bigEndian ? primeiro << 8 | segundo : segundo << 8 | primeiro);
    }
    return DeUtf16(unidades);
}

std::string ParaUtf16Bytes(std::string_view texto, bool bigEndian) {
    std::string bytes(bigEndian ? kBomUtf16Be : kBomUtf16Le);
    for (const char16_t unidade : ParaUtf16(texto)) {
        const auto alto = static_cast<char>(unidade >> 8);
        const auto baixo = static_cast<char>(unidade & 0xFF);
        bytes += bigEndian ? alto : baixo;
        bytes += bigEndian ? baixo : alto;
    }
    return bytes;
}

}  // namespace

char32_t TirarCaractere(std::string_view& texto) {
    const auto primeiro = static_cast<unsigned char>(texto.front());
    texto.remove_prefix(1);
    if (primeiro < 0x80) return primeiro;

    const size_t seguintes = primeiro >= 0xF0 ? 3 : primeiro >= 0xE0 ? 2 : 1;
    if (primeiro < 0xC2 || primeiro > 0xF4 || texto.size() < seguintes) return kCaractereInvalido;
    char32_t caractere = primeiro & (0x3F >> seguintes);
    for (const char c : texto.substr(0, seguintes)) {
        if ((c & 0xC0) != 0x80) return kCaractereInvalido;
        caractere = caractere << 6 | (c & 0x3F);
    }
    constexpr char32_t kMenor[] = {0, 0x80, 0x800, 0x10000};
    if (caractere < kMenor[seguintes] || caractere > 0x10FFFF || EhSubstituto(caractere)) return kCaractereInvalido;
    texto.remove_prefix(seguintes);
    return caractere;
}

void AcrescentarCaractere(std::string& texto, char32_t caractere) {
    const int seguintes = caractere >= 0x10000 ? 3 : caractere >= 0x800 ? 2 : caractere >= 0x80 ? 1 : 0;
    constexpr char32_t kMarca[] = {0, 0xC0, 0xE0, 0xF0};
    texto += static_cast<char>(kMarca[seguintes] | caractere >> (6 * seguintes));
    for (int i = seguintes - 1; i >= 0; --i) texto += static_cast<char>(0x80 | (caractere >> (6 * i) & 0x3F));
}

bool EhUtf8(std::string_view bytes) {
    while (true) {
        bytes.remove_prefix(PrefixoAscii(bytes));
        if (bytes.empty()) return true;
        if (TirarCaractere(bytes) == kCaractereInvalido) return false;
    }
}

std::string_view SemBom(std::string_view texto) { return texto.substr(texto.starts_with(kBomUtf8) ? 3 : 0); }

TCodificacao CodificacaoDe(std::string_view bytes) {
    if (bytes.starts_with(kBomUtf16Le)) return TCodificacao::utf16le;
    if (bytes.starts_with(kBomUtf16Be)) return TCodificacao::utf16be;
    if (bytes.starts_with(kBomUtf8)) return TCodificacao::utf8ComBom;
    return EhUtf8(bytes) ? TCodificacao::utf8 : TCodificacao::windows1252;
}

std::string DecodificarTexto(std::string bytes) {
    switch (CodificacaoDe(bytes)) {
        case TCodificacao::utf16le:
            return DeUtf16Bytes(std::string_view(bytes).substr(2), false);
        case TCodificacao::utf16be:
            return DeUtf16Bytes(std::string_view(bytes).substr(2), true);
        case TCodificacao::utf8ComBom:
            bytes.erase(0, kBomUtf8.size());
            return EhUtf8(bytes) ? bytes : DeWindows1252(bytes);
        case TCodificacao::windows1252:
            return DeWindows1252(bytes);
        case TCodificacao::utf8:
            break;
    }
    return bytes;
}

std::string CodificarTexto(std::string_view texto, TCodificacao codificacao) {
    switch (codificacao) {
        case TCodificacao::utf16le:
            return ParaUtf16Bytes(texto, false);
        case TCodificacao::utf16be:
            return ParaUtf16Bytes(texto, true);
        case TCodificacao::utf8ComBom:
            return std::string(kBomUtf8).append(texto);
        case TCodificacao::windows1252:
            return ParaWindows1252(texto);
        case TCodificacao::utf8:
            break;
    }
    return std::string(texto);
}

std::string DeWindows1252(std::string_view bytes) {
    std::string texto;
    texto.reserve(bytes.size());
    for (const unsigned char c : bytes) AcrescentarCaractere(texto, c >= 0x80 && c < 0xA0 ? kWindows1252[c - 0x80] : c);
    return texto;
}

std::string ParaWindows1252(std::string_view texto) {
    return TraduzirNaoAscii(texto, [](std::string& bytes, char32_t caractere, std::string_view) {
        if (caractere >= 0xA0 && caractere <= 0xFF) {
            bytes += static_cast<char>(caractere);
        } else {
            const size_t i = kWindows1252.find(caractere);
            bytes += i == kWindows1252.npos ? '?' : static_cast<char>(0x80 + i);
        }
    });
}

std::string DeUtf16(std::u16string_view texto) {
    std::string resultado;
    resultado.reserve(texto.size());
    for (size_t i = 0; i < texto.size(); ++i) {
        size_t fim = i;
        while (fim < texto.size() && texto[fim] < 0x80) ++fim;
        resultado.resize(resultado.size() + (fim - i));
        for (char* destino = resultado.data() + resultado.size() - (fim - i); i < fim; ++i) {
            *destino++ = static_cast<char>(texto[i]);
        }
        if (i == texto.size()) break;

        char32_t caractere = texto[i];
        if (EhSubstituto(caractere)) {
            if (caractere >= 0xDC00 || i + 1 == texto.size() || (texto[i + 1] & 0xFC00) != 0xDC00) {
                throw EConvertError(Format("Texto UTF-16 inválido na posição %d", i + 1));
            }
            caractere = 0x10000 + ((caractere - 0xD800) << 10) + (texto[++i] - 0xDC00);
        }
        AcrescentarCaractere(resultado, caractere);
    }
    return resultado;
}

size_t TamanhoEmUtf16(std::string_view texto) {
    size_t unidades = 0;
    while (true) {
        const size_t ascii = PrefixoAscii(texto);
        unidades += ascii;
        texto.remove_prefix(ascii);
        if (texto.empty()) return unidades;
        const char32_t caractere = TirarCaractere(texto);
        unidades += caractere >= 0x10000 && caractere != kCaractereInvalido ? 2 : 1;
    }
}

void EscreverUtf16(std::string_view texto, char16_t* destino) {
    while (!texto.empty()) {
        const size_t ascii = PrefixoAscii(texto);
        for (size_t i = 0; i < ascii; ++i) *destino++ = static_cast<unsigned char>(texto[i]);
        texto.remove_prefix(ascii);
        if (texto.empty()) break;

        const char32_t caractere = TirarCaractere(texto);
        if (caractere == kCaractereInvalido) {
            *destino++ = u'\uFFFD';
        } else if (caractere < 0x10000) {
            *destino++ = static_cast<char16_t>(caractere);
        } else {
            *destino++ = static_cast<char16_t>(0xD800 + ((caractere - 0x10000) >> 10));
            *destino++ = static_cast<char16_t>(0xDC00 + (caractere & 0x3FF));
        }
    }
}

std::u16string ParaUtf16(std::string_view texto) {
    std::u16string resultado(TamanhoEmUtf16(texto), u'\0');
    EscreverUtf16(texto, resultado.data());
    return resultado;
}

std::string RemoverAcentos(std::string_view texto) {
    return TraduzirNaoAscii(texto, [](std::string& resultado, char32_t caractere, std::string_view bytes) {
        const auto letra = LetraSemAcento(caractere);
        resultado += letra.empty() ? bytes : letra;
    });
}

std::string RemoverAcentosCaracteres(std::string_view texto, std::string_view caracteres) {
    return TraduzirNaoAscii(texto, [&](std::string& resultado, char32_t caractere, std::string_view bytes) {
        resultado += caracteres.find(bytes) == caracteres.npos ? bytes : LetraSemAcento(caractere);
    });
}

}  // namespace kzr
