// Loading a file onto the board, whatever its format: the one path the
// tool's --load and the window's Open, Reload and Drop share.
//
// A push parser, like BoardFileParser: the caller feeds the file in chunks of
// any size. The first bytes, and for a file its name, decide the format (see
// PatternFile.h); from then on
//  - a board file goes through BoardFileParser exactly as before, keeping only
//    the visible cells and complete once every visible row has ended, so a
//    stream is read no further than the board needs; one whose last visible
//    row has not ended within BoardFileLimit bytes is TooLarge;
//  - a pattern file is kept whole, up to a limit (PatternFileLimit), and read
//    at the end; the board it gives is empty but for the pattern, centred by
//    centredOrigin. More bytes than the limit make it TooLarge at once.
// Memory stays bounded whatever is fed: the detection's SniffBytes, the
// visible board, or the pattern limit.
#pragma once

#include "core/Board.h"
#include "storage/BoardFile.h"
#include "storage/IoResult.h"
#include "storage/PatternFile.h"

#include <optional>
#include <span>
#include <string>

namespace vetrolia {

struct BoardRead {
    FOMATRIX board; // the visible cells read; every other cell dead
    IoResult result;
    FileFormat format = FileFormat::Board;
    long long clipped = 0; // a pattern's live cells that did not fit on the visible board
    // A pattern file's rule and bounded grid (see Pattern); a board file has neither.
    std::optional<LifeRule> rule{};
    std::optional<BoundedGrid> grid{};
};

class BoardLoader {
public:
    BoardLoader(BoardSize visible, TextOrigin origin, std::size_t patternLimit = PatternFileLimit,
                std::size_t boardLimit = BoardFileLimit);

    void feed(std::span<const char> bytes);
    // Nothing more can change the result: the board file's visible rows have
    // all ended, or the file is already too large.
    bool complete() const;
    // What the bytes fed give; result tells a refused pattern or one too large.
    BoardRead finish();

private:
    void decide(FileFormat format);

    BoardSize visible_;
    TextOrigin origin_;
    std::size_t patternLimit_;
    std::size_t boardLimit_;
    std::optional<FileFormat> format_;
    std::string text_; // the start while undecided, then a pattern file's whole text
    BoardFileParser board_;
    bool tooLarge_ = false;
};

} // namespace vetrolia
