// The population series as a CSV file for spreadsheets and plotting tools:
// a header line "generation,population", then one "G,P" line per entry,
// oldest first, each line ending in "\n". Numbers are plain decimals, so no
// field ever needs quoting.
#pragma once

#include "core/PopulationSeries.h"

#include <string>

namespace vetrolia {

std::string formatPopulationCsv(const PopulationSeries &series);

} // namespace vetrolia
