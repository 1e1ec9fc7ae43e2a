#include "core/BoardHistory.h"

#include <algorithm>
#include <cstring>

namespace vetrolia {

// Eight cells of 0 or 1, read as one little-endian word, gather into eight
// bits: byte i lands on bit 56 + i of the product, and no two partial
// products meet below it, so nothing carries into the result.
PackedCells PackedCells::of(const FOMATRIX &board)
{
    PackedCells packed;
    const std::uint8_t *cells = board.cells.data();
    for (int cell = 0; cell < BoardCellCount; cell += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, cells + cell, sizeof eight);
        const std::uint64_t bits = (eight * 0x0102040810204080ULL) >> 56;
        packed.words[cell / 64] |= bits << (cell % 64);
    }
    return packed;
}

void PackedCells::unpackInto(FOMATRIX &board) const
{
    for (int cell = 0; cell < BoardCellCount; ++cell)
        board.cells[cell] = static_cast<std::uint8_t>((words[cell / 64] >> (cell % 64)) & 1U);
}

std::uint64_t PackedCells::hash() const
{
    std::uint64_t h = 0x9E3779B97F4A7C15ULL;
    for (const std::uint64_t word : words) {
        h ^= word;
        h *= 0xFF51AFD7ED558CCDULL;
        h ^= h >> 32;
    }
    return h;
}

BoardHistory::BoardHistory(std::size_t budgetBytes) : budget_(budgetBytes) {}

BoardHistory::Entry BoardHistory::snapshot(const BoardState &board, Kind kind, const Entry *previous)
{
    Entry entry;
    entry.kind = kind;
    entry.modes = board.Modes;
    entry.size = board.size();
    entry.counter = board.allapotszamlalo;
    entry.cells = PackedCells::of(board.NewMatrix);
    if (board.Matrix != board.NewMatrix)
        entry.matrix = std::make_shared<const PackedCells>(PackedCells::of(board.Matrix));
    if (previous && previous->texts->codes == board.Texts.codes) {
        entry.texts = previous->texts;
    } else {
        entry.texts = std::make_shared<const CellTexts>(board.Texts);
        entry.ownsTexts = true;
    }
    entry.hash = entry.cells.hash();
    entry.population = population(board.NewMatrix, board.size());
    return entry;
}

bool BoardHistory::sameScreen(const Entry &a, const Entry &b)
{
    const bool sameMatrix = a.matrix && b.matrix ? *a.matrix == *b.matrix : a.matrix == b.matrix;
    return a.cells == b.cells && sameMatrix && a.texts->codes == b.texts->codes && a.size == b.size &&
           a.counter == b.counter;
}

std::size_t BoardHistory::entryBytes(const Entry &entry)
{
    std::size_t bytes = sizeof(Entry);
    if (entry.matrix)
        bytes += sizeof(PackedCells);
    if (entry.ownsTexts)
        bytes += sizeof(CellTexts);
    if (entry.seriesBefore)
        bytes += entry.seriesBefore->size() * sizeof(PopulationSeries::Entry);
    return bytes;
}

void BoardHistory::start(const BoardState &board)
{
    entries_.clear();
    seen_.clear();
    indexedRun_ = indexedTo_ = SIZE_MAX;
    firstSequence_ = 0;
    cursor_ = 0;
    entries_.push_back(snapshot(board, Kind::Start, nullptr));
    bytes_ = entryBytes(entries_.front());
}

void BoardHistory::recordGeneration(const BoardState &board, StepVariant variant, long long generation,
                                    PopulationSeries &series, const LifeRule &rule)
{
    Entry entry = started() ? snapshot(board, Kind::Generation, &entries_[cursor_]) : Entry{};
    entry.variant = variant;
    entry.rule = rule;
    entry.counter = generation;
    entry.point = {generation, population(board.NewMatrix, board.size())};
    entry.pushedOut = series.entryToDrop();
    series.record(entry.point.generation, entry.point.population);
    if (!started())
        return;
    findCycle(entry, firstSequence_ + cursor_ + 1);
    append(std::move(entry));
}

bool BoardHistory::recordEdit(const BoardState &board, PopulationSeries &series, bool restartSeries)
{
    if (!started()) {
        if (restartSeries)
            series.reset();
        return false;
    }
    Entry entry = snapshot(board, Kind::Edit, &entries_[cursor_]);
    if (restartSeries && !series.empty()) {
        entry.seriesBefore = std::make_shared<const Series>(series.entries());
        series.reset();
    }
    if (!entry.seriesBefore && sameScreen(entry, entries_[cursor_]))
        return false;
    // The edit starts a new run, and may take the place of entries the index
    // holds under their old hashes: an index kept would hide the new boards.
    indexedRun_ = indexedTo_ = SIZE_MAX;
    append(std::move(entry));
    return true;
}

