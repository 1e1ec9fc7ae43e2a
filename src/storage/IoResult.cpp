/*
 * Turns the outcome of a file operation into English text for a message. reason() picks the
 * wording by problem and, for malformed content, passes the stored refusal to refusalText, which
 * fills its sentence from the refusal's character, text or number with the help of small
 * formatting functions. Nothing here changes the result, so the calls can come in any order and be
 * repeated.
 */
#include "storage/IoResult.h"

#include <cerrno>
#include <cstring>

namespace vetrolia {

namespace {

// A character as the tool names it: 'x', or its byte value when it does not print.
std::string shown(char c)
{
    // Where plain char is signed, a byte such as 0xE9 would be negative: it would give a negative
    // index into hex below.
    const auto b = static_cast<unsigned char>(c);
    // Printable ASCII ends at 0x7E; 0x7F is the delete control character, so it is shown by value.
    if (b >= 0x20 && b < 0x7F)
        return std::string("'") + c + "'";
    constexpr char hex[] = "0123456789ABCDEF";
    // The high four bits pick the first digit and the low four the second: 0x1B gives hex[1] and
    // hex[11], "byte 0x1B".
    return std::string("byte 0x") + hex[b >> 4] + hex[b & 15];
}

std::string quoted(const std::string &text) { return "'" + text + "'"; }

// A limit in the largest unit that divides it: "16 MiB", "64 KiB", "100 bytes".
std::string sizeText(std::uint64_t bytes)
{
    // Only exact multiples use a unit, so no digits are lost: 1572864 bytes is not a whole number
    // of MiB and comes out as "1536 KiB". The size test keeps 0, which every unit divides, as "0
    // bytes".
    if (bytes >= (1 << 20) && bytes % (1 << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1 << 10) && bytes % (1 << 10) == 0)
        return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

// Why a text was taken for RLE when that is what misled the reader.
std::string rleGuess(const Refusal &r)
{
    // The text starts with a space and is empty without the flag, so callers append it directly to
    // a finished sentence.
    return r.rleByCommentMark ? " (read as RLE because its first line starts with \"#\", RLE's comment mark;"
                                " a .cells comment starts with \"!\")"
                              : "";
}

std::string refusalText(const Refusal &r)
{
    // Made before the switch for all reasons that show a number; for the others it is simply not
    // used.
    const std::string number = std::to_string(r.number);
    switch (r.reason) {
    case RefusalReason::None:
        break;
    case RefusalReason::EmptyText:
        return "no pattern: the text is empty";
    case RefusalReason::UnexpectedCharacter:
        return "unexpected character " + shown(r.character);
    case RefusalReason::UnexpectedCellsCharacter:
        return "unexpected character " + shown(r.character) + " (a .cells row holds . and O)";
    case RefusalReason::UnexpectedRowCharacter:
        return "unexpected character " + shown(r.character) + " (not RLE, .cells, Life 1.06 or rows of 0 and 1)";
    case RefusalReason::PatternTooLarge:
        return "pattern too large (more than " + number + " cells across or down)";
    case RefusalReason::RleHeaderExpected:
        return "expected the RLE header \"x = WIDTH, y = HEIGHT\", found " + quoted(r.text) + rleGuess(r);
    case RefusalReason::RleHeaderMissing:
        return "no RLE header (x = WIDTH, y = HEIGHT) before the end" + rleGuess(r);
    case RefusalReason::PatternSizeTooLarge:
        return "pattern size " + r.text + " too large (at most " + number + ")";
    case RefusalReason::UnsupportedRule:
        return "unsupported rule " + r.text + " (a rule is read as B3/S23 or 23/3, neighbour counts 0 to 8)";
    case RefusalReason::BirthOnNoNeighbour:
        return "unsupported rule " + r.text +
               " (cells born with no live neighbour would fill the empty surroundings of the board)";
    case RefusalReason::UnsupportedGrid:
        return "unsupported bounded grid " + quoted(r.text) +
               " (a torus \":TWIDTH,HEIGHT\" or a plane \":PWIDTH,HEIGHT\" is read, sizes whole and positive)";
    case RefusalReason::MultiStateCell:
        return "multi-state cell " + shown(r.character) + " (Vetrolia runs two-state rules only)";
    case RefusalReason::RunCountZero:
        return "run count 0";
    case RefusalReason::RunCountWithoutTag:
        return "run count " + number + " not followed by b, o or $";
    case RefusalReason::RunCountTooLarge:
        return "run count too large (at most " + number + ")";
    case RefusalReason::Life106HeaderExpected:
        return "expected \"#Life 1.06\", found " + quoted(r.text);
    case RefusalReason::UnsupportedLifeVersion:
        return "unsupported format " + quoted(r.text) + " (Life 1.06 is read)";
    case RefusalReason::Life106HeaderMissing:
        return "expected \"#Life 1.06\" before the end";
    case RefusalReason::CoordinatesExpected:
        return "expected two whole numbers \"X Y\", found " + quoted(r.text);
    case RefusalReason::CoordinateOutOfRange:
        return "coordinate out of range (at most " + number + " either way)";
    }
    // Reached for None, and for a value outside the enum. With no default label in the switch,
    // compilers can warn when a new reason has no wording.
    return {};
}

} // namespace

std::string IoResult::throughText() const
{
    return std::to_string(transferred) + " of " + std::to_string(total) + " bytes got through";
}

// Both tests are needed, since code holds an errno only when problem is System. Other errors, such
// as EACCES, mean the file may well exist.
bool IoResult::missing() const { return problem == FileProblem::System && code == ENOENT; }

std::string IoResult::reason() const
{
    switch (problem) {
    case FileProblem::None:
        return {};
    case FileProblem::System:
        // The returned std::string copies the text at once, because a later strerror call may
        // overwrite its buffer.
        return std::strerror(code);
    case FileProblem::NotRegularFile:
        return "not a regular file";
    case FileProblem::UnsafeLink:
        return "a symbolic link in a shared sticky folder, owned by another user; not followed";
    case FileProblem::TooLarge:
        return "too large (more than " + sizeText(limit) + ")";
    case FileProblem::Malformed:
        return "line " + std::to_string(refusal.line) + ": " + refusalText(refusal);
    case FileProblem::NoReader:
        return "nobody is reading the FIFO";
    case FileProblem::Stalled:
        return "the reader stopped taking data; " + throughText() + ", the write was given up";
    case FileProblem::Cancelled:
        return "cancelled; " + throughText();
    }
    return {};
}

} // namespace vetrolia
