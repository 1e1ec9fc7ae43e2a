/*
 * Builds the whole text in memory and returns it, in index order.
 */
#include "storage/PopulationCsv.h"

namespace vetrolia {

std::string formatPopulationCsv(const PopulationSeries &series)
{
    std::string text = "generation,population\n";
    // Twelve bytes per line is an estimate; longer lines only cost a reallocation.
    text.reserve(text.size() + series.size() * 12);
    for (std::size_t i = 0; i < series.size(); ++i) {
        const PopulationSeries::Entry entry = series[i];
        text += std::to_string(entry.generation);
        text += ',';
        text += std::to_string(entry.population);
        text += '\n';
    }
    return text;
}

} // namespace vetrolia
