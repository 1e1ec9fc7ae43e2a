// Finding the generation from which a board repeats itself.
//
// The board is finite and the step deterministic, so every run ends in a
// cycle: some generation n equals an earlier generation m, and from then on
// the board comes back every n - m generations. The search steps a
// PackedStepper and remembers each generation only by the 64-bit hash of its
// visible cells that the stepper keeps up to date column by column, in an
// open-addressing table of (hash, generation) pairs: 12 bytes a slot instead
// of a board a generation. A generation whose hash was seen before is
// confirmed by replaying a second stepper from the start to the earlier
// generation and comparing the boards whole, so a collision of hashes never
// makes a false claim and never hides a true repeat.
//
// Only the visible cells make up a generation: the column right of and the
// row below the visible board feed it, but no step writes them, so they are
// the same in every generation of a run.
#pragma once

#include "core/GenerationStep.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace vetrolia {

struct Repeat {
    long long firstGeneration; // the first generation of the cycle
    long long period;          // 1 for a still life or an empty board
    friend bool operator==(const Repeat &, const Repeat &) = default;
};

// Generations are kept in 32 bits, which keeps the table small.
inline constexpr long long MaxRepeatSearchSteps = std::numeric_limits<std::uint32_t>::max();

// Generations by their hashes: linear probing, grown to keep at most three
// quarters of the slots in use. Different generations may share a hash, so a
// lookup offers every generation stored under it.
class GenerationHashes {
public:
    GenerationHashes();

    // Precondition: 0 <= generation <= MaxRepeatSearchSteps.
    void insert(std::uint64_t hash, long long generation);

    // The first generation stored under hash for which same(generation) holds.
    template <typename Same>
    std::optional<long long> find(std::uint64_t hash, Same same) const
    {
        const std::uint64_t key = keyOf(hash);
        const std::size_t mask = hashes_.size() - 1;
        for (std::size_t i = key & mask; hashes_[i] != 0; i = (i + 1) & mask)
            if (hashes_[i] == key && same(static_cast<long long>(generations_[i])))
                return generations_[i];
        return std::nullopt;
    }

    std::size_t size() const { return count_; }

private:
    // Slots whose hash is 0 are empty, so a hash of 0 is kept as 1; equal
    // hashes are only ever candidates, so the change costs nothing.
    static std::uint64_t keyOf(std::uint64_t hash) { return hash == 0 ? 1 : hash; }
    void place(std::uint64_t key, std::uint32_t generation);
    void grow();

    std::vector<std::uint64_t> hashes_;
    std::vector<std::uint32_t> generations_;
    std::size_t count_ = 0;
};

// Runs generations from board (its visible cells at size; the column right of
// and the row below them stay as they are) with the variant's step, until the
// visible board first equals one it had before, at most maxSteps generations.
// Generation 0 is the board as given. Returns {m, n - m} for the first
// generation n that equals an earlier generation m, or nullopt when no
// generation up to maxSteps repeats one before it. board is left at the last
// generation computed (n, or maxSteps without a repeat) as runGenerations
// leaves a board whose Matrix and NewMatrix agree; onGeneration gets the
// visible population after each generation.
// Precondition: maxSteps <= MaxRepeatSearchSteps.
std::optional<Repeat> runUntilRepeat(StepVariant variant, FOMATRIX &board, BoardSize size, long long maxSteps,
                                     const std::function<void(int population)> &onGeneration,
                                     LifeRule rule = ConwaysLife);

} // namespace vetrolia
