#include "storage/PatternFile.h"

#include <algorithm>
#include <climits>

namespace vetrolia {
namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeBom = "\xFF\xFE";
constexpr std::string_view Utf16BeBom = "\xFE\xFF";

// Positions inside a pattern saturate here: far beyond any board, far from overflow.
constexpr long long Far = 1LL << 40;
// Life 1.06 coordinates either way; the extent then still fits an int.
constexpr long long CoordinateLimit = 1'000'000'000;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view trimmedRight(std::string_view s)
{
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Lines ending at LF, CR LF or CR, numbered from 1; a UTF-8 byte-order mark is skipped.
class Lines {
public:
    explicit Lines(std::string_view text) : rest_(text)
    {
        if (rest_.starts_with(Utf8Bom))
            rest_.remove_prefix(Utf8Bom.size());
    }

    bool next(std::string_view &line)
    {
        if (rest_.empty())
            return false;
        ++number_;
        const auto end = rest_.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            line = rest_;
            rest_ = {};
            return true;
        }
        line = rest_.substr(0, end);
        const bool crlf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
        rest_.remove_prefix(end + (crlf ? 2 : 1));
        return true;
    }
    long long number() const { return number_; }

private:
    std::string_view rest_;
    long long number_ = 0;
};

// A piece of the file as a refusal shows it: at most 40 characters, bytes
// that do not print written as \xNN.
std::string printable(std::string_view s)
{
    constexpr std::size_t Longest = 40;
    constexpr char hex[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < s.size() && i < Longest; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b >= 0x20 && b < 0x7F)
            text += s[i];
        else
            text += std::string("\\x") + hex[b >> 4] + hex[b & 15];
    }
    return s.size() > Longest ? text + "..." : text;
}

// The values a refusal's reason needs.
Refusal ofCharacter(char c)
{
    Refusal values;
    values.character = c;
    return values;
}

Refusal ofText(std::string text, long long number = 0)
{
    Refusal values;
    values.text = std::move(text);
    values.number = number;
    return values;
}

Refusal ofNumber(long long number) { return ofText({}, number); }

// The refusal for the line, with those values.
IoResult refusedAt(long long line, RefusalReason reason, Refusal values = {})
{
    values.reason = reason;
    values.line = line;
    return IoResult::malformed(std::move(values));
}

PatternRead refused(FileFormat format, IoResult result)
{
    PatternRead read;
    read.format = format;
    read.result = std::move(result);
    return read;
}

// Counts a live cell at (col, row) of the pattern: kept within the largest board, else dropped.
void liveCell(Pattern &pattern, long long col, long long row)
{
    if (col < MaxCols && row < MaxRows)
        pattern.cells.set(static_cast<int>(col), static_cast<int>(row), true);
    else
        ++pattern.dropped;
}

// --- RLE ---------------------------------------------------------------------------------

// A bounded grid's suffix from its colon: ":T<w>,<h>" a torus, ":P<w>,<h>"
// a plane, the letter in either case, both sizes whole and positive. Golly's
// other kinds (a Klein bottle, a cross-surface, a sphere), its shifted and
// twisted tori and its unbounded directions (a size of 0) are not boards the
// program can run.
std::optional<BoundedGrid> boundedGrid(std::string_view suffix)
{
    if (suffix.size() < 2 || suffix.front() != ':')
        return std::nullopt;
    BoundedGrid grid;
    if (upper(suffix[1]) == 'T')
        grid.kind = BoundedGrid::Kind::Torus;
    else if (upper(suffix[1]) != 'P')
        return std::nullopt;
    std::size_t at = 2;
    const auto size = [&](int &value) {
        const std::size_t from = at;
        long long n = 0;
        while (at < suffix.size() && isDigit(suffix[at])) {
            n = std::min(n * 10 + (suffix[at] - '0'), Far);
            ++at;
        }
        if (at == from || n == 0 || n > INT_MAX)
            return false;
        value = static_cast<int>(n);
        return true;
    };
    if (!size(grid.width) || at >= suffix.size() || suffix[at++] != ',' || !size(grid.height) ||
        at != suffix.size())
        return std::nullopt;
    return grid;
}

