// How a file operation ended, shared by the file layer and the format readers.
//
// One convention for every failure the window and the tool report: a system
// call's error number, a refusal of our own (a device where a file must be, a
// file too large), or content that is not what its format allows. Content
// problems come as a Refusal: a reason code with the line and the values that
// explain it, never as finished text, so each program words them in its own
// language: reason() gives the tool's English, the window words the same
// codes in Hungarian (app/ProblemTexts.h).
#pragma once

#include <cstdint>
#include <string>

namespace vetrolia {

enum class FileProblem {
    None,
    System,         // a system call failed; code holds its errno
    NotRegularFile, // a device, FIFO, socket... where only a regular file will do
    UnsafeLink,     // a link the protected-symlinks rule would not follow
    TooLarge,       // more bytes than the caller reads; limit holds how many it reads at most
    Malformed,      // content its format does not allow; refusal says where and why
    NoReader,       // a FIFO that nobody is reading
    Stalled,        // a stream's other end took nothing for too long; see transferred
    Cancelled,      // the user stopped a write to a stream; see transferred
};

// Why a reader refused a text. The comments name the Refusal fields each
// reason fills besides the line; a reason without one fills none.
enum class RefusalReason {
    None,
    EmptyText,                // nothing but blanks: no pattern
    UnexpectedCharacter,      // character: not allowed among an RLE's cells
    UnexpectedCellsCharacter, // character: not allowed in a .cells row
    UnexpectedRowCharacter,   // character: the text is no pattern format and not rows of 0 and 1 either
    PatternTooLarge,          // number: the most rows or columns allowed
    RleHeaderExpected,        // text: the line found where the header belongs; rleByCommentMark
    RleHeaderMissing,         // the text ended before any header; rleByCommentMark
    PatternSizeTooLarge,      // text: the size as written; number: the largest allowed
    UnsupportedRule,          // text: the rule, not one of the Life-like notations
    BirthOnNoNeighbour,       // text: the rule, which gives birth on 0 neighbours
    UnsupportedGrid,          // text: the bounded grid's suffix, from its ":"
    MultiStateCell,           // character: a state other than b and o
    RunCountZero,
    RunCountWithoutTag,       // number: the count
    RunCountTooLarge,         // number: the largest count allowed
    Life106HeaderExpected,    // text: the line found where "#Life 1.06" belongs
    UnsupportedLifeVersion,   // text: the "#Life" line of another version
    Life106HeaderMissing,     // the text ended before "#Life 1.06"
    CoordinatesExpected,      // text: the line found where "X Y" belongs
    CoordinateOutOfRange,     // number: the largest distance from 0 allowed
};

struct Refusal {
    RefusalReason reason = RefusalReason::None;
    long long line = 0; // from 1
    char character = 0; // the byte as the file holds it
    // A piece of the file, ready to show: bytes that do not print written as
    // \xNN, a line or a rule cut to 40 characters and "...".
    std::string text;
    long long number = 0;
    // The text was taken for RLE only because its first line that is not
    // blank starts with "#", RLE's comment mark, and what follows is no RLE
    // header: a .cells text whose comments start with "#" instead of "!".
    bool rleByCommentMark = false;

    friend bool operator==(const Refusal &, const Refusal &) = default;
};

struct IoResult {
    FileProblem problem = FileProblem::None;
    int code = 0;    // errno when problem is System
    Refusal refusal; // when problem is Malformed
    std::uint64_t limit = 0; // bytes, when problem is TooLarge
    // Stalled, Cancelled: the bytes that reached the other end, of the total.
    // What got through cannot be taken back; a message must not pass it off
    // as a finished write.
    std::uint64_t transferred = 0;
    std::uint64_t total = 0;

    static IoResult systemError(int code) { return {FileProblem::System, code, {}}; }
    static IoResult malformed(Refusal refusal) { return {FileProblem::Malformed, 0, std::move(refusal)}; }
    static IoResult tooLarge(std::uint64_t limitBytes) { return {FileProblem::TooLarge, 0, {}, limitBytes}; }
    static IoResult interrupted(FileProblem why, std::uint64_t transferred, std::uint64_t total)
    {
        return {why, 0, {}, 0, transferred, total};
    }

    bool ok() const { return problem == FileProblem::None; }
    // The file is not there at all (as opposed to there but unusable).
    bool missing() const;
    // Why it failed, in the tool's English: the system's text (strerror) or
    // ours, a refusal as "line N: reason", a file too large with its limit.
    std::string reason() const;

private:
    std::string throughText() const;
};

} // namespace vetrolia
