/*
 * Fuzzes the batch converter with input in the mdKD5 mode.
 */
#include "fuzz/converters.h"

KZR_ALVO(kd5) { kzr::fuzz::Converter(entrada, kzr::mdKD5); }
