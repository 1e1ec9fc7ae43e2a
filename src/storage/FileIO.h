// File access for board and settings files, on the system's own calls.
//
// Names are bytes, as the file system keeps them: a path is passed to the
// system exactly as given, never decoded or re-encoded on the way.
//
// A whole-file write replaces a regular file atomically: the content goes to
// a temporary file beside the target, is flushed to the disk, and is renamed
// over the target only when complete. On any failure the temporary file is
// removed and the old file stays as it was. Only regular files are ever
// replaced: a folder or any other kind of file is refused; a character device
// or a FIFO is written through directly when the caller allows it (a tool's
// "--save /dev/stdout"), and refused otherwise.
//
// Symbolic links are followed as editors follow them: the file the link
// points to is replaced and the link stays a link. A link the kernel's
// protected-symlinks rule would not follow (in a sticky world-writable folder
// such as /tmp, owned by neither the writer nor the folder's owner) is refused,
// so a link planted by another user cannot redirect a save.
//
// Every failure carries the error number of the call that failed, taken
// right where it failed, or a reason of our own.
#pragma once

#include "core/Board.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vetrolia {

enum class FileProblem {
    None,
    System,         // a system call failed; code holds its errno
    NotRegularFile, // a device, FIFO, socket... where only a regular file will do
    UnsafeLink,     // a link the protected-symlinks rule would not follow
    TooLarge,       // more bytes than the caller reads whole
};

struct IoResult {
    FileProblem problem = FileProblem::None;
    int code = 0; // errno when problem is System

    static IoResult systemError(int code) { return {FileProblem::System, code}; }

    bool ok() const { return problem == FileProblem::None; }
    // The file is not there at all (as opposed to there but unusable).
    bool missing() const;
    // Why it failed, in English: the system's text or ours.
    std::string reason() const;
};

// What a read or write may touch besides regular files.
enum class SpecialFiles {
    Refused,           // regular files only: devices, FIFOs and sockets are refused
    Allowed,           // character devices and FIFOs are used directly, a FIFO waiting for its other end
    AllowedNoWaiting,  // writes only: likewise, but a FIFO nobody reads fails at once instead of blocking
};

struct BoardRead {
    FOMATRIX board;   // the visible cells read; every other cell dead
    IoResult result;
};

// Reads a board file for a board of the given size. Reading stops once every
// visible row is complete, so a stream ends as soon as the board is full.
BoardRead readBoardFile(const std::string &path, BoardSize size, SpecialFiles specials = SpecialFiles::Refused);

// The same from an open descriptor (standard input); the descriptor stays open.
BoardRead readBoardFrom(int fd, BoardSize size);

struct TextRead {
    std::string text;
    IoResult result;
};

// Reads a regular file whole; TooLarge, with no text, when it holds more than maxBytes.
TextRead readWholeFile(const std::string &path, std::size_t maxBytes);

// Replaces the file's content atomically, or writes through a device or FIFO
// as `specials` allows (see above).
IoResult writeFileAtomically(const std::string &path, std::string_view content,
                             SpecialFiles specials = SpecialFiles::Refused);

// A write past the process's file-size limit (ulimit -f) raises SIGXFSZ,
// whose default action kills the process without a word. Called once at
// start-up, it turns such a write into an ordinary error (EFBIG) that is
// reported like a full disk.
void treatFileSizeLimitAsWriteError();

} // namespace vetrolia
