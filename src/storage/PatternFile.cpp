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

constexpr std::string_view RuleRefusal = " (Vetrolia runs Conway's Life, B3/S23, only)";
constexpr std::string_view MultiStateRefusal = " (Vetrolia runs two-state Conway's Life only)";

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

// A character as an error names it: 'x', or its byte value when it does not print.
std::string shown(char c)
{
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F)
        return std::string("'") + c + "'";
    constexpr char hex[] = "0123456789ABCDEF";
    return std::string("byte 0x") + hex[b >> 4] + hex[b & 15];
}

// A piece of the file as an error shows it: at most 40 characters, bytes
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

std::string quoted(std::string_view s)
{
    std::string text(1, '\'');
    text += printable(s);
    text += '\'';
    return text;
}

IoResult atLine(long long line, const std::string &reason)
{
    return IoResult::malformed("line " + std::to_string(line) + ": " + reason);
}

PatternRead refusal(FileFormat format, IoResult result)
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

// "B3/S23", "S23/B3", "B3S23" or "23/3" (survival before birth), in any case,
// with a bounded-grid suffix such as ":P180,100" or ":T0,0" allowed.
bool isConwaysLife(std::string_view rule)
{
    if (const auto colon = rule.find(':'); colon != std::string_view::npos) {
        const std::string_view grid = rule.substr(colon + 1);
        if (grid.empty() || std::string_view("PTKCS").find(upper(grid.front())) == std::string_view::npos)
            return false;
        rule = rule.substr(0, colon);
    }
    unsigned birth = 0, survival = 0;
    const auto digits = [&rule](unsigned &set) {
        while (!rule.empty() && rule.front() >= '0' && rule.front() <= '8') {
            set |= 1u << (rule.front() - '0');
            rule.remove_prefix(1);
        }
    };
    const auto take = [&rule](char c) {
        if (rule.empty() || upper(rule.front()) != c)
            return false;
        rule.remove_prefix(1);
        return true;
    };
    if (take('B')) {
        digits(birth);
        take('/');
        if (!take('S'))
            return false;
        digits(survival);
    } else if (take('S')) {
        digits(survival);
        take('/');
        if (!take('B'))
            return false;
        digits(birth);
    } else {
        digits(survival);
        if (!take('/'))
            return false;
        digits(birth);
    }
    return rule.empty() && birth == (1u << 3) && survival == ((1u << 2) | (1u << 3));
}

// "x = W, y = H" with an optional ", rule = R" that runs to the end of the
// line (a bounded grid's suffix holds a comma of its own).
IoResult readRleHeader(std::string_view line, long long number, Pattern &pattern)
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
    const IoResult expected =
        atLine(number, "expected the RLE header \"x = WIDTH, y = HEIGHT\", found " + quoted(line));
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
            return atLine(number, "pattern size " + std::string(line.substr(from, at - from)) +
                                      " too large (at most " + std::to_string(INT_MAX) + ")");
        value = static_cast<int>(n);
        return {};
    };

    if (!key("x"))
        return expected;
    if (IoResult read = size(pattern.width); !read.ok())
        return read;
    if (!take(',') || !key("y"))
        return expected;
    if (IoResult read = size(pattern.height); !read.ok())
        return read;
    skipBlanks();
    if (at == line.size())
        return {}; // no rule: Conway's Life
    if (!take(',') || !key("rule"))
        return expected;
    const std::string_view rule = trimmed(line.substr(at));
    if (!isConwaysLife(rule))
        return atLine(number, "unsupported rule " + printable(rule) + std::string(RuleRefusal));
    return {};
}

// Skips the comment lines and reads the header that follows them.
IoResult readRleHeaderLines(Lines &lines, Pattern &pattern)
{
    std::string_view line;
    while (lines.next(line)) {
        const std::string_view content = trimmed(line);
        if (content.empty() || content.front() == '#')
            continue;
        return readRleHeader(content, lines.number(), pattern);
    }
    return atLine(std::max(1LL, lines.number()), "no RLE header (x = WIDTH, y = HEIGHT) before the end");
}

