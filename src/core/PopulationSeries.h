// The population of the visible board against the generation, for the last
// generations run (10,000 by default), oldest first.
//
// The main window records one entry per generation, up to ~900 a second, so
// recording is a write into a ring buffer allocated once: no allocation, no
// shifting. When the buffer is full the oldest entry gives way. The graph
// reads the entries about ten times a second; the population's range is found
// by a scan of what is held, which costs microseconds at this size and keeps
// recording free of any bookkeeping.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace vetrolia {

class PopulationSeries {
public:
    struct Entry {
        long long generation = 0;
        int population = 0;
        friend bool operator==(const Entry &, const Entry &) = default;
    };

    static constexpr std::size_t DefaultCapacity = 10'000;

    // capacity >= 1; a capacity of 0 is taken as 1.
    explicit PopulationSeries(std::size_t capacity = DefaultCapacity);

    // Appends an entry, dropping the oldest one when the series is full.
    void record(long long generation, int population);
    // Drops every entry; the capacity stays.
    void reset();
    // Takes back the newest entry, and puts back the oldest one that its
    // recording pushed out, if any, so the series is as it was before.
    // Preconditions: !empty(); restored, if given, is older than every entry.
    void unrecord(const std::optional<Entry> &restored);
    // The entry that recording now would push out, if the series is full.
    std::optional<Entry> entryToDrop() const;
    // Every entry held, oldest first, and a series made of such entries again
    // (the newest kept when there are more than the capacity).
    std::vector<Entry> entries() const;
    void assign(const std::vector<Entry> &entries);

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return entries_.size(); }
    bool empty() const { return size_ == 0; }

    // The i-th entry held, 0 the oldest; precondition: i < size().
    Entry operator[](std::size_t i) const
    {
        std::size_t at = first_ + i;
        if (at >= entries_.size())
            at -= entries_.size();
        return entries_[at];
    }
    // The newest entry; precondition: !empty().
    Entry latest() const { return (*this)[size_ - 1]; }
    // The smallest and largest population held; precondition: !empty().
    int minPopulation() const;
    int maxPopulation() const;

private:
    std::vector<Entry> entries_;
    std::size_t first_ = 0; // where the oldest entry lies
    std::size_t size_ = 0;
};

} // namespace vetrolia
