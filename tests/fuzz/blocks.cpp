/*
 * Fuzzes the batch converter with input in the mdBlocos mode.
 */
#include "fuzz/converters.h"

KZR_ALVO(blocks) { kzr::fuzz::Converter(entrada, kzr::mdBlocos); }