// A new entry drops the entries ahead of the one on screen, then makes room
// within the budget from the oldest end; the two newest always stay.
void BoardHistory::append(Entry entry)
{
    while (!atNewest()) {
        bytes_ -= entryBytes(entries_.back());
        entries_.pop_back();
    }
    bytes_ += entryBytes(entry);
    entries_.push_back(std::move(entry));
    cursor_ = entries_.size() - 1;
    while (bytes_ > budget_ && entries_.size() > 2)
        evictOldest();
}

void BoardHistory::evictOldest()
{
    Entry &oldest = entries_.front();
    // Texts still shown by the next entry stay, charged to it.
    if (oldest.ownsTexts && entries_[1].texts == oldest.texts) {
        oldest.ownsTexts = false;
        entries_[1].ownsTexts = true;
    }
    bytes_ -= entryBytes(oldest);
    const auto [first, last] = seen_.equal_range(oldest.hash);
    for (auto it = first; it != last; ++it)
        if (it->second == firstSequence_) {
            seen_.erase(it);
            break;
        }
    entries_.pop_front();
    ++firstSequence_;
    --cursor_;
}

// The run's boards by hash, from its first held board to last.
void BoardHistory::indexRun(std::size_t runStart, std::size_t last)
{
    seen_.clear();
    for (std::size_t sequence = std::max(runStart, firstSequence_); sequence <= last; ++sequence)
        seen_.emplace(bySequence(sequence).hash, sequence);
    indexedRun_ = runStart;
    indexedTo_ = last;
}

// The newest earlier board equal to this one gives the period. The cycle
// starts where the boards before the two pairs part; when a repeat went
// unseen because its board had left the history, that is further back than
// the earlier board, and when the parting has left the history too, the
// start is unknown and nothing is claimed for the rest of the run.
void BoardHistory::findCycle(Entry &entry, std::size_t sequence)
{
    const Entry &previous = bySequence(sequence - 1);
    const bool sameRun =
        previous.kind == Kind::Generation && previous.variant == entry.variant && previous.rule == entry.rule;
    entry.runStart = sameRun ? previous.runStart : sequence - 1;
    if (sameRun && (previous.cycle || previous.repeatsUnclaimed)) {
        entry.cycle = previous.cycle;
        entry.repeatsUnclaimed = previous.repeatsUnclaimed;
        return;
    }
    if (indexedRun_ != entry.runStart || indexedTo_ != sequence - 1)
        indexRun(entry.runStart, sequence - 1);
    std::optional<std::size_t> earlier;
    const auto [first, last] = seen_.equal_range(entry.hash);
    for (auto it = first; it != last; ++it)
        if ((!earlier || it->second > *earlier) && bySequence(it->second).cells == entry.cells)
            earlier = it->second;
    if (!earlier) {
        seen_.emplace(entry.hash, sequence);
        indexedTo_ = sequence;
        return;
    }
    std::size_t start = *earlier;
    for (std::size_t later = sequence; start > entry.runStart; --start, --later) {
        if (!holds(start - 1)) {
            entry.repeatsUnclaimed = true;
            return;
        }
        if (bySequence(start - 1).cells != bySequence(later - 1).cells)
            break;
    }
    const Entry &cycleStart = bySequence(start);
    const long long period = static_cast<long long>(sequence - *earlier);
    entry.cycle = Cycle{cycleStart.counter, period, period == 1 && cycleStart.population == 0};
    entry.cycleFound = true;
}

std::optional<std::size_t> BoardHistory::findGeneration(long long generation) const
{
    for (std::size_t i = cursor_ + 1; i-- > 0;) {
        const Entry &entry = entries_[i];
        if (entry.kind == Kind::Generation && entry.counter == generation)
            return i;
        if (entry.seriesBefore)
            break;
    }
    return std::nullopt;
}

void BoardHistory::takeBack(const Entry &entry, PopulationSeries &series)
{
    if (entry.kind == Kind::Generation)
        series.unrecord(entry.pushedOut);
    else if (entry.seriesBefore)
        series.assign(*entry.seriesBefore);
}

void BoardHistory::bringForward(const Entry &entry, PopulationSeries &series)
{
    if (entry.kind == Kind::Generation)
        series.record(entry.point.generation, entry.point.population);
    else if (entry.seriesBefore)
        series.reset();
}

bool BoardHistory::moveTo(std::size_t index, BoardState &board, PopulationSeries &series)
{
    for (; cursor_ > index; --cursor_)
        takeBack(entries_[cursor_], series);
    for (; cursor_ < index; ++cursor_)
        bringForward(entries_[cursor_ + 1], series);
    const Entry &entry = entries_[index];
    entry.cells.unpackInto(board.NewMatrix);
    if (entry.matrix)
        entry.matrix->unpackInto(board.Matrix);
    else
        board.Matrix = board.NewMatrix;
    board.Texts = *entry.texts;
    board.ColCount = entry.size.cols;
    board.RowCount = entry.size.rows;
    board.allapotszamlalo = entry.counter;
    return entry.modes == board.Modes;
}

} // namespace vetrolia