// The header's rule, with its bounded grid if it has one, into the pattern.
IoResult readRleRule(std::string_view text, long long number, Pattern &pattern)
{
    const std::size_t colon = text.find(':');
    const std::string_view rule = trimmed(text.substr(0, colon));
    const RuleRead read = parseRule(rule);
    if (!read.rule)
        return refusedAt(number,
                         read.refusal == RuleRefusal::BirthOnNoNeighbour ? RefusalReason::BirthOnNoNeighbour
                                                                          : RefusalReason::UnsupportedRule,
                         ofText(printable(rule)));
    pattern.rule = read.rule;
    if (colon == std::string_view::npos)
        return {};
    const std::string_view suffix = text.substr(colon);
    pattern.grid = boundedGrid(suffix);
    if (!pattern.grid)
        return refusedAt(number, RefusalReason::UnsupportedGrid, ofText(printable(suffix)));
    return {};
}

// "x = W, y = H" with an optional ", rule = R" that runs to the end of the
// line (a bounded grid's suffix holds a comma of its own).
// A line that does not even start like a header tells, with rleByCommentMark,
// that a comment line before it is all that made the text RLE.
IoResult readRleHeader(std::string_view line, long long number, Pattern &pattern, bool rleByCommentMark)
{
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < line.size() && isBlank(line[at]))
            ++at;
    };
    const auto take = [&](char c) {
        skipBlanks();
        if (at < line.size() && upper(line[at]) == upper(c)) {
            ++at;
            return true;
        }
        return false;
    };
    const auto key = [&](std::string_view name) {
        skipBlanks();
        for (const char c : name)
            if (at >= line.size() || upper(line[at++]) != upper(c))
                return false;
        return take('=');
    };
    const IoResult expected = refusedAt(number, RefusalReason::RleHeaderExpected, ofText(printable(line)));
    const auto size = [&](int &value) -> IoResult {
        skipBlanks();
        const std::size_t from = at;
        long long n = 0;
        while (at < line.size() && isDigit(line[at])) {
            n = std::min(n * 10 + (line[at] - '0'), Far);
            ++at;
        }
        if (at == from)
            return expected;
        if (n > INT_MAX)
            return refusedAt(number, RefusalReason::PatternSizeTooLarge,
                             ofText(std::string(line.substr(from, at - from)), INT_MAX));
        value = static_cast<int>(n);
        return {};
    };

    if (!key("x")) {
        IoResult notAHeader = expected;
        notAHeader.refusal.rleByCommentMark = rleByCommentMark;
        return notAHeader;
    }
    if (IoResult read = size(pattern.width); !read.ok())
        return read;
    if (!take(',') || !key("y"))
        return expected;
    if (IoResult read = size(pattern.height); !read.ok())
        return read;
    skipBlanks();
    if (at == line.size())
        return {}; // no rule: the one the board has
    if (!take(',') || !key("rule"))
        return expected;
    return readRleRule(trimmed(line.substr(at)), number, pattern);
}

// Skips the comment lines and reads the header that follows them.
IoResult readRleHeaderLines(Lines &lines, Pattern &pattern)
{
    std::string_view line;
    bool commentFirst = false;
    bool anyContent = false;
    while (lines.next(line)) {
        const std::string_view content = trimmed(line);
        if (!content.empty() && !anyContent) {
            anyContent = true;
            commentFirst = content.front() == '#';
        }
        if (content.empty() || content.front() == '#')
            continue;
        return readRleHeader(content, lines.number(), pattern, commentFirst);
    }
    Refusal values;
    values.rleByCommentMark = commentFirst;
    return refusedAt(std::max(1LL, lines.number()), RefusalReason::RleHeaderMissing, values);
}