PatternRead readRle(std::string_view text)
{
    PatternRead read;
    read.format = FileFormat::Rle;
    Pattern &pattern = read.pattern;
    Lines lines(text);
    std::string_view line;
    if (IoResult result = readRleHeaderLines(lines, pattern); !result.ok())
        return refusal(FileFormat::Rle, std::move(result));

    long long col = 0, row = 0;
    while (lines.next(line)) {
        long long count = -1; // none yet
        const auto countWithoutCell = [&] {
            return refusal(FileFormat::Rle, atLine(lines.number(), "run count " + std::to_string(count) +
                                                                       " not followed by b, o or $"));
        };
        for (const char c : line) {
            if (isDigit(c)) {
                count = std::max(count, 0LL) * 10 + (c - '0');
                if (count > INT_MAX)
                    return refusal(FileFormat::Rle, atLine(lines.number(), "run count too large (at most " +
                                                                               std::to_string(INT_MAX) + ")"));
            } else if (c == 'b' || c == 'o' || c == '$') {
                if (count == 0)
                    return refusal(FileFormat::Rle, atLine(lines.number(), "run count 0"));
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
                return refusal(FileFormat::Rle,
                               atLine(lines.number(), "multi-state cell " + shown(c) + std::string(MultiStateRefusal)));
            } else {
                return refusal(FileFormat::Rle, atLine(lines.number(), "unexpected character " + shown(c)));
            }
        }
        if (count >= 0)
            return countWithoutCell();
    }
    return read; // no "!": the pattern ends with the file
}

// --- Rows of cells: .cells, and the board file's rows ---------------------------------------

// Each line not starting with `comment` is a row; `liveOf` says whether a
// character is live, dead (false) or not allowed (nullopt).
template <typename LiveOf>
PatternRead readRows(std::string_view text, FileFormat format, char comment, LiveOf liveOf,
                     std::string_view allowed)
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
                return refusal(format, atLine(lines.number(), "unexpected character " + shown(cells[col]) + " (" +
                                                                  std::string(allowed) + ")"));
            if (*live)
                liveCell(pattern, static_cast<long long>(col), rows);
        }
        width = std::max(width, static_cast<long long>(cells.size()));
        ++rows;
        if (width > INT_MAX || rows > INT_MAX)
            return refusal(format, atLine(lines.number(), "pattern too large (more than " +
                                                              std::to_string(INT_MAX) + " cells across or down)"));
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
        "a .cells row holds . and O");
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
        "not RLE, .cells, Life 1.06 or rows of 0 and 1");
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
                return atLine(lines.number(), content.starts_with("#Life")
                                                  ? "unsupported format " + quoted(content) + " (Life 1.06 is read)"
                                                  : "expected \"#Life 1.06\", found " + quoted(content));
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
            return atLine(lines.number(), "expected two whole numbers \"X Y\", found " + quoted(content));
        if (x < -CoordinateLimit || x > CoordinateLimit || y < -CoordinateLimit || y > CoordinateLimit)
            return atLine(lines.number(), "coordinate out of range (at most " + std::to_string(CoordinateLimit) +
                                              " either way)");
        cell(x, y);
    }
    if (!header)
        return atLine(std::max(1LL, lines.number()), "expected \"#Life 1.06\" before the end");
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
        return refusal(FileFormat::Life106, std::move(result));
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

std::optional<FileFormat> detectFormat(std::string_view text, bool whole)
{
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
        return whole ? std::optional(FileFormat::Board) : std::nullopt;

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

PatternRead readPatternText(std::string_view text)
{
    std::string_view content = text.starts_with(Utf8Bom) ? text.substr(Utf8Bom.size()) : text;
    if (content.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return refusal(FileFormat::Board, atLine(1, "no pattern: the text is empty"));
    return readPattern(text, *detectFormat(text, true));
}

std::string formatRle(const FOMATRIX &board, BoardSize visible, long long generation)
{
    const Box box = liveBox(board, visible);
    std::string text = "#C Vetrolia, " + std::to_string(generation) + ". generáció\n";
    text += "x = " + std::to_string(box.width()) + ", y = " + std::to_string(box.height()) + ", rule = B3/S23\n";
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
