// Fuzz target for the board-file reader and writer.
//
// Input: the first two bytes choose the visible board size over the window's
// whole range (columns 30..180, rows 25..100); the rest is the file's bytes.
// Besides the sanitizers' findings, every input must keep what the window and
// the tool rely on:
//  - reading the bytes at once equals feeding them in chunks, whatever the
//    split: single bytes, cuts inside a byte-order mark, a UTF-16 unit or a
//    CR LF, and chunk sizes derived from the input (each chunk in its own heap
//    block, freed after the call, so a parser that kept a pointer into an old
//    chunk or read past one is caught by AddressSanitizer);
//  - once the parser says it is complete, the rest of the stream changes
//    nothing (the tool stops reading there);
//  - no cell outside the visible board is ever alive;
//  - the result agrees with a deliberately plain second reader of the format
//    that decodes the whole text first, for every input it can judge (a UTF-8
//    file must be valid UTF-8 for that; every other input is judged);
//  - the written text has the documented layout, and reading it back at the
//    same size gives the same board;
//  - with a byte limit drawn from the input (the real one is 16 MiB; a small
//    one shows the same rule), a stream that repeats the text endlessly makes
//    the parser, and the loader when it takes the stream for a board file,
//    complete once more than the limit has been fed: too large exactly when
//    the limit's first bytes do not end the last visible row, and otherwise
//    the board the whole stream gives.
#include "storage/BoardFile.h"
#include "storage/BoardLoader.h"
#include "FuzzCheck.h"
#include "FuzzRandom.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vetrolia;

BoardSize sizeFrom(std::uint8_t colByte, std::uint8_t rowByte)
{
    return {MinCols + colByte % (MaxCols - MinCols + 1), MinRows + rowByte % (MaxRows - MinRows + 1)};
}

// Feeds text in chunks of the given lengths (the last chunk takes what is left).
// Checks along the way that completeness, once reached, lasts and that the
// board it promises is the one finish() gives after the rest of the text.
FOMATRIX feedInChunks(std::string_view text, BoardSize size, const std::vector<std::size_t> &lengths)
{
    BoardFileParser parser(size);
    std::optional<FOMATRIX> atCompletion;
    std::size_t at = 0;
    const auto feedNext = [&](std::size_t length) {
        {
            // Exactly sized, so one byte read past the chunk is an ASan error.
            const std::unique_ptr<char[]> chunk(new char[std::max<std::size_t>(length, 1)]);
            std::copy_n(text.data() + at, length, chunk.get());
            parser.feed(std::span<const char>(chunk.get(), length));
        }
        at += length;
        if (atCompletion) {
            FUZZ_CHECK(parser.complete());
        } else if (parser.complete()) {
            // finish() on a copy: the parser itself goes on reading.
            BoardFileParser snapshot = parser;
            atCompletion = snapshot.finish();
        }
    };
    for (const std::size_t wanted : lengths)
        feedNext(std::min(wanted, text.size() - at));
    feedNext(text.size() - at); // whatever is left, possibly nothing

    const FOMATRIX board = parser.finish();
    if (atCompletion)
        FUZZ_CHECK(board == *atCompletion);
    return board;
}

// The second reader: decode to UTF-16 positions first, then split lines.
struct Unit {
    char16_t value;
    int width; // positions taken: 2 for a character outside the BMP written in UTF-8
};

std::optional<std::vector<Unit>> decodeUtf8Strictly(std::string_view bytes)
{
    std::vector<Unit> units;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        if (b < 0x80) {
            units.push_back({char16_t(b), 1});
            ++i;
            continue;
        }
        int length = 0;
        std::uint32_t code = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            code = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            code = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            code = b & 0x07;
        } else {
            return std::nullopt;
        }
        if (i + length > bytes.size())
            return std::nullopt;
        for (int k = 1; k < length; ++k) {
            const auto c = static_cast<std::uint8_t>(bytes[i + k]);
            if ((c & 0xC0) != 0x80)
                return std::nullopt;
            code = (code << 6) | (c & 0x3F);
        }
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        units.push_back({char16_t(0xFFFD), code >= 0x10000 ? 2 : 1});
        i += length;
    }
    return units;
}

// nullopt when the text is one this reader does not judge (invalid UTF-8).
std::optional<FOMATRIX> readPlainly(std::string_view bytes, BoardSize size)
{
    std::vector<Unit> units;
    const auto byteAt = [&bytes](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        const auto decoded = decodeUtf8Strictly(bytes.substr(3));
        if (!decoded)
            return std::nullopt;
        units = *decoded;
    } else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        const bool little = byteAt(0) == 0xFF;
        // A lone last byte is half a unit: no character.
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            units.push_back({little ? char16_t(byteAt(i) | byteAt(i + 1) << 8)
                                    : char16_t(byteAt(i) << 8 | byteAt(i + 1)),
                             1});
    } else {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            units.push_back({char16_t(byteAt(i)), 1});
    }

    FOMATRIX board;
    int row = 0;
    long col = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i].value;
        if (u == u'\r' || u == u'\n') {
            if (u == u'\r' && i + 1 < units.size() && units[i + 1].value == u'\n')
                ++i;
            ++row;
            col = 0;
            continue;
        }
        if ((u == u'1' || u == u'O') && col < size.cols && size.contains(static_cast<int>(col), row))
            board.set(static_cast<int>(col), row, true);
        col += units[i].width;
    }
    return board;
}

