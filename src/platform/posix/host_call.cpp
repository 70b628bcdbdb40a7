/*
 * Rethrows the held exception with its type; `falha` must not be null.
 */
#include "platform/host_call.h"

namespace kzr {

void LancarAoHost(std::exception_ptr&& falha) { std::rethrow_exception(std::move(falha)); }

}  // namespace kzr
