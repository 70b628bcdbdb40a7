/*
 * Converts XML content to the texts that the report shows, and offers the copying loops that the
 * loaders of each invoice group build on. Single tags are read, converted if asked and stored in a
 * row; lists get a row for each child. Empty input yields a defined text rather than an error.
 */
#include "danfe/reading.h"

#include <algorithm>
#include <utility>

#include "foundation/dates.h"
#include "platform/text.h"

namespace kzr {

std::string RemoverInstrucoesProcessamento(std::string_view xml) {
    constexpr std::string_view kAbre = "<root>";
    constexpr std::string_view kFecha = "</root>";
    // An instruction first; inside a comment or a CDATA section, what reads as one is text.
    constexpr std::pair<std::string_view, std::string_view> kTrechos[] = {
        {"<?", "?>"}, {"<!--", "-->"}, {"<![CDATA[", "]]>"}};
    std::string texto;
    texto.reserve(kAbre.size() + xml.size() + kFecha.size());
    texto += kAbre;
    // Everything before this position has been either copied or dropped; text is copied only when
    // an instruction or the end is reached.
    size_t copiado = 0;
    for (size_t i = xml.find('<'); i != xml.npos; i = xml.find('<', i)) {
        const auto resto = xml.substr(i);
        const auto* trecho =
            std::ranges::find_if(kTrechos, [&](const auto& par) { return resto.starts_with(par.first); });
        if (trecho == std::end(kTrechos)) {
            // An ordinary tag: step past its bracket, or the search would find the same one
            // forever.
            ++i;
            continue;
        }
        // Starts after the opening mark, so that "<?>" does not count as a whole instruction.
        const size_t fim = xml.find(trecho->second, i + trecho->first.size());
        // A section that never closes ends the scan, and the remainder is copied unchanged.
        if (fim == xml.npos) break;
        if (trecho == std::begin(kTrechos)) {
            texto += xml.substr(copiado, i - copiado);
            copiado = fim + trecho->second.size();
        }
        i = fim + trecho->second.size();
    }
    texto.append(xml.substr(copiado)).append(kFecha);
    return texto;
}

std::string FormatarValor(std::string_view texto) {
    if (texto.empty()) return "0,00";
    const size_t ponto = texto.find_first_of(".,");
    if (ponto == texto.npos) return std::string(texto);

    std::string valor;
    for (size_t i = 0; i < ponto; ++i) {
        // A point goes in where the digits left before the decimal sign are a multiple of three:
        // in "1234.5" that is after the 1. The digit test keeps "-123.45" from becoming
        // "-.123,45".
        if (i > 0 && (ponto - i) % 3 == 0 && EhDigito(texto[i - 1])) valor += '.';
        valor += texto[i];
    }
    for (const char c : texto.substr(ponto)) valor += c == '.' ? ',' : c;
    return valor;
}

std::string InverterData(std::string_view texto) {
    // Positions count from 1: day at 9, month at 6, year at 1.
    return Concatenar(Copiar(texto, 9, 2), "/", Copiar(texto, 6, 2), "/", Copiar(texto, 1, 4));
}

std::string RemoverCDATA(std::string_view texto) {
    return Substituir(SubstituirSemCaixa(texto, "<![CDATA[", ""), "]]>", "");
}

std::string LerPrimeiro(TNoXml grupo, std::initializer_list<std::string_view> tags) {
    for (const auto tag : tags) {
        if (auto texto = LerTexto(grupo, tag); !EmBranco(texto)) return texto;
    }
    return {};
}

TDecimal LerNumero(TNoXml grupo, std::string_view tag) { return TDecimal::TentarLer(LerTexto(grupo, tag)).value_or(0); }

void CopiarCampos(TNoXml grupo, TLinhaRelatorio& linha, TConversao conversao, std::initializer_list<TCopia> copias) {
    // Each listed field is written, even from an empty text, which cvValor turns into "0,00".
    // Callers that want such a field left alone must test the tag first.
    for (const auto& [tag, campo] : copias) {
        auto texto = LerTexto(grupo, tag);
        if (conversao == cvValor) texto = FormatarValor(texto);
        if (conversao == cvData) texto = DataNFeToDataBR(texto);
        linha.Definir(campo, std::move(texto));
    }
}

void CarregarLista(TNoXml grupo, std::string_view filho, TLinhaRelatorio& mestre, std::string_view detalhe,
                   void (*preencher)(TNoXml, TLinhaRelatorio&)) {
    const auto nos = grupo.Filhos(filho);
    for (const auto no : nos) preencher(no, mestre.Incluir(detalhe));
    if (nos.empty()) mestre.Incluir(detalhe);
}

}  // namespace kzr
