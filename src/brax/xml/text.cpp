// The members of TkzrGovUtils that treat XML as plain text.

#include "platform/text.h"

#include <algorithm>
#include <charconv>

#include "brax/gov_utils.h"
#include "platform/encoding.h"

namespace kzr {
namespace {

// Spaces, tabs, carriage returns and line feeds are the four blanks that XML knows, tested without
// the locale that `isspace` would bring in.
constexpr bool EhEspacoXml(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

/// The content of the next element of that name, taken off the text with all that comes before it.
std::optional<std::string_view> TirarElemento(std::string_view& xml, std::string_view nome) {
    // The name is sought without its closing bracket so that a tag with attributes matches too.
    // The character after it then decides: for "det", "<detPag>" is passed over while "<det>",
    // "<det/>" and "<det nItem" are taken.
    const auto abre = Concatenar("<", nome);
    for (size_t inicio; (inicio = Achar(xml, abre)) != xml.npos;) {
        xml.remove_prefix(inicio + abre.size());
        if (xml.empty() || !(xml[0] == '>' || xml[0] == '/' || EhEspacoXml(xml[0]))) continue;
        const size_t fim = xml.find('>');
        if (fim == xml.npos) break;
        // In a tag without attributes or slash the bracket is at 0, and there is no character
        // before it to look at.
        const bool vazio = fim > 0 && xml[fim - 1] == '/';
        xml.remove_prefix(fim + 1);
        if (vazio) return "";
        const size_t fecha = Achar(xml, Concatenar("</", nome, ">"));
        if (fecha == xml.npos) break;
        // The closing tag stays in `xml`, which now starts at this content. A repeated call
        // therefore goes on to the next element, as `LerTag` needs.
        return xml.substr(0, fecha);
    }
    return std::nullopt;
}

/// The character that "&" + `nome` + ";" stands for, or 0.
char32_t Referencia(std::string_view nome) {
    constexpr std::pair<std::string_view, char> kEntidades[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entidade, caractere] : kEntidades) {
        if (nome == entidade) return caractere;
    }
    if (!nome.starts_with('#')) return 0;
    const bool hexadecimal = nome.starts_with("#x");
    uint32_t codigo = 0;
    const char* fim = nome.data() + nome.size();
    // The number must fill the whole name: "#x41" gives 65, while "#4a" stops at the letter and
    // gives 0.
    const auto [parou, erro] = std::from_chars(nome.data() + (hexadecimal ? 2 : 1), fim, codigo, hexadecimal ? 16 : 10);
    // Surrogates and codes above 0x10FFFF are not characters, so such references count as unknown.
    const bool existe = codigo < 0xD800 || (codigo > 0xDFFF && codigo <= 0x10FFFF);
    return erro == std::errc() && parou == fim && existe ? codigo : 0;
}

}  // namespace

// Copies the text in stretches: `copiado` marks where the pending stretch starts, and it is
// written out just when something must be left out. A blank run goes if it holds a line break or
// fills the whole gap between two tags. So "a\r\n  b" becomes "a b", "<a> </a>" becomes "<a></a>",
// and "<a> b</a>" stays.
std::string TkzrGovUtils::NormalizarXml(std::string_view xml) {
    xml = SemBom(xml);
    std::string normal;
    normal.reserve(xml.size());
    size_t copiado = 0;  // what lies between this and `i` stays as it is
    size_t fimDoCdata = 0;
    for (size_t i = 0; i < xml.size();) {
        if (xml[i] == '<' && i >= fimDoCdata && i + 1 < xml.size() && (xml[i + 1] == '!' || xml[i + 1] == '?')) {
            // With no end mark this is npos, and the rest of the text counts as CDATA. Up to that
            // mark, '<' and '>' are plain characters, not tags.
            if (xml.substr(i).starts_with("<![CDATA[")) fimDoCdata = xml.find("]]>", i);
            if (xml.substr(i).starts_with("<?xml ")) {
                normal += xml.substr(copiado, i - copiado);
                // A declaration that is never closed takes the rest of the text with it; the `min`
                // keeps npos from wrapping to 0.
                copiado = i = std::min(xml.find('>', i), xml.size() - 1) + 1;
                continue;
            }
        }
        if (!EhEspacoXml(xml[i])) {
            ++i;
            continue;
        }
        const size_t inicio = i;
        bool quebra = false;
        for (; i < xml.size() && EhEspacoXml(xml[i]); ++i) quebra = quebra || xml[i] == '\r' || xml[i] == '\n';
        const bool aposTag = i > fimDoCdata && (inicio == 0 || xml[inicio - 1] == '>');
        const bool antesDeTag = i > fimDoCdata && (i == xml.size() || xml[i] == '<');
        if (!quebra && !(aposTag && antesDeTag)) continue;
        normal += xml.substr(copiado, inicio - copiado);
        if (!aposTag && !antesDeTag) normal += ' ';  // a break inside a text still parts two words
        copiado = i;
    }
    normal += xml.substr(copiado);
    return normal;
}

std::string TkzrGovUtils::TratarXml(std::string_view xml) { return std::string(Trim(SemBom(xml))); }

// `indice` counts from zero, and a missing group leaves nothing to search, not the whole document.
// The content comes back undecoded, and an absent tag reads the same as an empty one.
std::string TkzrGovUtils::LerTag(std::string_view tag, std::string_view xml, std::string_view grupo, int indice) {
    if (!grupo.empty()) xml = TirarElemento(xml, grupo).value_or("");
    auto conteudo = TirarElemento(xml, tag);
    while (conteudo && indice-- > 0) conteudo = TirarElemento(xml, tag);
    return std::string(conteudo.value_or(""));
}

std::string TkzrGovUtils::CodificarTextoXml(std::string_view texto) { return Substituir(texto, "&", "&amp;"); }

// Goes through the text once and never reads its own output again, so "&amp;lt;" gives "&lt;" and
// not "<".
std::string TkzrGovUtils::DecodificarTextoXml(std::string_view texto) {
    constexpr size_t kMaiorReferencia = 12;
    std::string decodificado;
    decodificado.reserve(texto.size());
    for (size_t inicio; (inicio = texto.find('&')) != texto.npos;) {
        decodificado += texto.substr(0, inicio);
        texto.remove_prefix(inicio + 1);
        // The semicolon must come within this window, which holds the longest numeric forms, such
        // as "#x10FFFF;". A stray ampersand thus doesn't pair up with a far semicolon.
        const size_t fim = texto.substr(0, kMaiorReferencia).find(';');
        const char32_t caractere = fim == texto.npos ? 0 : Referencia(texto.substr(0, fim));
        // An unknown reference keeps its ampersand, and the characters after it stay in `texto` to
        // be copied as they are.
        AcrescentarCaractere(decodificado, caractere ? caractere : U'&');
        if (caractere) texto.remove_prefix(fim + 1);
    }
    decodificado += texto;
    return decodificado;
}

}  // namespace kzr
