// File access for board, pattern and settings files, on the system's own calls.
//
// Names are bytes, as the file system keeps them: a path is passed to the
// system exactly as given, never decoded or re-encoded on the way.
//
// A whole-file write replaces a regular file atomically: the content goes to
// a temporary file beside the target, is flushed to the disk, and is renamed
// over the target only when complete. On any failure the temporary file is
// removed and the old file stays as it was. Where the file system allows it,
// the temporary file has no name until it is complete, so a writer killed on
// the way leaves nothing behind. Only regular files are ever replaced: a
// folder or any other kind of file is refused; a character device or a FIFO
// is written through directly when the caller allows it, and refused otherwise.
//
// A name that leads to a descriptor this process holds open (/dev/stdout,
// /dev/stderr, /dev/fd/N, /proc/self/fd/N) is written through that descriptor,
// at its current offset, the way a shell user expects of
// "--save /dev/stdout >> log": the file behind it is never replaced, and what
// the shell writes after the program lands after what the program wrote.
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
#include "storage/BoardLoader.h"
#include "storage/IoResult.h"
#include "storage/PatternFile.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vetrolia {

// What a read or write may touch besides regular files.
enum class SpecialFiles {
    Refused, // regular files only: devices, FIFOs and sockets are refused
    Allowed, // character devices and FIFOs are used directly, a FIFO waiting for its other end
};

// Reads a board file for a board of the given size. Reading stops once every
// visible row is complete, so a stream ends as soon as the board is full, or
// after BoardFileLimit bytes without that, which make the file TooLarge.
BoardRead readBoardFile(const std::string &path, BoardSize size, SpecialFiles specials = SpecialFiles::Refused);

// The same from an open descriptor (standard input); the descriptor stays open.
BoardRead readBoardFrom(int fd, BoardSize size);

// Reads a board file or a pattern file (RLE, .cells, Life 1.06), told apart
// by content and a ".cells" name (standard input has none), for a board of
// the visible size: a board file as readBoardFile reads it, a pattern onto an
// empty board, centred (see BoardLoader.h). A refused pattern gives Malformed
// with the refusal, one larger than PatternFileLimit TooLarge; the format and
// the clipped cells come with it.
BoardRead readAnyBoardFile(const std::string &path, BoardSize visible, SpecialFiles specials = SpecialFiles::Refused);
BoardRead readAnyBoardFrom(int fd, BoardSize visible);

// Reads a whole file, up to PatternFileLimit, as a pattern by readPatternText
// with the file's origin: RLE, .cells, Life 1.06 or rows of 0 and 1.
PatternRead readPatternFile(const std::string &path, SpecialFiles specials = SpecialFiles::Refused);
PatternRead readPatternFrom(int fd);

struct TextRead {
    std::string text;
    IoResult result;
};

// Reads a regular file whole (or a device or FIFO, as `specials` allows);
// TooLarge, with no text, when it holds more than maxBytes.
TextRead readWholeFile(const std::string &path, std::size_t maxBytes, SpecialFiles specials = SpecialFiles::Refused);

// Replaces the file's content atomically, or writes through a device, a FIFO
// or an open descriptor as `specials` allows (see above). A stream's write
// blocks until its other end has taken everything.
IoResult writeFileAtomically(const std::string &path, std::string_view content,
                             SpecialFiles specials = SpecialFiles::Refused);

// A write to a FIFO, a character device or a descriptor of this process that
// never blocks: each proceed() writes what the other end takes at that
// moment, so a program with a user interface can wait for the rest while its
// event loop turns (the descriptor becomes writable when more will go) and
// give up when the other end stops taking.
class StreamWrite {
public:
    StreamWrite(int fd, std::string content, bool socket);
    ~StreamWrite();
    StreamWrite(const StreamWrite &) = delete;
    StreamWrite &operator=(const StreamWrite &) = delete;

    // Writes until the other end takes no more for now. A failure ends the
    // write; once everything is written the descriptor is closed and the
    // close's result returned.
    IoResult proceed();
    bool done() const { return fd_ < 0 && written_ == content_.size(); }
    // What to wait on for writability.
    int descriptor() const { return fd_; }
    std::size_t written() const { return written_; }
    std::size_t size() const { return content_.size(); }

private:
    int fd_;
    std::string content_;
    bool socket_; // sent without the signal a closed socket would raise
    std::size_t written_ = 0;
};

struct WriteStart {
    IoResult result;                     // a failure before anything was written
    std::unique_ptr<StreamWrite> stream; // the write in progress when the target is a stream
};

// Starts writing `content` under `path` without ever blocking: a regular file
// is replaced atomically at once (and a regular file behind a descriptor of
// this process written through it), leaving stream empty; a FIFO, character
// device or other descriptor gives a StreamWrite to carry on. A FIFO nobody
// reads fails at once with NoReader.
WriteStart startFileWrite(const std::string &path, std::string content);

namespace testHooks {
// Called, when set, in every atomic replacement once the new content is
// complete on the disk and before it takes a name: tests stop or kill the
// writer there.
extern void (*atomicWriteComplete)();
} // namespace testHooks

// Two failed writes raise a signal whose default action kills the process
// without a word: one past the process's file-size limit (ulimit -f,
// SIGXFSZ) and one to a pipe or FIFO whose reader has gone (SIGPIPE).
// Called once at start-up, it turns both into ordinary errors (EFBIG,
// EPIPE) that are reported with the file's name, like a full disk.
void reportFailedWritesAsErrors();

} // namespace vetrolia
