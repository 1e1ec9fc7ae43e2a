// Fuzz target for the pattern formats: the RLE, .cells and Life 1.06 readers,
// the rows-of-0-and-1 reader, detection, the writers and the loader that puts
// any file on the board.
//
// Input: the first two bytes choose the visible board size over the window's
// whole range (columns 30..180, rows 25..100); the rest is the text. Every
// reader runs on every text, whatever its format, so each one meets the
// others' inputs too. Besides the sanitizers' findings (and libFuzzer's
// -malloc_limit_mb, which scripts/fuzz sets far below what any input could
// make an unbounded reader take), every input must keep these properties:
//  - a refusal is Malformed, gives a reason and a line the text has, is
//    worded by the tool as "line N: reason", and holds no pattern; a pattern read has no negative size or count, and the
//    cells of a .cells, Life 1.06 or 0/1 text lie inside its stated size;
//  - a pattern read has a rule without birth on 0 and a grid of positive
//    size, if any; written as RLE (with its rule, and on a torus when it came
//    on one) and as .cells and read back, it gives its live cells from their
//    bounding box's corner, detected as what was written, and RLE gives the
//    rule and the torus back; RLE lines keep to their length;
//  - detection, for a text from the clipboard and for files of either kind
//    of name, never changes its mind as more of a text arrives, and
//    readPatternText reads a text as the format detection names;
//  - the loader gives the same result fed whole or in chunks of any size,
//    agrees with the board-file parser on board files and with the pattern
//    reader and the centring rule on pattern files (its rule and grid
//    included), accounts for every live cell (on the board or clipped), and
//    never sets a cell outside the visible board.
#include "FuzzCheck.h"
#include "FuzzRandom.h"
#include "storage/BoardLoader.h"
#include "storage/PatternFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace {

using namespace vetrolia;

constexpr BoardSize Largest{MaxCols, MaxRows};

BoardSize sizeFrom(std::uint8_t colByte, std::uint8_t rowByte)
{
    return {MinCols + colByte % (MaxCols - MinCols + 1), MinRows + rowByte % (MaxRows - MinRows + 1)};
}

// Line ends of any kind, counted independently of the readers' own line splitting.
long long linesIn(std::string_view text)
{
    long long lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;
    return lines;
}

void checkRefusal(const PatternRead &read, std::string_view text)
{
    FUZZ_CHECK(read.result.problem == FileProblem::Malformed);
    FUZZ_CHECK(read.pattern == Pattern{});
    const Refusal &refusal = read.result.refusal;
    FUZZ_CHECK(refusal.reason != RefusalReason::None);
    FUZZ_CHECK(refusal.line >= 1 && refusal.line <= linesIn(text));
    const std::string prefix = "line " + std::to_string(refusal.line) + ": ";
    const std::string reason = read.result.reason();
    FUZZ_CHECK(reason.starts_with(prefix) && reason.size() > prefix.size());
}

// The pattern's cells as a board with its corner at (0, 0), written and read back.
void checkRoundTrip(const Pattern &pattern, long long generation)
{
    FOMATRIX board;
    FUZZ_CHECK(placePattern(pattern, {0, 0}, Largest, board) == pattern.dropped);
    FUZZ_CHECK(board == pattern.cells);

    int left = MaxCols, top = MaxRows, right = -1, bottom = -1;
    for (int c = 0; c < MaxCols; ++c)
        for (int r = 0; r < MaxRows; ++r)
            if (board.alive(c, r)) {
                left = std::min(left, c), top = std::min(top, r);
                right = std::max(right, c), bottom = std::max(bottom, r);
            }
    Pattern expected;
    if (right >= 0) {
        expected.width = right - left + 1;
        expected.height = bottom - top + 1;
        for (int c = left; c <= right; ++c)
            for (int r = top; r <= bottom; ++r)
                expected.cells.set(c - left, r - top, board.alive(c, r));
    }

    const bool torus = pattern.grid && pattern.grid->kind == BoundedGrid::Kind::Torus;
    const LifeRule rule = pattern.rule.value_or(ConwaysLife);
    const std::string rle = formatRle(board, Largest, generation, rule, torus);
    const PatternRead fromRle = readPatternText(rle);
    FUZZ_CHECK(fromRle.result.ok() && fromRle.format == FileFormat::Rle);
    Pattern expectedRle = expected;
    expectedRle.rule = rule;
    if (torus) {
        // The torus writes the whole board, each cell in its place.
        expectedRle.grid = BoundedGrid{BoundedGrid::Kind::Torus, MaxCols, MaxRows};
        expectedRle.width = MaxCols;
        expectedRle.height = MaxRows;
        expectedRle.cells = board;
    }
    FUZZ_CHECK(fromRle.pattern == expectedRle);
    std::size_t lineStart = 0;
    for (std::size_t end; (end = rle.find('\n', lineStart)) != std::string::npos; lineStart = end + 1)
        FUZZ_CHECK(end - lineStart <= RleLineLength || rle.compare(lineStart, 2, "#C") == 0);
    FUZZ_CHECK(lineStart == rle.size() && rle.ends_with("!\n"));

    const PatternRead fromCells = readPatternText(formatCells(board, Largest, "fuzz"));
    FUZZ_CHECK(fromCells.result.ok() && fromCells.format == FileFormat::Cells);
    FUZZ_CHECK(fromCells.pattern == expected);
}