PatternRead readRle(std::string_view text)
{
    PatternRead read;
    read.format = FileFormat::Rle;
    Pattern &pattern = read.pattern;
    Lines lines(text);
    std::string_view line;
    if (IoResult result = readRleHeaderLines(lines, pattern); !result.ok())
        return refused(FileFormat::Rle, std::move(result));

    long long col = 0, row = 0;
    // A count may end one line and its tag begin the next, as other Life
    // programs write and read them; a blank, a "!" or the end of the text
    // before the tag refuses it.
    long long count = -1; // none yet
    const auto countWithoutCell = [&] {
        return refused(FileFormat::Rle,
                       refusedAt(lines.number(), RefusalReason::RunCountWithoutTag, ofNumber(count)));
    };
    while (lines.next(line)) {
        for (const char c : line) {
            if (isDigit(c)) {
                count = std::max(count, 0LL) * 10 + (c - '0');
                if (count > INT_MAX)
                    return refused(FileFormat::Rle,
                                   refusedAt(lines.number(), RefusalReason::RunCountTooLarge, ofNumber(INT_MAX)));
            } else if (c == 'b' || c == 'o' || c == '$') {
                if (count == 0)
                    return refused(FileFormat::Rle, refusedAt(lines.number(), RefusalReason::RunCountZero));
                const long long run = count < 0 ? 1 : count;
                count = -1;
                if (c == '$') {
                    row = std::min(row + run, Far);
                    col = 0;
                    continue;
                }
                if (c == 'o') {
                    // Only the part of the run inside the largest board costs any work.
                    const long long end = row < MaxRows ? std::min(col + run, static_cast<long long>(MaxCols)) : col;
                    for (long long k = col; k < end; ++k)
                        pattern.cells.set(static_cast<int>(k), static_cast<int>(row), true);
                    pattern.dropped += run - std::max(0LL, end - col);
                }
                col = std::min(col + run, Far);
            } else if (c == '!') {
                if (count >= 0)
                    return countWithoutCell();
                return read; // the rest of the file is not the pattern's
            } else if (isBlank(c)) {
                if (count >= 0)
                    return countWithoutCell();
            } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.') {
                return refused(FileFormat::Rle,
                               refusedAt(lines.number(), RefusalReason::MultiStateCell, ofCharacter(c)));
            } else {
                return refused(FileFormat::Rle,
                               refusedAt(lines.number(), RefusalReason::UnexpectedCharacter, ofCharacter(c)));
            }
        }
    }
    if (count >= 0)
        return countWithoutCell();
    return read; // no "!": the pattern ends with the file
}

// --- Rows of cells: .cells, and the board file's rows ---------------------------------------

// Each line not starting with `comment` is a row; `liveOf` says whether a
// character is live, dead (false) or not allowed (nullopt), which refuses the
// text for the reason `unexpected`.
template <typename LiveOf>
PatternRead readRows(std::string_view text, FileFormat format, char comment, LiveOf liveOf,
                     RefusalReason unexpected)
{
    PatternRead read;
    read.format = format;
    Pattern &pattern = read.pattern;
    Lines lines(text);
    std::string_view line;
    long long rows = 0, width = 0;
    while (lines.next(line)) {
        if (comment != 0 && line.starts_with(comment))
            continue;
        const std::string_view cells = trimmedRight(line);
        for (std::size_t col = 0; col < cells.size(); ++col) {
            const std::optional<bool> live = liveOf(cells[col]);
            if (!live)
                return refused(format, refusedAt(lines.number(), unexpected, ofCharacter(cells[col])));
            if (*live)
                liveCell(pattern, static_cast<long long>(col), rows);
        }
        width = std::max(width, static_cast<long long>(cells.size()));
        ++rows;
        if (width > INT_MAX || rows > INT_MAX)
            return refused(format, refusedAt(lines.number(), RefusalReason::PatternTooLarge, ofNumber(INT_MAX)));
    }
    pattern.width = static_cast<int>(width);
    pattern.height = static_cast<int>(rows);
    return read;
}

PatternRead readCells(std::string_view text)
{
    return readRows(
        text, FileFormat::Cells, '!',
        [](char c) -> std::optional<bool> {
            if (c == '.')
                return false;
            if (c == 'O' || c == '*')
                return true;
            return std::nullopt;
        },
        RefusalReason::UnexpectedCellsCharacter);
}

PatternRead readBoardRows(std::string_view text)
{
    return readRows(
        text, FileFormat::Board, 0,
        [](char c) -> std::optional<bool> {
            if (c == '0' || c == '.')
                return false;
            if (c == '1' || c == 'O')
                return true;
            return std::nullopt;
        },
        RefusalReason::UnexpectedRowCharacter);
}

// --- Life 1.06 -------------------------------------------------------------------------------

