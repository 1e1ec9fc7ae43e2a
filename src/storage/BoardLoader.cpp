/*
 * Takes a file in chunks, holds its start until the format is known, then either streams it to the
 * board parser or collects it as pattern text. The caller feeds until complete() or the end of the
 * input, then calls finish, which settles a still open format and gives the cells or an error.
 */
#include "storage/BoardLoader.h"

namespace vetrolia {

BoardLoader::BoardLoader(BoardSize visible, TextOrigin origin, std::size_t patternLimit, std::size_t boardLimit)
    : visible_(visible), origin_(origin), patternLimit_(patternLimit), boardLimit_(boardLimit),
      board_(visible, boardLimit)
{
}

void BoardLoader::feed(std::span<const char> bytes)
{
    if (!format_) {
        text_.append(bytes.data(), bytes.size());
        if (const std::optional<FileFormat> format = detectFormat(text_, false, origin_))
            decide(*format);
        return;
    }
    if (*format_ == FileFormat::Board) {
        board_.feed(bytes);
        return;
    }
    // The text was emptied when the limit was passed, so without this test a later small chunk
    // would be collected as if it began the file.
    if (tooLarge_)
        return;
    if (text_.size() + bytes.size() > patternLimit_) {
        tooLarge_ = true;
        text_ = std::string();
        return;
    }
    text_.append(bytes.data(), bytes.size());
}

void BoardLoader::decide(FileFormat format)
{
    format_ = format;
    if (format == FileFormat::Board) {
        board_.feed(text_);
        text_ = std::string();
    } else if (text_.size() > patternLimit_) {
        tooLarge_ = true;
        text_ = std::string();
    }
}

bool BoardLoader::complete() const
{
    return format_ && (*format_ == FileFormat::Board ? board_.complete() : tooLarge_);
}

BoardRead BoardLoader::finish()
{
    // A short file can end undecided. Passing true tells detectFormat that no more bytes follow;
    // it must then return a format, as the result is dereferenced.
    if (!format_)
        decide(*detectFormat(text_, true, origin_));
    BoardRead read;
    read.format = *format_;
    if (*format_ == FileFormat::Board) {
        if (board_.tooLarge())
            read.result = IoResult::tooLarge(boardLimit_);
        else
            read.board = board_.finish();
        return read;
    }
    if (tooLarge_) {
        read.result = IoResult::tooLarge(patternLimit_);
        return read;
    }
    const PatternRead pattern = readPattern(text_, *format_);
    if (!pattern.result.ok()) {
        read.result = pattern.result;
        return read;
    }
    const Pattern &p = pattern.pattern;
    read.rule = p.rule;
    read.grid = p.grid;
    read.clipped = placePattern(p, centredOrigin(p.width, p.height, visible_), visible_, read.board);
    return read;
}

} // namespace vetrolia
