/*
 * Fuzzes the batch converter with input in the mdJSON mode.
 */
#include "fuzz/converters.h"

KZR_ALVO(json) { kzr::fuzz::Converter(entrada, kzr::mdJSON); }
