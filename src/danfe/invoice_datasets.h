#pragma once

#include "danfe/dataset.h"
#include "foundation/types.h"

namespace kzr {

/// The dataset "Dados" of a DANFE, with the details that it has under a manual.
const TEstruturaDataSet& EstruturaDaNota(TVersaoManual versao);

}  // namespace kzr
