#pragma once

#include "brax/net/transfer.h"

// The handles whose connections are idle. Thread-safe and bounded: the one used longest ago goes first.
namespace kzr {

/// A handle that has worked over this channel and no other, or a new one.
TCurl TomarConexao(const TCanal& canal);
void DevolverConexao(TCanal canal, TCurl curl);

}  // namespace kzr
