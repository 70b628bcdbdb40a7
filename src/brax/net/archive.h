#pragma once

#include <string>
#include <string_view>

namespace kzr {

bool EhZip(std::string_view bytes);
/// The content of the one file in a ZIP archive. `origem` names the archive in the errors.
std::string ExtrairDoZip(std::string_view zip, std::string_view origem);

}  // namespace kzr
