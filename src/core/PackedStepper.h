// Many generations on a packed board, skipping the columns that have settled.
//
// The stepper keeps the last two generations in two packed boards and writes
// each new generation over the older one. A column's next state depends only
// on itself and the columns beside it, so when none of the three differs from
// what it was two generations earlier, the column's next state is the one it
// had two generations earlier, which is exactly what the board being written
// already holds: the column is skipped. Still lifes (same state every
// generation) and period-2 oscillators such as blinkers (same state every
// other generation) are skipped alike; anything else keeps its columns and
// their neighbours computed. Columns are tracked in a small bit set, and the
// columns to compute are taken in runs so the packed step stays vectorised.
// On the torus the first and the last visible column are neighbours too, and
// the halo beside the board is brought up to date after each step.
//
// The stepper owns its boards: it is for loops that step many generations
// with nothing else touching the board in between (the headless tool's
// --steps, and the search for a repeat behind its --until-stable). The
// window, which edits the boards between ticks, uses the stateless runStep
// instead.
#pragma once

#include "core/PackedStep.h"

#include <array>
#include <cstdint>
#include <functional>

namespace vetrolia {

class PackedStepper {
public:
    // Hashing costs a fifth more time while most columns change, so only
    // searches that need the hash ask for it.
    enum class Hashing { Off, On };

    PackedStepper(StepVariant variant, BoardSize size, Hashing hashing = Hashing::Off, LifeRule life = ConwaysLife);

    // Starts from board: its visible cells, the column right of and the row
    // below them, which stay as they are. Forgets earlier generations.
    void load(const FOMATRIX &board);
    // The next generation, as runStep would compute it on a board whose
    // Matrix and NewMatrix are both the loaded board.
    void step();
    // Writes the cells the variant computes into board; the rest of board stays.
    void store(FOMATRIX &board) const;

    // Live visible cells of the current generation.
    int population() const { return population_[current_]; }
    // A 64-bit hash of the current generation's visible cells, kept up to
    // date column by column like the population. Precondition: Hashing::On.
    std::uint64_t hash() const { return hash_[current_]; }
    // The current generation; cells the variant does not compute are the loaded ones.
    const PackedBoard &board() const { return boards_[current_]; }
    // Columns computed by the last step (the rest were skipped).
    int computedColumns() const { return computedColumns_; }

private:
    // Columns 0..179 as bits.
    using ColumnSet = std::array<std::uint64_t, 3>;

    void computeRun(int first, int last, ColumnSet &changed);

    PackedRule rule_;
    bool hashing_;
    std::array<PackedBoard, 2> boards_;
    int current_ = 0;
    // Columns whose current state differs from the one two generations back.
    ColumnSet changed_{};
    ColumnSet computable_{};
    std::array<std::array<int, PackedColumnCount>, 2> columnPopulation_{};
    std::array<int, 2> population_{};
    std::array<std::array<std::uint64_t, PackedColumnCount>, 2> columnHash_{};
    std::array<std::uint64_t, 2> hash_{};
    int computedColumns_ = 0;
    alignas(64) std::array<std::uint64_t, PackedColumnCount> changes_{};
};

// Runs generations steps on ctx with the same effect as that many runStep
// calls, calling onGeneration with the visible population after each. Without
// texts to write it steps a PackedStepper between the first and the last
// generation, so nothing else may touch ctx's boards while it runs.
void runGenerations(StepVariant variant, StepContext &ctx, long long generations,
                    const std::function<void(int population)> &onGeneration);

} // namespace vetrolia
