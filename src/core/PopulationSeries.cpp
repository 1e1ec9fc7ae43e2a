#include "core/PopulationSeries.h"

#include <algorithm>

namespace vetrolia {

PopulationSeries::PopulationSeries(std::size_t capacity) : entries_(std::max<std::size_t>(capacity, 1)) {}

void PopulationSeries::record(long long generation, int population)
{
    std::size_t at = first_ + size_;
    if (at >= entries_.size())
        at -= entries_.size();
    entries_[at] = {generation, population};
    if (size_ < entries_.size()) {
        ++size_;
    } else if (++first_ == entries_.size()) {
        first_ = 0;
    }
}

void PopulationSeries::reset()
{
    first_ = 0;
    size_ = 0;
}

void PopulationSeries::unrecord(const std::optional<Entry> &restored)
{
    --size_;
    if (!restored)
        return;
    first_ = first_ == 0 ? entries_.size() - 1 : first_ - 1;
    entries_[first_] = *restored;
    ++size_;
}

std::optional<PopulationSeries::Entry> PopulationSeries::entryToDrop() const
{
    if (size_ < entries_.size())
        return std::nullopt;
    return (*this)[0];
}

std::vector<PopulationSeries::Entry> PopulationSeries::entries() const
{
    std::vector<Entry> held;
    held.reserve(size_);
    for (std::size_t i = 0; i < size_; ++i)
        held.push_back((*this)[i]);
    return held;
}

void PopulationSeries::assign(const std::vector<Entry> &entries)
{
    reset();
    for (const Entry &entry : entries)
        record(entry.generation, entry.population);
}

// Until the buffer is full the entries lie at its start; after that they
// fill it whole. Either way the first size_ slots are exactly the entries
// held, in some order, which is all a range needs.
int PopulationSeries::minPopulation() const
{
    const auto held = entries_.begin() + static_cast<std::ptrdiff_t>(size_);
    return std::min_element(entries_.begin(), held, [](const Entry &a, const Entry &b) {
               return a.population < b.population;
           })->population;
}

int PopulationSeries::maxPopulation() const
{
    const auto held = entries_.begin() + static_cast<std::ptrdiff_t>(size_);
    return std::max_element(entries_.begin(), held, [](const Entry &a, const Entry &b) {
               return a.population < b.population;
           })->population;
}

} // namespace vetrolia