void checkFormatted(const FOMATRIX &board, BoardSize size)
{
    const std::string text = formatBoardFile(board, size);
    const std::size_t lineLength = static_cast<std::size_t>(size.cols) + 2;
    FUZZ_CHECK(text.size() == lineLength * static_cast<std::size_t>(size.rows));
    for (int r = 0; r < size.rows; ++r) {
        const std::string_view line = std::string_view(text).substr(r * lineLength, lineLength);
        for (int c = 0; c < size.cols; ++c)
            FUZZ_CHECK(line[c] == (board.alive(c, r) ? '1' : '0'));
        FUZZ_CHECK(line.substr(size.cols) == "\r\n");
    }
    FUZZ_CHECK(parseBoardFile(text, size) == board);
}

// The text repeated until it is longer than the limit, fed in chunks drawn
// from `random` to a parser and a loader with that limit.
void checkLimit(std::string_view text, BoardSize size, SplitMix &random)
{
    if (text.empty())
        return;
    const std::size_t limit = random.next() % (3 * text.size() + 1);
    std::string stream;
    while (stream.size() <= limit)
        stream += text;

    BoardFileParser parser(size, limit);
    BoardLoader loader(size, TextOrigin::File, PatternFileLimit, limit);
    for (std::size_t at = 0; at < stream.size();) {
        const std::size_t chunk = std::min<std::size_t>(random.next() % 97, stream.size() - at);
        parser.feed(std::string_view(stream).substr(at, chunk));
        loader.feed(std::string_view(stream).substr(at, chunk));
        at += chunk;
    }
    FUZZ_CHECK(parser.complete());

    BoardFileParser withinTheLimit(size, stream.size());
    withinTheLimit.feed(std::string_view(stream).substr(0, limit));
    FUZZ_CHECK(parser.tooLarge() == !withinTheLimit.complete());
    const FOMATRIX board = parser.finish();
    if (!parser.tooLarge())
        FUZZ_CHECK(board == parseBoardFile(stream, size));

    BoardRead loaded = loader.finish();
    if (loaded.format == FileFormat::Board) {
        FUZZ_CHECK(loaded.result.problem == (parser.tooLarge() ? FileProblem::TooLarge : FileProblem::None));
        if (parser.tooLarge())
            FUZZ_CHECK(loaded.result.limit == limit);
        else
            FUZZ_CHECK(loaded.board == board);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t length)
{
    if (length < 2)
        return -1; // not an input: keep it out of the corpus
    const BoardSize size = sizeFrom(data[0], data[1]);
    const std::string_view text(reinterpret_cast<const char *>(data) + 2, length - 2);

    const FOMATRIX whole = parseBoardFile(text, size);

    for (int c = 0; c < MaxCols; ++c)
        for (int r = 0; r < MaxRows; ++r)
            if (!size.contains(c, r))
                FUZZ_CHECK(!whole.alive(c, r));

    if (const std::optional<FOMATRIX> plain = readPlainly(text, size))
        FUZZ_CHECK(whole == *plain);

    // One byte at a time: every cut the format has, inside BOMs, UTF-16 units and CR LF.
    FUZZ_CHECK(feedInChunks(text, size, std::vector<std::size_t>(text.size(), 1)) == whole);

    // Cuts right after the first, second and third byte (the byte-order mark is
    // still undecided there) and in the middle of the first CR LF pairs, in
    // bytes and in UTF-16 units, the other chunks as large as possible.
    std::vector<std::size_t> cuts{1, 2, 3};
    for (const std::string_view pair : {std::string_view("\r\n"), std::string_view("\r\0\n\0", 4),
                                        std::string_view("\0\r\0\n", 4)}) {
        std::size_t from = 0;
        for (int n = 0; n < 3; ++n) {
            const std::size_t found = text.find(pair, from);
            if (found == std::string_view::npos)
                break;
            cuts.push_back(found + pair.size() / 2);
            if (pair.size() == 4)
                cuts.push_back(found + 1);
            from = found + 1;
        }
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<std::size_t> lengths;
    std::size_t previous = 0;
    for (const std::size_t cut : cuts) {
        if (cut > text.size())
            break;
        lengths.push_back(cut - previous); // may be 0: an empty feed must be harmless too
        previous = cut;
    }
    FUZZ_CHECK(feedInChunks(text, size, lengths) == whole);

    // Chunk lengths drawn from the input itself, empty chunks included.
    SplitMix random{hashOf(std::string_view(reinterpret_cast<const char *>(data), length))};
    lengths.clear();
    for (std::size_t total = 0; total < text.size();) {
        const std::uint64_t r = random.next();
        const std::size_t chunk = (r & 3) == 0 ? (r >> 8) % 8 : (r >> 8) % 97;
        lengths.push_back(chunk);
        total += chunk;
    }
    FUZZ_CHECK(feedInChunks(text, size, lengths) == whole);

    checkLimit(text, size, random);
    checkFormatted(whole, size);
    return 0;
}
