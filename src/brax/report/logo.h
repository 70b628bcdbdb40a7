#pragma once

#include <memory>
#include <string_view>

#include "platform/sheet.h"

namespace kzr::relatorio {

/// A PNG or a JPEG, whatever its name says. Decoded once for as long as the file stays the same.
std::shared_ptr<const TLogotipo> CarregarLogotipo(std::string_view arquivo);

}  // namespace kzr::relatorio
