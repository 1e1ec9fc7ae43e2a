// The history of the board: every generation and every edit, to step back
// and forward through, and the knowledge of when the pattern has settled.
//
// An entry is what the screen showed after one change: both boards, the
// cells' texts, the visible size, the generation counter and the display
// modes the texts were made for. Boards are kept one bit per cell (2.3 KB
// for all 180 x 100 cells); texts, 18 KB, are shared with the entry before
// when they did not change, as they never do in colour mode. Moving to an
// entry copies it back whole, so a step back costs the same however far the
// history reaches. The population series is not copied per entry: each
// entry knows how to take the series back to the entry before it (drop the
// point its generation added and put back the one that point pushed out, or
// put back the whole series an edit started anew), and how to bring it
// forward again.
//
// Memory is bounded by a budget; the oldest entries go first, so the history
// holds about 27,000 generations in colour mode and 3,200 in the text modes
// at the default 64 MB. A new entry after a step back drops the entries
// ahead of it, as undo and redo do.
//
// Repeats: the generations since the last edit (and since the last change of
// step variant) form a run, in which the visible board is the whole state:
// cells outside it never change, and the step reads nothing else. A run's
// boards are indexed by a hash; a generation whose hash was seen is compared
// in full with the earlier board, so a repeat is exact, and the first board
// of the cycle is found by comparing backwards. A cycle whose start has left
// the history (a period longer than the history) is not claimed.
#pragma once

#include "core/BoardState.h"
#include "core/GenerationStep.h"
#include "core/PopulationSeries.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vetrolia {

// All 180 x 100 cells of a board, one bit each, in the board's cell order.
struct PackedCells {
    static constexpr int WordCount = (BoardCellCount + 63) / 64;
    std::array<std::uint64_t, WordCount> words{};

    static PackedCells of(const FOMATRIX &board);
    void unpackInto(FOMATRIX &board) const;
    std::uint64_t hash() const;
    friend bool operator==(const PackedCells &, const PackedCells &) = default;
};

// A settled pattern: the board of generation firstGeneration comes back
// every period generations (1 for a still life or an empty board).
struct Cycle {
    long long firstGeneration = 0;
    long long period = 1;
    bool extinct = false; // the board that repeats has no live visible cell
    friend bool operator==(const Cycle &, const Cycle &) = default;
};

class BoardHistory {
public:
    static constexpr std::size_t DefaultBudget = std::size_t{64} << 20;

    explicit BoardHistory(std::size_t budgetBytes = DefaultBudget);

    // Forgets everything: the board as it stands is the only entry.
    void start(const BoardState &board);
    bool started() const { return !entries_.empty(); }

    // After a generation step: records the board and adds the generation's
    // point (its number, the visible population) to the series.
    // A generation of another variant or rule than the one before begins a
    // new run, as an edit does.
    void recordGeneration(const BoardState &board, StepVariant variant, long long generation,
                          PopulationSeries &series, const LifeRule &rule = ConwaysLife);
    // After an edit; restartSeries: the edit starts the series anew, which
    // this does (so that a step back can bring the old series back). An
    // edit that changed nothing shown and restarts no series is no entry.
    // Before start() it does nothing. True when the edit made an entry.
    bool recordEdit(const BoardState &board, PopulationSeries &series, bool restartSeries);

    // Entries held, and the position of the one on screen (0 the oldest).
    std::size_t size() const { return entries_.size(); }
    std::size_t position() const { return cursor_; }
    bool atOldest() const { return cursor_ == 0; }
    bool atNewest() const { return cursor_ + 1 >= entries_.size(); }
    // What the entry at index holds, for the window to get ready for it.
    BoardSize sizeAt(std::size_t index) const { return entries_[index].size; }
    long long counterAt(std::size_t index) const { return entries_[index].counter; }
    bool isGenerationAt(std::size_t index) const { return entries_[index].kind == Kind::Generation; }

    // The entry a click on the graph at that generation goes to: the newest
    // generation entry of that number at or before the one on screen, within
    // the series the graph shows (no further back than the edit that last
    // started it anew).
    std::optional<std::size_t> findGeneration(long long generation) const;

    // Brings back the entry at index: both boards, the texts, the size and
    // the counter into board (its display modes stay), and the series as it
    // was then. Returns false when the entry's texts were made for other
    // display modes than board's: the caller shows the board in its mode again.
    bool moveTo(std::size_t index, BoardState &board, PopulationSeries &series);

    // The cycle the board on screen is in, when known.
    const std::optional<Cycle> &cycle() const { return entries_[cursor_].cycle; }
    // True when the entry on screen is the generation that found its cycle.
    bool cycleFoundHere() const { return entries_[cursor_].cycleFound; }

    // Bytes held by the entries, against the budget.
    std::size_t bytes() const { return bytes_; }
    std::size_t budget() const { return budget_; }

private:
    enum class Kind : std::uint8_t { Start, Generation, Edit };
    using Series = std::vector<PopulationSeries::Entry>;

    struct Entry {
        Kind kind = Kind::Start;
        StepVariant variant = StepVariant::Inner;
        LifeRule rule;
        DisplayModes modes;
        BoardSize size;
        long long counter = 0;
        PackedCells cells;                          // NewMatrix
        std::shared_ptr<const PackedCells> matrix;  // Matrix, when it differs from NewMatrix
        std::shared_ptr<const CellTexts> texts;     // shared with neighbours while unchanged
        std::uint64_t hash = 0;
        int population = 0;                         // live visible cells
        std::size_t runStart = 0;                   // sequence number of its run's first board
        std::optional<Cycle> cycle;
        bool cycleFound = false;                    // this generation found the cycle
        bool repeatsUnclaimed = false;              // a repeat whose cycle start has left the history
        bool ownsTexts = false;                     // the texts are charged to this entry
        // The series: a generation's point and the one it pushed out; the
        // series an edit started anew.
        PopulationSeries::Entry point;
        std::optional<PopulationSeries::Entry> pushedOut;
        std::shared_ptr<const Series> seriesBefore;
    };

    // The board as an entry; its texts are shared with previous when equal.
    static Entry snapshot(const BoardState &board, Kind kind, const Entry *previous);
    static bool sameScreen(const Entry &a, const Entry &b);
    static std::size_t entryBytes(const Entry &entry);
    void append(Entry entry);
    void evictOldest();
    const Entry &bySequence(std::size_t sequence) const { return entries_[sequence - firstSequence_]; }
    bool holds(std::size_t sequence) const
    {
        return sequence >= firstSequence_ && sequence < firstSequence_ + entries_.size();
    }
    void findCycle(Entry &entry, std::size_t sequence);
    void indexRun(std::size_t runStart, std::size_t last);
    static void takeBack(const Entry &entry, PopulationSeries &series);
    static void bringForward(const Entry &entry, PopulationSeries &series);

    std::size_t budget_;
    std::deque<Entry> entries_;
    std::size_t firstSequence_ = 0; // sequence number of entries_.front()
    std::size_t cursor_ = 0;
    std::size_t bytes_ = 0;
    // The boards of one run by hash: sequences runStart_..indexedTo_.
    std::unordered_multimap<std::uint64_t, std::size_t> seen_;
    std::size_t indexedRun_ = SIZE_MAX;
    std::size_t indexedTo_ = SIZE_MAX;
};

} // namespace vetrolia
