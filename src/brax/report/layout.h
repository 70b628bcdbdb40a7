#pragma once

#include <vector>

#include "brax/report/logo.h"
#include "brax/settings.h"
#include "platform/sheet.h"

namespace kzr::relatorio {

/// The sheets of every document of the data, by the template of the settings. `logotipo` may be null.
std::vector<TFolha> Diagramar(const IPrintSettings& ajustes, const TLogotipo* logotipo);

}  // namespace kzr::relatorio
