#pragma once

#include <string>

#include "danfe/dataset.h"

namespace kzr {

/// The JSON that the report service takes: a list that holds the dataset, each of whose rows lists its fields and then
/// its details. A dataset without rows is written with one row of empty values, so that its fields are known.
std::string DatasetsToJson(const TkzrDataSet& dados);

}  // namespace kzr
