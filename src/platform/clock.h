#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kzr {

/// A date and time as a wall clock shows it, without a zone.
using TDataHora = std::chrono::local_time<std::chrono::milliseconds>;

/// The local date and time.
TDataHora Agora();
/// The date and time of this instant as a clock set that far ahead of UTC shows it, whatever the machine's zone.
TDataHora AgoraNoFuso(std::chrono::minutes fuso);
/// How far the local time is ahead of UTC.
std::chrono::minutes FusoLocal();

/// Stops the calling thread's `Agora` and `FusoLocal` while it lives.
class TRelogioFixo {
public:
    explicit TRelogioFixo(TDataHora agora, std::chrono::minutes fuso = std::chrono::hours(-3));
    ~TRelogioFixo();
    TRelogioFixo(const TRelogioFixo&) = delete;
    TRelogioFixo& operator=(const TRelogioFixo&) = delete;

    const TDataHora Instante;
    const std::chrono::minutes Fuso;

private:
    const TRelogioFixo* anterior_;
};

/// Nothing when the parts make no date of the calendar or no time of the day.
std::optional<TDataHora> MontarDataHora(int ano, int mes, int dia, int hora = 0, int minuto = 0, int segundo = 0);
/// Reads "31/01/2026" or "2026-01-31", alone or followed by a blank or "T" and "10:20" or "10:20:30". A zone offset
/// after the time is passed over.
std::optional<TDataHora> LerDataHora(std::string_view texto);
/// Fills yyyy, yy, mm (month), dd, hh, nn (minutes), ss and zzz; everything else stands as it is.
std::string FormatDateTime(std::string_view formato, TDataHora dataHora);

}  // namespace kzr
