#pragma once

#include <string_view>

// What an agreement among the states has the DANFE say of fuel taxed in a single phase, for an item and for the total.
namespace kzr {

struct TTextoMonofasico {
    /// Filled with the quantity, the rate and the tax, whose tags follow.
    std::string_view Formato;
    std::string_view Quantidade;
    std::string_view Aliquota;
    std::string_view Imposto;
};

inline constexpr TTextoMonofasico kMonofasicoProprio = {
    "ICMS monofásico próprio: BC %s (em litros); Alíquota: R$ %s; ICMS mono: R$ %s", "qBCMono", "adRemICMS",
    "vICMSMono"};
inline constexpr TTextoMonofasico kMonofasicoRetido = {
    "ICMS monofásico sujeito a retenção: BC %s (em litros); Alíquota: R$ %s; ICMS mono: R$ %s", "qBCMonoReten",
    "adRemICMSReten", "vICMSMonoReten"};
inline constexpr std::string_view kMonofasicoDiferido =
    "ICMS monofásico sobre combustíveis diferido conforme Convênio ICMS 199/2022";
inline constexpr std::string_view kMonofasicoCobrado =
    "ICMS monofásico sobre combustíveis cobrado anteriormente conforme Convênio ICMS 199/2022";

}  // namespace kzr
