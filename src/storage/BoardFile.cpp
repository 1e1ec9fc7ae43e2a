#include "storage/BoardFile.h"

namespace vetrolia {

BoardFileParser::BoardFileParser(BoardSize size, std::size_t limit) : size_(size), limit_(limit) {}

void BoardFileParser::feed(std::span<const char> bytes)
{
    if (complete())
        return;
    if (bytes.size() > limit_ - bytesFed_) {
        // Only the bytes within the limit can still end the last visible row.
        feed(bytes.first(limit_ - bytesFed_));
        tooLarge_ = !complete();
        return;
    }
    bytesFed_ += bytes.size();
    for (const char b : bytes) {
        if (encoding_ == Encoding::Undecided) {
            head_.push_back(b);
            if (head_.size() < 3)
                continue;
            decide();
            continue;
        }
        byte(static_cast<std::uint8_t>(b));
    }
}

// Looks at the first bytes for a byte-order mark, then replays the rest.
void BoardFileParser::decide()
{
    const auto u = [this](std::size_t i) { return static_cast<std::uint8_t>(head_[i]); };
    std::size_t skip = 0;
    if (head_.size() >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF) {
        encoding_ = Encoding::Utf8;
        skip = 3;
    } else if (head_.size() >= 2 && u(0) == 0xFF && u(1) == 0xFE) {
        encoding_ = Encoding::Utf16LE;
        skip = 2;
    } else if (head_.size() >= 2 && u(0) == 0xFE && u(1) == 0xFF) {
        encoding_ = Encoding::Utf16BE;
        skip = 2;
    } else {
        encoding_ = Encoding::SingleByte;
    }
    const std::string rest = head_.substr(skip);
    head_.clear();
    for (const char b : rest)
        byte(static_cast<std::uint8_t>(b));
}

void BoardFileParser::byte(std::uint8_t b)
{
    switch (encoding_) {
    case Encoding::SingleByte:
        unit(b, 1);
        break;
    case Encoding::Utf8:
        // Continuation bytes add nothing; a four-byte sequence is a surrogate
        // pair, two positions; anything else is one position.
        if ((b & 0xC0) == 0x80)
            break;
        unit(b < 0x80 ? char16_t(b) : char16_t(0xFFFD), b >= 0xF0 && b < 0xF8 ? 2 : 1);
        break;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        if (pendingByte_ < 0) {
            pendingByte_ = b;
            break;
        }
        unit(encoding_ == Encoding::Utf16LE ? char16_t(pendingByte_ | (b << 8))
                                            : char16_t((pendingByte_ << 8) | b),
             1);
        pendingByte_ = -1;
        break;
    case Encoding::Undecided:
        break;
    }
}

// One character of width positions (2 for a surrogate pair written as one).
void BoardFileParser::unit(char16_t u, int width)
{
    if (u == u'\n') {
        if (!afterCR_)
            nextRow();
        afterCR_ = false;
        return;
    }
    afterCR_ = false;
    if (u == u'\r') {
        afterCR_ = true;
        nextRow();
        return;
    }
    if ((u == u'1' || u == u'O') && size_.contains(col_, row_))
        cells_.set(col_, row_, true);
    if (col_ < MaxCols)
        col_ += width;
}

// Rows past the board only need to stay past it, however long the file.
void BoardFileParser::nextRow()
{
    if (row_ < MaxRows)
        ++row_;
    col_ = 0;
}

FOMATRIX BoardFileParser::finish()
{
    if (encoding_ == Encoding::Undecided)
        decide();
    return cells_;
}

FOMATRIX parseBoardFile(std::string_view bytes, BoardSize size)
{
    BoardFileParser parser(size);
    parser.feed(bytes);
    return parser.finish();
}

std::string formatBoardFile(const FOMATRIX &board, BoardSize size)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(size.rows) * (size.cols + 2));
    for (int r = 0; r < size.rows; ++r) {
        for (int c = 0; c < size.cols; ++c)
            text.push_back(board.alive(c, r) ? '1' : '0');
        text += "\r\n";
    }
    return text;
}

} // namespace vetrolia