void checkRead(const PatternRead &read, FileFormat format, std::string_view text)
{
    FUZZ_CHECK(read.format == format);
    if (!read.result.ok()) {
        checkRefusal(read, text);
        return;
    }
    const Pattern &p = read.pattern;
    FUZZ_CHECK(p.width >= 0 && p.height >= 0 && p.dropped >= 0);
    FUZZ_CHECK(format == FileFormat::Rle || (!p.rule && !p.grid));
    FUZZ_CHECK(!p.rule || !p.rule->bornWith(0));
    FUZZ_CHECK(!p.grid || (p.rule && p.grid->width > 0 && p.grid->height > 0));
    if (format != FileFormat::Rle) // RLE keeps cells beyond its header's box, as other programs do
        for (int c = 0; c < MaxCols; ++c)
            for (int r = 0; r < MaxRows; ++r)
                if (p.cells.alive(c, r))
                    FUZZ_CHECK(c < p.width && r < p.height);
    checkRoundTrip(p, static_cast<long long>(text.size()));
}

BoardRead loadInChunks(std::string_view text, BoardSize size, TextOrigin origin, std::size_t limit, SplitMix *random)
{
    BoardLoader loader(size, origin, limit);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length =
            random ? std::min<std::size_t>(random->next() % 97, text.size() - at) : text.size() - at;
        {
            // Exactly sized, so one byte read past the chunk is an ASan error.
            const std::unique_ptr<char[]> chunk(new char[std::max<std::size_t>(length, 1)]);
            std::copy_n(text.data() + at, length, chunk.get());
            loader.feed(std::span<const char>(chunk.get(), length));
        }
        at += length;
    }
    return loader.finish();
}

void checkLoad(std::string_view text, BoardSize size, TextOrigin origin, SplitMix &random)
{
    // Limits around the text's own length, so that TooLarge is reached too.
    const std::size_t limit = random.next() % 4 == 0 ? text.size() / 2 + random.next() % (text.size() + 1)
                                                     : PatternFileLimit;
    const BoardRead whole = loadInChunks(text, size, origin, limit, nullptr);
    const BoardRead parts = loadInChunks(text, size, origin, limit, &random);
    FUZZ_CHECK(parts.board == whole.board && parts.format == whole.format && parts.clipped == whole.clipped);
    FUZZ_CHECK(parts.rule == whole.rule && parts.grid == whole.grid);
    FUZZ_CHECK(parts.result.problem == whole.result.problem && parts.result.refusal == whole.result.refusal);

    for (int c = 0; c < MaxCols; ++c)
        for (int r = 0; r < MaxRows; ++r)
            if (!size.contains(c, r))
                FUZZ_CHECK(!whole.board.alive(c, r));

    FUZZ_CHECK(whole.format == *detectFormat(text, true, origin));
    if (whole.format == FileFormat::Board) {
        FUZZ_CHECK(whole.result.ok() && whole.clipped == 0 && !whole.rule && !whole.grid);
        FUZZ_CHECK(whole.board == parseBoardFile(text, size));
        return;
    }
    if (whole.result.problem == FileProblem::TooLarge) {
        FUZZ_CHECK(text.size() > limit && whole.board == FOMATRIX{} && !whole.rule && !whole.grid);
        return;
    }
    const PatternRead read = readPattern(text, whole.format);
    FUZZ_CHECK(whole.result.problem == read.result.problem && whole.result.refusal == read.result.refusal);
    if (!read.result.ok()) {
        FUZZ_CHECK(whole.board == FOMATRIX{} && !whole.rule && !whole.grid);
        return;
    }
    FOMATRIX placed;
    const Pattern &p = read.pattern;
    FUZZ_CHECK(whole.rule == p.rule && whole.grid == p.grid);
    FUZZ_CHECK(placePattern(p, centredOrigin(p.width, p.height, size), size, placed) == whole.clipped);
    FUZZ_CHECK(placed == whole.board);
    FUZZ_CHECK(population(whole.board, size) + whole.clipped == population(p.cells, Largest) + p.dropped);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t length)
{
    if (length < 2)
        return -1; // not an input: keep it out of the corpus
    const BoardSize size = sizeFrom(data[0], data[1]);
    const std::string_view text(reinterpret_cast<const char *>(data) + 2, length - 2);
    SplitMix random{hashOf(std::string_view(reinterpret_cast<const char *>(data), length))};

    for (const FileFormat format : {FileFormat::Rle, FileFormat::Cells, FileFormat::Life106, FileFormat::Board})
        checkRead(readPattern(text, format), format, text);

    const bool blank =
        text.find_first_not_of(" \t\r\n", text.starts_with("\xEF\xBB\xBF") ? 3 : 0) == std::string_view::npos;
    for (const TextOrigin origin : {TextOrigin::Clipboard, TextOrigin::File, TextOrigin::CellsFile}) {
        const FileFormat detected = *detectFormat(text, true, origin);
        const PatternRead any = readPatternText(text, origin);
        FUZZ_CHECK(any.format == detected);
        if (!blank) {
            const PatternRead direct = readPattern(text, detected);
            FUZZ_CHECK(any.pattern == direct.pattern && any.result.refusal == direct.result.refusal);
        } else {
            checkRefusal(any, text);
        }

        // Every start up to 16 bytes, and a few cuts further on.
        for (std::size_t k = 0; k <= text.size(); k = k < 16 ? k + 1 : k + 1 + random.next() % (text.size() / 4 + 1)) {
            const std::optional<FileFormat> early = detectFormat(text.substr(0, k), false, origin);
            FUZZ_CHECK(!early || *early == detected);
        }
    }

    constexpr TextOrigin Origins[] = {TextOrigin::Clipboard, TextOrigin::File, TextOrigin::CellsFile};
    checkLoad(text, size, Origins[random.next() % 3], random);
    return 0;
}
