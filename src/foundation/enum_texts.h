#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/types.h"

// The enumerations as the INI file and the messages write them. A reader that takes an error-log folder raises for a
// text outside its table; the others give a default.
namespace kzr {

std::string_view VersaoManualToStr(TVersaoManual versao);
TVersaoManual StrToVersaoManual(std::string_view texto, std::string_view diretorioLogErro);

std::string_view ModoOperacaoToStr(TModoOperacao modo);
TModoOperacao StrToModoOperacao(std::string_view texto, std::string_view diretorioLogErro);

/// The `tpAmb` of the documents.
std::string_view AmbienteToStr(TAmbienteKind ambiente);

std::string_view CertificadoKindToStr(TCertificadoKind tipo);
TCertificadoKind StrToCertificadoKind(std::string_view texto);

std::string_view ImprimirFrenteVersoToStr(TImprimirFrenteVersoKind modo);
TImprimirFrenteVersoKind StrToImprimirFrenteVerso(std::string_view texto);

std::string_view UseTLSToStr(TUseTLS modo);
TUseTLS StrToUseTLS(std::string_view texto, std::string_view diretorioLogErro);

std::string_view VersaoEsquemaToStr(TVersaoEsquema versao);
TVersaoEsquema StrToVersaoEsquema(std::string_view texto, std::string_view diretorioLogErro);
std::string VersoesEsquemaToStr(std::span<const TVersaoEsquema> versoes);

TVersaoManual VersaoEsquemaToVersaoManual(TVersaoEsquema versao);
/// The schema packages of a manual, oldest first; manual 2.0.2a has none of its own.
std::vector<TVersaoEsquema> VersoesEsquemaDoManual(TVersaoManual manual);

}  // namespace kzr
