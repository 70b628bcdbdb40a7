/*
 * Fuzzes the batch converter with input in the mdTXT mode.
 */
#include "fuzz/converters.h"

KZR_ALVO(txt) { kzr::fuzz::Converter(entrada, kzr::mdTXT); }