// Calls cell(x, y) for every coordinate line after the "#Life 1.06" line;
// the first problem stops it.
template <typename Cell>
IoResult forEachLife106Cell(std::string_view text, Cell cell)
{
    Lines lines(text);
    std::string_view line;
    bool header = false;
    while (lines.next(line)) {
        const std::string_view content = trimmed(line);
        if (!header) {
            if (content.empty())
                continue;
            if (content != "#Life 1.06")
                return refusedAt(lines.number(),
                                 content.starts_with("#Life") ? RefusalReason::UnsupportedLifeVersion
                                                              : RefusalReason::Life106HeaderExpected,
                                 ofText(printable(content)));
            header = true;
            continue;
        }
        if (content.empty() || content.front() == '#')
            continue;
        std::size_t at = 0;
        const auto coordinate = [&](long long &value) {
            while (at < content.size() && isBlank(content[at]))
                ++at;
            const bool negative = at < content.size() && content[at] == '-';
            if (at < content.size() && (content[at] == '-' || content[at] == '+'))
                ++at;
            const std::size_t from = at;
            value = 0;
            while (at < content.size() && isDigit(content[at])) {
                value = std::min(value * 10 + (content[at] - '0'), Far);
                ++at;
            }
            if (negative)
                value = -value;
            return at > from;
        };
        long long x = 0, y = 0;
        const bool two = coordinate(x) && at < content.size() && isBlank(content[at]) && coordinate(y);
        if (!two || at != content.size())
            return refusedAt(lines.number(), RefusalReason::CoordinatesExpected, ofText(printable(content)));
        if (x < -CoordinateLimit || x > CoordinateLimit || y < -CoordinateLimit || y > CoordinateLimit)
            return refusedAt(lines.number(), RefusalReason::CoordinateOutOfRange, ofNumber(CoordinateLimit));
        cell(x, y);
    }
    if (!header)
        return refusedAt(std::max(1LL, lines.number()), RefusalReason::Life106HeaderMissing);
    return {};
}

// Two passes over the text, so no list of coordinates is ever held: the
// first finds the extent, the second places the cells from its top-left.
PatternRead readLife106(std::string_view text)
{
    long long left = LLONG_MAX, top = LLONG_MAX, right = LLONG_MIN, bottom = LLONG_MIN;
    IoResult result = forEachLife106Cell(text, [&](long long x, long long y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    });
    if (!result.ok())
        return refused(FileFormat::Life106, std::move(result));
    PatternRead read;
    read.format = FileFormat::Life106;
    if (left == LLONG_MAX)
        return read; // no cells
    read.pattern.width = static_cast<int>(right - left + 1);
    read.pattern.height = static_cast<int>(bottom - top + 1);
    forEachLife106Cell(text, [&](long long x, long long y) { liveCell(read.pattern, x - left, y - top); });
    return read;
}

// --- Writing -----------------------------------------------------------------------------

struct Box {
    int left = MaxCols, top = MaxRows, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
    int width() const { return empty() ? 0 : right - left + 1; }
    int height() const { return empty() ? 0 : bottom - top + 1; }
};

Box liveBox(const FOMATRIX &board, BoardSize visible)
{
    Box box;
    for (int c = 0; c < visible.cols; ++c)
        for (int r = 0; r < visible.rows; ++r)
            if (board.alive(c, r)) {
                box.left = std::min(box.left, c);
                box.top = std::min(box.top, r);
                box.right = std::max(box.right, c);
                box.bottom = std::max(box.bottom, r);
            }
    return box;
}

// Items joined into lines of at most RleLineLength characters; an item is never split.
class RleLines {
public:
    explicit RleLines(std::string &text) : text_(text) {}
    void add(long long count, char tag)
    {
        const std::string item = (count > 1 ? std::to_string(count) : std::string()) + tag;
        if (line_.size() + item.size() > RleLineLength) {
            text_ += line_ + '\n';
            line_.clear();
        }
        line_ += item;
    }
    void end()
    {
        add(1, '!');
        text_ += line_ + '\n';
    }

private:
    std::string &text_;
    std::string line_;
};

} // namespace

TextOrigin originOfFileName(std::string_view name)
{
    return formatForFileName(name) == FileFormat::Cells ? TextOrigin::CellsFile : TextOrigin::File;
}

