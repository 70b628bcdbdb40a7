#pragma once

#include <string>
#include <string_view>

namespace kzr {

/// The KD5 text of an invoice, or of an array of them, in JSON: fields by their KD5 names, the items in the array
/// "itens", and the records of a repeated group in an array of the group's name. Numbers keep their digits.
std::string ConverterJsonParaKd5(std::string_view json, std::string_view diretorioLogErro = {});

}  // namespace kzr
