#pragma once

#include <string>
#include <string_view>

#include "platform/clock.h"

// Dates as the documents write them: "2026-03-05", alone or followed by "T07:08:09-03:00". The zone is never read.
namespace kzr {

/// The date, at midnight.
TDataHora StrToDataNFe(std::string_view texto, std::string_view diretorioLogErro = {});
/// "05/03/2026" from a date alone; empty for a blank text.
std::string DataNFeToDataBR(std::string_view texto, std::string_view diretorioLogErro = {});
/// The same from what the layout has: a date alone in 2.00, a date and time in 3.10, either in the others.
std::string DataNFeToDataBRVersao(std::string_view texto, std::string_view versao,
                                  std::string_view diretorioLogErro = {});
/// "07:08:09" from a date and time; empty for a blank text.
std::string HoraDaDataHora(std::string_view texto, std::string_view diretorioLogErro = {});

}  // namespace kzr
