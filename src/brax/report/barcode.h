#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Code 128 as the tax authority wants it: set C, and set A for letters. General encoders take set B for them.
namespace kzr::relatorio {

/// The symbols from the start to the check symbol; nothing for a text with a character that set A cannot print.
std::optional<std::vector<int>> SimbolosCode128(std::string_view texto);

/// The widths, in modules, of bars and spaces by turns, with the stop pattern: one digit each.
std::string LargurasCode128(const std::vector<int>& simbolos);

}  // namespace kzr::relatorio
