#include "core/RepeatSearch.h"

#include "core/PackedStepper.h"

namespace vetrolia {
namespace {

constexpr std::size_t FirstSlots = 1024;

// The earlier generations of a run, computed again on demand from its start.
// Confirmations are rare (a true repeat ends the search), so computing again
// costs less than keeping boards.
class Replay {
public:
    Replay(StepVariant variant, BoardSize size, const FOMATRIX &start, LifeRule rule)
        : stepper_(variant, size, PackedStepper::Hashing::Off, rule), start_(start)
    {
        stepper_.load(start_);
    }

    const PackedBoard &at(long long generation)
    {
        if (generation < generation_) {
            stepper_.load(start_);
            generation_ = 0;
        }
        for (; generation_ < generation; ++generation_)
            stepper_.step();
        return stepper_.board();
    }

private:
    PackedStepper stepper_;
    const FOMATRIX &start_;
    long long generation_ = 0;
};

} // namespace

GenerationHashes::GenerationHashes() : hashes_(FirstSlots), generations_(FirstSlots) {}

void GenerationHashes::insert(std::uint64_t hash, long long generation)
{
    if ((count_ + 1) * 4 > hashes_.size() * 3)
        grow();
    place(keyOf(hash), static_cast<std::uint32_t>(generation));
    ++count_;
}

void GenerationHashes::place(std::uint64_t key, std::uint32_t generation)
{
    const std::size_t mask = hashes_.size() - 1;
    std::size_t i = key & mask;
    while (hashes_[i] != 0)
        i = (i + 1) & mask;
    hashes_[i] = key;
    generations_[i] = generation;
}

void GenerationHashes::grow()
{
    std::vector<std::uint64_t> hashes(hashes_.size() * 2);
    std::vector<std::uint32_t> generations(generations_.size() * 2);
    hashes.swap(hashes_);
    generations.swap(generations_);
    for (std::size_t i = 0; i < hashes.size(); ++i)
        if (hashes[i] != 0)
            place(hashes[i], generations[i]);
}

std::optional<Repeat> runUntilRepeat(StepVariant variant, FOMATRIX &board, BoardSize size, long long maxSteps,
                                     const std::function<void(int population)> &onGeneration, LifeRule rule)
{
    if (maxSteps <= 0)
        return std::nullopt;
    PackedStepper stepper(variant, size, PackedStepper::Hashing::On, rule);
    stepper.load(board);
    Replay replay(variant, size, board, rule);
    GenerationHashes seen;
    seen.insert(stepper.hash(), 0);
    std::optional<Repeat> repeat;
    for (long long n = 1; n <= maxSteps && !repeat; ++n) {
        stepper.step();
        onGeneration(stepper.population());
        // Both steppers hold the same cells outside the visible board, so
        // whole boards are equal exactly when their visible cells are.
        const auto earlier =
            seen.find(stepper.hash(), [&](long long m) { return replay.at(m) == stepper.board(); });
        if (earlier)
            repeat = Repeat{*earlier, n - *earlier};
        else
            seen.insert(stepper.hash(), n);
    }
    // The replay reads board as the start: it is written only now.
    stepper.store(board);
    return repeat;
}

} // namespace vetrolia