std::optional<FileFormat> detectFormat(std::string_view text, bool whole, TextOrigin origin)
{
    // What a text that no first line claims is: the name's word, else a board file.
    const FileFormat unclaimed = origin == TextOrigin::CellsFile ? FileFormat::Cells : FileFormat::Board;
    if (text.size() >= SniffBytes) {
        text = text.substr(0, SniffBytes);
        whole = true;
    }
    if (text.starts_with(Utf16LeBom) || text.starts_with(Utf16BeBom))
        return FileFormat::Board;
    if (!whole && text.size() < Utf8Bom.size() &&
        (Utf8Bom.starts_with(text) || Utf16LeBom.starts_with(text) || Utf16BeBom.starts_with(text)))
        return std::nullopt;
    if (text.starts_with(Utf8Bom))
        text.remove_prefix(Utf8Bom.size());

    std::string_view first;
    for (std::size_t at = 0; first.empty() && at < text.size();) {
        auto end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) {
            if (!whole)
                return std::nullopt; // the line may go on
            end = text.size();
        }
        first = trimmed(text.substr(at, end - at));
        at = end + 1;
    }
    if (first.empty())
        return whole ? std::optional(unclaimed) : std::nullopt;

    if (first.starts_with("#Life"))
        return FileFormat::Life106;
    if (first.starts_with('#'))
        return FileFormat::Rle;
    if (first.starts_with('!'))
        return FileFormat::Cells;
    if (upper(first.front()) == 'X' && trimmed(first.substr(1)).starts_with('='))
        return FileFormat::Rle;
    const bool rleItemsOnly = first.find_first_not_of("0123456789bo$! \t") == std::string_view::npos;
    if (rleItemsOnly && first.find_first_of("$!") != std::string_view::npos)
        return FileFormat::Rle;
    if (origin != TextOrigin::Clipboard)
        return unclaimed;

    bool deadOrStar = false;
    for (const char c : text) {
        if (c == '.' || c == '*')
            deadOrStar = true;
        else if (c != 'O' && !isBlank(c) && c != '\r' && c != '\n')
            return FileFormat::Board;
    }
    if (!whole)
        return std::nullopt;
    return deadOrStar ? FileFormat::Cells : FileFormat::Board;
}

PatternRead readPattern(std::string_view text, FileFormat format)
{
    switch (format) {
    case FileFormat::Rle:
        return readRle(text);
    case FileFormat::Cells:
        return readCells(text);
    case FileFormat::Life106:
        return readLife106(text);
    case FileFormat::Board:
        break;
    }
    return readBoardRows(text);
}

PatternRead readPatternText(std::string_view text, TextOrigin origin)
{
    const FileFormat format = *detectFormat(text, true, origin);
    std::string_view content = text.starts_with(Utf8Bom) ? text.substr(Utf8Bom.size()) : text;
    if (content.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return refused(format, refusedAt(1, RefusalReason::EmptyText));
    return readPattern(text, format);
}

std::string formatRle(const FOMATRIX &board, BoardSize visible, long long generation, const LifeRule &rule, bool torus)
{
    // On the torus the board itself is the pattern: every place on it is
    // alike only up to where the others are, so the whole board is written
    // and a load of the same size puts each cell back where it was.
    const Box box = torus ? Box{0, 0, visible.cols - 1, visible.rows - 1} : liveBox(board, visible);
    std::string text = "#C Vetrolia, " + std::to_string(generation) + ". generáció\n";
    text += "x = " + std::to_string(box.width()) + ", y = " + std::to_string(box.height()) + ", rule = " +
            ruleText(rule);
    if (torus)
        text += ":T" + std::to_string(visible.cols) + "," + std::to_string(visible.rows);
    text += "\n";
    RleLines lines(text);
    long long rowEnds = 0; // "$" owed to the rows passed
    for (int r = box.top; r <= box.bottom; ++r) {
        if (r > box.top)
            ++rowEnds;
        int last = box.right; // the row's last live cell; the dead ones after it are left out
        while (last >= box.left && !board.alive(last, r))
            --last;
        if (last < box.left)
            continue;
        if (rowEnds > 0)
            lines.add(rowEnds, '$');
        rowEnds = 0;
        for (int c = box.left; c <= last;) {
            const bool live = board.alive(c, r);
            int run = 1;
            while (c + run <= last && board.alive(c + run, r) == live)
                ++run;
            lines.add(run, live ? 'o' : 'b');
            c += run;
        }
    }
    lines.end();
    return text;
}

std::string formatCells(const FOMATRIX &board, BoardSize visible, std::string_view name)
{
    std::string text = "!Name: ";
    for (const char c : name)
        text += c == '\r' || c == '\n' ? ' ' : c;
    text += '\n';
    const Box box = liveBox(board, visible);
    for (int r = box.top; r <= box.bottom; ++r) {
        for (int c = box.left; c <= box.right; ++c)
            text += board.alive(c, r) ? 'O' : '.';
        text += '\n';
    }
    return text;
}

FileFormat formatForFileName(std::string_view name)
{
    const auto endsWith = [name](std::string_view extension) {
        if (name.size() < extension.size())
            return false;
        const std::string_view tail = name.substr(name.size() - extension.size());
        return std::equal(tail.begin(), tail.end(), extension.begin(),
                          [](char a, char b) { return upper(a) == upper(b); });
    };
    if (endsWith(".rle"))
        return FileFormat::Rle;
    if (endsWith(".cells"))
        return FileFormat::Cells;
    return FileFormat::Board;
}

} // namespace vetrolia
