#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "brax/xml/document.h"
#include "danfe/dataset.h"
#include "platform/decimal.h"

// From the XML to display texts. A tag stands for the first element of that name in the group, at any depth.
namespace kzr {

/// Documents that follow one another as one: inside a root element, without their processing instructions. Comments and
/// CDATA sections stay as they are.
std::string RemoverInstrucoesProcessamento(std::string_view xml);

/// "1.234,5" for "1234.5", with the decimals as they stand; "0,00" for the empty text. A text without a decimal point
/// is left as it is.
std::string FormatarValor(std::string_view texto);
/// "31/01/2026" for "2026-01-31", whatever the text holds.
std::string InverterData(std::string_view texto);
/// Without CDATA markers, which some programs write escaped, as part of the text.
std::string RemoverCDATA(std::string_view texto);

inline std::string LerTexto(TNoXml grupo, std::string_view tag) { return grupo.Achar(tag).Texto(); }
/// The text of the first of the tags that is not blank.
std::string LerPrimeiro(TNoXml grupo, std::initializer_list<std::string_view> tags);
inline std::string LerValor(TNoXml grupo, std::string_view tag) { return FormatarValor(LerTexto(grupo, tag)); }
/// Zero when it is absent or no number.
TDecimal LerNumero(TNoXml grupo, std::string_view tag);

enum TConversao { cvTexto, cvValor, cvData };

struct TCopia {
    constexpr TCopia(std::string_view tag, std::string_view campo) : Tag(tag), Campo(campo) {}
    /// Into the field of the same name.
    constexpr TCopia(const char* tag) : Tag(tag), Campo(tag) {}

    std::string_view Tag;
    std::string_view Campo;
};

void CopiarCampos(TNoXml grupo, TLinhaRelatorio& linha, TConversao conversao, std::initializer_list<TCopia> copias);

/// Appends to a detail a row for each child of that name, which `preencher` fills; one blank row when there is none.
void CarregarLista(TNoXml grupo, std::string_view filho, TLinhaRelatorio& mestre, std::string_view detalhe,
                   void (*preencher)(TNoXml, TLinhaRelatorio&));

}  // namespace kzr
